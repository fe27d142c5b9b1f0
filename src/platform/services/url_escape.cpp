// Percent-escaping of query values.
#include "platform/services/url_escape.h"

namespace pm {

// Escapes a bare value, never a whole link: ':', '/', '?' and '&' would all be turned into
// escapes.
std::string escapeQueryValue(std::string_view value)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (const char ch : value)
    {
        // Unsigned, so that the shift below gives 0..15 for bytes from 0x80 up; a negative char
        // would index outside the hex table.
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved)
        {
            out += ch;
            continue;
        }
        out += '%';
        // High half first: byte 0xC3 gives 12 and 3, written "%C3".
        out += kHex[c >> 4];
        out += kHex[c & 0xf];
    }
    return out;
}

std::string appendQuery(std::string url, std::string_view key, std::string_view value)
{
    // The fragment is cut off and put back last, since a query after '#' would belong to the
    // fragment: "p#top" with k=v becomes "p?k=v#top".
    const size_t hash = url.find('#');
    std::string fragment;
    if (hash != std::string::npos)
    {
        fragment = url.substr(hash);
        url.resize(hash);
    }
    // "p?" and "p?a=1&" already end in a separator and get no second one; "p?a=1" gets '&'. back()
    // is reached only when a '?' was found, so the string is not empty.
    if (url.find('?') == std::string::npos)
        url += '?';
    else if (url.back() != '?' && url.back() != '&')
        url += '&';
    url += escapeQueryValue(key);
    url += '=';
    url += escapeQueryValue(value);
    return url + fragment;
}

} // namespace pm
