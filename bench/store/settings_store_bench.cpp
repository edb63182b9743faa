// Cost of one durable SetInt (a committed, synced write) and of one GetInt (a map lookup),
// on a store in a fresh temporary folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/store/settings_store.h"

namespace {

// A temporary folder for one benchmark, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hub-bench-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) path = made;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::filesystem::path path;
};

void BM_SetIntDurable(benchmark::State& state) {
    ScratchFolder folder;
    auto store = engine::SettingsStore::Open(folder.path / "settings.sqlite");
    int value = 0;
    for (auto _ : state) store->SetInt("TunnelGame_DropsCollected", ++value);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetIntDurable)->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
    ScratchFolder folder;
    auto store = engine::SettingsStore::Open(folder.path / "settings.sqlite");
    // A realistic number of keys, so the lookup is not into a one-entry map.
    for (int i = 0; i < 64; ++i) store->SetInt("star" + std::to_string(i), i);
    store->SetInt("TunnelGame_HighScore", 4321);
    const std::string key = "TunnelGame_HighScore";
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(key));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInt)->Unit(benchmark::kNanosecond);

}  // namespace
