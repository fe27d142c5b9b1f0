// Base of the UI components: gives them their rect transform (added on first need, as a
// UI object always has one) and a role tag so hit testing can sort components without casts.
#pragma once

#include <cstdint>

#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace pm {

class Canvas;
class RectTransform;

// What a UI component is to the hit test walk.
enum class UiRole : uint8_t
{
    Other,
    Graphic,
    Canvas,
    CanvasGroup,
    Mask,
    Raycaster,
    Layout,
    LayoutElement
};

class UiComponent : public Component
{
public:
    UiComponent() = default;
    explicit UiComponent(UiRole role) : m_role(role) {}

    UiRole uiRole() const { return m_role; }

    // The object's rect transform; a plain transform is replaced by one (keeping its values).
    RectTransform& rectTransform() const;
    // The nearest canvas on this object or above it, or nullptr.
    Canvas* canvas() const;

protected:
    // Derived components that override awake call this first.
    void awake() override;

private:
    UiRole m_role = UiRole::Other;
};

} // namespace pm
