// With no sound device the desktop keeps the headless audio: the game goes on silently
// and says so once. Runs in a child process, since OpenAL Soft reads its driver list
// once per process.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "platform/audio/audio_source.h"
#include "platform/audio/headless_audio_backend.h"
#include "platform/backend/openal/openal_audio.h"
#include "platform/log/log.h"
#include "platform/log/stderr_capture.h"
#include "platform/scene/engine.h"

namespace pm {
namespace {

// 0 when every expectation held; otherwise says which failed on standard error.
int playWithoutASoundDevice()
{
    setenv("ALSOFT_DRIVERS", "nonexistent", 1);
    auto fail = [](const char* what) {
        std::fprintf(stderr, "FAILED: %s\n", what);
        return 1;
    };
    LogCapture log;
    Engine engine;
    if (installOpenAlAudio(engine) != nullptr) return fail("a sound device opened with no driver");
    if (log.count(LogLevel::Warning, "runs silently") != 1)
        return fail("one warning that the game runs silently");
    if (!dynamic_cast<HeadlessAudioBackend*>(findAudioBackend(engine)))
        return fail("the headless backend is in place");

    AudioSource& source = engine.createObject("Speaker").addComponent<AudioSource>();
    std::vector<int16_t> samples(1200, 1000);
    source.playOneShot(std::make_shared<AudioClip>("snd_EggPoke", 1200, 1, std::move(samples)));
    if (!source.isPlaying()) return fail("sounds still play, silently");
    engine.runFrames(90);
    if (source.isPlaying()) return fail("a silent sound still ends");
    if (log.entries().size() != 1) return fail("nothing more is logged while the game plays");
    return 0;
}

// A sound card that is not there: ALSA and OpenAL Soft each write a page about it, which
// comes out as our one warning.
int probeAMissingCard()
{
    setenv("ALSOFT_DRIVERS", "alsa", 1);
    setenv("ALSA_CARD", "PmNoSuchCard", 1);
    LogCapture log;
    StderrCapture seen; // what reaches the player's terminal
    Engine engine;
    const bool opened = installOpenAlAudio(engine) != nullptr;
    const std::string terminal = seen.finish();
    if (opened) return 0; // a system whose ALSA ignores the card name: nothing to check
    if (terminal.find("ALSA lib") != std::string::npos || terminal.find("AL lib") != std::string::npos)
    {
        std::fprintf(stderr, "FAILED: the libraries' chatter reached the terminal:\n%s", terminal.c_str());
        return 1;
    }
    if (log.count(LogLevel::Warning, "runs silently") != 1)
    {
        std::fprintf(stderr, "FAILED: one warning that the game runs silently\n");
        return 1;
    }
    return 0;
}

TEST(OpenAlFallbackDeathTest, AMissingCardIsOneWarningNotAPageOfLibraryChatter)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(probeAMissingCard()), ::testing::ExitedWithCode(0), "");
}

TEST(OpenAlFallbackDeathTest, WithoutASoundDeviceTheGameRunsSilentlyAndSaysSoOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(playWithoutASoundDevice()), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace pm
