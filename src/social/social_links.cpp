// Opening the maker's pages and the social flags.
#include "social/social_links.h"

#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/services/url_opener.h"

namespace social {

// Two independent helpers: one passes a configured address to the URL opener, the other reads an
// integer preference and makes sure it exists. Here `what` only names the page in the warning.
void openPage(pm::Engine& engine, const std::string& url, std::string_view what)
{
    if (url.empty())
    {
        pm::Log::warning("No address is configured for " + std::string(what));
        return;
    }
    pm::urlOpener(engine).open(url);
}

int createAndRead(std::string_view key)
{
    // Writing only when the key is absent keeps a value stored earlier.
    if (!pm::Prefs::HasKey(key)) pm::Prefs::SetInt(key, 0);
    return pm::Prefs::GetInt(key);
}

} // namespace social
