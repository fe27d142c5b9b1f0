// Forced layout rebuilds.
#include "platform/ui/layout_rebuilder.h"

#include "platform/scene/engine.h"
#include "platform/ui/layout_controller.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_registry.h"

namespace pm {

namespace {
void markDirty(GameObject& o, bool deep)
{
    for (size_t i = 1; i < o.componentCount(); ++i)
        if (auto* c = dynamic_cast<LayoutController*>(&o.componentAt(i))) c->setDirty();
    if (!deep) return;
    for (size_t i = 0; i < o.childCount(); ++i)
        markDirty(o.child(i), true);
}
} // namespace

void LayoutRebuilder::forceRebuild(RectTransform& root)
{
    markDirty(root.gameObject(), true);
    UiRegistry::of(root.engine()).updateLayouts();
}

void LayoutRebuilder::markLayoutForRebuild(RectTransform& rect)
{
    markDirty(rect.gameObject(), false);
    if (GameObject* up = rect.gameObject().parent()) markDirty(*up, false);
}

} // namespace pm
