// Parsing "#..." colour strings.
#include "platform/math/html_color.h"

namespace pm {

namespace {
// Turns a hex colour string into four floats from 0 to 1, reading one or two digits per channel. A
// character that is not a hex digit gives -1 here, on which parseHtmlColor rejects the whole
// string, so a partly read colour is never returned.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

std::optional<Color> parseHtmlColor(std::string_view text)
{
    if (text.empty() || text.front() != '#') return std::nullopt;
    text.remove_prefix(1);
    const size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    // Alpha stays 1 when the text has only three channels.
    float channels[4] = {1, 1, 1, 1};
    const bool shortForm = n <= 4;
    const size_t count = shortForm ? n : n / 2;
    for (size_t i = 0; i < count; ++i)
    {
        int v;
        if (shortForm)
        {
            const int d = hexDigit(text[i]);
            if (d < 0) return std::nullopt;
            // d * 17 equals d * 16 + d, so "8" gives 136, just as "88" does.
            v = d * 17; // "f" means "ff"
        }
        else
        {
            const int hi = hexDigit(text[2 * i]), lo = hexDigit(text[2 * i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            v = hi * 16 + lo;
        }
        channels[i] = static_cast<float>(v) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

} // namespace pm
