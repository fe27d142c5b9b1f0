// Which links may be opened, and the URL opener's place in the engine's services.
#include "platform/services/url_opener.h"

#include "platform/scene/engine.h"
#include "platform/services/fake_url_opener.h"

namespace pm {

bool isOpenableUrl(std::string_view url, std::string* why)
{
    auto fail = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    // Runs over the whole link before it is split, so the rule holds for every scheme. The cast
    // keeps UTF-8 bytes from counting as control characters where char is signed.
    for (const char ch : url)
        if (static_cast<unsigned char>(ch) <= 0x20 || ch == 0x7f)
            return fail("it holds a space or a control character (escape it where the link is built)");
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos) return fail("it has no scheme");
    const std::string_view scheme = url.substr(0, colon);
    const std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https")
    {
        if (rest.substr(0, 2) != "//" || rest.size() == 2 || rest[2] == '/') return fail("it has no host");
        return true;
    }
    if (scheme == "mailto")
    {
        if (rest.empty()) return fail("it has no address");
        return true;
    }
    return fail("only http, https and mailto links are opened");
}

UrlOpener& installUrlOpener(Engine& engine, std::shared_ptr<UrlOpener> opener)
{
    // `opener` must not be null: provide() dereferences it before storing it.
    return engine.services().provide<UrlOpener>(std::move(opener));
}

UrlOpener& urlOpener(Engine& engine)
{
    // Installing another opener drops the registry's hold on this one, so call this again rather
    // than keep the reference.
    if (UrlOpener* o = engine.services().find<UrlOpener>()) return *o;
    return installUrlOpener(engine, std::make_shared<FakeUrlOpener>());
}

} // namespace pm
