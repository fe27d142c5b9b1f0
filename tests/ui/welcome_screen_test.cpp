// The welcome tutorial on the scene the game builds: the slide-in, the pages with their
// captions, texts, pictures and dots, the press guard, the close that stores "TutorialDone",
// and the pointing finger's flip-book.
#include <gtest/gtest.h>

#include "gameplay/kd_egg_fixture.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic_raycaster.h"
#include "ui/finger_tutorial_sprite.h"
#include "ui/welcome_screen_obj.h"

namespace eggtest {
namespace {

using pm::Prefs;

constexpr pm::Color kSelected{1.0f, 0x76 / 255.0f, 0x76 / 255.0f, 1.0f}; // the data set's "#FF7676FF"

std::vector<tutorialFrameStruct> pages(int count)
{
    std::vector<tutorialFrameStruct> frames;
    for (int i = 1; i <= count; ++i)
        frames.push_back({"Tutorial/frame_0" + std::to_string(i), "Page " + std::to_string(i)});
    return frames;
}

class WelcomeTutorial : public EggScreen
{
protected:
    // A first start with `count` pages; the first frame has run, so the card is about to slide in.
    void start(int count)
    {
        build({.tutorialDone = false, .tutorialFrames = pages(count)});
        welcome = welcomeScreen->getComponent<WelcomeScreenObj>();
        card = at<pm::CanvasGroup>("TutorialCanvas/WelcomeScreen/Card");
        caption = at<pm::Text>("TutorialCanvas/WelcomeScreen/Card/Button/Caption");
        text = at<pm::Text>("TutorialCanvas/WelcomeScreen/Card/TutorialText");
        current = at<pm::Image>("TutorialCanvas/WelcomeScreen/Card/Pictures/CurrentFrame");
        next = at<pm::Image>("TutorialCanvas/WelcomeScreen/Card/Pictures/NextFrame");
        button = at<pm::RectTransform>("TutorialCanvas/WelcomeScreen/Card/Button");
        ASSERT_NE(welcome, nullptr);
    }
    // A finger on the button, lifted in the next frame: the click lands then.
    void pressButton()
    {
        const pm::Vec2 p = uiPoint(*button);
        const int finger = 100 + m_presses++;
        engine.input().feedTouchDown(finger, p);
        engine.step();
        engine.input().feedTouchUp(finger, p);
        engine.step();
    }
    pm::Vec2 uiPoint(const pm::RectTransform& rect) const
    {
        return canvas->canvasToScreenPoint(rect.canvasRect().center());
    }
    // Which dots are in the selected colour, the others being white.
    std::vector<int> litDots() const
    {
        std::vector<int> lit;
        const auto& dots = welcome->pageDots();
        for (size_t i = 0; i < dots.size(); ++i)
        {
            const pm::Color c = dots[i]->color();
            if (c == kSelected)
                lit.push_back(static_cast<int>(i));
            else
                EXPECT_EQ(c, pm::Color::white()) << "dot " << i;
        }
        return lit;
    }
    int clicks() { return audio().playCount("snd_buttonDown"); }

    WelcomeScreenObj* welcome = nullptr;
    pm::CanvasGroup* card = nullptr;
    pm::Text* caption = nullptr;
    pm::Text* text = nullptr;
    pm::Image* current = nullptr;
    pm::Image* next = nullptr;
    pm::RectTransform* button = nullptr;
    int m_presses = 0;
};

TEST_F(WelcomeTutorial, ThreePagesReadNextNextDoneAndTheThirdPressClosesForGood)
{
    start(3);
    ASSERT_TRUE(welcomeScreen->activeSelf());
    EXPECT_TRUE(scene->m_TopBarGraphicRaycaster->enabled());
    EXPECT_FALSE(scene->isOnGameplayAndPlaying());
    EXPECT_EQ(welcome->pageDots().size(), 3u);
    pm::Transform& body = card->transform();
    EXPECT_EQ(body.localPosition().y, 800.0f);

    // The card slides down from 800 above; a press while it moves is not taken.
    pressButton();
    EXPECT_FALSE(card->interactable());
    EXPECT_FALSE(card->blocksRaycasts());
    EXPECT_EQ(clicks(), 0);
    runSeconds(0.5);
    EXPECT_EQ(audio().playCount("snd_swoosh"), 1);
    runSeconds(0.5);
    EXPECT_GT(body.localPosition().y, 0.0f);
    EXPECT_LT(body.localPosition().y, 100.0f); // ease-out: most of the way after half the time
    runSeconds(0.6);
    EXPECT_EQ(body.localPosition().y, 0.0f);
    EXPECT_TRUE(card->interactable());
    EXPECT_TRUE(card->blocksRaycasts());

    const char* captions[] = {"Next", "Next", "Done"};
    for (int page = 0; page < 3; ++page)
    {
        SCOPED_TRACE(page);
        EXPECT_EQ(caption->text(), captions[page]);
        EXPECT_EQ(text->text(), "Page " + std::to_string(page + 1));
        EXPECT_EQ(nameOf(current->sprite()), "frame_0" + std::to_string(page + 1));
        EXPECT_FALSE(next->gameObject().activeSelf());
        EXPECT_EQ(litDots(), std::vector<int>{page});
        EXPECT_FALSE(Prefs::HasKey(PrefKeys::TutorialDone.text));
        EXPECT_FALSE(scene->isOnGameplayAndPlaying());

        pressButton();
        EXPECT_EQ(clicks(), page + 1);
        if (page == 2) break;
        // The incoming picture slides in from the right over the old one; the text waits.
        runSeconds(0.25);
        ASSERT_TRUE(next->gameObject().activeSelf());
        EXPECT_EQ(nameOf(next->sprite()), "frame_0" + std::to_string(page + 2));
        const float x = next->transform().localPosition().x;
        EXPECT_GT(x, 0.0f);
        EXPECT_LT(x, 250.0f);
        EXPECT_EQ(text->text(), "Page " + std::to_string(page + 1));
        EXPECT_EQ(litDots(), std::vector<int>{page + 1});
        runSeconds(0.4);
    }

    runSeconds(0.1);
    EXPECT_FALSE(welcomeScreen->activeSelf());
    EXPECT_EQ(Prefs::GetInt(PrefKeys::TutorialDone.text), 1);
    EXPECT_FALSE(scene->m_TopBarGraphicRaycaster->enabled());
    EXPECT_EQ(litDots(), std::vector<int>{2}); // the last dot stays lit
    EXPECT_TRUE(scene->isOnGameplayAndPlaying());
    // The egg takes taps again.
    tap();
    EXPECT_EQ(egg->currentLikes(), 1);
}

TEST_F(WelcomeTutorial, OnePageIsDoneFromTheStartAndOnePressCloses)
{
    start(1);
    runSeconds(1.6);
    EXPECT_EQ(caption->text(), "Done");
    EXPECT_EQ(welcome->pageDots().size(), 1u);
    EXPECT_EQ(litDots(), std::vector<int>{0});
    pressButton();
    runSeconds(0.1);
    EXPECT_FALSE(welcomeScreen->activeSelf());
    EXPECT_TRUE(Prefs::HasKey(PrefKeys::TutorialDone.text));
}

TEST_F(WelcomeTutorial, WhileTheScreenShowsATapOnTheEggIsNoLike)
{
    start(2);
    runSeconds(1.6);
    tap();
    EXPECT_EQ(egg->currentLikes(), 0);
}

TEST_F(WelcomeTutorial, TwoQuickPressesTurnOnePageAndTheSecondIsSilent)
{
    start(3);
    runSeconds(1.6);
    welcome->ButtonCallback(0);
    welcome->ButtonCallback(0);
    welcome->ButtonCallback(1); // only the card's button, index 0, is handled
    engine.step();
    welcome->ButtonCallback(0); // the sequence has not taken the first press yet
    runSeconds(1.0);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(welcome->currentFrameIndex(), 1);
    EXPECT_EQ(text->text(), "Page 2");
    // Waiting again, the next press is taken.
    pressButton();
    runSeconds(0.7);
    EXPECT_EQ(clicks(), 2);
    EXPECT_EQ(welcome->currentFrameIndex(), 2);
}

TEST_F(WelcomeTutorial, ASecondStartMakesNoSecondSetOfDotsAndRunsOneTutorialAfresh)
{
    start(3);
    runSeconds(1.6);
    pressButton();
    runSeconds(0.7);
    ASSERT_EQ(welcome->currentFrameIndex(), 1);
    welcome->initiateTutorial();
    engine.step();
    EXPECT_EQ(welcome->pageDots().size(), 3u);
    // The row holds the hidden original and one dot per page.
    EXPECT_EQ(at<pm::RectTransform>("TutorialCanvas/WelcomeScreen/Card/PageDots")->transform().childCount(),
              4u);
    EXPECT_EQ(welcome->currentFrameIndex(), 0);
    EXPECT_EQ(litDots(), std::vector<int>{0});
    EXPECT_FALSE(card->interactable());
    // One tutorial runs, not two: a press turns one page.
    runSeconds(1.6);
    pressButton();
    runSeconds(0.7);
    EXPECT_EQ(welcome->currentFrameIndex(), 1);
    EXPECT_EQ(litDots(), std::vector<int>{1});
}

TEST_F(WelcomeTutorial, TheFingerFlipsEveryHalfSecondAndCarriesOnWhereItStopped)
{
    build({.tutorialDone = false,
           .tutorialFrames = pages(2),
           .fingerSprites = {"Tutorial/finger_up", "Tutorial/finger_down", "Sprites/tap_hint"}});
    auto* finger = at<FingerTutorialSprite>("TutorialCanvas/WelcomeScreen/Card/Finger");
    auto* image = at<pm::Image>("TutorialCanvas/WelcomeScreen/Card/Finger");
    ASSERT_TRUE(finger && image);
    const char* names[] = {"finger_up", "finger_down", "tap_hint"};
    EXPECT_EQ(finger->currentFrame(), 0);
    // Sprite k shows from 0.5 k s after the finger appeared (the first frame has run).
    for (int k = 1; k <= 4; ++k)
    {
        runUntil([&] { return finger->currentFrame() == k % 3; }, 0.6);
        EXPECT_NEAR(engine.time().time(), 0.5 * k + static_cast<double>(engine.time().deltaTime()), 1.5 / 60)
            << k;
        EXPECT_EQ(nameOf(image->sprite()), names[k % 3]);
    }
    // Hidden, it stops; shown again it goes on from the same picture, half a second later.
    finger->gameObject().setActive(false);
    runSeconds(2);
    EXPECT_EQ(finger->currentFrame(), 1);
    finger->gameObject().setActive(true);
    runSeconds(0.45);
    EXPECT_EQ(finger->currentFrame(), 1);
    runSeconds(0.1);
    EXPECT_EQ(finger->currentFrame(), 2);
}

} // namespace
} // namespace eggtest
