// The feel of a press: while its control is held the object sinks a little, and on release
// springs back past its size and settles; with `m_sound` the press also clicks. The control
// is the first one on the same object.
#pragma once

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/tween/tween.h"

class PressBounce : public pm::Behaviour<PressBounce>
{
public:
    float m_pressedScale = 0.9f;
    bool m_sound = false; // for controls whose own answer makes no sound
    // With `m_sound`: heard on the click rather than when the finger lands, for controls in a
    // scroll list, where a finger that lands to scroll clicks nothing.
    bool m_soundOnClick = false;

    const char* typeName() const override { return "PressBounce"; }

protected:
    void start() override;
    void update() override;
    void onDisable() override;

private:
    bool m_wasPressed = false;
    pm::Vec3 m_rest{1, 1, 1};
    pm::TweenHandle m_tween; // only its own: the control may have tweens of its own
};
