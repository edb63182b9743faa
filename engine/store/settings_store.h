// Settings store: integers, floats and strings under string keys, kept for the next run.
// Reads come from an in-memory copy; every write goes through to a SQLite file (WAL journal)
// before the call returns, so it survives the process being killed right after.
// Relies on SQLite and the engine log. Main thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class SettingsStore {
public:
    // Opens (or creates) the store in `file`, creating missing folders. Never fails: a damaged
    // or unreadable file is renamed to "<file>.damaged-<local time>" with a logged warning and a
    // fresh store starts in its place; if even that is impossible, or the file is merely locked
    // or on a read-only disk (left untouched then), the store lives in memory for this run and
    // an error is logged.
    static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& file);
    // A store that forgets everything when it goes away.
    static std::unique_ptr<SettingsStore> OpenInMemory();
    // Where the hub keeps its settings: the data-folder flag if given and not empty, else
    // $HUB_DATA_DIR, else $XDG_DATA_HOME/albanian-hub (only if absolute), else
    // ~/.local/share/albanian-hub; the file in that folder is "settings.sqlite".
    static std::filesystem::path DefaultFile(const std::optional<std::filesystem::path>& dataDirFlag);

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Each read returns `defaultValue` when the key is absent or holds a value of another type.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

    // Each write replaces the key's value, whatever its type was, and is on disk when the call
    // returns. Keys and strings are kept byte for byte. If the disk write fails an error is
    // logged and the new value still holds in memory for the rest of the run. A NaN float is
    // refused with a warning (SQLite cannot keep one) and the key keeps its old value.
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    bool HasKey(const std::string& key) const;
    // Every key held, sorted (settings dumps of the automation driver).
    std::vector<std::string> Keys() const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // The file written to; empty for a store that lives in memory only.
    const std::filesystem::path& File() const { return file; }

private:
    using Value = std::variant<int, float, std::string>;
    struct Database;  // the open SQLite file and its prepared statements

    SettingsStore(std::filesystem::path file, std::unique_ptr<Database> database,
                  std::unordered_map<std::string, Value> values);
    void Put(const std::string& key, Value value);

    std::filesystem::path file;
    std::unique_ptr<Database> database;  // null when in memory only
    std::unordered_map<std::string, Value> values;
};

}  // namespace engine
