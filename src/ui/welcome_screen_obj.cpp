// The welcome tutorial's card: the dots, the slide-in, the page loop and the close.
#include "ui/welcome_screen_obj.h"

#include "core/pref_keys.h"
#include "core/z_audio_mgr.h"
#include "gameplay/game_scene.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/engine.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic_raycaster.h"

namespace {

constexpr float kSlideFrom = 800;     // the card starts this far above its place
constexpr float kPageSlideFrom = 250; // an incoming picture starts this far to the right

void playSfx(AudioEnum sound)
{
    if (ZAudioMgr* audio = ZSingleton<ZAudioMgr>::Instance()) audio->PlaySFX(sound, 1.0f);
}

} // namespace

// Builds the dots on the first call only, then starts the sequence that does the rest. The number
// of dots is fixed by the pages present at that first call.
void WelcomeScreenObj::initiateTutorial()
{
    if (!m_isInit)
    {
        if (pm::CanvasGroup* group = m_CanvasGroup.get()) m_bodyRectTransform = group->transform();
        m_pageDots.clear();
        pm::GameObject* reference = m_referencePageDot.get();
        // The reference dot is only a template: it stays hidden, and each copy is switched on by
        // itself.
        if (reference) reference->setActive(false);
        pm::RectTransform* row = m_PageDotsRect.get();
        if (reference && row)
        {
            for (size_t i = 0; i < m_TutorialFrames.size(); ++i)
            {
                pm::GameObject& dot = engine().instantiate(*reference, row);
                dot.setName("PageDot" + std::to_string(i + 1));
                dot.setActive(true);
                pm::Image* image = dot.getComponent<pm::Image>();
                if (image) image->setColor(pm::Color::white());
                // Stored even when null, so that a dot's index stays equal to its page's index;
                // colourDot() skips the null.
                m_pageDots.emplace_back(image);
            }
        }
        m_isInit = true;
    }
    setTutorialRaycaster(true);
    stopSequence("TutorialSequence"); // started again, the tutorial begins afresh rather than twice
    startSequence("TutorialSequence", TutorialSequence());
}

// Only raises the flag that TutorialSequence() waits on. The flag stays up until the next page is
// ready, so further presses during a page turn are dropped without a sound.
void WelcomeScreenObj::ButtonCallback(int index)
{
    if (index != 0 || m_buttonClicked) return;
    playSfx(AudioEnum::snd_buttonDown);
    m_buttonClicked = true;
}

void WelcomeScreenObj::refreshButtonText()
{
    // The size is made signed before 1 is taken off: 3 pages give "Done" at index 2, and no pages
    // give 0 >= -1, also "Done", where an unsigned size would wrap round.
    const bool last = m_currentFrameIndex >= static_cast<int>(m_TutorialFrames.size()) - 1;
    if (pm::Text* caption = m_buttonTxt.get()) caption->setText(last ? "Done" : "Next");
}

void WelcomeScreenObj::RefreshTutorialCurrentImage()
{
    const auto i = static_cast<size_t>(m_currentFrameIndex);
    // There may be fewer sprites than pages: a page without one clears the picture but still shows
    // its text.
    if (pm::Image* picture = m_currentFrameImg.get())
        picture->setSprite(i < m_frameSprites.size() ? m_frameSprites[i] : nullptr);
    if (pm::Text* text = m_tutorialTxt.get())
        text->setText(i < m_TutorialFrames.size() ? m_TutorialFrames[i].m_tutorialText : std::string());
}

void WelcomeScreenObj::litCurrentPageDot()
{
    colourDot(m_currentFrameIndex, m_selectedPageDotColor);
}

void WelcomeScreenObj::setCanvasGroupEnabled(bool on)
{
    if (pm::CanvasGroup* group = m_CanvasGroup.get())
    {
        group->setInteractable(on);
        group->setBlocksRaycasts(on);
    }
}

void WelcomeScreenObj::colourDot(int index, pm::Color colour)
{
    // An index without a dot is ignored, so callers need not know whether any dots were built.
    if (index < 0 || static_cast<size_t>(index) >= m_pageDots.size()) return;
    if (pm::Image* dot = m_pageDots[static_cast<size_t>(index)].get()) dot->setColor(colour);
}

void WelcomeScreenObj::setTutorialRaycaster(bool on)
{
    if (GameScene* scene = GameScene::instance)
        if (pm::GraphicRaycaster* raycaster = scene->m_TopBarGraphicRaycaster.get())
            raycaster->setEnabled(on);
}

// Resets to the first page, brings the card in, then turns one page per accepted press. The
// starting state is set in full here because an earlier run may have been stopped at any of the
// waits.
pm::Sequence WelcomeScreenObj::TutorialSequence()
{
    m_currentFrameIndex = 0;
    RefreshTutorialCurrentImage();
    refreshButtonText();
    // A tutorial started again begins with only the first dot lit.
    for (size_t i = 0; i < m_pageDots.size(); ++i)
        colourDot(static_cast<int>(i), pm::Color::white());
    litCurrentPageDot();

    if (pm::Transform* card = m_bodyRectTransform.get()) card->setLocalPosition({0, kSlideFrom, 0});
    setCanvasGroupEnabled(false);
    if (pm::Image* next = m_nextFrameImg.get()) next->gameObject().setActive(false);
    co_await pm::Wait::seconds(0.5f);

    playSfx(AudioEnum::snd_swoosh);
    if (pm::Transform* card = m_bodyRectTransform.get())
    {
        // A slide begun by a stopped run could still be moving the card and would compete with
        // this one.
        pm::Tween::cancel(card->gameObject());
        pm::Tween::moveLocalY(*card, 0, 1.0f).ease(pm::Ease::Cubic, pm::EaseDir::Out);
    }
    // As long as the slide itself, so the card takes input only once it has landed.
    co_await pm::Wait::seconds(1.0f);
    setCanvasGroupEnabled(true);

    const int frames = static_cast<int>(m_TutorialFrames.size());
    while (true)
    {
        refreshButtonText();
        // Cleared just before the wait, so a press accepted for the previous page cannot turn this
        // one as well.
        m_buttonClicked = false;
        co_await pm::Wait::until([this] { return m_buttonClicked; });
        co_await pm::Wait::endOfFrame();
        co_await pm::Wait::endOfFrame();
        // With 3 pages, presses at index 0 and 1 turn the page and the one at index 2 closes; with
        // no pages the first press closes.
        if (m_currentFrameIndex >= frames - 1) break;

        colourDot(m_currentFrameIndex, pm::Color::white());
        ++m_currentFrameIndex;
        litCurrentPageDot();
        // The new picture slides in on a second image while the main one keeps the old picture and
        // text. Without that image the page still changes after the same wait.
        if (pm::Image* next = m_nextFrameImg.get())
        {
            const auto i = static_cast<size_t>(m_currentFrameIndex);
            next->gameObject().setActive(true);
            next->setSprite(i < m_frameSprites.size() ? m_frameSprites[i] : nullptr);
            pm::Transform& t = next->transform();
            const pm::Vec3 at = t.localPosition();
            t.setLocalPosition({at.x + kPageSlideFrom, at.y, 0});
            pm::Tween::cancel(next->gameObject());
            pm::Tween::moveLocalX(t, 0, 0.5f).ease(pm::Ease::Cubic, pm::EaseDir::Out);
        }
        co_await pm::Wait::seconds(0.5f);

        // The slide has had its 0.5 s, so the main image takes over the same picture, and the text
        // changes only now. The second image is hidden until the next turn.
        if (pm::Image* next = m_nextFrameImg.get()) next->gameObject().setActive(false);
        RefreshTutorialCurrentImage();
        co_await pm::Wait::seconds(0.1f);
    }

    setTutorialRaycaster(false);
    // Reached only by the press on the last page; a run stopped earlier leaves the stored value as
    // it was.
    pm::Prefs::SetInt(PrefKeys::TutorialDone.text, 1);
    gameObject().setActive(false);
}
