// WAV decoding through SDL: formats converted to signed 16-bit, channel counts,
// lengths, and broken files reported with their path.
#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/resources/wav_decoder.h"
#include "resource_fixtures.h"

namespace pm {
namespace {

using namespace test;

// Feeds hand-made WAV files to the decoder, from memory and from disk, and compares the clips with
// values worked out by hand. Good input must give interleaved signed 16-bit samples at the file's
// own rate, without a word in the log. Bad input must give an empty clip and one error that names
// the source, so callers can use the result without a null check. The text passed in place of a
// path serves only to name the source in messages.
TEST(WavDecoder, DecodesToSigned16Bit)
{
    struct Case
    {
        const char* what;
        std::vector<uint8_t> file;
        int channels;
        int rate;
        std::vector<int16_t> expected;
    };
    // An 8-bit value v becomes (v - 128) * 256: 0xff gives 127 * 256 = 32512, 0x00 gives -32768
    // and 0xc0 gives 16384. A float is scaled to the 16-bit range, so 0.5 lands at about 16383.
    const Case cases[] = {
        {"mono 16-bit",
         wavBytes(1, 1, 8000, 16, pcm16({0, 1000, -1000, 32767, -32768, 5})),
         1,
         8000,
         {0, 1000, -1000, 32767, -32768, 5}},
        {"stereo 16-bit",
         wavBytes(1, 2, 22050, 16, pcm16({100, -100, 200, -200, 300, -300, 400, -400})),
         2,
         22050,
         {100, -100, 200, -200, 300, -300, 400, -400}},
        // 8-bit WAV samples are unsigned around 128.
        {"mono 8-bit",
         wavBytes(1, 1, 11025, 8, {0x80, 0xff, 0x00, 0xc0}),
         1,
         11025,
         {0, 32512, -32768, 16384}},
        {"stereo 8-bit", wavBytes(1, 2, 11025, 8, {0x80, 0x40, 0xc0, 0x80}), 2, 11025, {0, -16384, 16384, 0}},
        {"mono 32-bit float",
         wavBytes(3, 1, 48000, 32, float32({0.0f, 0.5f, -0.5f, 1.0f})),
         1,
         48000,
         {0, 16383, -16383, 32767}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LogCapture log;
        const AudioClipPtr clip = decodeWav(c.file.data(), c.file.size(), c.what, "snd_Test");
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(log.entries().empty());
        EXPECT_EQ(clip->name(), "snd_Test");
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->sampleRate(), c.rate);
        // Must hold before the loop below indexes the samples.
        ASSERT_EQ(clip->samples().size(), c.expected.size());
        // A frame is one sample for each channel, so the eight values of the stereo row make four
        // frames.
        EXPECT_EQ(clip->frameCount(), static_cast<int64_t>(c.expected.size()) / c.channels);
        // A difference of one is allowed because the conversion from float may scale by 32767 or
        // 32768 and round either way.
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(clip->samples()[i], c.expected[i], 1) << "sample " << i;
    }
}

TEST(WavDecoder, LengthIsFramesOverRate)
{
    TempDir dir;
    // That is 22050 values, or 11025 frames for two channels, and 11025 / 44100 is 0.25 s.
    std::vector<int16_t> stereo(2 * 44100 / 4); // a quarter second of stereo frames
    writeWav(dir.path() / "quarter.wav", 2, 44100, stereo);
    const AudioClipPtr clip = decodeWavFile(dir.path() / "quarter.wav", "quarter");
    ASSERT_FALSE(clip->empty());
    EXPECT_EQ(clip->frameCount(), 11025);
    EXPECT_FLOAT_EQ(clip->length(), 0.25f);
}

// Mixing changes the number of channels but not the duration, so 600 values in six channels stay
// 100 frames. The mixed levels themselves are not checked.
TEST(WavDecoder, MoreThanTwoChannelsAreMixedToStereo)
{
    std::vector<int16_t> surround(6 * 100, 1000); // 100 frames of 5.1
    const std::vector<uint8_t> file = wavBytes(1, 6, 48000, 16, pcm16(surround));
    const AudioClipPtr clip = decodeWav(file.data(), file.size(), "surround", "snd_Surround");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frameCount(), 100);
}

TEST(WavDecoder, BrokenFilesComeBackEmptyWithPathAndReason)
{
    TempDir dir;
    const std::vector<uint8_t> good = wavBytes(1, 1, 8000, 16, pcm16({1, 2, 3, 4}));
    // Byte 30 lies inside the format chunk, whose content fills bytes 20 to 35, so the header
    // breaks off before the sample data is even announced.
    std::vector<uint8_t> truncated(good.begin(), good.begin() + 30);
    std::vector<uint8_t> badFormat = good;
    // The tag follows 12 bytes of RIFF header and 8 bytes of chunk header, and its low byte comes
    // first, hence index 20. The rest of the file stays valid.
    badFormat[20] = 0x55; // format tag 0x55 (MP3) is not one SDL decodes
    const std::string garbage = "this is not a RIFF file at all, just words";
    writeText(dir.path() / "garbage.wav", garbage);
    writeFile(dir.path() / "truncated.wav", truncated.data(), truncated.size());
    writeFile(dir.path() / "mp3.wav", badFormat.data(), badFormat.size());

    // The last name is never written, so a file that cannot be opened has to be reported in the
    // same way as a broken one.
    for (const char* name : {"garbage.wav", "truncated.wav", "mp3.wav", "absent.wav"})
    {
        SCOPED_TRACE(name);
        const fs::path file = dir.path() / name;
        LogCapture log;
        const AudioClipPtr clip = decodeWavFile(file, "snd_Broken");
        ASSERT_NE(clip, nullptr) << "an empty clip, never nullptr";
        EXPECT_TRUE(clip->empty());
        EXPECT_EQ(clip->length(), 0.0f);
        EXPECT_EQ(clip->name(), "snd_Broken");
        // An ASSERT because the next line reads the first entry, which must exist.
        ASSERT_EQ(log.count(LogLevel::Error), 1);
        const std::string& text = log.entries()[0].text;
        EXPECT_NE(text.find(file.string()), std::string::npos) << text;
        // SDL's own reason follows the colon.
        EXPECT_GT(text.size(), text.find(": ") + 2) << text;
    }
}

// These headers are well formed, so the error comes from the amount of data alone.
TEST(WavDecoder, AFileWithoutOneWholeFrameIsAnError)
{
    struct Case
    {
        const char* what;
        std::vector<uint8_t> file;
    };
    // A frame takes channels * bits / 8 bytes: 2 for mono 16-bit, 4 for stereo 16-bit and 4 for
    // mono float. The rows give 1, 3 and 3 bytes, each one short, and the other two give none.
    const Case cases[] = {
        {"no data at all", wavBytes(1, 1, 8000, 16, {})},
        {"one byte of a 16-bit sample", wavBytes(1, 1, 8000, 16, {0x12})},
        {"half of a stereo frame", wavBytes(1, 2, 8000, 16, {0x12, 0x34, 0x56})},
        {"no 8-bit data", wavBytes(1, 2, 8000, 8, {})},
        {"a float sample cut short", wavBytes(3, 1, 48000, 32, {0, 0, 0})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LogCapture log;
        const AudioClipPtr clip = decodeWav(c.file.data(), c.file.size(), c.what, "snd_Short");
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->empty());
        EXPECT_EQ(clip->frameCount(), 0);
        // The name and the reason are looked for separately, and each must appear in exactly one
        // error.
        EXPECT_EQ(log.count(LogLevel::Error, std::string("'") + c.what + "'"), 1);
        EXPECT_EQ(log.count(LogLevel::Error, "no whole sample"), 1);
    }
}

} // namespace
} // namespace pm
