// Locale-aware digit grouping.
#include "platform/locale/number_format.h"

#include <cstdlib>
#include <locale>

namespace pm {

namespace {
std::string localeNameFromEnvironment()
{
    for (const char* var : {"LC_ALL", "LC_NUMERIC", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return v;
    return "C";
}
} // namespace

NumberGrouping groupingOfLocale(const std::string& name)
{
    NumberGrouping g;
    if (name.empty() || name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0) return g;
    try
    {
        const std::locale loc(name);
        const auto& np = std::use_facet<std::numpunct<char>>(loc);
        const std::string grouping = np.grouping();
        if (grouping.empty() || grouping[0] <= 0) return g;
        g.groupSize = grouping[0];
        const char sep = np.thousands_sep();
        // A UTF-8 locale may use a no-break space; the facet for char gives its first byte
        // or a plain space, so map non-printing separators to a space.
        g.separator = (static_cast<unsigned char>(sep) < 0x20 || static_cast<unsigned char>(sep) >= 0x7f)
                          ? std::string(" ")
                          : std::string(1, sep);
    }
    catch (const std::exception&)
    {
        // not installed on this machine: English grouping
    }
    return g;
}

const NumberGrouping& numberGrouping()
{
    static const NumberGrouping g = groupingOfLocale(localeNameFromEnvironment());
    return g;
}

std::string formatGrouped(int64_t value, const NumberGrouping& grouping)
{
    const bool negative = value < 0;
    // Work on the magnitude as unsigned so that the smallest int64 formats too.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    const int size = grouping.groupSize > 0 ? grouping.groupSize : 3;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i)
    {
        out += digits[i];
        const size_t left = n - 1 - i;
        if (left > 0 && left % static_cast<size_t>(size) == 0) out += grouping.separator;
    }
    return negative ? "-" + out : out;
}

std::string formatGrouped(int64_t value)
{
    return formatGrouped(value, numberGrouping());
}

} // namespace pm
