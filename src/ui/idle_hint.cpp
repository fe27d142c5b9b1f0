// The idle clock runs while the screen is untouched and the moment allows a hint.
#include "ui/idle_hint.h"

#include "platform/input/input.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

void IdleHint::update()
{
    pm::GameObject* hint = m_hint.get();
    if (!hint) return;
    const bool touched = engine().input().touchCount() > 0;
    const bool allowed = !m_canShow || m_canShow();
    if (touched || !allowed)
    {
        m_idle = 0;
        if (m_shown)
        {
            m_shown = false;
            hint->setActive(false);
        }
        return;
    }
    m_idle += engine().time().deltaTime();
    if (m_idle >= m_idleSeconds && !hint->activeSelf())
    {
        hint->setActive(true);
        m_shown = true;
    }
}
