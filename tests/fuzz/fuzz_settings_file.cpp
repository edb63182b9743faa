// Opening the settings store on arbitrary file bytes: it either reads the file or sets it aside
// and starts fresh; either way it works afterwards.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/store/settings_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("fuzz-settings-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "settings.sqlite";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    auto store = engine::SettingsStore::Open(file);
    for (const std::string& key : store->Keys()) {
        store->GetInt(key);
        store->GetFloat(key);
        store->GetString(key);
    }
    store->SetString("fuzz", "still writable");
    if (store->GetString("fuzz") != "still writable") __builtin_trap();
    return 0;
}
