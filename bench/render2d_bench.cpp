// Particle frames: three looping emitters kept at 200 live particles each, one engine
// frame per iteration; reports heap allocations per frame (0 once warmed up).
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "platform/render2d/particle_system.h"
#include "platform/scene/engine.h"

namespace {

void particleFrameThreeEmitters(benchmark::State& state)
{
    pm::Engine engine;
    pm::ParticleSystem* systems[3] = {};
    for (int i = 0; i < 3; ++i)
    {
        pm::GameObject& o = engine.createObject("fx");
        o.setActive(false);
        o.transform().setPosition({static_cast<float>(i) * 2 - 2, 0, 0});
        pm::ParticleSystem& ps = o.addComponent<pm::ParticleSystem>();
        ps.main().maxParticles = 200;
        ps.main().startLifetime = pm::MinMax(0.8f, 1.2f);
        ps.main().startSpeed = pm::MinMax(1, 4);
        ps.main().gravityModifier = 0.5f;
        ps.main().simulationSpace = pm::ParticleSimulationSpace::World;
        ps.emission().rateOverTime = 300; // more than the cap lets live: always full
        ps.shape().shapeType = pm::ParticleShapeType::Circle;
        ps.colorOverLifetime().enabled = true;
        o.setActive(true);
        systems[i] = &ps;
    }
    engine.runFrames(120);

    const auto before = pm::bench::allocationCount();
    for (auto _ : state)
        engine.step();
    const auto allocations = pm::bench::allocationCount() - before;

    int live = 0;
    for (const pm::ParticleSystem* ps : systems)
        live += ps->particleCount();
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["particles"] = live;
}
BENCHMARK(particleFrameThreeEmitters);

} // namespace
