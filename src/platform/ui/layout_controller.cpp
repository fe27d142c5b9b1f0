// Layout controllers: dirty checks and registration with the engine's UI registry.
#include "platform/ui/layout_controller.h"

#include "platform/scene/engine.h"
#include "platform/ui/ui_registry.h"

namespace pm {

bool LayoutController::refreshIfChanged()
{
    LayoutFingerprint before;
    fingerprint(before);
    if (!m_dirty && before.value == m_fingerprint) return false;
    m_dirty = false;
    layOut();
    ++m_layoutCount;
    // Laying out moves children, which the fingerprint covers: keep the settled state.
    LayoutFingerprint after;
    fingerprint(after);
    m_fingerprint = after.value;
    return true;
}

void LayoutController::onEnable()
{
    m_dirty = true;
    UiRegistry::of(engine()).add(*this);
}

void LayoutController::onDisable()
{
    if (UiRegistry* r = UiRegistry::find(engine())) r->remove(*this);
}

void LayoutController::lateUpdate()
{
    UiRegistry::of(engine()).updateLayoutsOncePerFrame(engine().time().frameCount());
    refreshIfChanged();
}

} // namespace pm
