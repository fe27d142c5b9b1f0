// Press and release are read from the control's pressed flag each frame. The bounce runs on
// real time: a control on a screen that stops the game (the consent screen) still answers.
#include "ui/press_bounce.h"

#include "core/audio_enum.h"
#include "gameplay/scene_refs.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/selectable.h"

// Adds the click sound to the first button found, and only if both flags are set by now; setting
// them later adds no listener.
void PressBounce::start()
{
    if (!m_sound || !m_soundOnClick) return;
    pm::GameObject& o = gameObject();
    for (size_t i = 1; i < o.componentCount(); ++i)
        if (auto* button = dynamic_cast<pm::Button*>(&o.componentAt(i)))
        {
            // The button could outlive this component, so the listener holds a reference and
            // checks it before playing.
            button->onClick().addListener([self = pm::Ref<PressBounce>(this)] {
                if (self.get()) scene_refs::playSfx(AudioEnum::snd_buttonDown, 0.8f);
            });
            return;
        }
}

void PressBounce::update()
{
    const pm::Selectable* control = nullptr;
    pm::GameObject& o = gameObject();
    for (size_t i = 1; i < o.componentCount() && !control; ++i)
        control = dynamic_cast<const pm::Selectable*>(&o.componentAt(i));
    const bool pressed = control && control->isPressed();
    // Only a change of the flag goes further, so a held or resting control starts no new tween. An
    // object without a control counts as not pressed.
    if (pressed == m_wasPressed) return;
    m_wasPressed = pressed;
    pm::Transform& t = transform();
    m_tween.cancel();
    if (pressed)
    {
        m_rest = t.localScale();
        // With a rest scale of 1 the object sinks to 0.9, swells to 1.08 on release and settles at
        // 1.
        m_tween = pm::Tween::scale(t, m_rest * m_pressedScale, 0.07f)
                      .ease(pm::Ease::Quad, pm::EaseDir::Out)
                      .ignoreTimeScale();
        if (m_sound && !m_soundOnClick) scene_refs::playSfx(AudioEnum::snd_buttonDown, 0.8f);
        return;
    }
    const pm::Vec3 rest = m_rest;
    m_tween = pm::Tween::scale(t, rest * 1.08f, 0.09f)
                  .ease(pm::Ease::Quad, pm::EaseDir::Out)
                  .onComplete([this, &t, rest] {
                      // Kept in m_tween like the swell before it, so that the next press can
                      // cancel the settling too.
                      m_tween = pm::Tween::scale(t, rest, 0.12f)
                                    .ease(pm::Ease::Quad, pm::EaseDir::InOut)
                                    .ignoreTimeScale();
                  })
                  .ignoreTimeScale();
}

void PressBounce::onDisable()
{
    // Disabled while held: the release will not be animated, so the rest scale is put back
    // directly. With the flag cleared, a press seen after enabling counts as a new one.
    if (!m_wasPressed) return;
    m_wasPressed = false;
    m_tween.cancel();
    transform().setLocalScale(m_rest);
}
