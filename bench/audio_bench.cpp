// Audio on the headless backend: one engine frame with 64 sources (looping music and
// one-shots that end and are replayed), reporting heap allocations per frame (0 once
// warmed up); and decoding a one-second stereo WAV through SDL.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "alloc_counter.h"
#include "platform/audio/audio_source.h"
#include "platform/resources/wav_decoder.h"
#include "platform/scene/engine.h"

namespace {

pm::AudioClipPtr tone(const char* name, int frames, int channels)
{
    std::vector<int16_t> samples(static_cast<size_t>(frames * channels));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(8000.0 * std::sin(static_cast<double>(i) * 0.05));
    return std::make_shared<pm::AudioClip>(name, 44100, channels, std::move(samples));
}

// Replays a short one-shot whenever the last one has ended, as tapping would.
struct Tapper : pm::Component
{
    pm::AudioSource* source = nullptr;
    pm::AudioClipPtr poke;
    void update() override
    {
        if (source->time() == 0.0f || engine().time().frameCount() % 7 == 0) source->playOneShot(poke, 0.8f);
    }
};

void audioFrameSixtyFourSources(benchmark::State& state)
{
    pm::Engine engine;
    const pm::AudioClipPtr music = tone("snd_Music", 44100, 2);
    const pm::AudioClipPtr poke = tone("snd_EggPoke", 4410, 1);
    for (int i = 0; i < 64; ++i)
    {
        pm::GameObject& o = engine.createObject("Speaker");
        pm::AudioSource& s = o.addComponent<pm::AudioSource>();
        s.setClip(music);
        s.setLoop(true);
        s.setPitch(0.75f + 0.01f * static_cast<float>(i));
        s.play();
        Tapper& t = o.addComponent<Tapper>();
        t.source = &s;
        t.poke = poke;
    }
    engine.runFrames(240); // one-shot lists and the event log reach their steady size

    const auto before = pm::bench::allocationCount();
    for (auto _ : state)
        engine.step();
    const auto allocations = pm::bench::allocationCount() - before;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(audioFrameSixtyFourSources);

void decodeOneSecondStereoWav(benchmark::State& state)
{
    const int frames = 44100;
    std::vector<uint8_t> file(44 + static_cast<size_t>(frames) * 4);
    auto put = [&](size_t at, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    };
    const char* tags[] = {"RIFF", "WAVE", "fmt ", "data"};
    const size_t tagAt[] = {0, 8, 12, 36};
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 4; ++i)
            file[tagAt[t] + static_cast<size_t>(i)] = static_cast<uint8_t>(tags[t][i]);
    put(4, static_cast<uint32_t>(file.size() - 8), 4);
    put(16, 16, 4);
    put(20, 1, 2);         // integer PCM
    put(22, 2, 2);         // stereo
    put(24, 44100, 4);     // rate
    put(28, 44100 * 4, 4); // bytes per second
    put(32, 4, 2);         // bytes per frame
    put(34, 16, 2);        // bits
    put(40, static_cast<uint32_t>(frames) * 4, 4);
    for (auto _ : state)
    {
        pm::AudioClipPtr clip = pm::decodeWav(file.data(), file.size(), "bench", "snd_Bench");
        benchmark::DoNotOptimize(clip);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}
BENCHMARK(decodeOneSecondStereoWav);

} // namespace
