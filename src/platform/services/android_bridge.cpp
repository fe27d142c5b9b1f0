// Intents, the store addresses and application ids shared by every Android bridge.
#include "platform/services/android_bridge.h"

#include <cctype>

#include "platform/scene/engine.h"
#include "platform/services/fake_android_bridge.h"
#include "platform/services/url_escape.h"

namespace pm {

namespace {

constexpr std::string_view kMarketDetails = "market://details?id=";

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Turns each %XX into its byte: %2E gives 2 * 16 + 14 = 46, a dot. A malformed escape is kept as
// it stands, and '+' is not turned into a space.
std::string percentDecode(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        // Both digits must lie inside the text: in "a%4" the percent sign is at 1 and 1 + 2 is not
        // below 3, so it is copied literally.
        if (text[i] == '%' && i + 2 < text.size())
        {
            const int hi = hexValue(text[i + 1]);
            const int lo = hexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0)
            {
                out += static_cast<char>(hi * 16 + lo);
                // Skips the two digits; the loop's own increment passes the percent sign.
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace

std::string AndroidIntent::extra(std::string_view key) const
{
    // The first match wins when a key occurs twice, and an extra stored empty looks the same as an
    // absent one.
    for (const auto& [k, v] : extras)
        if (k == key) return v;
    return {};
}

AndroidIntent createChooser(AndroidIntent target, std::string title)
{
    AndroidIntent chooser;
    // The title goes on the chooser itself; the wrapped intent keeps its own extras untouched.
    chooser.action = AndroidIntent::kActionChooser;
    chooser.extras.emplace_back(AndroidIntent::kExtraTitle, std::move(title));
    chooser.targets.push_back(std::move(target));
    return chooser;
}

std::string marketDetailsUri(std::string_view packageName)
{
    return std::string(kMarketDetails) + escapeQueryValue(packageName);
}

std::string marketDetailsId(std::string_view marketUri)
{
    if (!marketUri.starts_with(kMarketDetails)) return {};
    std::string_view id = marketUri.substr(kMarketDetails.size());
    // Further query parameters are cut off before decoding, so an escaped %26 inside the id does
    // not end it.
    if (const size_t amp = id.find('&'); amp != std::string_view::npos) id = id.substr(0, amp);
    return percentDecode(id);
}

std::string storeDetailsPage(std::string_view packageName)
{
    return appendQuery(std::string(kStoreDetailsPage), "id", packageName);
}

bool isApplicationId(std::string_view id)
{
    if (id.empty() || id.size() > 255) return false;
    int segments = 0;
    size_t start = 0;
    // The bound includes size() so that a trailing dot is caught: after "a.b." start is 4, equal
    // to the size, and the empty segment is refused. For "a.b" start ends at 4, past size 3, with
    // two segments counted.
    while (start <= id.size())
    {
        size_t end = id.find('.', start);
        if (end == std::string_view::npos) end = id.size();
        const std::string_view segment = id.substr(start, end - start);
        if (segment.empty()) return false;
        // std::isalpha and std::isalnum are undefined for negative values other than EOF, hence
        // the unsigned casts here and below.
        const auto first = static_cast<unsigned char>(segment.front());
        if (!std::isalpha(first) && segment.front() != '_') return false;
        for (const char c : segment)
        {
            const auto u = static_cast<unsigned char>(c);
            if (!std::isalnum(u) && c != '_' && c != '-') return false;
        }
        ++segments;
        start = end + 1;
    }
    return segments >= 2;
}

AndroidBridge& installAndroidBridge(Engine& engine, std::shared_ptr<AndroidBridge> bridge)
{
    return engine.services().provide<AndroidBridge>(std::move(bridge));
}

AndroidBridge& androidBridge(Engine& engine)
{
    if (AndroidBridge* b = engine.services().find<AndroidBridge>()) return *b;
    return installAndroidBridge(engine, std::make_shared<FakeAndroidBridge>(""));
}

} // namespace pm
