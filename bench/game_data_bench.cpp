// Reading the designer data at start-up, with the check that every picture it names is in
// the resources folder (existence and size, no decoding).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "content/data/game_data.h"
#include "platform/resources/resource_path.h"

namespace {

std::filesystem::path shippedAssets()
{
    if (const char* assets = std::getenv(pm::kAssetsVariable)) return assets;
    const auto found = pm::firstFolder(pm::resourceFolderCandidates(pm::runningExecutable()));
    return found ? *found : std::filesystem::path("assets");
}

void loadDesignerDataCheckingPictures(benchmark::State& state)
{
    const std::filesystem::path root = shippedAssets();
    for (auto _ : state)
        benchmark::DoNotOptimize(loadGameData(root));
}
BENCHMARK(loadDesignerDataCheckingPictures)->Unit(benchmark::kMillisecond);

} // namespace
