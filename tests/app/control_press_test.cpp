// Every press of a control answers: while the finger is down the control sinks (its pressed
// look), and the press is heard. The real game, its controls pressed as a player would.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/audio/audio_backend.h"
#include "platform/audio/headless_audio_backend.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "support/consent_steps.h"
#include "support/driver_session.h"

namespace {

// The rest of the welcome tutorial after its first page's press.
constexpr const char* kThroughTheTutorial = "wait 0.7\n"
                                            "press TutorialCanvas/WelcomeScreen/Card/Button\nwait 0.7\n"
                                            "press TutorialCanvas/WelcomeScreen/Card/Button\nwait 0.7\n"
                                            "press TutorialCanvas/WelcomeScreen/Card/Button\nwait 1\n";

// Fast taps on the egg fill the fever bar; the bonus round runs out untouched to its results.
std::string toTheBonusResults()
{
    std::string text;
    for (int i = 0; i < 14; ++i)
        text += "touches 180 370 170 360 190 380 175 365 185 375 180 360 180 380 170 370\nframes 1\n";
    return text + "wait 40\n";
}

class ControlPress : public pm::test::DriverSession
{
protected:
    ControlPress() : DriverSession(pm::test::SessionOptions("control_press").failOnNotes())
    {
        pm::Log::setConsoleLevel(pm::LogLevel::Error);
    }
    pm::Engine& engine() { return m_app->engine(); }

    struct Answer
    {
        float deepest = 1; // the smallest scale while pressed, over the scale at rest
        float after = 0;   // the scale a second on, over the scale at rest
        int sounds = 0;
    };
    // Presses the control at `path` and watches it and the speakers frame by frame.
    Answer press(const std::string& path)
    {
        Answer a;
        pm::GameObject* o = engine().find(path);
        EXPECT_NE(o, nullptr) << path;
        if (!o) return a;
        auto& audio = dynamic_cast<pm::HeadlessAudioBackend&>(pm::audioBackend(engine()));
        const size_t before = audio.eventCount();
        const float rest = o->transform().localScale().x;
        // A finger held a tenth of a second on the control's middle, as a player's press is.
        const auto* rect = dynamic_cast<const pm::RectTransform*>(&o->transform());
        const pm::Selectable* control = o->getComponent<pm::Selectable>();
        const pm::Canvas* canvas = control ? control->canvas() : nullptr;
        EXPECT_TRUE(rect && canvas) << path;
        if (!rect || !canvas) return a;
        const pm::Vec2 at = canvas->rootCanvas().canvasToScreenPoint(rect->canvasRect().center());
        engine().input().feedTouchDown(7, at);
        for (int frame = 0; frame < 12; ++frame)
        {
            if (frame == 6) engine().input().feedTouchUp(7, at);
            engine().runFrames(1);
            if ((o = engine().find(path)) != nullptr)
                a.deepest = std::min(a.deepest, o->transform().localScale().x / rest);
        }
        for (size_t i = before; i < audio.eventCount(); ++i)
            a.sounds += audio.event(i).kind != pm::AudioEventKind::Stop ? 1 : 0;
        engine().runFrames(60);
        if ((o = engine().findIncludingInactive(path)) != nullptr)
            a.after = o->transform().localScale().x / rest;
        return a;
    }
};

TEST_F(ControlPress, EachControlSinksUnderTheFingerIsHeardAndComesBack)
{
    struct Control
    {
        const char* path;
        std::string then; // what brings the next control on screen (after this press)
    };
    const Control controls[] = {
        {"TutorialCanvas/WelcomeScreen/Card/Button", kThroughTheTutorial},
        {"Canvas/TopBar/ShopButton", "key escape\nwait 1\n"},
        {"Canvas/TopBar/ArcadeButton", "wait 1\n"},
        {"Canvas/Panels/Arcade/GameRoot/TopBar/CloseButton", "press ArcadeButton\nwait 1\n"},
        {"GamesList/StackySnacks", toTheBonusResults()}, // its store page opens and the arcade closes
        {"CollectButton", "wait 2\n"},
        {"Canvas/TopBar/LeaderboardButton", "wait 1\n"},
    };
    run(std::string(consent_steps::kAccept) + "frames 100\n");
    for (const Control& c : controls)
    {
        const Answer a = press(c.path);
        EXPECT_LT(a.deepest, 0.97f) << c.path << ": no pressed look";
        EXPECT_GT(a.sounds, 0) << c.path << ": a silent press";
        if (engine().find(c.path))
        {
            EXPECT_NEAR(a.after, 1.0f, 0.01f) << c.path << ": back to its size";
        }
        run(c.then);
    }
}

// The consent screen stops the game's time; its box still sinks and springs back, and its
// change is heard.
TEST_F(ControlPress, TheConsentBoxAnswersWhileTheGameIsStopped)
{
    run("frames 5\n");
    const Answer a = press("ConsentCanvas/ConsentScreen/Card/AcceptToggle");
    EXPECT_LT(a.deepest, 0.97f) << "no pressed look";
    EXPECT_GT(a.sounds, 0) << "a silent press";
    EXPECT_NEAR(a.after, 1.0f, 0.01f) << "back to its size";
}

TEST_F(ControlPress, AFingerThatLandsOnAGameCardToScrollTheListClicksNothing)
{
    run(std::string(consent_steps::kAccept) + "frames 100\npress TutorialCanvas/WelcomeScreen/Card/Button\n" +
        kThroughTheTutorial + "press Canvas/TopBar/ArcadeButton\nwait 1\n");
    const pm::GameObject* card = engine().find("GamesList/StackySnacks");
    ASSERT_NE(card, nullptr);
    const auto* rect = dynamic_cast<const pm::RectTransform*>(&card->transform());
    const pm::Canvas* canvas = engine().find("Canvas")->getComponent<pm::Canvas>();
    ASSERT_TRUE(rect && canvas);
    const pm::Vec2 at = canvas->canvasToScreenPoint(rect->canvasRect().center());
    auto& audio = dynamic_cast<pm::HeadlessAudioBackend&>(pm::audioBackend(engine()));
    const int clicks = audio.playCount("snd_buttonDown");
    run("drag " + std::to_string(at.x) + " " + std::to_string(at.y) + " " + std::to_string(at.x) + " " +
        std::to_string(at.y - 300) + "\nframes 10\n");
    EXPECT_EQ(audio.playCount("snd_buttonDown"), clicks) << "a scroll is not a press";
    EXPECT_NE(engine().find("Canvas/Panels/Arcade"), nullptr) << "and opens no store page";
    run("press GamesList/StackySnacks\nframes 3\n");
    EXPECT_EQ(audio.playCount("snd_buttonDown"), clicks + 1) << "a press is heard";
}

} // namespace
