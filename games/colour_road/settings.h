// The colour-road game's stored settings, all integers. Every read of an absent key gives
// its default and, except "typemove", writes that default to the store.
#pragma once

#include <string>

namespace engine {
class SettingsStore;
}

namespace colour_road {

class Settings {
public:
    static int GetBest(engine::SettingsStore& store);
    static void SetBest(engine::SettingsStore& store, int value);
    // Finished runs modulo 5.
    static int GetTimer(engine::SettingsStore& store);
    static void SetTimer(engine::SettingsStore& store, int value);
    // 1 sound on, 0 off.
    static int GetSound(engine::SettingsStore& store);
    static void SetSound(engine::SettingsStore& store, int value);
    static int GetContinue(engine::SettingsStore& store);
    static void SetContinue(engine::SettingsStore& store, int value);
    static int GetLevel(engine::SettingsStore& store);
    static void SetLevel(engine::SettingsStore& store, int value);
    static int GetMaxLevel(engine::SettingsStore& store);
    static void SetMaxLevel(engine::SettingsStore& store, int value);
    static int GetTypeMove(engine::SettingsStore& store);
    static void SetTypeMove(engine::SettingsStore& store, int value);
    // Under "star" followed by `index` in decimal.
    static int GetStar(engine::SettingsStore& store, int index);
    static void SetStar(engine::SettingsStore& store, int value, int index);
    static bool HasKey(engine::SettingsStore& store, const std::string& key);
};

}  // namespace colour_road
