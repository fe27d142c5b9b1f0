// The per-engine UI registry and the layout update loop.
#include "platform/ui/ui_registry.h"

#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/ui/layout_controller.h"

namespace pm {

UiRegistry& UiRegistry::of(Engine& engine)
{
    if (UiRegistry* r = engine.services().find<UiRegistry>()) return *r;
    return engine.services().emplace<UiRegistry, UiRegistry>();
}

UiRegistry* UiRegistry::find(Engine& engine)
{
    return engine.services().find<UiRegistry>();
}

void UiRegistry::updateLayouts()
{
    // Each pass settles what the previous one changed; nested layouts settle in a few.
    constexpr int kMaxPasses = 8;
    for (int pass = 0; pass < kMaxPasses; ++pass)
    {
        bool changed = false;
        for (size_t i = 0; i < m_layouts.size(); ++i)
            changed = m_layouts[i]->refreshIfChanged() || changed;
        if (!changed) return;
    }
    if (!m_warnedUnsettled)
    {
        m_warnedUnsettled = true;
        Log::warning(
            "UI layout did not settle after 8 passes: a layout group and a size fitter may be fighting over "
            "one rectangle");
    }
}

void UiRegistry::updateLayoutsOncePerFrame(int64_t frame)
{
    if (frame == m_layoutFrame) return;
    m_layoutFrame = frame;
    updateLayouts();
}

} // namespace pm
