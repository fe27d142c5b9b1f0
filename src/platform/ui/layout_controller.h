// Base of the components that set rectangles: layout groups (their children's) and content
// size fitters (their own). Each lays out when marked dirty or when a fingerprint of its
// inputs changed; that is checked once a frame (lateUpdate) and before every hit test.
#pragma once

#include <cstdint>

#include "platform/ui/layout_fingerprint.h"
#include "platform/ui/ui_component.h"

namespace pm {

class LayoutController : public UiComponent
{
public:
    // Lays out at the next check even if nothing it watches changed.
    void setDirty() { m_dirty = true; }
    // Lays out if dirty or its inputs changed; true when it did.
    bool refreshIfChanged();
    // Times this controller has laid out, for tests and tools.
    uint64_t layoutCount() const { return m_layoutCount; }

protected:
    LayoutController() : UiComponent(UiRole::Layout) {}
    LayoutController(const LayoutController& o) : UiComponent(o) {}

    virtual void fingerprint(LayoutFingerprint& fp) = 0;
    virtual void layOut() = 0;

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

private:
    uint64_t m_fingerprint = 0;
    uint64_t m_layoutCount = 0;
    bool m_dirty = true;
};

} // namespace pm
