// Rewrites references while a subtree is copied: every Ref copied inside the scope is
// recorded, and apply() points those that target an original at its copy.
#pragma once

#include <vector>

#include "platform/scene/object.h"

namespace pm {

class RemapScope
{
public:
    RemapScope();
    ~RemapScope();
    RemapScope(const RemapScope&) = delete;
    RemapScope& operator=(const RemapScope&) = delete;

    void record(RefBase* ref);
    void forget(RefBase* ref);
    void map(const Object& from, const Object& to);
    void apply();

private:
    struct Pair
    {
        const Object* from;
        const Object* to;
    };
    std::vector<RefBase*> m_refs;
    std::vector<Pair> m_map;
    RemapScope* m_outer;
};

} // namespace pm
