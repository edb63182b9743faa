/*
 * Drives a persistent key-value store through its public calls and checks what it keeps in memory,
 * in its SQLite file and in the log. The type tests send a variant through Write, which picks the
 * setter, and then ExpectReads, which probes the key with the three getters. Persistence is tested
 * by closing a store and opening the same file again; the old store has to be gone before the new
 * one opens. Failure tests bring in a second SQLite connection, a killed child process or bytes
 * written over the file, with a LogCapture in place before the call whose messages matter. The
 * last test checks how the default file path is chosen from a flag and the environment.
 */
#include "engine/store/settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::SettingsStore;
namespace fs = std::filesystem;

using Stored = std::variant<int, float, std::string>;

constexpr int kIntDefault = 99;
constexpr float kFloatDefault = 9.5f;
const std::string kStringDefault = "fallback";

// Stream-buffer iterators copy the bytes unformatted, whitespace and NULs included. A file that
// cannot be opened gives an empty string, not an error.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The stream closes on return, so the bytes are in place for the next
// open; an empty string leaves a file of zero length.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Appends to the file name without a separator, unlike operator/: "settings.sqlite" becomes
// "settings.sqlite-wal", the name SQLite gives the log beside a database.
fs::path WithSuffix(fs::path path, const std::string& suffix) { return path += suffix; }

// The type held by the variant picks the one setter that runs, and so the type that is stored.
void Write(SettingsStore& store, const std::string& key, const Stored& value) {
    if (const int* number = std::get_if<int>(&value)) store.SetInt(key, *number);
    if (const float* real = std::get_if<float>(&value)) store.SetFloat(key, *real);
    if (const std::string* text = std::get_if<std::string>(&value)) store.SetString(key, *text);
}

// The read of the value's own type gives it back; the other two types read as their defaults.
void ExpectReads(const SettingsStore& store, const std::string& key, const Stored& value) {
    // Two of these pointers are null, and a null selects the default as the expected result. For
    // the string "42", GetString must give "42" while GetInt must give 99.
    const int* number = std::get_if<int>(&value);
    const float* real = std::get_if<float>(&value);
    const std::string* text = std::get_if<std::string>(&value);
    EXPECT_TRUE(store.HasKey(key));
    EXPECT_EQ(store.GetInt(key, kIntDefault), number ? *number : kIntDefault);
    EXPECT_EQ(store.GetString(key, kStringDefault), text ? *text : kStringDefault);
    const float readFloat = store.GetFloat(key, kFloatDefault);
    // EXPECT_FLOAT_EQ allows a few units in the last place and so takes the largest float as equal
    // to infinity; an infinite value needs the exact comparison.
    if (real && std::isinf(*real)) {
        EXPECT_EQ(readFloat, *real);
    } else {
        EXPECT_FLOAT_EQ(readFloat, real ? *real : kFloatDefault);
        // -0.0f compares equal to 0.0f, so a lost sign would show up nowhere but here.
        if (real) {
            EXPECT_EQ(std::signbit(readFloat), std::signbit(*real));
        }
    }
}

// Runs SQL on the store's file through a connection of its own.
class OtherConnection {
public:
    explicit OtherConnection(const fs::path& file) { sqlite3_open(file.c_str(), &db); }
    ~OtherConnection() { sqlite3_close(db); }
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;
    // Runs semicolon-separated statements in order until one fails and returns that result code.
    // Selected rows are dropped, as no callback is passed.
    int Exec(const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }

private:
    sqlite3* db = nullptr;
};

// googletest builds a new fixture for each test, so the folder and the file in it are not shared
// between tests.
class SettingsStoreTest : public ::testing::Test {
protected:
    fs::path File() const { return dir / "settings.sqlite"; }
    // Closes the old store before opening the file again. A plain "store = Open(...)" would open
    // the second connection while the first was still alive, and the test would not see what a
    // restart sees.
    std::unique_ptr<SettingsStore> Reopen(std::unique_ptr<SettingsStore>& store) {
        store.reset();
        return SettingsStore::Open(File());
    }

    testsupport::TempDir dir;
};

struct TypeCase {
    // Goes into SCOPED_TRACE, so a failed check names its case.
    const char* name;
    Stored value;
};

// Limits plus values that a loose column type could change: SQLite may turn 3.0 into an integer or
// "42" into a number, and a getter of another type would then find a value where it must return
// its default.
const TypeCase kTypeCases[] = {
    {"zero int", 0},
    {"negative int", -7},
    {"smallest int", std::numeric_limits<int>::min()},
    {"largest int", std::numeric_limits<int>::max()},
    {"float", 0.1f},
    {"whole float stays a float", 3.0f},
    {"negative zero float", -0.0f},
    {"tiny negative float", -2.5e-30f},
    {"largest float", std::numeric_limits<float>::max()},
    {"infinite float", -std::numeric_limits<float>::infinity()},
    {"empty string", std::string()},
    {"string that looks like an int", std::string("42")},
    {"text", std::string("Mirë se vini")},
};

TEST_F(SettingsStoreTest, EachValueReadsBackByItsOwnTypeOnlyBeforeAndAfterReopen) {
    LogCapture capture;
    for (const TypeCase& c : kTypeCases) {
        SCOPED_TRACE(c.name);
        auto memory = SettingsStore::OpenInMemory();
        Write(*memory, "k", c.value);
        ExpectReads(*memory, "k", c.value);

        // The cases share one file and one key, so each write after the first also replaces the
        // previous case's value, at times with a value of another type.
        auto store = SettingsStore::Open(File());
        Write(*store, "k", c.value);
        ExpectReads(*store, "k", c.value);
        store = Reopen(store);
        ExpectReads(*store, "k", c.value);
    }
    // Neither the type mismatches in ExpectReads nor the reopening may be reported as a problem.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

TEST_F(SettingsStoreTest, AbsentKeysReadAsTheDefaults) {
    auto store = SettingsStore::Open(File());
    EXPECT_FALSE(store->HasKey("missing"));
    // The calls with one argument pin down the built-in defaults; those below show that a caller's
    // default takes their place.
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetFloat("missing"), 0.0f);
    EXPECT_EQ(store->GetString("missing"), "");
    EXPECT_EQ(store->GetInt("missing", -3), -3);
    EXPECT_EQ(store->GetFloat("missing", 1.25f), 1.25f);
    EXPECT_EQ(store->GetString("missing", "x"), "x");
}

// A key holds one value, not one per type: ExpectReads fails if the old int can still be read
// after the string is written. The check after reopening shows that the file has no leftover of
// the old type either.
TEST_F(SettingsStoreTest, WritingAnotherTypeReplacesTheValue) {
    auto store = SettingsStore::Open(File());
    store->SetInt("level", 5);
    store->SetString("level", "five");
    ExpectReads(*store, "level", std::string("five"));
    store = Reopen(store);
    ExpectReads(*store, "level", std::string("five"));
    store->SetFloat("level", 5.5f);
    store = Reopen(store);
    ExpectReads(*store, "level", 5.5f);
}

TEST_F(SettingsStoreTest, OpenCreatesMissingFoldersAndKeepsValuesAcrossReopen) {
    // Neither "a" nor "b" exists yet, so Open has to create two levels of folders.
    const fs::path nested = dir / "a" / "b" / "settings.sqlite";
    {
        auto store = SettingsStore::Open(nested);
        EXPECT_EQ(store->File(), nested);
        store->SetInt("best", 17);
        store->SetInt("sound", 1);
        // The second write to the same key must win, both now and after the reopen.
        store->SetInt("sound", 0);
    }
    EXPECT_TRUE(fs::is_regular_file(nested));
    auto store = SettingsStore::Open(nested);
    EXPECT_EQ(store->GetInt("best"), 17);
    // The default 5 tells a stored 0 from a missing key, which would also read as 0 without it.
    EXPECT_EQ(store->GetInt("sound", 5), 0);
}

TEST_F(SettingsStoreTest, DeletionsApplyAtOnceAndPersist) {
    for (bool onDisk : {false, true}) {
        SCOPED_TRACE(onDisk ? "file" : "memory");
        // Reopen always uses File(), so this test, with a file name of its own, closes and opens
        // the store by hand.
        auto store = onDisk ? SettingsStore::Open(dir / (std::string("deleting.sqlite"))) : SettingsStore::OpenInMemory();
        store->SetInt("a", 1);
        store->SetString("b", "two");
        store->SetFloat("c", 3.0f);
        store->DeleteKey("a");
        // Deleting an absent key must do nothing: "b" is still expected below.
        store->DeleteKey("never written");
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_EQ(store->GetInt("a", -1), -1);
        EXPECT_TRUE(store->HasKey("b"));
        if (onDisk) {
            // The old connection has to close first, since the assignment would otherwise evaluate
            // Open before releasing it.
            store.reset();
            store = SettingsStore::Open(dir / "deleting.sqlite");
            EXPECT_FALSE(store->HasKey("a"));
            EXPECT_EQ(store->GetString("b"), "two");
        }
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_FALSE(store->HasKey("c"));
        // Written after DeleteAll to show that the store still accepts and saves values once it
        // has been emptied.
        store->SetInt("after", 4);
        if (onDisk) {
            store.reset();
            store = SettingsStore::Open(dir / "deleting.sqlite");
            EXPECT_FALSE(store->HasKey("b"));
            EXPECT_FALSE(store->HasKey("c"));
            EXPECT_EQ(store->GetInt("after"), 4);
        }
    }
}

// Keys with quotes, SQL text, wildcards, control characters, no characters at all or an embedded
// NUL must come back unchanged. The explicit length 8 keeps the part after the NUL; from a plain
// literal the key would be just "nul".
TEST_F(SettingsStoreTest, KeysAndStringsAreStoredVerbatim) {
    const std::vector<std::string> keys = {
        "it's",
        "say \"hi\"",
        "x'); DROP TABLE settings; --",
        "' OR '1'='1",
        "%_*?[]",
        "line\nbreak\ttab",
        "",
        "ë ç Shqipëri",
        std::string("nul\0byte", 8),
        std::string(2000, 'k'),
    };
    auto store = SettingsStore::Open(File());
    // The value contains its key, so it goes through the same characters. All keys are written
    // before any is read, so two keys that were mixed up would show as a wrong value.
    for (const std::string& key : keys) store->SetString(key, "value of " + key);
    store->SetInt("plain", 1);
    store = Reopen(store);
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        EXPECT_EQ(store->GetString(key), "value of " + key);
    }
    EXPECT_FALSE(store->HasKey("nul"));  // the NUL did not cut the key short
    EXPECT_EQ(store->GetInt("plain"), 1);
}

TEST_F(SettingsStoreTest, NanIsRefusedAndTheKeyKeepsItsValue) {
    auto store = SettingsStore::Open(File());
    store->SetFloat("speed", 1.5f);
    // Started after the valid write, so that the captured warning can come from nothing but the
    // NaN.
    LogCapture capture;
    store->SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(capture.Contains("NaN under 'speed'", LogLevel::Warning));
    EXPECT_EQ(store->GetFloat("speed"), 1.5f);
    // The value in memory was checked above; this shows that the file was not changed either.
    store = Reopen(store);
    EXPECT_EQ(store->GetFloat("speed"), 1.5f);
}

TEST_F(SettingsStoreTest, FailedWritesAreLoggedAndTheNewStateHoldsInMemory) {
    auto store = SettingsStore::Open(File());
    store->SetInt("best", 1);
    store->SetInt("kept", 7);
    {
        OtherConnection other(File());
        ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);  // holds the write lock
        LogCapture capture;
        // With the lock held elsewhere, the file refuses both changes, yet the getters below must
        // already show them.
        store->SetInt("best", 2);
        store->DeleteKey("kept");
        EXPECT_TRUE(capture.Contains("could not save 'best'", LogLevel::Error));
        EXPECT_TRUE(capture.Contains("could not delete 'kept'", LogLevel::Error));
        EXPECT_EQ(store->GetInt("best"), 2);
        EXPECT_FALSE(store->HasKey("kept"));
        other.Exec("ROLLBACK");
    }
    // The other connection is closed by now, so the lock is gone. The old values 1 and 7 show that
    // the failed changes never reached the file, not even when the store closed.
    store = Reopen(store);
    EXPECT_EQ(store->GetInt("best"), 1);
    EXPECT_EQ(store->GetInt("kept"), 7);
}

TEST_F(SettingsStoreTest, WriteSurvivesTheProcessBeingKilledRightAfter) {
    // The store is opened in the child, after the fork, because an SQLite connection must not be
    // carried across fork().
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        auto store = SettingsStore::Open(File());
        store->SetInt("best", 1234);
        store->SetString("name", "Arbër");
        store->SetFloat("volume", 0.75f);
        // SIGKILL cannot be caught, so no destructor runs and the store is never closed. The _exit
        // after it keeps the child from running on into the rest of the test program should raise
        // fail.
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    // Waits for the child's end before the file is examined, and makes sure that the signal, not a
    // normal exit, ended it.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // A clean close would have folded the log into the file; its presence shows the writes
    // were not flushed by an orderly shutdown.
    EXPECT_TRUE(fs::exists(WithSuffix(File(), "-wal")));

    LogCapture capture;
    auto store = SettingsStore::Open(File());
    EXPECT_EQ(store->GetInt("best"), 1234);
    EXPECT_EQ(store->GetString("name"), "Arbër");
    EXPECT_EQ(store->GetFloat("volume"), 0.75f);
    // Picking up a log left by a killed process is ordinary recovery and must not be reported as
    // damage.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);
}

struct DamageCase {
    const char* name;
    // Leaves a file at the given path that Open must refuse to use. An ASSERT in here ends just
    // the function, not the test that called it.
    std::function<void(const fs::path& file)> damage;
};

const DamageCase kDamageCases[] = {
    {"garbage bytes with a log beside them",
     [](const fs::path& file) {
         // The formula gives the same bytes on each run: 11, 48, 85 and so on, which do not match
         // the header that starts an SQLite file.
         std::string garbage;
         for (int i = 0; i < 5000; ++i) garbage += static_cast<char>((i * 37 + 11) % 256);
         WriteBytes(file, garbage);
         WriteBytes(WithSuffix(file, "-wal"), garbage.substr(0, 1000));
     }},
    {"pages overwritten after the header",
     [](const fs::path& file) {
         {
             // The values alone come to 200 * 50 = 10000 bytes, enough to pass the size check
             // below. The inner scope closes the store, so its log is folded into the file before
             // the bytes are read.
             auto store = SettingsStore::Open(file);
             for (int i = 0; i < 200; ++i) store->SetString("key " + std::to_string(i), std::string(50, 'v'));
         }
         std::string bytes = ReadBytes(file);
         ASSERT_GT(bytes.size(), 4096u);
         // An SQLite header is 100 bytes long. Leaving it intact makes the file still look like a
         // database, so the damage shows only when the content is read.
         for (size_t i = 100; i < 4096; ++i) bytes[i] = static_cast<char>(0xA5);
         WriteBytes(file, bytes);
     }},
    {"a database of another program",
     [](const fs::path& file) {
         OtherConnection other(file);
         // A valid database with a table of the expected name but foreign columns: finding a table
         // called settings is not enough to accept the file.
         ASSERT_EQ(other.Exec("CREATE TABLE settings (name TEXT, amount INTEGER); INSERT INTO settings VALUES ('a', 1)"),
                   SQLITE_OK);
     }},
};

TEST_F(SettingsStoreTest, DamagedFileIsSetAsideWithAWarningAndAFreshStoreStarts) {
    for (const DamageCase& c : kDamageCases) {
        SCOPED_TRACE(c.name);
        // A new folder per case, so the search below cannot find the file set aside by an earlier
        // one.
        testsupport::TempDir caseDir;
        const fs::path file = caseDir / "settings.sqlite";
        c.damage(file);
        // Taken after the damage and before Open, which moves the files away; they are compared
        // with the set-aside copies below.
        std::vector<std::pair<std::string, std::string>> before;  // suffix, bytes
        for (const char* suffix : {"", "-wal"}) {
            if (fs::exists(WithSuffix(file, suffix))) before.emplace_back(suffix, ReadBytes(WithSuffix(file, suffix)));
        }

        LogCapture capture;
        auto store = SettingsStore::Open(file);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->File(), file);

        std::optional<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(caseDir.Path())) {
            const std::string name = entry.path().filename().string();
            // The log may be set aside under the same name plus its suffix. Skipping those leaves
            // the main file, from which WithSuffix builds the name of the log's copy.
            if (name.starts_with("settings.sqlite.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
                aside = entry.path();
            }
        }
        ASSERT_TRUE(aside.has_value());
        EXPECT_TRUE(capture.Contains("'" + file.string() + "'", LogLevel::Warning));
        EXPECT_TRUE(capture.Contains("'" + aside->string() + "'", LogLevel::Warning));
        EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
        for (const auto& [suffix, bytes] : before) {
            // Compared as a bool: a failure should not print kilobytes of binary.
            EXPECT_TRUE(ReadBytes(WithSuffix(*aside, suffix)) == bytes) << "set-aside copy of '" << suffix << "' differs";
        }

        store->SetInt("best", 8);
        store.reset();
        // Drops the warning about the damage, so the count below covers just the second opening,
        // which must find the new file in order.
        capture.Clear();
        store = SettingsStore::Open(file);
        EXPECT_EQ(store->GetInt("best"), 8);
        EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);
    }
}

TEST_F(SettingsStoreTest, EmptyFileIsTakenAsAnEmptyStore) {
    // SQLite treats a file of zero length as a new, empty database, so this must not go down the
    // damage path.
    WriteBytes(File(), "");
    LogCapture capture;
    auto store = SettingsStore::Open(File());
    store->SetInt("a", 1);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
    store = Reopen(store);
    EXPECT_EQ(store->GetInt("a"), 1);
}

TEST_F(SettingsStoreTest, LockedFileIsLeftUntouchedAndTheStoreLivesInMemory) {
    {
        auto store = SettingsStore::Open(File());
        store->SetInt("best", 3);
    }
    // Read after the store has closed, when the log is folded in, so that any later difference
    // means Open or the in-memory store touched the file.
    const std::string bytes = ReadBytes(File());
    {
        OtherConnection other(File());
        // In write-ahead mode BEGIN EXCLUSIVE alone still lets others read. The exclusive locking
        // mode, set before the first access, shuts them out as well, so Open cannot even look at
        // the content.
        ASSERT_EQ(other.Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT * FROM settings"), SQLITE_OK);
        LogCapture capture;
        auto store = SettingsStore::Open(File());
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(capture.Contains("left it as it is", LogLevel::Error));
        // A warning is what a damaged file gets. A locked one must not be taken for damaged, or
        // good data would be set aside.
        EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);
        // An empty path is how a store says that it has no file behind it.
        EXPECT_TRUE(store->File().empty());
        store->SetInt("best", 4);
        EXPECT_EQ(store->GetInt("best"), 4);
        other.Exec("ROLLBACK");
    }
    EXPECT_EQ(ReadBytes(File()), bytes);
    auto store = SettingsStore::Open(File());
    EXPECT_EQ(store->GetInt("best"), 3);
}

TEST_F(SettingsStoreTest, UnusableFolderFallsBackToAWorkingStoreInMemory) {
    // A regular file in the folder's place makes creating the folder fail whatever the user's
    // permissions are.
    WriteBytes(dir / "blocker", "a file where a folder should be");
    LogCapture capture;
    auto store = SettingsStore::Open(dir / "blocker" / "settings.sqlite");
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(capture.Contains("cannot create the folder", LogLevel::Error));
    EXPECT_TRUE(store->File().empty());
    store->SetString("name", "Drita");
    EXPECT_EQ(store->GetString("name"), "Drita");
    EXPECT_EQ(ReadBytes(dir / "blocker"), "a file where a folder should be");
}

// Sets or unsets environment variables for one scope and restores them afterwards.
class EnvironmentGuard {
public:
    void Set(const char* name, const std::optional<std::string>& value) {
        // The old value is copied into a string before Apply, since changing the environment can
        // invalidate the pointer from getenv.
        const char* old = std::getenv(name);
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        Apply(name, value);
    }
    ~EnvironmentGuard() {
        // Restores in reverse so that a variable set twice ends at its first value: with A
        // replaced by B and then C, undoing gives B, then A.
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) Apply(it->first, it->second);
    }

private:
    // No value means unset, which differs from setting an empty string; the cases below use both.
    static void Apply(const std::string& name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

// One combination of inputs. A nullopt flag is one that was not given, and a nullopt variable is
// removed from the environment.
struct DefaultFileCase {
    const char* name;
    std::optional<fs::path> flag;
    std::optional<std::string> hubDataDir;
    std::optional<std::string> xdgDataHome;
    fs::path expected;
};

TEST(SettingsStoreDefaultFileTest, PicksTheFirstGivenFolder) {
    const std::optional<std::string> unset;
    // The order is flag, HUB_DATA_DIR, XDG_DATA_HOME, then HOME. The first two name the folder
    // itself, while the last two get an albanian-hub folder added below them.
    const DefaultFileCase cases[] = {
        {"flag wins", fs::path("/flag/dir"), "/hub", "/xdg", "/flag/dir/settings.sqlite"},
        {"empty flag is no flag", fs::path(), "/hub", "/xdg", "/hub/settings.sqlite"},
        {"environment variable", std::nullopt, "/hub", "/xdg", "/hub/settings.sqlite"},
        {"data home", std::nullopt, unset, "/xdg", "/xdg/albanian-hub/settings.sqlite"},
        {"empty variable is unset", std::nullopt, "", "/xdg", "/xdg/albanian-hub/settings.sqlite"},
        {"relative data home is ignored", std::nullopt, unset, "rel/dir",
         "/home/tester/.local/share/albanian-hub/settings.sqlite"},
        {"home", std::nullopt, unset, unset, "/home/tester/.local/share/albanian-hub/settings.sqlite"},
    };
    for (const DefaultFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        EnvironmentGuard environment;
        // Fixed so that the expected paths do not depend on who runs the test. The three variables
        // are set in each case, so nothing leaks in from the real environment.
        environment.Set("HOME", "/home/tester");
        environment.Set("HUB_DATA_DIR", c.hubDataDir);
        environment.Set("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(SettingsStore::DefaultFile(c.flag), c.expected);
    }
}

}  // namespace
