// The OpenAL backend on the null output device (it opens and plays silently in real
// time): voices and one-shots sound until stopped, clips upload once and are freed
// when the clip goes. Nothing here depends on how fast the device plays.
#include <gtest/gtest.h>

#include <cstdlib>

#include "openal_test_clips.h"
#include "platform/backend/openal/openal_audio_backend.h"

namespace pm {
namespace {

using test::sineClip;

class OpenAlNullDeviceTest : public ::testing::Test
{
protected:
    // OpenAL Soft reads its driver list once per process, before the first device opens.
    static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 1); }

    void SetUp() override
    {
        std::string error;
        auto device = OpenAlDevice::openOutput(error);
        ASSERT_TRUE(device) << error;
        EXPECT_FALSE(device->isLoopback());
        m_backend = std::make_unique<OpenAlAudioBackend>(std::move(device));
    }

    std::unique_ptr<OpenAlAudioBackend> m_backend;
    // Long enough that no scheduling hiccup lets them end during a test.
    AudioClipPtr m_long = sineClip("snd_Long", 20.0);
    AudioClipPtr m_longStereo = sineClip("snd_LongStereo", 20.0, 2);
};

TEST_F(OpenAlNullDeviceTest, MainSoundAndOneShotsPlayUntilStopped)
{
    OpenAlAudioBackend& b = *m_backend;
    const AudioVoiceId v = b.createVoice();
    ASSERT_NE(v, kNoVoice);
    EXPECT_FALSE(b.isPlaying(v));
    EXPECT_EQ(b.time(v), 0.0f);

    b.play(v, m_long);
    EXPECT_TRUE(b.isPlaying(v));
    b.stop(v);
    EXPECT_FALSE(b.isPlaying(v));

    // A one-shot alone keeps the voice playing.
    b.playOneShot(v, m_long, 0.5f);
    EXPECT_TRUE(b.isPlaying(v));
    EXPECT_EQ(b.oneShotCount(v), 1u);
    EXPECT_EQ(b.time(v), 0.0f) << "time() follows the main sound only";

    // Stop ends the main sound and every one-shot of this voice, not another voice's.
    const AudioVoiceId other = b.createVoice();
    b.playOneShot(other, m_long, 1.0f);
    b.play(v, m_longStereo);
    b.playOneShot(v, m_longStereo, 1.0f);
    EXPECT_EQ(b.oneShotCount(v), 2u);
    b.stop(v);
    EXPECT_FALSE(b.isPlaying(v));
    EXPECT_EQ(b.oneShotCount(v), 0u);
    EXPECT_TRUE(b.isPlaying(other));
    EXPECT_EQ(b.oneShotCount(other), 1u);

    // Replaying the main sound replaces it rather than adding a second one.
    b.play(v, m_long);
    b.play(v, m_long);
    b.stop(v);
    EXPECT_FALSE(b.isPlaying(v));
}

TEST_F(OpenAlNullDeviceTest, CallsOnMissingVoicesOrClipsDoNothing)
{
    OpenAlAudioBackend& b = *m_backend;
    const AudioVoiceId v = b.createVoice();
    const AudioClipPtr empty = std::make_shared<AudioClip>("snd_Broken");

    b.play(v, empty);
    b.play(v, nullptr);
    b.playOneShot(v, empty, 1.0f);
    EXPECT_FALSE(b.isPlaying(v));
    EXPECT_EQ(b.bufferCount(), 0u) << "nothing to upload from an empty clip";

    for (AudioVoiceId missing : {kNoVoice, v + 100})
    {
        b.play(missing, m_long);
        b.playOneShot(missing, m_long, 1.0f);
        b.setVolume(missing, 0.5f);
        b.stop(missing);
        EXPECT_FALSE(b.isPlaying(missing));
        EXPECT_EQ(b.time(missing), 0.0f);
    }

    b.play(v, m_long);
    b.destroyVoice(v);
    EXPECT_FALSE(b.isPlaying(v)) << "a destroyed voice is silent";
    b.destroyVoice(v); // twice is harmless
    EXPECT_EQ(b.createVoice(), v) << "the slot is given out again";
}

TEST_F(OpenAlNullDeviceTest, EachClipUploadsOnceAsABufferOfItsFormat)
{
    OpenAlAudioBackend& b = *m_backend;
    const AudioVoiceId v1 = b.createVoice();
    const AudioVoiceId v2 = b.createVoice();
    const AudioClipPtr shortMono = sineClip("snd_Poke", 0.25, 1, 22050);

    b.play(v1, m_long);
    b.playOneShot(v2, m_long, 1.0f);
    b.play(v2, m_long);
    EXPECT_EQ(b.bufferCount(), 1u) << "one buffer however many times and ways the clip plays";
    b.playOneShot(v1, shortMono, 1.0f);
    b.play(v2, m_longStereo);
    ASSERT_EQ(b.bufferCount(), 3u);

    struct Expect
    {
        const AudioClipPtr& clip;
        ALint channels;
    };
    for (const Expect& e : {Expect{m_long, 1}, Expect{m_longStereo, 2}, Expect{shortMono, 1}})
    {
        SCOPED_TRACE(e.clip->name());
        const ALuint buffer = b.bufferOf(*e.clip);
        ASSERT_NE(buffer, 0u);
        ALint frequency = 0, channels = 0, bits = 0, size = 0;
        alGetBufferi(buffer, AL_FREQUENCY, &frequency);
        alGetBufferi(buffer, AL_CHANNELS, &channels);
        alGetBufferi(buffer, AL_BITS, &bits);
        alGetBufferi(buffer, AL_SIZE, &size);
        EXPECT_EQ(frequency, e.clip->sampleRate());
        EXPECT_EQ(channels, e.channels);
        EXPECT_EQ(bits, 16);
        EXPECT_EQ(size, static_cast<ALint>(e.clip->samples().size() * sizeof(int16_t)));
    }
}

TEST_F(OpenAlNullDeviceTest, ABufferIsFreedOnlyOnceItsClipIsGoneAndSilent)
{
    OpenAlAudioBackend& b = *m_backend;
    const AudioVoiceId v = b.createVoice();
    AudioClipPtr clip = sineClip("snd_Jingle", 20.0);

    b.playOneShot(v, clip, 1.0f);
    b.play(v, clip);
    clip.reset(); // the game let go of it while it sounds
    b.update(1.0f / 60);
    EXPECT_EQ(b.bufferCount(), 1u) << "a sounding clip keeps its buffer";
    EXPECT_TRUE(b.isPlaying(v));

    b.stop(v);
    b.update(1.0f / 60);
    EXPECT_EQ(b.bufferCount(), 0u);

    // A clip kept by the game keeps its buffer after it stops, ready for the next play.
    b.play(v, m_long);
    b.stop(v);
    b.update(1.0f / 60);
    EXPECT_EQ(b.bufferCount(), 1u);
    EXPECT_NE(b.bufferOf(*m_long), 0u);
}

} // namespace
} // namespace pm
