// Audio sources on the headless backend: how long they sound against clip length and
// pitch, looping, one-shots beside the main clip, stop, empty clips and the event log.
#include <gtest/gtest.h>

#include <cmath>

#include "audio_test_clips.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/headless_audio_backend.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"

namespace pm {
namespace {

using test::toneClip;

// Plays clips on a single source and checks the outcome in two places: the source's own state and
// the backend's event log. Sound moves on as the engine steps, so a test sets up the source,
// plays, steps some frames and then looks. A frame is 1/60 s of game time, so 1 s of clip at pitch
// 1 takes 60 frames.
class AudioSourceTest : public ::testing::Test
{
protected:
    // The cast is to a reference, so an engine that came up with some other backend throws
    // std::bad_cast here instead of letting a test run against the wrong log.
    AudioSourceTest()
        : m_object(m_engine.createObject("Speaker")), m_source(m_object.addComponent<AudioSource>()),
          m_backend(dynamic_cast<HeadlessAudioBackend&>(audioBackend(m_engine)))
    {}

    // Frames stepped until the source falls silent; -1 if it still sounds after `limit`.
    int framesUntilSilent(const AudioSource& source, int limit = 10000)
    {
        // The step comes before the check, so the result is the number of the first frame that
        // ends in silence. A source that is silent from the start gives 1, not 0.
        for (int frames = 1; frames <= limit; ++frames)
        {
            m_engine.step();
            if (!source.isPlaying()) return frames;
        }
        return -1;
    }

    // Must stay the first member: members are built in declaration order, and the three references
    // below are bound to things this engine owns.
    Engine m_engine;
    GameObject& m_object;
    AudioSource& m_source;
    HeadlessAudioBackend& m_backend;
};

TEST_F(AudioSourceTest, SoundsForClipLengthOverPitch)
{
    struct Case
    {
        float length;
        float pitch;
    };
    // Clip seconds divided by pitch, times 60: the cases last 60, 30, 120, 15, 30 and 240 frames.
    // The last two change length and pitch together, so a result that ignored either one would
    // miss.
    const Case cases[] = {{1.0f, 1.0f},  {1.0f, 2.0f},  {1.0f, 0.5f},
                          {0.25f, 1.0f}, {0.75f, 1.5f}, {2.0f, 0.5f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "length " << c.length << " s, pitch " << c.pitch);
        m_source.setClip(toneClip("snd_Tone", c.length));
        m_source.setPitch(c.pitch);
        m_source.play();
        EXPECT_TRUE(m_source.isPlaying());
        // Starts from the clip's own length, which is a whole number of samples, not from the
        // length asked for. Rounding matters because a float quotient just under 30 would be cut
        // to 29 by the cast alone.
        const int expected = static_cast<int>(std::lround(m_source.clip()->length() / c.pitch * 60.0f));
        EXPECT_EQ(framesUntilSilent(m_source), expected);
        EXPECT_EQ(m_source.time(), 0.0f) << "a finished clip reads as position 0";
    }
}

TEST_F(AudioSourceTest, TimeIsThePositionInTheClip)
{
    m_source.setClip(toneClip("snd_Tone", 1.0f));
    m_source.setPitch(2.0f);
    m_source.play();
    m_engine.runFrames(15); // a quarter second of game time at twice the speed
    EXPECT_NEAR(m_source.time(), 0.5f, 1e-4f);
    // The clip is halfway through and still sounding here, so this shows a restart of a busy
    // source, not a start from silence.
    m_source.play(); // play() starts over
    EXPECT_EQ(m_source.time(), 0.0f);
    EXPECT_TRUE(m_source.isPlaying());
}

TEST_F(AudioSourceTest, PitchChangedMidwayChangesTheRemainingTime)
{
    m_source.setClip(toneClip("snd_Tone", 1.0f));
    m_source.play();
    m_engine.runFrames(30); // half the clip at pitch 1
    m_source.setPitch(0.5f);
    // The position reached is kept and the new pitch applies from there on: 30 + 60 = 90 frames in
    // all. Applying 0.5 to the whole clip would give 120.
    EXPECT_EQ(framesUntilSilent(m_source), 60); // the other half at half speed
}

TEST_F(AudioSourceTest, LoopingClipSoundsUntilStoppedAndWrapsItsTime)
{
    m_source.setClip(toneClip("snd_Music", 0.5f));
    m_source.setLoop(true);
    m_source.play();
    for (int i = 0; i < 10; ++i)
    {
        // One loop is 30 frames, and 37 is no multiple of it, so the checks land at a different
        // point of the loop each time: 7, 14, 21, 28, then 5 frames in, and so on.
        m_engine.runFrames(37);
        ASSERT_TRUE(m_source.isPlaying()) << "after " << (i + 1) * 37 << " frames";
        EXPECT_LT(m_source.time(), 0.5f);
    }
    // 370 frames = 6.1666 s, which is 12 loops and 0.1666 s in.
    EXPECT_NEAR(m_source.time(), 370.0f / 60.0f - 6.0f, 1e-3f);

    m_source.setLoop(false); // the pass under way is the last
    const int left = framesUntilSilent(m_source);
    // 370 frames leave the clip 10 frames into its 30-frame pass, so 20 remain.
    EXPECT_EQ(left, 20);

    // Twelve wraps and the change of loop flag add no entries; the one play is all that is logged.
    // Its loop field still reads true because an entry keeps the settings from the moment of the
    // call.
    ASSERT_EQ(m_backend.eventCount(), 1u);
    EXPECT_TRUE(m_backend.event(0).loop);
}

TEST_F(AudioSourceTest, OneShotAloneSoundsForItsOwnLength)
{
    const AudioClipPtr poke = toneClip("snd_EggPoke", 0.5f);
    m_source.setVolume(0.8f);
    m_source.playOneShot(poke, 0.5f);
    EXPECT_TRUE(m_source.isPlaying());
    EXPECT_EQ(m_source.time(), 0.0f) << "a one-shot is not the main clip";
    EXPECT_EQ(framesUntilSilent(m_source), 30);

    ASSERT_EQ(m_backend.eventCount(), 1u);
    const AudioEvent& e = m_backend.event(0);
    EXPECT_EQ(e.kind, AudioEventKind::OneShot);
    EXPECT_EQ(e.clip, poke);
    // The source's volume times the one-shot's own scale: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(e.volume, 0.4f);
}

TEST_F(AudioSourceTest, OneShotsOverlapTheMainClip)
{
    struct Case
    {
        const char* what;
        float oneShotLength;
        int startFrame; // one-shot played after this many frames of the 1 s main clip
        int expectedFrames;
    };
    // Silence comes with whichever sound ends last, counted from the start of the main clip.
    // Started at frame 30, a 1 s shot ends at 30 + 60 = 90, while a 0.25 s shot ends at 45 and
    // leaves the main clip's 60 to decide.
    const Case cases[] = {
        {"one-shot ends after the main clip", 1.0f, 30, 90},
        {"one-shot ends before the main clip", 0.25f, 30, 60},
        {"one-shot from the first frame", 2.0f, 0, 120},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_source.setClip(toneClip("snd_Main", 1.0f));
        m_source.play();
        m_engine.runFrames(c.startFrame);
        m_source.playOneShot(toneClip("snd_Shot", c.oneShotLength));
        // Lasts 6 frames, too short to change the expected end in any of the cases.
        m_source.playOneShot(toneClip("snd_Short", 0.1f)); // several at once
        // The argument is the voice id of the fixture's source, which stays the same through the
        // loop. Exactly 2 also shows that the previous case's one-shots were dropped from the
        // voice once they had ended.
        EXPECT_EQ(m_backend.oneShotCount(1), 2u);
        EXPECT_EQ(c.startFrame + framesUntilSilent(m_source), c.expectedFrames);
    }
}

TEST_F(AudioSourceTest, MainClipEndsOnTimeWhileAOneShotGoesOn)
{
    m_source.setClip(toneClip("snd_Main", 0.5f));
    m_source.play();
    m_source.playOneShot(toneClip("snd_Long", 1.0f));
    // One frame short of the main clip's 30, so the next single frame has to be the one that ends
    // it.
    m_engine.runFrames(29);
    EXPECT_GT(m_source.time(), 0.0f);
    m_engine.runFrames(1);
    EXPECT_EQ(m_source.time(), 0.0f) << "the main clip is over at 30 frames";
    EXPECT_TRUE(m_source.isPlaying()) << "the one-shot still sounds";
}

TEST_F(AudioSourceTest, StopEndsTheMainClipAndEveryOneShot)
{
    m_source.setClip(toneClip("snd_Music", 1.0f));
    m_source.setLoop(true);
    m_source.play();
    m_source.playOneShot(toneClip("snd_A", 1.0f));
    m_source.playOneShot(toneClip("snd_B", 2.0f));
    // At this point the shots have 50 and 110 frames to go and the main clip loops, so any sound
    // that stop() missed would still be heard in the checks below.
    m_engine.runFrames(10);
    m_source.stop();
    EXPECT_FALSE(m_source.isPlaying());
    EXPECT_EQ(m_source.time(), 0.0f);
    m_engine.runFrames(5);
    EXPECT_FALSE(m_source.isPlaying()) << "nothing comes back after stop";
    EXPECT_EQ(m_backend.lastEvent().kind, AudioEventKind::Stop);
    // The entry carries the frame in which stop() was called; the 5 frames run afterwards neither
    // move it nor log anything newer.
    EXPECT_EQ(m_backend.lastEvent().frame, 10);
}

TEST_F(AudioSourceTest, EmptyOrMissingClipPlaysNothing)
{
    const AudioClipPtr empty = std::make_shared<AudioClip>("snd_Broken");
    // Three ways to have nothing to play: no clip at all, a named clip without samples, and a clip
    // with neither name nor samples.
    const AudioClipPtr cases[] = {nullptr, empty, std::make_shared<AudioClip>()};
    for (const AudioClipPtr& clip : cases)
    {
        m_source.setClip(clip);
        m_source.play();
        m_source.playOneShot(clip);
        EXPECT_FALSE(m_source.isPlaying());
        // A frame is run as well, so that a start put off until the next update would show up.
        m_engine.step();
        EXPECT_FALSE(m_source.isPlaying());
    }
    EXPECT_TRUE(m_backend.eventCount() == 0);

    // Nor does it cut what is already sounding.
    m_source.setClip(toneClip("snd_Main", 1.0f));
    m_source.play();
    // Swapping the clip leaves the running sound alone, and the play() that follows must turn down
    // the empty clip before it stops or rewinds anything.
    m_source.setClip(empty);
    m_source.play();
    m_source.playOneShot(nullptr);
    EXPECT_TRUE(m_source.isPlaying());
    // No frame has run since the first play(), so the full 60 are left. A refused call that had
    // cut the sound would give 1.
    EXPECT_EQ(framesUntilSilent(m_source), 60);
}

TEST_F(AudioSourceTest, LogRecordsClipVolumePitchAndWhen)
{
    const AudioClipPtr music = toneClip("snd_Music", 1.0f);
    m_source.setClip(music);
    m_source.setVolume(1.7f); // clamped to 1
    m_source.setPitch(1.25f);
    // Leaves the count at 9, so the single step below is frame 10, the one the player component
    // waits for.
    m_engine.runFrames(9);
    // Played from inside frame 10, as game code would.
    struct Player : Component
    {
        AudioSource* source = nullptr;
        void update() override
        {
            if (engine().time().frameCount() == 10) source->play();
        }
    };
    // The pointer has to be set before the next step, because update() uses it in that very frame.
    m_engine.createObject("Player").addComponent<Player>().source = &m_source;
    m_engine.step();

    ASSERT_EQ(m_backend.eventCount(), 1u);
    const AudioEvent& e = m_backend.event(0);
    EXPECT_EQ(e.kind, AudioEventKind::Play);
    EXPECT_EQ(e.clip, music);
    EXPECT_FLOAT_EQ(e.volume, 1.0f);
    EXPECT_FLOAT_EQ(e.pitch, 1.25f);
    EXPECT_FALSE(e.loop);
    EXPECT_EQ(e.frame, 10);
    // The clock already includes the running frame's own delta when update() is called, hence
    // 10/60 and not 9/60.
    EXPECT_NEAR(e.time, 10.0 / 60.0, 1e-6);
    EXPECT_EQ(m_backend.playCount("snd_Music"), 1);
    EXPECT_EQ(m_backend.playCount("snd_Other"), 0);
}

TEST_F(AudioSourceTest, MuteKeepsPlayingAtZeroGain)
{
    m_source.setClip(toneClip("snd_Music", 0.5f));
    m_source.setVolume(0.6f);
    m_source.setMute(true);
    m_source.play();
    m_source.playOneShot(toneClip("snd_Poke", 0.1f), 1.0f);
    EXPECT_TRUE(m_source.isPlaying());
    // The log holds the gain actually applied, so both muted entries read 0 although the source's
    // volume is still 0.6.
    EXPECT_EQ(m_backend.event(0).volume, 0.0f);
    EXPECT_EQ(m_backend.event(1).volume, 0.0f);
    m_source.setMute(false);
    m_source.playOneShot(toneClip("snd_Poke", 0.1f), 0.5f);
    // Unmuting brings back the earlier volume: 0.6 * 0.5 = 0.3.
    EXPECT_FLOAT_EQ(m_backend.event(2).volume, 0.3f);
    EXPECT_EQ(framesUntilSilent(m_source), 30);
}

TEST_F(AudioSourceTest, PlaybackFollowsScaledGameTime)
{
    m_source.setClip(toneClip("snd_Tone", 0.5f));
    m_source.play();
    m_engine.time().setTimeScale(0.0f);
    // Far more than the 30 frames the clip would last at normal speed.
    m_engine.runFrames(100);
    EXPECT_TRUE(m_source.isPlaying()) << "a stopped game clock holds the sound";
    EXPECT_EQ(m_source.time(), 0.0f);
    m_engine.time().setTimeScale(0.5f);
    // Half speed stretches 0.5 s of clip to 60 frames. The full count also shows that the 100
    // frames at scale 0 used up none of it.
    EXPECT_EQ(framesUntilSilent(m_source), 60);
}

TEST_F(AudioSourceTest, InactiveSourceRefusesToPlayAndHidingStopsIt)
{
    m_source.setClip(toneClip("snd_Music", 1.0f));
    m_source.play();
    m_source.playOneShot(toneClip("snd_Poke", 1.0f));
    m_object.setActive(false);
    EXPECT_FALSE(m_source.isPlaying());

    // Capturing starts after the object was hidden, so the count below covers just the two refused
    // calls, one warning for each.
    LogCapture log;
    m_source.play();
    m_source.playOneShot(toneClip("snd_Poke", 1.0f));
    EXPECT_FALSE(m_source.isPlaying());
    EXPECT_EQ(log.count(LogLevel::Warning, "'Speaker'"), 2);

    m_source.setPlayOnAwake(true);
    m_object.setActive(true); // shown again: plays on its own
    EXPECT_TRUE(m_source.isPlaying());
    EXPECT_EQ(m_source.time(), 0.0f);
}

TEST(AudioSource, PlayOnAwakeStartsWhenTheObjectIsShown)
{
    Engine engine;
    GameObject& o = engine.createObject("Music");
    // Hidden before the component is added, so that the source does not wake before it has a clip.
    // playOnAwake is never set here: the test relies on it being on by default.
    o.setActive(false);
    AudioSource& source = o.addComponent<AudioSource>();
    source.setClip(toneClip("snd_Music", 1.0f));
    EXPECT_FALSE(source.isPlaying());
    o.setActive(true);
    EXPECT_TRUE(source.isPlaying());
}

TEST(AudioSource, InstantiatedCopyHasTheSettingsAndItsOwnVoice)
{
    Engine engine;
    auto& backend = dynamic_cast<HeadlessAudioBackend&>(audioBackend(engine));
    GameObject& original = engine.createObject("Chime");
    AudioSource& a = original.addComponent<AudioSource>();
    // The copy is active and wakes inside instantiate(), so with this on it would start by itself
    // and hide whether the original's playing state had been copied.
    a.setPlayOnAwake(false);
    a.setClip(toneClip("snd_Chime", 1.0f));
    a.setVolume(0.5f);
    a.setPitch(2.0f);
    a.setLoop(true);
    a.play();

    GameObject& copy = engine.instantiate(original);
    AudioSource& b = *copy.getComponent<AudioSource>();
    EXPECT_FALSE(b.isPlaying()) << "the copy's voice is its own, and playOnAwake is off";
    EXPECT_EQ(b.clip(), a.clip());
    EXPECT_EQ(b.volume(), 0.5f);
    EXPECT_EQ(b.pitch(), 2.0f);
    EXPECT_TRUE(b.loop());
    EXPECT_FALSE(b.playOnAwake());

    b.play();
    // Stopping the original while the copy sounds shows that the two do not share a voice.
    a.stop();
    EXPECT_TRUE(b.isPlaying());
    EXPECT_EQ(backend.voiceCount(), 2u);
    engine.destroy(copy);
    engine.step();
    EXPECT_EQ(backend.voiceCount(), 1u) << "a destroyed source gives its voice back";
}

TEST(AudioSource, ReplacedBackendGetsItsOwnVoices)
{
    Engine engine;
    AudioSource& source = engine.createObject("Speaker").addComponent<AudioSource>();
    source.setClip(toneClip("snd_Music", 1.0f));
    source.setVolume(0.25f);
    source.play();
    // Given the engine's clock, as the log stamps its entries from it. A backend made without one
    // numbers its entries by its own updates.
    auto replacement = std::make_shared<HeadlessAudioBackend>(&engine.time());
    installAudioBackend(engine, replacement);
    EXPECT_FALSE(source.isPlaying()) << "the old backend's voice is gone with it";
    source.play();
    EXPECT_TRUE(source.isPlaying());
    // Just the play() after the swap is logged: installing a backend does not restart what was
    // sounding on the old one.
    ASSERT_EQ(replacement->eventCount(), 1u);
    EXPECT_FLOAT_EQ(replacement->event(0).volume, 0.25f) << "settings carried to the new voice";
    engine.runFrames(60);
    EXPECT_FALSE(source.isPlaying()) << "the replacement is the one the frame advances";
}

} // namespace
} // namespace pm
