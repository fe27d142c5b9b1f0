// Per-child layout overrides: a preferred size for groups that size their children, or
// leaving the child out of its parent's layout altogether.
#pragma once

#include "platform/ui/ui_component.h"

namespace pm {

class LayoutElement : public Behaviour<LayoutElement, UiComponent>
{
public:
    LayoutElement() : Behaviour(UiRole::LayoutElement) {}

    // Canvas units; negative = not set (the child's own size is used).
    float preferredWidth() const { return m_preferredWidth; }
    void setPreferredWidth(float w) { m_preferredWidth = w; }
    float preferredHeight() const { return m_preferredHeight; }
    void setPreferredHeight(float h) { m_preferredHeight = h; }
    // On: the parent's layout group neither places nor counts this child.
    bool ignoreLayout() const { return m_ignoreLayout; }
    void setIgnoreLayout(bool on) { m_ignoreLayout = on; }

private:
    float m_preferredWidth = -1;
    float m_preferredHeight = -1;
    bool m_ignoreLayout = false;
};

} // namespace pm
