// The list of static-state resets.
#include "platform/scene/static_reset.h"

#include <algorithm>
#include <vector>

namespace pm {

namespace {
std::vector<void (*)()>& resets()
{
    // Built on first use, so a registration made during static initialisation finds the list
    // ready.
    static std::vector<void (*)()> list;
    return list;
}
} // namespace

void registerStaticReset(void (*reset)())
{
    auto& list = resets();
    // Registering the same function twice still runs it once.
    if (std::find(list.begin(), list.end(), reset) == list.end()) list.push_back(reset);
}

void resetStatics()
{
    for (auto* reset : resets())
        reset();
}

} // namespace pm
