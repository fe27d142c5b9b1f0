// Whole numbers with the group separators of the player's locale ("1,234" in English,
// "1.234" in German). The locale comes from LC_ALL, LC_NUMERIC or LANG; where it is C or
// POSIX (as in most containers) or cannot be loaded, English grouping is used.
#pragma once

#include <cstdint>
#include <string>

namespace pm {

std::string formatGrouped(int64_t value);

// The separator and group size in use, read once from the environment.
struct NumberGrouping
{
    std::string separator = ",";
    int groupSize = 3;
};
const NumberGrouping& numberGrouping();
// Reads the grouping of a named locale ("de_DE.UTF-8"); English for C, POSIX or unknown names.
NumberGrouping groupingOfLocale(const std::string& name);
std::string formatGrouped(int64_t value, const NumberGrouping& grouping);

} // namespace pm
