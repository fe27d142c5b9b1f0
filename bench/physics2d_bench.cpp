// Circle casts over 50 colliders (half circles, half boxes, some turned), as the game's
// tap test calls them (no movement) and as a sweep; reports heap allocations per cast.
#include <benchmark/benchmark.h>

#include <array>

#include "alloc_counter.h"
#include "platform/physics2d/box_collider_2d.h"
#include "platform/physics2d/circle_collider_2d.h"
#include "platform/physics2d/physics_2d.h"
#include "platform/scene/engine.h"

namespace {

// Times casts against a fixed grid of colliders. Each benchmark builds its own engine and field
// and picks 64 random query points before the loop, so neither is timed or counted as allocations.
// The engine must live until the loop ends, since it owns the colliders that the static cast calls
// look for.
constexpr int kColliders = 50;

void buildField(pm::Engine& engine)
{
    for (int i = 0; i < kColliders; ++i)
    {
        pm::GameObject& o = engine.createObject("c");
        // Ten columns 1.5 apart and five rows 2 apart: i = 23 is column 3, row 2, at (-2.5, -1).
        o.transform().setPosition(
            {static_cast<float>(i % 10) * 1.5f - 7, static_cast<float>(i / 10) * 2.0f - 5, 0});
        if (i % 2 == 0)
            o.addComponent<pm::CircleCollider2D>().setRadius(0.6f);
        else
        {
            o.transform().setEulerAngles({0, 0, static_cast<float>(i) * 7.0f});
            o.addComponent<pm::BoxCollider2D>().setSize({1, 0.8f});
        }
    }
}

std::array<pm::Vec2, 64> queryPoints(pm::Engine& engine)
{
    std::array<pm::Vec2, 64> points;
    for (pm::Vec2& p : points)
        p = {engine.random().range(-8.0f, 8.0f), engine.random().range(-6.0f, 6.0f)};
    return points;
}

void reportAllocations(benchmark::State& state, uint64_t allocations, int hits)
{
    // The floor of 1 keeps the division defined when no iteration ran.
    state.counters["allocs_per_cast"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["hit_ratio"] =
        static_cast<double>(hits) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

void circleCastOverlap50(benchmark::State& state)
{
    pm::Engine engine;
    buildField(engine);
    const auto points = queryPoints(engine);
    size_t i = 0;
    int hits = 0;
    const auto before = pm::bench::allocationCount();
    for (auto _ : state)
    {
        // 64 is a power of two, so the mask wraps the index: 63 is followed by 0.
        const pm::RaycastHit2D hit = pm::Physics2D::circleCast(points[i++ & 63], 0.3f, {0, 0}, 0);
        hits += hit ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    reportAllocations(state, static_cast<uint64_t>(pm::bench::allocationCount() - before), hits);
}
BENCHMARK(circleCastOverlap50);

void circleCastSweep50(benchmark::State& state)
{
    pm::Engine engine;
    buildField(engine);
    const auto points = queryPoints(engine);
    size_t i = 0;
    int hits = 0;
    const auto before = pm::bench::allocationCount();
    for (auto _ : state)
    {
        const pm::Vec2 from = points[i & 63];
        // Pairs point 0 with 3, 1 with 10 and so on. The indices differ by 6i + 3, which is odd,
        // so a point is never paired with itself.
        const pm::Vec2 to = points[(i * 7 + 3) & 63];
        ++i;
        const pm::RaycastHit2D hit = pm::Physics2D::circleCast(from, 0.3f, to - from, (to - from).length());
        hits += hit ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    reportAllocations(state, static_cast<uint64_t>(pm::bench::allocationCount() - before), hits);
}
BENCHMARK(circleCastSweep50);

} // namespace
