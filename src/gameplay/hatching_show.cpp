// The hatching's show pieces, started and stopped by the hatching's own steps.
#include "gameplay/hatching_show.h"

#include "core/z_camera_mgr.h"
#include "platform/render2d/particle_system.h"
#include "platform/render2d/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"

namespace {
constexpr float kHopSeconds = 0.32f; // one way up (and one way down)
// Covers only the growth from 0.2 to 1.25; the settling adds 0.18 s, so the cheer reaches its
// normal size after 0.46 s.
constexpr float kPopSeconds = 0.28f;
} // namespace

void HatchingShow::charge(float seconds)
{
    pm::SpriteRenderer* glow = m_chargeGlow.get();
    if (!glow) return;
    pm::Transform& t = glow->transform();
    // Ends tweens left from an earlier charge, which would otherwise fight the start values set
    // below.
    pm::Tween::cancel(glow->gameObject());
    glow->gameObject().setActive(true);
    t.setLocalScale({0.45f, 0.45f, 1});
    glow->setColor(glow->color().withAlpha(0.15f));
    // Size runs ahead of brightness: at half time the quadratic ease has covered 25% of its way
    // (scale about 0.71), the cubic one 12.5% (alpha about 0.26).
    pm::Tween::scale(t, {1.5f, 1.5f, 1}, seconds).ease(pm::Ease::Quad, pm::EaseDir::In);
    pm::Tween::alpha(*glow, 1.0f, seconds).ease(pm::Ease::Cubic, pm::EaseDir::In);
}

void HatchingShow::flash()
{
    if (pm::SpriteRenderer* glow = m_chargeGlow.get())
    {
        pm::Tween::cancel(glow->gameObject());
        glow->gameObject().setActive(false);
    }
    if (ZCameraMgr* camera = ZCameraMgr::instance.get()) camera->DoShake();
}

void HatchingShow::reveal(pm::Transform* chick, pm::Text* cheer)
{
    for (const pm::Ref<pm::ParticleSystem>& confetti : m_confetti)
        if (pm::ParticleSystem* p = confetti.get())
        {
            // Particles left from an earlier burst are dropped so that each reveal starts fresh.
            p->clear();
            p->play();
        }
    if (chick)
    {
        // Read before the hop moves the chick, because settle() returns it to this height. A
        // second reveal without settle() between would record a height from mid-hop.
        m_restY = chick->localPosition().y;
        pm::Tween::moveLocalY(*chick, m_restY + m_hopHeight, kHopSeconds)
            .ease(pm::Ease::Quad, pm::EaseDir::Out)
            .pingPong()
            .loops(-1);
    }
    if (cheer)
    {
        // The goal line's look is saved before the cheer overwrites it; settle() has no other
        // source for it.
        m_goalColor = cheer->color();
        m_goalFontSize = cheer->fontSize();
        cheer->setColor(m_cheerColor);
        cheer->setFontSize(m_cheerFontSize);
        pm::Transform& t = cheer->transform();
        pm::Tween::cancel(cheer->gameObject());
        t.setLocalScale({0.2f, 0.2f, 1});
        // Pops past its size, settles, then keeps a gentle throb while it shows.
        pm::Tween::scale(t, {1.25f, 1.25f, 1}, kPopSeconds)
            .ease(pm::Ease::Quad, pm::EaseDir::Out)
            .onComplete([&t] {
                pm::Tween::scale(t, {1, 1, 1}, 0.18f)
                    .ease(pm::Ease::Quad, pm::EaseDir::InOut)
                    .onComplete([&t] {
                        // Loops without end until settle() cancels the tweens of this object.
                        pm::Tween::scale(t, {1.07f, 1.07f, 1}, 0.4f)
                            .ease(pm::Ease::Quad, pm::EaseDir::InOut)
                            .pingPong()
                            .loops(-1);
                    });
            });
    }
    m_revealed = true;
}

void HatchingShow::settle(pm::Transform* chick, pm::Text* cheer)
{
    // Without a reveal the saved values are still their defaults, and applying them would put the
    // chick at height 0 and the font size at 0.
    if (!m_revealed) return;
    m_revealed = false;
    if (chick)
    {
        pm::Tween::cancel(chick->gameObject());
        // Only the height is restored; x and z keep their present values.
        const pm::Vec3 p = chick->localPosition();
        chick->setLocalPosition({p.x, m_restY, p.z});
    }
    if (cheer)
    {
        // Cancelled before the reset, or the throb would write the scale again.
        pm::Tween::cancel(cheer->gameObject());
        cheer->transform().setLocalScale({1, 1, 1});
        cheer->setColor(m_goalColor);
        cheer->setFontSize(m_goalFontSize);
    }
}
