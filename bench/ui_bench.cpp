// UI hit tests over a 300-graphic screen (three panels under canvas groups, each with four
// sections of 25 images, one section laid out by a grid), as the game's taps call them;
// reports heap allocations per call, which should be 0 once the result list has grown.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "alloc_counter.h"
#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace {

pm::RectTransform& rect(pm::Engine& engine, pm::Transform& parent, const char* name, pm::Vec2 pos,
                        pm::Vec2 size)
{
    auto& rt = engine.createObject(name, &parent).addComponent<pm::RectTransform>();
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(pos);
    return rt;
}

// 3 panels x 4 sections x 25 images = 300 graphics, overlapping so a point hits several.
pm::EventSystem& buildScreen(pm::Engine& engine)
{
    auto& events = engine.createObject("EventSystem").addComponent<pm::EventSystem>();
    pm::GameObject& canvasObject = engine.createObject("Canvas");
    canvasObject.addComponent<pm::RectTransform>();
    canvasObject.addComponent<pm::Canvas>();
    canvasObject.addComponent<pm::GraphicRaycaster>();
    for (int p = 0; p < 3; ++p)
    {
        pm::RectTransform& panel = rect(engine, canvasObject.transform(), "Panel", {0, 0}, {1000, 1800});
        panel.gameObject().addComponent<pm::CanvasGroup>().setAlpha(0.9f);
        for (int s = 0; s < 4; ++s)
        {
            const float y = 600.0f - static_cast<float>(s) * 400.0f;
            pm::RectTransform& section = rect(engine, panel, "Section", {0, y}, {1000, 400});
            section.gameObject().addComponent<pm::CanvasGroup>();
            if (s == 1)
            {
                auto& grid = section.gameObject().addComponent<pm::GridLayoutGroup>();
                grid.setCellSize({180, 70});
                grid.setConstraint(pm::GridConstraint::FixedColumnCount);
                grid.setConstraintCount(5);
            }
            for (int i = 0; i < 25; ++i)
            {
                const pm::Vec2 pos{static_cast<float>(i % 5) * 200.0f - 400.0f +
                                       static_cast<float>(p) * 30.0f,
                                   static_cast<float>(i / 5) * 80.0f - 160.0f};
                rect(engine, section, "Item", pos, {180, 70}).gameObject().addComponent<pm::Image>();
            }
        }
    }
    engine.runFrames(2); // start, first layout
    return events;
}

void reportPerCall(benchmark::State& state, uint64_t allocations, size_t hits)
{
    const double calls = static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["allocs_per_call"] = static_cast<double>(allocations) / calls;
    state.counters["hits_per_call"] = static_cast<double>(hits) / calls;
}

void uiRaycastAll300(benchmark::State& state)
{
    pm::Engine engine;
    pm::EventSystem& events = buildScreen(engine);
    const pm::Vec2 point{560, 1160}; // canvas (560, 760): the middle item of each panel's third section
    std::vector<pm::RaycastResult> hits;
    events.raycastAll(point, hits); // grows the lists once
    size_t total = 0;
    const auto before = pm::bench::allocationCount();
    for (auto _ : state)
    {
        events.raycastAll(point, hits);
        total += hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    reportPerCall(state, pm::bench::allocationCount() - before, total);
}
BENCHMARK(uiRaycastAll300);

void uiIsPointerOverUIObject300Miss(benchmark::State& state)
{
    pm::Engine engine;
    pm::EventSystem& events = buildScreen(engine);
    const pm::Vec2 point{10, 10}; // the top-left corner, outside every panel
    bool over = events.isPointerOverUIObject(point);
    const auto before = pm::bench::allocationCount();
    for (auto _ : state)
    {
        over = events.isPointerOverUIObject(point);
        benchmark::DoNotOptimize(over);
    }
    reportPerCall(state, pm::bench::allocationCount() - before, over ? 1 : 0);
}
BENCHMARK(uiIsPointerOverUIObject300Miss);

} // namespace
