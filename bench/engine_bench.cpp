// What a frame of the engine costs: frame calls of many components, resuming many waiting
// sequences, and a steady game-like frame, each with the heap allocations it makes per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.h"
#include "platform/scene/engine.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"

namespace pm {
namespace {

// The smallest useful per-frame work, so the benchmark measures the engine's dispatch.
class Ticker : public Component
{
public:
    long long ticks = 0;

protected:
    void update() override { ++ticks; }
};

// Sequences need an owner; this one does nothing in its frame calls.
class Holder : public Component
{};

Sequence everyFrame(long long& rounds)
{
    for (;;)
    {
        co_await Wait::nextFrame();
        ++rounds;
    }
}

Sequence everyHalfSecond(long long& rounds)
{
    for (;;)
    {
        co_await Wait::seconds(0.5f);
        ++rounds;
    }
}

Sequence whenFrameDivides(const Engine& e, long long every, long long& rounds)
{
    for (;;)
    {
        co_await Wait::until([&e, every] { return e.time().frameCount() % every == 0; });
        ++rounds;
    }
}

// Runs the measured loop, one frame per iteration, and reports frames and allocations.
void runFrames(benchmark::State& state, Engine& engine)
{
    const std::uint64_t before = bench::allocationCount();
    for (auto _ : state)
        engine.step();
    const std::uint64_t allocations = bench::allocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations());
}

// Enough frames for vectors, pools and caches to reach their steady size.
constexpr int kWarmUpFrames = 120;

void frameWithLiveComponents(benchmark::State& state)
{
    Engine engine;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        engine.createObject("Ticker").addComponent<Ticker>();
    engine.runFrames(kWarmUpFrames);
    runFrames(state, engine);
    state.counters["components"] = static_cast<double>(engine.liveComponentCount());
}
BENCHMARK(frameWithLiveComponents)->Arg(1000)->Unit(benchmark::kMicrosecond);

void resumeWaitingSequences(benchmark::State& state)
{
    Engine engine;
    const auto count = static_cast<int>(state.range(0));
    std::vector<long long> rounds(static_cast<size_t>(count), 0);
    // Ten sequences per owner keep the owners' own frame calls a small part of the frame.
    Holder* owner = nullptr;
    for (int i = 0; i < count; ++i)
    {
        if (i % 10 == 0) owner = &engine.createObject("Owner").addComponent<Holder>();
        owner->startSequence("Tick", everyFrame(rounds[static_cast<size_t>(i)]));
    }
    engine.runFrames(kWarmUpFrames);
    runFrames(state, engine);
    state.counters["sequences"] = static_cast<double>(engine.sequences().activeCount());
}
BENCHMARK(resumeWaitingSequences)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A frame as the game has them between taps: components updating, sequences waiting on
// time and on conditions, and looping ping-pong tweens moving objects.
void steadyFrame(benchmark::State& state)
{
    Engine engine;
    constexpr int kEach = 250;
    std::vector<long long> rounds(2 * kEach, 0);
    for (int i = 0; i < kEach; ++i)
    {
        GameObject& o = engine.createObject("Egg");
        o.transform().setLocalPosition({static_cast<float>(i), 0, 0});
        o.addComponent<Ticker>();
        Holder& h = o.addComponent<Holder>();
        h.startSequence("Pulse", everyHalfSecond(rounds[static_cast<size_t>(i)]));
        h.startSequence("Watch", whenFrameDivides(engine, 30, rounds[static_cast<size_t>(kEach + i)]));
        Tween::move(o.transform(), {static_cast<float>(i), 100, 0}, 1.0f).loops(-1).pingPong();
    }
    engine.runFrames(kWarmUpFrames);
    runFrames(state, engine);
    state.counters["components"] = static_cast<double>(engine.liveComponentCount());
    state.counters["sequences"] = static_cast<double>(engine.sequences().activeCount());
    state.counters["tweens"] = static_cast<double>(engine.tweens().activeCount());
}
BENCHMARK(steadyFrame)->Unit(benchmark::kMicrosecond);

// Pooled objects switched off and on again, half of the pool each frame, as coins and
// particles are reused: showing and hiding must not allocate either.
void pooledObjectsCycle(benchmark::State& state)
{
    Engine engine;
    constexpr int kPool = 100;
    std::vector<GameObject*> pool;
    for (int i = 0; i < kPool; ++i)
    {
        GameObject& o = engine.createObject("Coin");
        engine.createObject("Glint", &o.transform()).addComponent<Ticker>();
        o.addComponent<Ticker>();
        o.addComponent<Holder>();
        if (i % 2) o.setActive(false);
        pool.push_back(&o);
    }
    engine.runFrames(kWarmUpFrames);
    const std::uint64_t before = bench::allocationCount();
    for (auto _ : state)
    {
        for (GameObject* o : pool)
            o->setActive(!o->activeSelf());
        engine.step();
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations()));
    state.counters["switched_per_frame"] = kPool;
}
BENCHMARK(pooledObjectsCycle)->Unit(benchmark::kMicrosecond);

// Instantiating a small template (an egg with two parts and references between them) and
// destroying the copy; this does allocate, and the figure says how much.
class Part : public Behaviour<Part>
{
public:
    Ref<GameObject> shell;
    Ref<Part> peer;
};

void instantiateAndDestroy(benchmark::State& state)
{
    Engine engine;
    GameObject& egg = engine.createObject("Egg");
    GameObject& shell = engine.createObject("Shell", &egg.transform());
    GameObject& crack = engine.createObject("Crack", &shell.transform());
    Part& root = egg.addComponent<Part>();
    root.shell = shell;
    root.peer = crack.addComponent<Part>();
    shell.addComponent<Ticker>();
    egg.setActive(false);
    engine.runFrames(kWarmUpFrames);
    const std::uint64_t before = bench::allocationCount();
    for (auto _ : state)
    {
        GameObject& copy = engine.instantiate(egg);
        engine.destroyImmediate(copy);
    }
    state.counters["allocs_per_copy"] = benchmark::Counter(
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(instantiateAndDestroy)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pm

BENCHMARK_MAIN();
