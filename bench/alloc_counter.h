// Counts heap allocations made through the global operator new, so that benchmarks can
// report allocations per frame; alloc_counter.cpp replaces every standard form of new and delete.
#pragma once

#include <cstdint>

namespace pm::bench {

// Allocations made through any form of operator new since the program started.
std::uint64_t allocationCount();

} // namespace pm::bench
