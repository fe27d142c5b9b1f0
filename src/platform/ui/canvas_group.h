// A group setting over a UI subtree: alpha multiplies down the chain, interactable and
// blocksRaycasts are ANDed; a group with ignoreParentGroups starts the chain afresh.
// Colour tweens drive its alpha only.
#pragma once

#include "platform/scene/color_target.h"
#include "platform/ui/ui_component.h"

namespace pm {

// What the groups over an object allow.
struct GroupState
{
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

class CanvasGroup : public Behaviour<CanvasGroup, UiComponent>, public ColorTarget
{
public:
    CanvasGroup() : Behaviour(UiRole::CanvasGroup) {}

    // 0..1, clamped.
    float alpha() const { return m_alpha; }
    void setAlpha(float alpha);
    // Off: selectables below do not react (their graphics still take hits).
    bool interactable() const { return m_interactable; }
    void setInteractable(bool on) { m_interactable = on; }
    // Off: graphics below are invisible to hit tests, so touches pass through.
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void setBlocksRaycasts(bool on) { m_blocksRaycasts = on; }
    // On: groups above this one have no say below it.
    bool ignoreParentGroups() const { return m_ignoreParentGroups; }
    void setIgnoreParentGroups(bool on) { m_ignoreParentGroups = on; }

    // `above` with this group applied (or this group alone when it ignores its parents).
    GroupState applyTo(GroupState above) const;
    // The combined state of the enabled groups on `object` and its ancestors.
    static GroupState stateAt(const GameObject& object);

    Color tweenColor() const override { return {1, 1, 1, m_alpha}; }
    void setTweenColor(Color c) override { setAlpha(c.a); }

private:
    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

} // namespace pm
