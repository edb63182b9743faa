/*
 * Maps each named setting to an integer key in the store passed in, keeping no state of its own.
 * Most getters go through one helper that saves the default on first read, so reading can change
 * the store. Setters write the value as given, without a range check.
 */
#include "games/colour_road/settings.h"

#include "engine/store/settings_store.h"

namespace colour_road {
namespace {

// The stored value, or `fallback` written to the store when the key is absent.
int ReadOrWrite(engine::SettingsStore& store, const std::string& key, int fallback) {
    // After a first read the key counts as present, so a later HasKey cannot tell a saved default
    // from a chosen value.
    if (!store.HasKey(key)) store.SetInt(key, fallback);
    return store.GetInt(key, fallback);
}

// Index 3 gives "star3"; reading and writing share this so their keys agree.
std::string StarKey(int index) { return "star" + std::to_string(index); }

}  // namespace

int Settings::GetBest(engine::SettingsStore& store) { return ReadOrWrite(store, "best", 0); }
void Settings::SetBest(engine::SettingsStore& store, int value) { store.SetInt("best", value); }
int Settings::GetTimer(engine::SettingsStore& store) { return ReadOrWrite(store, "time", 0); }
void Settings::SetTimer(engine::SettingsStore& store, int value) { store.SetInt("time", value); }
// Starts at 1, so a new player has sound on.
int Settings::GetSound(engine::SettingsStore& store) { return ReadOrWrite(store, "sound", 1); }
void Settings::SetSound(engine::SettingsStore& store, int value) { store.SetInt("sound", value); }
int Settings::GetContinue(engine::SettingsStore& store) { return ReadOrWrite(store, "continue", 0); }
void Settings::SetContinue(engine::SettingsStore& store, int value) { store.SetInt("continue", value); }
int Settings::GetLevel(engine::SettingsStore& store) { return ReadOrWrite(store, "level", 1); }
void Settings::SetLevel(engine::SettingsStore& store, int value) { store.SetInt("level", value); }
int Settings::GetMaxLevel(engine::SettingsStore& store) { return ReadOrWrite(store, "maxlevel", 1); }
void Settings::SetMaxLevel(engine::SettingsStore& store, int value) { store.SetInt("maxlevel", value); }
// Reads without writing, so HasKey("typemove") stays false until SetTypeMove is called.
int Settings::GetTypeMove(engine::SettingsStore& store) { return store.GetInt("typemove", 0); }
void Settings::SetTypeMove(engine::SettingsStore& store, int value) { store.SetInt("typemove", value); }
int Settings::GetStar(engine::SettingsStore& store, int index) { return ReadOrWrite(store, StarKey(index), 1); }
void Settings::SetStar(engine::SettingsStore& store, int value, int index) { store.SetInt(StarKey(index), value); }
bool Settings::HasKey(engine::SettingsStore& store, const std::string& key) { return store.HasKey(key); }

}  // namespace colour_road
