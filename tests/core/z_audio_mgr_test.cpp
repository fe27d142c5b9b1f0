// The sound-effect manager on the headless audio backend: sixteen sources taken in order
// and nothing cut off when all are busy, stopping by clip, what each play form sets on
// its source, and a missing clip.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "core/z_audio_mgr.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/headless_audio_backend.h"
#include "platform/log/log.h"
#include "platform/resources/resources.h"
#include "platform/scene/static_reset.h"

namespace {

namespace fs = std::filesystem;

// Tests call make() first: until then mgr is null, and source(), playingCount() and the play calls
// have nothing to work on. Sounds advance only when a test steps the engine, so requests made
// without a step between them fall in the same frame.
class AudioMgrTest : public ::testing::Test
{
protected:
    AudioMgrTest() { pm::resetStatics(); }
    ~AudioMgrTest() override { pm::resetStatics(); }

    // The manager on its own object, its clips from `assets` (the shipped ones by default).
    ZAudioMgr& make(const fs::path& assets = shippedAssets())
    {
        // The root must be set before the component is added, because adding it loads the clips:
        // tests read them straight after make() without stepping a frame.
        pm::resources().setRoot(assets);
        mgr = &engine.createObject("Audio").addComponent<ZAudioMgr>();
        return *mgr;
    }
    static fs::path shippedAssets()
    {
        const char* dir = std::getenv("PM_ASSETS");
        // Without PM_ASSETS the path is relative, so the test must then be run from the folder
        // that holds assets.
        return dir ? fs::path(dir) : fs::path("assets");
    }

    pm::HeadlessAudioBackend& backend()
    {
        // The reference form of dynamic_cast throws std::bad_cast if the engine runs on another
        // backend, so a test cannot go on with a wrong one.
        return dynamic_cast<pm::HeadlessAudioBackend&>(pm::audioBackend(engine));
    }
    pm::AudioSource& source(size_t i) const { return *mgr->sources()[i]; }
    int playingCount() const
    {
        int n = 0;
        for (const auto& s : mgr->sources())
            n += s->isPlaying() ? 1 : 0;
        return n;
    }
    // Log entries of one kind since the log was last cleared.
    int events(pm::AudioEventKind kind)
    {
        // Counts from the backend's log rather than from the sources, so a sound that has already
        // ended is still counted.
        int n = 0;
        for (size_t i = 0; i < backend().eventCount(); ++i)
            n += backend().event(i).kind == kind ? 1 : 0;
        return n;
    }
    // Turns seconds into frames at 60 a second. Adding 0.5 before the cast rounds to the nearest
    // frame: 1.6 s gives 96.5, cut to 96.
    void runSeconds(double s) { engine.runFrames(static_cast<int>(s * 60.0 + 0.5)); }

    pm::Engine engine;
    ZAudioMgr* mgr = nullptr;
};

TEST_F(AudioMgrTest, LoadsTheTenClipsByNameAndMakesSixteenSourcesOnItsObject)
{
    make();
    for (int i = 0; i < kAudioEnumCount; ++i)
    {
        const auto e = static_cast<AudioEnum>(i);
        ASSERT_TRUE(pm::isPlayable(mgr->clipOf(e))) << audioEnumName(e);
        EXPECT_EQ(mgr->clipOf(e)->name(), audioEnumName(e));
    }
    ASSERT_EQ(mgr->sources().size(), 16u);
    for (const auto& s : mgr->sources())
        EXPECT_EQ(&s->gameObject(), &mgr->gameObject());
}

TEST_F(AudioMgrTest, SeventeenRequestsInAFramePlaySixteenAndDropTheLast)
{
    make();
    engine.step();
    // Drops anything logged during set-up, so the counts below cover the seventeen requests alone.
    backend().clearEvents();
    // No frame is stepped inside the loop, so no jingle can end and free its source: the
    // seventeenth request finds all sixteen busy.
    for (int i = 0; i < 17; ++i)
        mgr->PlaySFX(AudioEnum::snd_WinJingle, 1.0f);
    EXPECT_EQ(events(pm::AudioEventKind::OneShot), 16);
    EXPECT_EQ(events(pm::AudioEventKind::Stop), 0); // nothing running was cut off
    EXPECT_EQ(playingCount(), 16);
    // Sixteen different voices in the log show that no source was given two of the requests.
    std::set<pm::AudioVoiceId> voices;
    for (size_t i = 0; i < backend().eventCount(); ++i)
        voices.insert(backend().event(i).voice);
    EXPECT_EQ(voices.size(), 16u);

    // Nothing queued: once the jingles end, all is quiet, and the next request plays.
    runSeconds(1.6);
    EXPECT_EQ(playingCount(), 0);
    // The count is still 16 after the sources came free, so the dropped request was not started
    // late.
    EXPECT_EQ(events(pm::AudioEventKind::OneShot), 16);
    mgr->PlaySFX(AudioEnum::snd_WinJingle, 1.0f);
    // With all sources idle the choice starts again at the first one.
    EXPECT_TRUE(source(0).isPlaying());
}

TEST_F(AudioMgrTest, OneStopEndsEveryPlayingChargeEarlyAndLeavesOtherSounds)
{
    make();
    mgr->PlaySFX(AudioEnum::snd_EggCharge, 1.0f);
    // The charge lasts 1.2 s, so after 0.3 s its source is still busy and the second charge has to
    // take source 1, the jingle source 2.
    runSeconds(0.3);
    mgr->PlaySFX(AudioEnum::snd_EggCharge, 1.0f); // the first still sounds: a second source
    mgr->PlaySFX(AudioEnum::snd_WinJingle, 1.0f);
    ASSERT_TRUE(source(0).isPlaying());
    ASSERT_TRUE(source(1).isPlaying());
    ASSERT_TRUE(source(2).isPlaying());
    EXPECT_EQ(source(1).clip(), mgr->clipOf(AudioEnum::snd_EggCharge));

    runSeconds(0.2); // both charges are well short of their 1.2 s
    // By now the first charge has run 0.5 s and the second 0.2 s, so neither could have ended by
    // itself. The sources are matched by the clip they hold, which is why the jingle goes on.
    mgr->StopSFX(AudioEnum::snd_EggCharge);
    EXPECT_FALSE(source(0).isPlaying());
    EXPECT_FALSE(source(1).isPlaying());
    EXPECT_TRUE(source(2).isPlaying());
    EXPECT_EQ(playingCount(), 1);

    mgr->StopSFX(AudioEnum::snd_coinGet); // a clip no source holds: nothing happens
    EXPECT_TRUE(source(2).isPlaying());
}

TEST_F(AudioMgrTest, EveryPlayFormSetsPitchAndLoopBeforeItPlays)
{
    make();
    const pm::AudioClipPtr clip = mgr->clipOf(AudioEnum::snd_swoosh);
    struct Case
    {
        const char* form;
        // Lambdas without captures convert to this plain function pointer. Each one selects an
        // overload by argument type: 0.8f goes to the pitch form and true to the looping form,
        // with no conversion between them.
        void (*play)(ZAudioMgr&, const pm::AudioClipPtr&);
        float pitch;
        bool loop;
    };
    const Case cases[] = {
        {"clip", [](ZAudioMgr& m, const pm::AudioClipPtr& c) { m.PlaySFX(c); }, 1.0f, false},
        {"clip, pitch", [](ZAudioMgr& m, const pm::AudioClipPtr& c) { m.PlaySFX(c, 0.8f); }, 0.8f, false},
        {"clip, looping", [](ZAudioMgr& m, const pm::AudioClipPtr& c) { m.PlaySFX(c, true); }, 1.0f, true},
        {"clip, looping, pitch", [](ZAudioMgr& m, const pm::AudioClipPtr& c) { m.PlaySFX(c, false, 1.2f); },
         1.2f, false},
        {"clip, looping, pitch", [](ZAudioMgr& m, const pm::AudioClipPtr& c) { m.PlaySFX(c, true, 0.9f); },
         0.9f, true},
    };
    for (const Case& c : cases)
    {
        // Leave source 0 looping at another pitch, so every setting must really be made.
        mgr->PlaySFX(clip, true, 2.0f);
        // Stopping frees source 0 but leaves its pitch of 2.0 and its loop flag behind, so a form
        // that forgot either setting would show the old value.
        mgr->StopSFX(clip);
        // Clearing here leaves the play under test as the only event, which the count of 1 relies
        // on.
        backend().clearEvents();
        c.play(*mgr, clip);
        ASSERT_EQ(backend().eventCount(), 1u) << c.form;
        const pm::AudioEvent& e = backend().lastEvent();
        EXPECT_EQ(e.kind, pm::AudioEventKind::Play) << c.form;
        EXPECT_EQ(e.clip, clip) << c.form;
        EXPECT_FLOAT_EQ(e.pitch, c.pitch) << c.form;
        EXPECT_EQ(e.loop, c.loop) << c.form;
        EXPECT_EQ(source(0).clip(), clip) << c.form;
        // A looping clip does not end by itself. Left running, it would push the next case onto
        // source 1, and the check on source 0 would no longer look at the right one.
        mgr->StopSFX(clip);
    }
}

TEST_F(AudioMgrTest, TheEnumerationFormKeepsTheLoopFlagAndItsOneShotEnds)
{
    make();
    // Leaves source 0 idle with loop on and pitch 1.5. The enumeration form used next must put the
    // pitch back to 1.0 but leave the loop flag alone.
    mgr->PlaySFX(mgr->clipOf(AudioEnum::snd_swoosh), true, 1.5f);
    mgr->StopSFX(AudioEnum::snd_swoosh);
    ASSERT_TRUE(source(0).loop());

    backend().clearEvents();
    // The 0.5 is the volume and travels with the one-shot event.
    mgr->PlaySFX(AudioEnum::snd_jab, 0.5f);
    ASSERT_EQ(backend().eventCount(), 1u);
    const pm::AudioEvent& e = backend().lastEvent();
    EXPECT_EQ(e.kind, pm::AudioEventKind::OneShot);
    EXPECT_FLOAT_EQ(e.volume, 0.5f);
    EXPECT_FLOAT_EQ(e.pitch, 1.0f);
    EXPECT_TRUE(source(0).loop());
    EXPECT_EQ(source(0).clip(), mgr->clipOf(AudioEnum::snd_jab)); // so StopSFX can find it
    runSeconds(0.5);                                              // the jab is 0.2 s
    // The source's loop flag is still on, yet the one-shot stops: looping applies to Play, not to
    // one-shots.
    EXPECT_FALSE(source(0).isPlaying());
}

TEST_F(AudioMgrTest, AMissingClipPlaysNothingAndTheOthersKeepTheirPlaces)
{
    const fs::path dir = fs::temp_directory_path() / ("pm_audio_mgr_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "Audio");
    for (int i = 0; i < kAudioEnumCount; ++i)
    {
        const std::string name = audioEnumName(static_cast<AudioEnum>(i));
        // Copies every clip but one, so any complaint about loading must be about snd_jab.
        if (name != "snd_jab")
            fs::copy_file(shippedAssets() / "Audio" / (name + ".wav"), dir / "Audio" / (name + ".wav"));
    }
    // Capturing starts before make(), since the missing clip is reported while the manager loads.
    pm::LogCapture log;
    make(dir);
    EXPECT_TRUE(log.contains("Audio/snd_jab")) << "the missing clip is named";
    EXPECT_FALSE(pm::isPlayable(mgr->clipOf(AudioEnum::snd_jab)));
    // The clips are looked up by enumerator, so a gap must keep its slot. If it were closed up,
    // the clips behind it would answer to the wrong names.
    EXPECT_EQ(mgr->clipOf(AudioEnum::snd_WinJingle)->name(), "snd_WinJingle");
    EXPECT_EQ(mgr->clipOf(AudioEnum::snd_buttonDown)->name(), "snd_buttonDown");

    backend().clearEvents();
    mgr->PlaySFX(AudioEnum::snd_jab, 1.0f);
    // The clip form gets a null pointer here, and like the missing clip above it must not reach
    // the backend or take a source.
    mgr->PlaySFX(pm::AudioClipPtr{});
    EXPECT_EQ(backend().eventCount(), 0u);
    EXPECT_EQ(playingCount(), 0);

    mgr->PlaySFX(AudioEnum::snd_WinJingle, 1.0f);
    // Stopping a clip that never loaded must not match the source that is playing the jingle.
    mgr->StopSFX(AudioEnum::snd_jab);
    EXPECT_TRUE(source(0).isPlaying());
    fs::remove_all(dir);
}

} // namespace
