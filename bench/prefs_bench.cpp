// The preferences store: what a frame with writes costs the frame thread at the game's
// cadence and unpaced, what the writer's commits cost, and how long opening a store of
// 10,000 keys takes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/prefs/prefs_store.h"

namespace {

namespace fs = std::filesystem;

fs::path tempStore(const char* name)
{
    char tmpl[] = "/tmp/pm-bench-XXXXXX";
    return fs::path(mkdtemp(tmpl)) / name;
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

// `n` writes and the end of the frame, on the frame thread, at the game's cadence: frames
// 16 ms apart, the writer committing between them. The hand-over is what the frame pays.
void frameWithWritesAt60fps(benchmark::State& state, int n)
{
    const fs::path file = tempStore("prefs.db");
    pm::PrefsStore store;
    store.open(file);
    store.recordCommitTimes(true);
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i)
        keys.push_back("ItemEquipped" + std::to_string(i));
    std::vector<double> frameUs, handOverUs;
    int value = 0;
    auto next = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        const auto t0 = std::chrono::steady_clock::now();
        for (const auto& k : keys)
            store.setInt(k, ++value);
        const auto tWrites = std::chrono::steady_clock::now();
        store.endFrame();
        const auto t1 = std::chrono::steady_clock::now();
        frameUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        handOverUs.push_back(std::chrono::duration<double, std::micro>(t1 - tWrites).count());
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    store.save();
    const std::vector<double> commits = store.takeCommitTimes();
    state.counters["frame_median_us"] = percentile(frameUs, 0.5);
    state.counters["frame_p99_us"] = percentile(frameUs, 0.99);
    state.counters["end_frame_median_us"] = percentile(handOverUs, 0.5);
    state.counters["commit_median_us"] = percentile(commits, 0.5);
    state.counters["commit_p99_us"] = percentile(commits, 0.99);
    store.close();
    fs::remove_all(file.parent_path());
}

// The floor under the numbers above: the same writes into a plain hash map at the same
// cadence, no store behind it (what cold caches after a 16 ms sleep cost on this machine).
void mapWritesAt60fps(benchmark::State& state, int n)
{
    std::unordered_map<std::string, pm::PrefValue> values;
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i)
        keys.push_back("ItemEquipped" + std::to_string(i));
    for (int i = 0; i < 40; ++i)
        values["Other" + std::to_string(i)] = 0;
    std::vector<double> frameUs;
    int value = 0;
    auto next = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        const auto t0 = std::chrono::steady_clock::now();
        for (const auto& k : keys)
            values[k] = ++value;
        benchmark::DoNotOptimize(values);
        const auto t1 = std::chrono::steady_clock::now();
        frameUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    state.counters["frame_median_us"] = percentile(frameUs, 0.5);
    state.counters["frame_p99_us"] = percentile(frameUs, 0.99);
}

void prefsFrameWithTenWritesAt60fps(benchmark::State& state)
{
    frameWithWritesAt60fps(state, 10);
}
BENCHMARK(prefsFrameWithTenWritesAt60fps)->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);

void prefsBaselineMapTenWritesAt60fps(benchmark::State& state)
{
    mapWritesAt60fps(state, 10);
}
BENCHMARK(prefsBaselineMapTenWritesAt60fps)->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One write a frame, the common case while the player taps (the likes total).
void prefsFrameWithOneWriteAt60fps(benchmark::State& state)
{
    frameWithWritesAt60fps(state, 1);
}
BENCHMARK(prefsFrameWithOneWriteAt60fps)->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);

void prefsBaselineMapOneWriteAt60fps(benchmark::State& state)
{
    mapWritesAt60fps(state, 1);
}
BENCHMARK(prefsBaselineMapOneWriteAt60fps)->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same frames back to back (a headless, unpaced run): the writer falls behind, frames
// merge into its pending batch and the frame still never waits for it.
void prefsFrameWithTenWritesUnpaced(benchmark::State& state)
{
    const fs::path file = tempStore("prefs.db");
    pm::PrefsStore store;
    store.open(file);
    store.recordCommitTimes(true);
    std::vector<std::string> keys;
    for (int i = 0; i < 10; ++i)
        keys.push_back("ItemEquipped" + std::to_string(i));
    std::vector<double> frameUs;
    frameUs.reserve(200000);
    int value = 0;
    for (auto _ : state)
    {
        const auto t0 = std::chrono::steady_clock::now();
        for (const auto& k : keys)
            store.setInt(k, ++value);
        store.endFrame();
        frameUs.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    store.save();
    const std::vector<double> commits = store.takeCommitTimes();
    state.counters["frame_median_us"] = percentile(frameUs, 0.5);
    state.counters["frame_p99_us"] = percentile(frameUs, 0.99);
    state.counters["frame_max_us"] = percentile(frameUs, 1.0);
    state.counters["frames_per_commit"] =
        commits.empty() ? 0 : static_cast<double>(frameUs.size()) / static_cast<double>(commits.size());
    store.close();
    fs::remove_all(file.parent_path());
}
BENCHMARK(prefsFrameWithTenWritesUnpaced)->Iterations(100000)->Unit(benchmark::kMicrosecond);

// Opening a store that holds 10,000 keys, with its integrity check and the load into memory.
void prefsOpenTenThousandKeys(benchmark::State& state)
{
    const fs::path file = tempStore("prefs.db");
    {
        pm::PrefsStore store;
        store.open(file);
        for (int i = 0; i < 10000; ++i)
            store.setInt("key" + std::to_string(i), i);
        store.save();
    }
    for (auto _ : state)
    {
        pm::PrefsStore store;
        store.open(file);
        benchmark::DoNotOptimize(store.getInt("key9999"));
        state.PauseTiming();
        store.close();
        state.ResumeTiming();
    }
    fs::remove_all(file.parent_path());
}
BENCHMARK(prefsOpenTenThousandKeys)->Unit(benchmark::kMillisecond);

} // namespace
