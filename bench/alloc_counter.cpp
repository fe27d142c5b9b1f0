// Replacement global operator new and delete, in every standard form (plain, array, aligned,
// nothrow), that count each allocation and forward to malloc and free.
#include "alloc_counter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// Atomic because the preferences writer thread may allocate while a benchmark runs.
std::atomic<std::uint64_t> g_allocations{0};

// The standard contract: retry through the new handler, throw bad_alloc when there is none.
void* allocate(std::size_t size, std::size_t alignment)
{
    // Counted once per call and ahead of the loop, so retries add nothing and a request that ends
    // in bad_alloc still counts. Relaxed order is enough because no other data is published
    // through the counter.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which the loop would take for exhaustion, while operator new must
    // give a non-null pointer even for zero bytes.
    if (size == 0) size = 1;
    // With alignment 64, a size of 100 becomes (100 + 63) / 64 * 64 = 128.
    if (alignment > alignof(std::max_align_t))
        size = (size + alignment - 1) / alignment * alignment; // aligned_alloc wants a multiple
    for (;;)
    {
        void* p =
            alignment > alignof(std::max_align_t) ? std::aligned_alloc(alignment, size) : std::malloc(size);
        if (p) return p;
        // Fetched again on each round, since a handler may install another one or remove itself.
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

// Catches whatever the new handler throws as well as bad_alloc; an exception leaving a noexcept
// function would end the program.
void* allocateNoThrow(std::size_t size, std::size_t alignment) noexcept
{
    try
    {
        return allocate(size, alignment);
    }
    catch (...)
    {
        return nullptr;
    }
}

// Equal to the threshold in allocate, so the strict comparison sends these requests to malloc.
constexpr std::size_t kPlain = alignof(std::max_align_t);

} // namespace

// A running total over all threads that deletes do not lower; callers subtract two readings.
std::uint64_t pm::bench::allocationCount()
{
    return g_allocations.load(std::memory_order_relaxed);
}

void* operator new(std::size_t size)
{
    return allocate(size, kPlain);
}
void* operator new[](std::size_t size)
{
    return allocate(size, kPlain);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return allocateNoThrow(size, kPlain);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return allocateNoThrow(size, kPlain);
}
void* operator new(std::size_t size, std::align_val_t align)
{
    return allocate(size, static_cast<std::size_t>(align));
}
void* operator new[](std::size_t size, std::align_val_t align)
{
    return allocate(size, static_cast<std::size_t>(align));
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    return allocateNoThrow(size, static_cast<std::size_t>(align));
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    return allocateNoThrow(size, static_cast<std::size_t>(align));
}

// free takes blocks from both malloc and aligned_alloc and ignores null, so every delete form can
// share this body.
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
// A nothrow new expression calls this form when the constructor throws.
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(p);
}
