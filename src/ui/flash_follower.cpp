// The flash's strength moves towards its switch's state every frame, after the sequences
// that flip the switch have run.
#include "ui/flash_follower.h"

#include <algorithm>

#include "platform/render2d/sprite_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

void FlashFollower::onEnable()
{
    m_strength = 0;
    apply();
}

void FlashFollower::lateUpdate()
{
    const pm::GameObject* on = m_switch.get();
    const float dt = engine().time().deltaTime();
    if (on && on->activeInHierarchy())
        m_strength = m_riseSeconds > 0 ? std::min(1.0f, m_strength + dt / m_riseSeconds) : 1.0f;
    else
        m_strength = m_fadeSeconds > 0 ? std::max(0.0f, m_strength - dt / m_fadeSeconds) : 0.0f;
    apply();
}

void FlashFollower::apply()
{
    pm::SpriteRenderer* flash = m_flash.get();
    if (!flash) return;
    // Eased out: the white lets go of the picture quickly at first, then lingers faintly.
    const float a = m_strength * m_strength * (3 - 2 * m_strength);
    flash->setColor(flash->color().withAlpha(a));
}
