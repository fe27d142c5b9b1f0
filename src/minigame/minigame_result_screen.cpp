// The results panel's entrance: blocked, faded in, popped, then interactive (about 1.4 s).
#include "minigame/minigame_result_screen.h"

#include <algorithm>

#include "gameplay/scene_refs.h"
#include "minigame/minigame_controller.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

// The minigame's flow activates the panel just before calling this, so the label already holds the
// haul when the entrance starts.
void MinigameResultScreen::initResults(const std::string& text, bool isPerfect)
{
    if (pm::Text* label = m_ResultsAmountTxt.get()) label->setText(text);
    startSequence("InitResultsSequence", InitResultsSequence(isPerfect));
}

void MinigameResultScreen::setCanvasGroupEnabled(bool value)
{
    if (pm::CanvasGroup* group = m_CanvasGroup.get())
    {
        group->setBlocksRaycasts(value);
        group->setInteractable(value);
    }
}

pm::Sequence MinigameResultScreen::InitResultsSequence(bool perfect)
{
    setCanvasGroupEnabled(false);
    // The pulse lives in a later subsystem; only its switch and its object are touched here.
    if (auto* pulse = dynamic_cast<pm::Component*>(m_CoinsResultsScaleTween.getObject()))
    {
        pulse->setEnabled(perfect);
        // Back to normal size, so a pulse switched off mid-swing leaves no odd scale behind.
        pulse->transform().setLocalScale({1, 1, 0});
    }
    pm::CanvasGroup* group = m_CanvasGroup.get();
    if (group) group->setAlpha(0);
    co_await pm::Wait::seconds(0.25f);

    // The group is fetched again after every frame's wait, since it may be gone by then; in that
    // case the fade ends and the pop still runs. The clamp lands alpha on exactly 1, which the
    // comparison needs; at 1.5 per second that takes about 0.67 s.
    while ((group = m_CanvasGroup.get()) && group->alpha() != 1.0f)
    {
        group->setAlpha(std::min(1.0f, group->alpha() + engine().time().deltaTime() * kFadePerSecond));
        co_await pm::Wait::endOfFrame();
    }

    scene_refs::playSfx(perfect ? AudioEnum::snd_spaceyWoosh : AudioEnum::snd_buttonDown, 1.0f);
    pm::Tween::cancel(gameObject());
    transform().setLocalScale({1, 1, 0});
    // Two ping-pong loops of 0.2 s go up to 1.15 and back to 1, so the 0.5 s wait outlasts the
    // pop.
    pm::Tween::scale(transform(), {1.15f, 1.15f, 0}, 0.2f)
        .loops(2)
        .pingPong()
        .ease(pm::Ease::Cubic, pm::EaseDir::InOut);
    co_await pm::Wait::seconds(0.5f);

    setCanvasGroupEnabled(true);
}

void MinigameResultScreen::ButtonCallback(int index)
{
    if (index != 0) return;
    // Hiding the controller runs its onDisable, which gives touches back to the egg screen's UI,
    // and ends the wait in ToMinigameSequence, which then empties the fever bar and lets the egg
    // take taps.
    if (MinigameController* controller = MinigameController::Instance())
        controller->gameObject().setActive(false);
    scene_refs::playSfx(AudioEnum::snd_buttonDown, 1.0f);
}
