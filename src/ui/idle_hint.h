// Brings a hint back after a pause: when no finger has touched the screen for
// `m_idleSeconds` and `m_canShow` says the moment is right, the hint is shown; the next touch
// (or the moment passing) hides it again. A hint shown by someone else is left alone.
#pragma once

#include <functional>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

class IdleHint : public pm::Behaviour<IdleHint>
{
public:
    pm::Ref<pm::GameObject> m_hint;
    float m_idleSeconds = 4.0f;
    std::function<bool()> m_canShow; // empty: always

    bool shownByIdle() const { return m_shown; }

    const char* typeName() const override { return "IdleHint"; }

protected:
    void update() override;

private:
    float m_idle = 0;
    bool m_shown = false;
};
