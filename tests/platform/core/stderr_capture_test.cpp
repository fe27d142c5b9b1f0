// Holding back a library's writes to standard error, and the one line kept from them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/log/stderr_capture.h"

namespace pm {
namespace {

// The inode behind descriptor 2 tells where standard error goes at the moment, so comparing it
// before, during and after a capture shows the redirection without reading any output.
ino_t stderrFile()
{
    struct stat s
    {};
    fstat(STDERR_FILENO, &s);
    return s.st_ino;
}

TEST(StderrCapture, HoldsBothKindsOfWritesAndPutsStandardErrorBack)
{
    const ino_t before = stderrFile();
    StderrCapture capture;
    std::fprintf(stderr, "ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default\n");
    const char raw[] = "AL lib: (EE) ALCplaybackAlsa_open: Could not open playback device 'default'\n";
    // This write goes straight to the descriptor and bypasses stdio, unlike the fprintf above. The
    // size less one leaves the terminating null out of the held text.
    ASSERT_EQ(write(STDERR_FILENO, raw, sizeof raw - 1), static_cast<ssize_t>(sizeof raw - 1));
    EXPECT_NE(stderrFile(), before) << "standard error points elsewhere while held";
    const std::string held = capture.finish();
    EXPECT_EQ(stderrFile(), before);
    EXPECT_EQ(held, std::string("ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default\n") + raw);
    EXPECT_EQ(capture.finish(), "") << "a second finish holds nothing";
}

TEST(StderrCapture, TheLastLineThatSaysSomethingWithoutTheLibrarysTag)
{
    // Blank lines at the end are passed over, so "one\ntwo\n\n" gives "two". A leading "AL lib:
    // (EE) " is cut off, while brackets in the middle of a line stay.
    const struct
    {
        const char* text;
        const char* line;
    } cases[] = {
        {"", ""},
        {"\n  \n", ""},
        {"one\ntwo\n\n", "two"},
        {"ALSA lib x\nAL lib: (EE) ALCplaybackAlsa_open: Could not open 'default'\n",
         "ALCplaybackAlsa_open: Could not open 'default'"},
        {"no tag (here) at all", "no tag (here) at all"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StderrCapture::lastLine(c.text), c.line) << c.text;
}

} // namespace
} // namespace pm
