// The OpenAL backend on a loopback device, mixed here by hand so that sound time is
// exact: how long voices and one-shots sound against clip length and pitch, looping,
// the gain that reaches the output, the one-shot pool, and audio sources in an engine.
#include <gtest/gtest.h>

#include <cmath>

#include "openal_test_clips.h"
#include "platform/audio/audio_source.h"
#include "platform/backend/openal/openal_audio_backend.h"
#include "platform/scene/engine.h"

namespace pm {
namespace {

using test::kMixRate;
using test::rms;
using test::sineClip;

class OpenAlPlaybackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        auto device = OpenAlDevice::openLoopback(error, kMixRate);
        ASSERT_TRUE(device) << error;
        m_device = device.get();
        m_backend = std::make_shared<OpenAlAudioBackend>(std::move(device));
    }

    // Mixes the next `seconds` of sound; what came out.
    std::span<const int16_t> mix(double seconds)
    {
        return m_device->render(static_cast<int>(std::lround(seconds * kMixRate)));
    }
    // Mixes until `seconds` after the last reset of the mix clock.
    void mixUntil(double seconds)
    {
        mix(seconds - m_mixed);
        m_mixed = seconds;
    }

    OpenAlDevice* m_device = nullptr;
    std::shared_ptr<OpenAlAudioBackend> m_backend;
    double m_mixed = 0;
};

TEST_F(OpenAlPlaybackTest, SoundsForClipLengthOverPitch)
{
    struct Case
    {
        const char* what;
        double length;
        int clipRate;
        int channels;
        float pitch;
        bool oneShot;
    };
    const Case cases[] = {
        {"main, pitch 1", 0.1, kMixRate, 1, 1.0f, false},
        {"main, pitch 2", 0.1, kMixRate, 1, 2.0f, false},
        {"main, pitch 0.5", 0.1, kMixRate, 1, 0.5f, false},
        {"main, stereo clip at half the mix rate", 0.2, kMixRate / 2, 2, 1.0f, false},
        {"one-shot, pitch 1", 0.1, kMixRate, 1, 1.0f, true},
        {"one-shot, pitch 1.5", 0.3, kMixRate, 1, 1.5f, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        OpenAlAudioBackend& b = *m_backend;
        const AudioVoiceId v = b.createVoice();
        b.setPitch(v, c.pitch);
        const AudioClipPtr clip = sineClip("snd_Tone", c.length, c.channels, c.clipRate);
        if (c.oneShot)
            b.playOneShot(v, clip, 1.0f);
        else
            b.play(v, clip);

        m_mixed = 0;
        const double busy = c.length / static_cast<double>(c.pitch);
        mixUntil(busy * 0.95);
        EXPECT_TRUE(b.isPlaying(v));
        mixUntil(busy * 1.05);
        EXPECT_FALSE(b.isPlaying(v));
        b.update(0);
        EXPECT_EQ(b.oneShotCount(v), 0u);
        b.destroyVoice(v);
    }
}

TEST_F(OpenAlPlaybackTest, TimeIsTheMainClipsPositionAndLoopsWrapIt)
{
    OpenAlAudioBackend& b = *m_backend;
    const AudioVoiceId v = b.createVoice();
    b.setPitch(v, 2.0f);
    b.play(v, sineClip("snd_Music", 1.0));
    mixUntil(0.25);
    EXPECT_NEAR(b.time(v), 0.5f, 0.005f) << "clip seconds, at twice the speed";

    // Looping switched on while it plays carries it past its end; switched off, it ends.
    b.setPitch(v, 1.0f);
    b.setLoop(v, true);
    mixUntil(0.25 + 0.5 + 1.0 + 0.25); // through the end and a quarter of the way round again
    EXPECT_TRUE(b.isPlaying(v));
    EXPECT_NEAR(b.time(v), 0.25f, 0.005f);
    b.setLoop(v, false);
    mixUntil(2.0 + 0.8);
    EXPECT_FALSE(b.isPlaying(v));
    EXPECT_EQ(b.time(v), 0.0f);
}

TEST_F(OpenAlPlaybackTest, VolumeScalesWhatReachesTheOutput)
{
    OpenAlAudioBackend& b = *m_backend;
    const AudioVoiceId v = b.createVoice();
    const AudioClipPtr music = sineClip("snd_Music", 0.5);
    b.setLoop(v, true);
    b.play(v, music);
    // Each loudness is read after a settling stretch, past OpenAL's gain ramp (about 1000 frames).
    auto loudness = [&] {
        mix(0.05);
        return rms(mix(0.1));
    };
    const double full = loudness();
    ASSERT_GT(full, 1000.0);

    b.setVolume(v, 0.5f);
    EXPECT_NEAR(loudness() / full, 0.5, 0.02) << "a change reaches a sound already playing";
    b.setVolume(v, 0.0f);
    EXPECT_LT(loudness(), 2.0) << "volume 0 (mute) is silent while it plays";
    EXPECT_TRUE(b.isPlaying(v));

    // A one-shot sounds at the voice's volume times its own scale, and follows later changes.
    b.stop(v);
    b.setVolume(v, 0.5f);
    b.playOneShot(v, sineClip("snd_Poke", 1.0), 0.5f);
    EXPECT_NEAR(loudness() / full, 0.25, 0.02);
    b.setVolume(v, 1.0f);
    EXPECT_NEAR(loudness() / full, 0.5, 0.02);

    b.stop(v);
    EXPECT_LT(loudness(), 2.0) << "stop silences the one-shot";
}

TEST_F(OpenAlPlaybackTest, OneShotsShareAPoolAndTheOldestGivesWay)
{
    OpenAlAudioBackend& b = *m_backend;
    const AudioVoiceId v = b.createVoice();
    const AudioVoiceId w = b.createVoice();
    const AudioClipPtr poke = sineClip("snd_EggPoke", 0.5);

    for (size_t i = 0; i < OpenAlAudioBackend::kOneShotSources + 1; ++i)
        b.playOneShot(v, poke, 1.0f);
    EXPECT_EQ(b.oneShotCount(v), OpenAlAudioBackend::kOneShotSources);
    b.playOneShot(w, poke, 1.0f);
    EXPECT_EQ(b.oneShotCount(v), OpenAlAudioBackend::kOneShotSources - 1);
    EXPECT_EQ(b.oneShotCount(w), 1u);

    mixUntil(0.6);
    EXPECT_FALSE(b.isPlaying(v));
    EXPECT_FALSE(b.isPlaying(w));
    // Finished one-shots free their sources for the next ones without a sweep in between.
    for (size_t i = 0; i < OpenAlAudioBackend::kOneShotSources; ++i)
        b.playOneShot(w, poke, 1.0f);
    EXPECT_EQ(b.oneShotCount(w), OpenAlAudioBackend::kOneShotSources);
}

TEST_F(OpenAlPlaybackTest, AVoiceGivenOutAgainStartsWithFreshSettings)
{
    OpenAlAudioBackend& b = *m_backend;
    const AudioVoiceId v = b.createVoice();
    b.setLoop(v, true);
    b.setPitch(v, 3.0f);
    b.setVolume(v, 0.1f);
    b.play(v, sineClip("snd_Music", 0.5));
    b.destroyVoice(v);

    const AudioVoiceId again = b.createVoice();
    ASSERT_EQ(again, v);
    b.play(again, sineClip("snd_Tone", 0.1));
    mixUntil(0.02);
    EXPECT_GT(rms(mix(0.05)), 1000.0) << "at volume 1";
    m_mixed = 0.07;
    mixUntil(0.095);
    EXPECT_TRUE(b.isPlaying(again)) << "at pitch 1";
    mixUntil(0.11);
    EXPECT_FALSE(b.isPlaying(again)) << "not looping";
}

TEST_F(OpenAlPlaybackTest, AudioSourcesPlayThroughTheInstalledBackend)
{
    Engine engine;
    GameObject& speaker = engine.createObject("Speaker");
    AudioSource& source = speaker.addComponent<AudioSource>();
    source.playOneShot(sineClip("snd_Early", 1.0)); // on the headless backend, before the device
    installAudioBackend(engine, m_backend);
    EXPECT_FALSE(source.isPlaying()) << "the source looks at the backend installed now";

    source.setClip(sineClip("snd_coinGet", 0.1));
    source.setPitch(0.5f);
    source.play();
    engine.runFrames(2);
    mixUntil(0.19);
    EXPECT_TRUE(source.isPlaying());
    mixUntil(0.21);
    EXPECT_FALSE(source.isPlaying());

    // The clip's buffer goes at the end of the frame once nothing holds the clip.
    EXPECT_EQ(m_backend->bufferCount(), 1u);
    source.setClip(nullptr);
    engine.step();
    EXPECT_EQ(m_backend->bufferCount(), 0u);

    // Destroying the object silences its sound.
    source.setClip(sineClip("snd_Music", 1.0));
    source.play();
    engine.destroy(speaker);
    engine.step();
    mix(0.01);
    EXPECT_LT(rms(mix(0.05)), 2.0);
}

} // namespace
} // namespace pm
