// The names of the character shop's operations that the driver's `charshop` command runs,
// with the count of whole numbers each takes. Only names here, so the script parser (and its
// fuzzer) needs no game code; charshop_commands.cpp runs them.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace pm::driver {

struct CharShopOp
{
    std::string_view name;
    int args; // whole numbers it takes
};

// Every operation, in the order the documentation lists them.
std::span<const CharShopOp> charShopOps();
// The operation of that name, or nullptr.
const CharShopOp* findCharShopOp(std::string_view name);
// Every operation's name, comma-separated, for the parser's message.
std::string charShopOpNames();

} // namespace pm::driver
