// A running hash of what a layout depends on. The engine sends no notice when children are
// added, removed or switched on, so a layout compares this once a frame instead, and lays
// out again only when it differs.
#pragma once

#include <bit>
#include <cstdint>

#include "platform/math/rect.h"

namespace pm {

struct LayoutFingerprint
{
    uint64_t value = 14695981039346656037ull;

    void add(uint64_t v)
    {
        value ^= v;
        value *= 1099511628211ull;
    }
    void add(float f) { add(static_cast<uint64_t>(std::bit_cast<uint32_t>(f))); }
    void add(bool b) { add(static_cast<uint64_t>(b ? 1 : 2)); }
    void add(Vec2 v)
    {
        add(v.x);
        add(v.y);
    }
    void add(const Rect& r)
    {
        add(r.x);
        add(r.y);
        add(r.width);
        add(r.height);
    }
};

} // namespace pm
