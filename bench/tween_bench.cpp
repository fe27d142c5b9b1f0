// Tween frames: the cost of one tween step with 1, 100 and 1,000 running tweens, a whole
// engine frame with tweens running, and starting a tween from the pool; each reports heap
// allocations per iteration (0 once the pool is warm).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "alloc_counter.h"
#include "platform/scene/engine.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One object per tween, each endlessly ping-ponging so the set stays the same size; a mix
// of the verbs the game runs most (moves, scales, turns) and curves of every cost.
void startEndlessTweens(pm::Engine& engine, int count)
{
    const pm::Ease curves[] = {pm::Ease::Linear, pm::Ease::Quad, pm::Ease::Expo, pm::Ease::Bounce};
    for (int i = 0; i < count; ++i)
    {
        pm::Transform& t = engine.createObject("Tweened" + std::to_string(i)).transform();
        const float seconds = 0.5f + 0.01f * static_cast<float>(i % 50);
        const pm::Ease curve = curves[i % 4];
        pm::TweenHandle h;
        switch (i % 3)
        {
        case 0:
            h = pm::Tween::move(t, {3.0f, 2.0f, 0.0f}, seconds);
            break;
        case 1:
            h = pm::Tween::scale(t, {0.7f, 0.7f, 1.0f}, seconds);
            break;
        default:
            h = pm::Tween::rotateZ(t, 360.0f, seconds);
            break;
        }
        h.ease(curve, pm::EaseDir::InOut).pingPong().loops(-1);
    }
}

void reportAllocations(benchmark::State& state, int64_t allocations)
{
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

void tweenStep(benchmark::State& state)
{
    pm::Engine engine;
    startEndlessTweens(engine, static_cast<int>(state.range(0)));
    engine.runFrames(10);

    const auto before = pm::bench::allocationCount();
    for (auto _ : state)
        engine.tweens().step(kFrame, kFrame);
    reportAllocations(state, static_cast<int64_t>(pm::bench::allocationCount() - before));
    state.counters["tweens"] = static_cast<double>(engine.tweens().activeCount());
}
BENCHMARK(tweenStep)->Arg(1)->Arg(100)->Arg(1000);

void engineFrameWithTweens(benchmark::State& state)
{
    pm::Engine engine;
    startEndlessTweens(engine, static_cast<int>(state.range(0)));
    engine.runFrames(10);

    const auto before = pm::bench::allocationCount();
    for (auto _ : state)
        engine.step();
    reportAllocations(state, static_cast<int64_t>(pm::bench::allocationCount() - before));
}
BENCHMARK(engineFrameWithTweens)->Arg(100);

// A frame that starts one short tween with a small callback and ends another: the pool
// hands the freed record back, so starting costs no allocation once warm.
void tweenStartFromPool(benchmark::State& state)
{
    pm::Engine engine;
    pm::Transform& t = engine.createObject("Egg").transform();
    int completed = 0;
    for (int i = 0; i < 4; ++i)
    {
        pm::Tween::moveX(t, 1.0f, 0.0f).onComplete([&completed] { ++completed; });
        engine.tweens().step(kFrame, kFrame);
    }

    const auto before = pm::bench::allocationCount();
    for (auto _ : state)
    {
        pm::Tween::moveX(t, 1.0f, 0.0f).onComplete([&completed] { ++completed; });
        engine.tweens().step(kFrame, kFrame);
    }
    reportAllocations(state, static_cast<int64_t>(pm::bench::allocationCount() - before));
    state.counters["pool"] = static_cast<double>(engine.tweens().poolSize());
    benchmark::DoNotOptimize(completed);
}
BENCHMARK(tweenStartFromPool);

} // namespace
