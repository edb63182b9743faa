/*
 * Keeps settings in a memory map backed by a SQLite table. Reads are answered from the map alone;
 * a write changes the map first and then runs one committed statement, logging a failure. Opening
 * loads the table's usable rows, and a file whose contents are at fault is moved aside and
 * replaced once. When no file can be used the store has no database and works from the map only,
 * so Open gives its caller a store either way. Database owns the connection and its prepared
 * statements, and its Open must succeed before its writing methods are used.
 */
#include "engine/store/settings_store.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr const char* kFileName = "settings.sqlite";
constexpr const char* kAppFolder = "albanian-hub";
// Long enough to ride out another hub instance's write, short enough not to stall a frame badly.
constexpr int kBusyTimeoutMs = 200;
// Starts with a semicolon because it is appended to the end of other log messages.
constexpr const char* kOnlyThisRun = "; settings last only until the hub closes";

// The CHECK keeps every row readable as one of the three value types.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value NOT NULL CHECK (typeof(value) IN ('integer', 'real', 'text'))"
    ") WITHOUT ROWID";

std::string Quoted(const std::filesystem::path& path) {
    std::string text = "'";
    text += path.native();
    text += '\'';
    return text;
}

// Failures that point at the file's contents (rather than a lock, a full or read-only disk,
// or memory), so that setting the file aside and starting afresh can help.
bool FileIsAtFault(int code) {
    // The low byte of an extended result code is its primary code, so every variant of a
    // corruption error, for example, matches the one case below.
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_CANTOPEN:
        case SQLITE_ERROR:  // our SQL is fixed, so this means a foreign schema
        case SQLITE_FORMAT:
        case SQLITE_MISMATCH:
        case SQLITE_SCHEMA:
            return true;
        default:
            return false;
    }
}

// Gives local time as date, dash and time: 15 characters with a four-digit year, which fits the
// 32-byte buffer with its terminator.
std::string LocalTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return text.data();
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
    // Path's += appends text without a separator, whereas / would make the suffix a new path
    // component.
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

// Moves the store file and its WAL companions to "<file>.damaged-<stamp>[-n]" (companions keep
// their "-wal"/"-shm" endings, so the set-aside copy still opens as a database). Without this a
// stale log could be replayed into the fresh store.
bool SetAside(const std::filesystem::path& file, std::filesystem::path& aside, std::string& why) {
    static const std::array<std::string, 3> kCompanions{"", "-wal", "-shm"};
    std::error_code error;
    // Any of the three names counts, so a leftover log is still found when the main file is gone.
    auto anyExists = [&](const std::filesystem::path& base) {
        for (const std::string& companion : kCompanions) {
            if (std::filesystem::exists(WithSuffix(base, companion), error)) return true;
        }
        return false;
    };
    if (!anyExists(file)) {
        why = "there is no file to move";
        return false;
    }
    const std::string stamp = ".damaged-" + LocalTimeStamp();
    aside = WithSuffix(file, stamp);
    // Two stores set aside within one second would get the same stamp, so a counter is added until
    // no companion of the name exists: first the bare stamp, then stamp-1, then stamp-2.
    for (int n = 1; anyExists(aside); ++n) aside = WithSuffix(file, stamp + "-" + std::to_string(n));
    for (const std::string& companion : kCompanions) {
        const std::filesystem::path from = WithSuffix(file, companion);
        // The companions exist only in some states of the database, so a missing one is skipped
        // and not treated as a failure.
        if (!std::filesystem::exists(from, error)) continue;
        std::filesystem::rename(from, WithSuffix(aside, companion), error);
        if (error) {
            why = error.message();
            return false;
        }
    }
    return true;
}

std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset, so callers move on to their next choice.
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

// Prefers HOME and falls back to the user's entry in the password database. The result is empty
// when neither gives a folder.
std::filesystem::path HomeFolder() {
    if (auto home = Environment("HOME")) return *home;
    std::vector<char> buffer(16 * 1024);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr) {
        // The returned path copies the text, which matters because pw_dir points into the local
        // buffer.
        return found->pw_dir;
    }
    return {};
}

// Text binding with an explicit length, so keys and values may hold any bytes, NUL included.
int BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // SQLite takes the length as an int. A larger size could turn negative in the cast, and SQLite
    // reads a negative length as "up to the first NUL".
    if (text.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return SQLITE_TOOBIG;
    // SQLITE_STATIC means SQLite makes no copy, so the string must stay alive and unchanged until
    // the statement has run and its bindings are cleared.
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

}  // namespace

// One connection with the three write statements, prepared once in Open and reused for every
// write. It cannot be copied because its destructor releases the raw handles.
struct SettingsStore::Database {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* removeOne = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    // Set as the last step of Open, so every earlier return leaves it false and the destructor
    // treats the file as one that failed.
    bool opened = false;

    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database() {
        // A file that failed to open is closed without folding its log into it, so the copy set
        // aside is exactly what was found.
        if (!opened && db != nullptr) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // Statements go before the connection, since sqlite3_close refuses to close while any
        // remain. Finalizing a null pointer does nothing, so a half-finished Open is handled too.
        for (sqlite3_stmt* statement : {upsert, removeOne, removeAll}) sqlite3_finalize(statement);
        sqlite3_close(db);
    }

    // Opens `file`, checks it, loads every row into `values`, then makes each commit durable.
    // Returns SQLITE_OK, or the failing code with `reason` filled in.
    int Open(const std::filesystem::path& file, std::unordered_map<std::string, Value>& values,
             std::string& reason);

    bool Save(const std::string& key, const Value& value, std::string& reason) {
        int code = BindText(upsert, 1, key);
        if (code == SQLITE_OK) {
            if (const int* number = std::get_if<int>(&value)) {
                // The value column declares no type, so SQLite keeps the kind bound here. A float
                // of 1.0 is stored as a real and loads as a float again, not as an int.
                code = sqlite3_bind_int(upsert, 2, *number);
            } else if (const float* real = std::get_if<float>(&value)) {
                code = sqlite3_bind_double(upsert, 2, static_cast<double>(*real));
            } else {
                code = BindText(upsert, 2, std::get<std::string>(value));
            }
        }
        // Nothing has been stepped yet, so there is no transaction to undo, only bindings to
        // clear.
        if (code != SQLITE_OK) return Abandon(upsert, code, reason);
        return Run(upsert, reason);
    }

    bool Remove(const std::string& key, std::string& reason) {
        // Deleting a key that has no row still ends in SQLITE_DONE and counts as success.
        const int code = BindText(removeOne, 1, key);
        if (code != SQLITE_OK) return Abandon(removeOne, code, reason);
        return Run(removeOne, reason);
    }

    bool RemoveAll(std::string& reason) { return Run(removeAll, reason); }

private:
    // Each statement runs in its own implicit transaction: when step returns DONE it is committed.
    bool Run(sqlite3_stmt* statement, std::string& reason) {
        const int code = sqlite3_step(statement);
        // The message is fetched at once, because later calls on the same connection can replace
        // it.
        if (code != SQLITE_DONE) reason = sqlite3_errmsg(db);
        // The reset makes the statement ready for its next use and ends the current run; clearing
        // the bindings drops the pointers to the caller's strings.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return code == SQLITE_DONE;
    }

    static bool Abandon(sqlite3_stmt* statement, int code, std::string& reason) {
        // Describes the code itself and not the connection's last error: SQLITE_TOOBIG from
        // BindText's own check never reached SQLite, so the connection would know nothing of it.
        reason = sqlite3_errstr(code);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return false;
    }

    int Fail(int code, std::string& reason) const {
        // The connection's message is more specific, but there may be no connection at all if
        // SQLite could not allocate one.
        reason = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        return code;
    }

    // Runs a statement that yields one text cell (a pragma) and returns that cell.
    int QueryText(const char* sql, std::string& cell, std::string& reason) {
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        if (code == SQLITE_OK) {
            code = sqlite3_step(statement);
            // Only the first row is read. The cell is copied into a string because finalizing the
            // statement frees SQLite's text.
            if (code == SQLITE_ROW) {
                const unsigned char* text = sqlite3_column_text(statement, 0);
                cell = text != nullptr ? reinterpret_cast<const char*>(text) : "";
                code = SQLITE_OK;
            } else if (code == SQLITE_DONE) {
                // A statement that yields no row is not an error; cell then keeps what the caller
                // put in it.
                code = SQLITE_OK;
            }
        }
        if (code != SQLITE_OK) Fail(code, reason);
        sqlite3_finalize(statement);
        return code;
    }

    int Load(const std::filesystem::path& file, std::unordered_map<std::string, Value>& values,
             std::string& reason);
};

int SettingsStore::Database::Open(const std::filesystem::path& file,
                                  std::unordered_map<std::string, Value>& values, std::string& reason) {
    // SQLite usually hands back a connection even when opening fails. It is stored in the member
    // straight away so the error text can be read and the destructor can close it.
    int code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) return Fail(code, reason);
    sqlite3_extended_result_codes(db, 1);
    // Set before the first query, so that the checks and the schema statement also wait for a lock
    // instead of failing at once.
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // SQLite may fall back to a read-only connection when write access is denied, and still report
    // success. Returning SQLITE_READONLY makes the store leave such a file in place, as
    // FileIsAtFault does not list that code.
    if (sqlite3_db_readonly(db, "main") == 1) {
        reason = "the file can only be read";
        return SQLITE_READONLY;
    }

    std::string check;
    if ((code = QueryText("PRAGMA quick_check", check, reason)) != SQLITE_OK) return code;
    // The check reports its findings as rows and not as an error code. A sound file gives the
    // single row "ok"; any other first row becomes the reason, under a code that gets the file
    // moved aside.
    if (check != "ok") {
        reason = "integrity check failed: " + check;
        return SQLITE_CORRUPT;
    }
    // Creates the table in a new file and does nothing when a table of that name exists, whatever
    // its columns are.
    if ((code = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) return Fail(code, reason);

    const std::array<std::pair<sqlite3_stmt**, const char*>, 3> statements{{
        {&upsert,
         "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&removeOne, "DELETE FROM settings WHERE key = ?1"},
        {&removeAll, "DELETE FROM settings"},
    }};
    // Preparing also tests the schema: a settings table without a key or value column fails here
    // with SQLITE_ERROR, which counts as the file's fault. Each statement lands directly in its
    // member, so the destructor frees those prepared before a failure.
    for (const auto& [statement, sql] : statements) {
        if ((code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr)) != SQLITE_OK) {
            return Fail(code, reason);
        }
    }
    if ((code = Load(file, values, reason)) != SQLITE_OK) return code;

    // Only now that the file has proved to be ours is its journal switched over.
    // WAL makes a commit one append to the log; synchronous=FULL syncs the log on every commit,
    // so a returned write survives a killed process and a power cut alike.
    std::string mode;
    if ((code = QueryText("PRAGMA journal_mode=WAL", mode, reason)) != SQLITE_OK) return code;
    if (mode != "wal") {
        // Rollback journal with FULL sync is just as durable, only slower.
        Log::Info("Settings store: " + Quoted(file) + " keeps a '" + mode + "' journal instead of 'wal'");
    }
    if ((code = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return Fail(code, reason);
    }
    opened = true;
    return SQLITE_OK;
}

int SettingsStore::Database::Load(const std::filesystem::path& file,
                                  std::unordered_map<std::string, Value>& values, std::string& reason) {
    sqlite3_stmt* select = nullptr;
    int code = sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &select, nullptr);
    // The step's result replaces code, so the loop ends on SQLITE_DONE or on an error. Setting
    // code back to SQLITE_OK for each row lets the condition hold for the next one.
    while (code == SQLITE_OK && (code = sqlite3_step(select)) == SQLITE_ROW) {
        code = SQLITE_OK;
        // The type is checked before the text is read, because sqlite3_column_text converts other
        // types and would hide what was stored.
        if (sqlite3_column_type(select, 0) != SQLITE_TEXT) {
            Log::Warning("Settings store: ignored a row of " + Quoted(file) + " whose key is not text");
            continue;
        }
        // column_bytes after column_text gives the text's full length, embedded NULs included.
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        std::string key(keyText != nullptr ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        // In each case, continue moves on to the next row after storing the value, while break
        // falls through to the warning below. The key is moved only on the storing path, so the
        // warning can still print it.
        switch (sqlite3_column_type(select, 1)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 number = sqlite3_column_int64(select, 1);
                // SQLite integers have 64 bits. A value such as 3000000000 is above the 32-bit
                // limit of 2147483647 and is skipped instead of being cut down to another number.
                if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
                    values.insert_or_assign(std::move(key), static_cast<int>(number));
                    continue;
                }
                break;
            }
            case SQLITE_FLOAT: {
                const double real = sqlite3_column_double(select, 1);
                // Infinity is let through because float can hold it. A finite value beyond float's
                // range, such as 1e39, is skipped, since casting it would be undefined.
                if (!std::isfinite(real) || std::fabs(real) <= std::numeric_limits<float>::max()) {
                    values.insert_or_assign(std::move(key), static_cast<float>(real));
                    continue;
                }
                break;
            }
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
                values.insert_or_assign(
                    std::move(key),
                    std::string(text != nullptr ? text : "", static_cast<size_t>(sqlite3_column_bytes(select, 1))));
                continue;
            }
            default:
                break;
        }
        Log::Warning("Settings store: ignored the value of '" + key + "' in " + Quoted(file) +
                     ": not an int, a float or a string");
    }
    // SQLITE_DONE is the normal end of the rows; any other code left here comes from preparing or
    // stepping.
    if (code == SQLITE_DONE) code = SQLITE_OK;
    if (code != SQLITE_OK) Fail(code, reason);
    sqlite3_finalize(select);
    return code;
}

SettingsStore::SettingsStore(std::filesystem::path file, std::unique_ptr<Database> database,
                             std::unordered_map<std::string, Value> values)
    : file(std::move(file)), database(std::move(database)), values(std::move(values)) {}

SettingsStore::~SettingsStore() = default;

std::unique_ptr<SettingsStore> SettingsStore::OpenInMemory() {
    // Without a database the write methods change the map and skip the disk, so they log no save
    // errors.
    return std::unique_ptr<SettingsStore>(new SettingsStore({}, nullptr, {}));
}

// Tries the file, then once more after moving a faulty one aside, and otherwise falls back to a
// store in memory. It does not return null; the log tells which outcome was reached.
std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& file) {
    if (file.empty()) {
        Log::Error(std::string("Settings store: no file given") + kOnlyThisRun);
        return OpenInMemory();
    }
    const std::filesystem::path folder = file.parent_path();
    if (!folder.empty()) {
        std::error_code error;
        // An existing folder is not an error here. The parent must exist first, because SQLite
        // creates the file but not its folders.
        std::filesystem::create_directories(folder, error);
        if (error) {
            Log::Error("Settings store: cannot create the folder " + Quoted(folder) + " (" + error.message() + ")" +
                       kOnlyThisRun);
            return OpenInMemory();
        }
    }

    std::string reason;
    int code = SQLITE_OK;
    // Each attempt starts with a new connection and an empty map, so rows read before a failure
    // are not carried over. It leaves its outcome in code and reason for the messages below.
    auto attempt = [&]() -> std::unique_ptr<SettingsStore> {
        auto database = std::make_unique<Database>();
        std::unordered_map<std::string, Value> values;
        code = database->Open(file, values, reason);
        if (code != SQLITE_OK) return nullptr;  // closes the file before anyone moves it
        return std::unique_ptr<SettingsStore>(new SettingsStore(file, std::move(database), std::move(values)));
    };

    if (auto store = attempt()) return store;
    // A locked file, for example, ends here: SQLITE_BUSY says nothing against its contents, so the
    // settings in it are kept for the next start.
    if (!FileIsAtFault(code)) {
        Log::Error("Settings store: cannot open " + Quoted(file) + " (" + reason + "); left it as it is" +
                   kOnlyThisRun);
        return OpenInMemory();
    }
    std::filesystem::path aside;
    std::string whyNotMoved;
    if (!SetAside(file, aside, whyNotMoved)) {
        Log::Error("Settings store: cannot open " + Quoted(file) + " (" + reason + ") nor move it aside (" +
                   whyNotMoved + ")" + kOnlyThisRun);
        return OpenInMemory();
    }
    Log::Warning("Settings store: " + Quoted(file) + " is damaged or unreadable (" + reason + "); moved it to " +
                 Quoted(aside) + " and started a fresh store");
    // The old name is free now, so this attempt creates a new file. There is no third try, which
    // rules out an endless cycle of setting files aside.
    if (auto store = attempt()) return store;
    Log::Error("Settings store: cannot start a fresh store in " + Quoted(file) + " (" + reason + ")" +
               kOnlyThisRun);
    return OpenInMemory();
}

// The first usable source wins: the flag, HUB_DATA_DIR, XDG_DATA_HOME, then the home folder. The
// first two name the folder itself, while the others get the application's folder added.
// HUB_DATA_DIR=/srv/hub gives /srv/hub/settings.sqlite.
std::filesystem::path SettingsStore::DefaultFile(const std::optional<std::filesystem::path>& dataDirFlag) {
    std::filesystem::path folder;
    if (dataDirFlag && !dataDirFlag->empty()) {
        folder = *dataDirFlag;
    } else if (auto hubData = Environment("HUB_DATA_DIR")) {
        folder = *hubData;
    } else if (auto xdg = Environment("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute()) {
        // The base-directory convention says to ignore a relative XDG_DATA_HOME.
        folder = std::filesystem::path(*xdg) / kAppFolder;
    } else {
        folder = HomeFolder() / ".local" / "share" / kAppFolder;
    }
    return folder / kFileName;
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    const auto found = values.find(key);
    if (found == values.end()) return defaultValue;
    // The type must match exactly and nothing is converted: a key written with SetFloat(key, 1.0f)
    // gives the default here, just like a missing key.
    const int* number = std::get_if<int>(&found->second);
    return number != nullptr ? *number : defaultValue;
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    const auto found = values.find(key);
    if (found == values.end()) return defaultValue;
    // An int stored under this key is not widened to float; the default is returned instead.
    const float* real = std::get_if<float>(&found->second);
    return real != nullptr ? *real : defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto found = values.find(key);
    if (found == values.end()) return defaultValue;
    const std::string* text = std::get_if<std::string>(&found->second);
    // Numbers are not formatted as text; a key holding one gives the default.
    return text != nullptr ? *text : defaultValue;
}

void SettingsStore::SetInt(const std::string& key, int value) { Put(key, value); }

void SettingsStore::SetFloat(const std::string& key, float value) {
    if (std::isnan(value)) {
        // SQLite would store NaN as NULL; refusing keeps memory and disk in agreement.
        Log::Warning("Settings store: refused to store NaN under '" + key + "'; it keeps its old value");
        return;
    }
    Put(key, value);
}

void SettingsStore::SetString(const std::string& key, const std::string& value) { Put(key, value); }

void SettingsStore::Put(const std::string& key, Value value) {
    // The map is updated before the disk, so readers see the new value even if the save fails.
    // Insert_or_assign also replaces a value of another type. Stored refers to the map's own copy,
    // which stays alive while Save has it bound without copying.
    const Value& stored = values.insert_or_assign(key, std::move(value)).first->second;
    std::string reason;
    if (database && !database->Save(key, stored, reason)) {
        Log::Error("Settings store: could not save '" + key + "' to " + Quoted(file) + " (" + reason +
                   "); the new value holds only until the hub closes");
    }
}

// True for a key of any of the three types, so a typed getter may still return its default for it.
bool SettingsStore::HasKey(const std::string& key) const { return values.contains(key); }

std::vector<std::string> SettingsStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values.size());
    for (const auto& [key, value] : values) keys.push_back(key);
    // The hash map has no useful order; sorting gives the same list for the same set of keys.
    std::sort(keys.begin(), keys.end());
    return keys;
}

void SettingsStore::DeleteKey(const std::string& key) {
    values.erase(key);
    std::string reason;
    // Runs even when the map did not hold the key, so it also removes a row that Load skipped
    // because of its value.
    if (database && !database->Remove(key, reason)) {
        Log::Error("Settings store: could not delete '" + key + "' from " + Quoted(file) + " (" + reason +
                   "); it will be back after a restart");
    }
}

void SettingsStore::DeleteAll() {
    // As with single keys, memory is cleared first and stays cleared if the disk refuses. The
    // statement then empties the whole table, including rows Load ignored.
    values.clear();
    std::string reason;
    if (database && !database->RemoveAll(reason)) {
        Log::Error("Settings store: could not delete the settings in " + Quoted(file) + " (" + reason +
                   "); they will be back after a restart");
    }
}

}  // namespace engine
