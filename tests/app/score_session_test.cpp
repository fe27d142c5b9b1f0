// The scene controller's score-and-miss operations in the real game from a fresh install,
// reached only the way a designer's control or a script reaches them: by name, through the
// driver's `call`, and by pressing controls the shipped bindings connect.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "app/driver/script.h"
#include "content/game_operations.h"
#include "platform/log/log.h"
#include "support/consent_steps.h"
#include "support/driver_session.h"

namespace {

using nlohmann::json;

// Each test gets a new fixture object from the test framework, so the constructor's consent run
// comes first in every one. The json helpers return by value: a result kept in a local stays as it
// was while later commands change the game, which lets a test compare before and after.
class ScoreSession : public pm::test::DriverSession
{
protected:
    ScoreSession() : DriverSession(pm::test::SessionOptions("score_session"))
    {
        run(std::string(consent_steps::kAccept) + "frames 5\n"); // a fresh install: the consent first
    }

    json textComponent(const std::string& path) { return component(get(path), "Text"); }
    json sounds() { return run("sounds\n").at(0).at("sounds"); }
    json analytics() { return run("analytics\n").at(0).at("analytics"); }
    json scores() { return run("posted\n").at(0).at("posted").at("scores"); }
    // Counts over the whole list the sounds command reports, so the plays of a single step are the
    // count after it less the count before it.
    int plays(const std::string& clip)
    {
        int n = 0;
        const json all = sounds();
        for (const json& s : all)
            n += s.at("clip") == clip;
        return n;
    }
    bool active(const std::string& path) { return activeOf(path); }

    static constexpr const char* kScore = "Canvas/ScoreScreen/ScoreUI/ScoreText";
    static constexpr const char* kMessage = "Canvas/ScoreScreen/MissText";
};

TEST_F(ScoreSession, AMissShowsItsResultsOnceAndASecondMissChangesNothing)
{
    // The score comes first because the miss reports it: the 7 turns up in the score text and, as
    // levelNumber and currentScore, in the fail event.
    run("call GameScene.Score 7\ncall GameScene.Die\n");
    EXPECT_EQ(textComponent(kScore).at("text"), "7");
    EXPECT_EQ(textComponent(kScore).at("color"), "#ff3b5cff"); // the miss colour
    EXPECT_TRUE(active(kMessage));
    EXPECT_EQ(textComponent("Canvas/ScoreScreen/ScoreUI/TriesText").at("text"), "TRIES 1");
    EXPECT_EQ(textComponent("Canvas/ScoreScreen/ScoreUI/HitText").at("text"), "0/100");
    // Whole copies of the store, the sounds and the events, so the comparison after the second
    // miss catches an extra entry of any kind, not just an expected one.
    const json storeAfterMiss = prefs();
    const json soundsAfterMiss = sounds();
    const json eventsAfterMiss = analytics();
    // Fatal, because the two lookups by index below need both entries to exist.
    ASSERT_EQ(eventsAfterMiss.size(), 2u);
    EXPECT_EQ(
        eventsAfterMiss[0],
        (json{{"hook", "SendLevelFail"}, {"modeName", "mode0"}, {"levelNumber", 7}, {"currentScore", 7}}));
    EXPECT_EQ(eventsAfterMiss[1],
              (json{{"hook", "SendEarnCoinsEvent"}, {"itemId", "mode0"}, {"price", 0.0}}));

    // Still in the results: no sound, no key, no event, and the score stays.
    run("call GameScene.Die\ncall GameScene.Score 3\n");
    EXPECT_EQ(prefs(), storeAfterMiss);
    EXPECT_EQ(sounds(), soundsAfterMiss);
    EXPECT_EQ(analytics(), eventsAfterMiss);
    EXPECT_EQ(textComponent(kScore).at("text"), "7");

    // 1 s later the follow-up sound, 2 s later the level is set up again and play goes on.
    run("wait 2.1\ncall GameScene.Score 3\n");
    // 7 + 3 = 10: the score is kept through the set-up, and the 3 sent during the results was
    // dropped, not saved up, or the text would be 13.
    EXPECT_EQ(textComponent(kScore).at("text"), "10");
}

TEST_F(ScoreSession, SessionMissesCountFromEachStartWhileTheModesTriesGrowAcrossRestarts)
{
    // The set-up between the misses ends the results; a second Die straight after the first would
    // be ignored and both counters would stay at 1.
    run("call GameScene.Die\ncall GameScene.SetupLevel\ncall GameScene.Die\n");
    EXPECT_EQ(prefs().at("attempts"), 2);
    EXPECT_EQ(prefs().at("Attempts0"), 2);
    run("restart\nframes 5\ncall GameScene.Die\n");
    // After the restart this count begins again and reaches 1, while Attempts0 goes on from 2 to
    // 3. The tries text follows Attempts0.
    EXPECT_EQ(prefs().at("attempts"), 1);
    EXPECT_EQ(prefs().at("Attempts0"), 3);
    EXPECT_EQ(textComponent("Canvas/ScoreScreen/ScoreUI/TriesText").at("text"), "TRIES 3");
}

TEST_F(ScoreSession, OnlyABetterScoreIsStoredPostedAndAnnounced)
{
    // Made before the score is tried, so the announcement falls within the capture. Its count adds
    // up over the test, which is why 1 is also the right number after the second try.
    pm::LogCapture log;
    run("call GameScene.Score 5\ncall GameScene.trySetHighScore\n");
    EXPECT_EQ(prefs().at("BestEggLikes"), 5);
    EXPECT_EQ(log.count(pm::LogLevel::Warning, "New High Score!"), 1);
    ASSERT_EQ(scores().size(), 1u);
    EXPECT_EQ(scores()[0], (json{{"leaderboard", "CgkIpl3mWq8bEAIQAQ"}, {"score", 5}}));

    run("call GameScene.trySetHighScore\n"); // equal: nothing stored, logged or posted
    EXPECT_EQ(log.count(pm::LogLevel::Warning, "New High Score!"), 1);
    EXPECT_EQ(scores().size(), 1u);
}

TEST_F(ScoreSession, AMessageOfTheRewardTypeSoundsAndEveryMessageHidesAfterOneAndAHalfSeconds)
{
    struct Case
    {
        int type;
        const char* colour;
        int rewardSounds;
    };
    for (const Case& c : {Case{0, "#ff3b5cff", 0}, Case{1, "#262a33ff", 0}, Case{2, "#f5b72eff", 1}})
    {
        // The checks are shared by the three cases, so a failure needs the type printed with it.
        SCOPED_TRACE(c.type);
        const int before = plays("snd_coinGet");
        // The quotes keep the two words one text argument; the type follows as a whole number.
        run("call GameScene.ShowMessage \"Well done!\" " + std::to_string(c.type) + "\n");
        EXPECT_EQ(plays("snd_coinGet") - before, c.rewardSounds);
        EXPECT_EQ(textComponent(kMessage).at("text"), "Well done!");
        EXPECT_EQ(textComponent(kMessage).at("color"), c.colour);
        // At 60 frames a second 1.5 s is 90 frames: the message must still be there after 88 and
        // gone after 2 more, so a delay that is a little short or long fails.
        run("frames 88\n");
        EXPECT_TRUE(active(kMessage));
        run("frames 2\n");
        EXPECT_FALSE(active(kMessage));
    }
}

TEST_F(ScoreSession, AShakeDisplacesTheCameraOnExactlyFiveFrames)
{
    // Taken before the shake starts. Later positions are compared with it exactly, so the camera
    // has to come back to the same numbers, not merely close to them.
    const json rest = get("Main Camera").at("position");
    run("call ZCameraMgr.DoShake\n");
    std::vector<bool> displaced;
    // Two frames more than the shake lasts, to catch one that runs on or leaves the camera off its
    // place.
    for (int frame = 0; frame < 7; ++frame)
    {
        run("frames 1\n");
        const json at = get("Main Camera").at("position");
        displaced.push_back(at != rest);
        double d = 0;
        for (int i = 0; i < 3; ++i)
            d += std::pow(at[i].get<double>() - rest[i].get<double>(), 2);
        // The straight-line distance over x, y and z may reach 0.05; the 1e-6 leaves room for
        // rounding.
        EXPECT_LE(std::sqrt(d), 0.05 + 1e-6) << "frame " << frame;
    }
    EXPECT_EQ(displaced, (std::vector<bool>{true, true, true, true, true, false, false}));
}

TEST_F(ScoreSession, ContinuePlayAndTheModeSelectAreReachedThroughTheirControls)
{
    // The video's outcome is set before the operation that shows it, and the miss comes before
    // both, so there is a level to continue.
    run("call GameScene.Score 4\ncall GameScene.Die\nvideo finished\ncall "
        "GameScene.ShowRewardedVideo\nframes 3\n");
    // The finished video continues the level.
    EXPECT_EQ(textComponent("Canvas/ScoreScreen/ScoreUI/LevelText").at("text"), "Continue");
    EXPECT_EQ(textComponent(kScore).at("color"), "#f5b72eff");
    EXPECT_FALSE(get(kMessage).at("activeSelf").get<bool>());
    // The miss has already added events of its own, so just the last one is looked at.
    EXPECT_EQ(analytics().back(), (json{{"hook", "SendSkipComplete"}}));

    // The mode select holds the game until its play button, bound in bindings.json, closes it.
    pageThroughWelcome();
    run("call GameScene.ShowModeSelect\nframes 1\n");
    EXPECT_TRUE(active("Canvas/ScoreScreen/ModeSelect"));
    run("press Canvas/ScoreScreen/ModeSelect/Card/PlayButton\nframes 3\n");
    EXPECT_TRUE(m_notes.empty()) << m_notes;
    EXPECT_FALSE(active("Canvas/ScoreScreen/ModeSelect"));
    EXPECT_TRUE(active("Canvas/ScoreScreen/ScoreUI"));
    EXPECT_TRUE(active("Canvas/ScoreScreen/MainUI"));
    // The main screen's play button hides its title bar.
    run("press Canvas/ScoreScreen/MainUI/Buttons/ContinueButton\nframes 3\n");
    EXPECT_FALSE(get("Canvas/ScoreScreen/MainUI/TitleBar").at("activeSelf").get<bool>());
}

TEST_F(ScoreSession, ACallThatCannotRunSaysWhyAndABadOneStopsTheScript)
{
    struct Case
    {
        const char* line;
        const char* message;
    };
    for (const Case& c : {
             Case{"call GameScene.Jump", "call: there is no operation 'GameScene.Jump'"},
             Case{"call GameScene.Score", "call: GameScene.Score(int) does not take ()"},
             Case{"call GameScene.Score five",
                  "call: 'five' is not a whole number or a text in double quotes"},
             Case{"call GameScene.ShowMessage \"Hi 2", "call: a text argument has no closing '\"'"},
             Case{"call GameScene.ShowMessage 2 \"Hi\"",
                  "call: GameScene.ShowMessage(text, int) does not take (int, text)"},
             Case{"call", "call takes OBJECT.OPERATION [ARGUMENT ...], got no operation"},
         })
    {
        // The line is parsed, not run: with the game's operations at hand the parser checks the
        // name and the argument types, so a bad call is found before anything executes.
        const pm::driver::ParseResult parsed = pm::driver::parseScript(c.line, &gameOperations());
        ASSERT_TRUE(parsed.error) << c.line;
        EXPECT_EQ(parsed.error->message, c.message);
    }
    // Both forms of a mode change do nothing, and say nothing.
    run("call GameScene.ChangeMode\ncall GameScene.ChangeMode 3\n");
    EXPECT_TRUE(m_notes.empty()) << m_notes;
}

} // namespace
