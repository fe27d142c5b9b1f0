// The headless backend on its own: voice reuse, the bounded log, and no heap allocation
// while sounds advance frame after frame.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "audio_test_clips.h"
#include "platform/audio/headless_audio_backend.h"

namespace {
// Sits at file scope, outside pm, because replacements of the global operator new must be global
// functions and they need this counter. It has a constant initial value, so allocations made while
// other statics are being set up are counted correctly too.
std::atomic<long> g_allocations{0};
} // namespace

// Counts every allocation of this test binary; the tests compare counts around a span.
void* operator new(std::size_t size)
{
    // Relaxed order is enough: the number itself is all that is read, and no other data is
    // published through it.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, while operator new has to
    // return a real pointer even for size 0. Asking for one byte settles both.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    // Goes through the single-object form, so an array allocation is counted once.
    return operator new(size);
}
void operator delete(void* p) noexcept
{
    // Memory from the replaced operator new comes from malloc, so all four delete forms must hand
    // it to free. The sized ones can ignore the size.
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace pm {
namespace {

using test::toneClip;

TEST(HeadlessAudioBackend, SteadyFramesDoNotAllocate)
{
    HeadlessAudioBackend backend;
    const AudioClipPtr music = toneClip("snd_Music", 0.5f);
    const AudioClipPtr poke = toneClip("snd_Poke", 0.05f);
    std::vector<AudioVoiceId> voices;
    for (int i = 0; i < 16; ++i)
    {
        voices.push_back(backend.createVoice());
        backend.setLoop(voices.back(), i % 2 == 0);
        // Pitches run from 0.5 to 2.0, so the clips end and wrap in different frames instead of
        // all at once.
        backend.setPitch(voices.back(), 0.5f + 0.1f * static_cast<float>(i));
        backend.play(voices.back(), music);
        for (int k = 0; k < 4; ++k)
            backend.playOneShot(voices.back(), poke, 1.0f);
    }
    // Clips end, loops wrap and one-shots are dropped in this span.
    const long before = g_allocations.load();
    bool anyPlaying = false;
    for (int frame = 0; frame < 300; ++frame)
    {
        backend.update(1.0f / 60.0f);
        // isPlaying() is called inside the measured span on purpose, so the query is held to the
        // same no-allocation rule as update(). No test macro runs in here, since one might
        // allocate and spoil the count.
        for (AudioVoiceId v : voices)
            anyPlaying |= backend.isPlaying(v);
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_TRUE(anyPlaying);
    EXPECT_TRUE(backend.isPlaying(voices[0])) << "looping voices still sound";
    // Voice 1 has pitch 0.6, the slowest of those that do not loop: 0.5 s / 0.6 is about 50
    // frames, well within the 300.
    EXPECT_FALSE(backend.isPlaying(voices[1])) << "the others have ended";
    EXPECT_EQ(backend.oneShotCount(voices[0]), 0u);
}

TEST(HeadlessAudioBackend, DestroyedVoicesAreSilentAndTheirSlotsReused)
{
    HeadlessAudioBackend backend;
    const AudioVoiceId a = backend.createVoice();
    // Stays alive throughout, so its slot is taken and the next voice can get the freed one.
    const AudioVoiceId b = backend.createVoice();
    // A value far from the default, so that a slot handed on without a reset would log 0.1 further
    // down.
    backend.setVolume(a, 0.1f);
    backend.play(a, toneClip("snd_A", 1.0f));
    backend.destroyVoice(a);
    EXPECT_FALSE(backend.isPlaying(a));
    EXPECT_EQ(backend.voiceCount(), 1u);
    backend.play(a, toneClip("snd_A", 1.0f)); // a destroyed id is ignored
    EXPECT_FALSE(backend.isPlaying(a));

    const AudioVoiceId c = backend.createVoice();
    // Since ids come back, an old id kept after destroyVoice() will address somebody else's voice
    // once the slot is reused. Holders must forget it when they destroy it.
    EXPECT_EQ(c, a) << "the slot is given out again";
    EXPECT_NE(c, b);
    backend.playOneShot(c, toneClip("snd_C", 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(backend.lastEvent().volume, 1.0f) << "a reused voice starts at full volume";
    EXPECT_FALSE(backend.isPlaying(kNoVoice));
}

TEST(HeadlessAudioBackend, FullLogKeepsTheNewestEntriesInOrderWithoutAllocating)
{
    HeadlessAudioBackend backend;
    const AudioVoiceId v = backend.createVoice();
    const AudioClipPtr first = toneClip("snd_First", 0.1f);
    const AudioClipPtr later = toneClip("snd_Later", 0.1f);
    backend.playOneShot(v, first, 1.0f);
    // Moves the frame number on by one while using up just 1 ms of sound, so entries get different
    // frames.
    backend.update(0.001f);
    long allocationsWhileFull = 0;
    for (size_t i = 0; i < HeadlessAudioBackend::kMaxEvents + 10; ++i)
    {
        const long before = g_allocations.load();
        backend.playOneShot(v, later, 1.0f);
        // By this pass the log has taken at least kMaxEvents entries and is full, so each new one
        // has to replace an old one. The span covers just the playOneShot() call.
        if (i >= HeadlessAudioBackend::kMaxEvents) allocationsWhileFull += g_allocations.load() - before;
        backend.update(0.001f);
        // A 0.1 s shot outlasts about 100 of these 1 ms updates, so shots would pile up and the
        // voice's list might grow, which would be counted as if the log had allocated.
        if (backend.oneShotCount(v) > 8) backend.stop(v); // keeps the voice's own list short
    }
    EXPECT_EQ(allocationsWhileFull, 0);
    EXPECT_EQ(backend.eventCount(), HeadlessAudioBackend::kMaxEvents);
    EXPECT_EQ(backend.playCount("snd_First"), 0);
    // Without an engine the frame is the number of updates so far.
    for (size_t i = 1; i < backend.eventCount(); ++i)
        ASSERT_LE(backend.event(i - 1).frame, backend.event(i).frame) << "oldest first, at " << i;
    // One update ran before the loop, so the last shot, at i = kMaxEvents + 9, is played after
    // kMaxEvents + 10 updates.
    EXPECT_EQ(backend.lastEvent().frame, static_cast<int64_t>(HeadlessAudioBackend::kMaxEvents) + 10);
    backend.clearEvents();
    EXPECT_EQ(backend.eventCount(), 0u);
}

TEST(AudioClip, LengthComesFromFramesAndRate)
{
    const AudioClipPtr mono = toneClip("snd_Mono", 0.5f, 1);
    const AudioClipPtr stereo = toneClip("snd_Stereo", 0.5f, 2);
    // 0.5 s at 1200 per second is 600 frames, whatever the channel count. Stereo doubles the
    // samples, not the frames, so the length stays the same.
    EXPECT_EQ(mono->frameCount(), 600);
    EXPECT_EQ(stereo->frameCount(), 600);
    EXPECT_EQ(stereo->samples().size(), 1200u);
    EXPECT_FLOAT_EQ(mono->length(), 0.5f);
    EXPECT_FLOAT_EQ(stereo->length(), 0.5f);
    const AudioClip empty("snd_Empty");
    EXPECT_TRUE(empty.empty());
    // Must be a plain 0: a NaN from dividing zero frames by a zero rate would fail this
    // comparison.
    EXPECT_EQ(empty.length(), 0.0f);
    EXPECT_EQ(empty.frameCount(), 0);
}

} // namespace
} // namespace pm
