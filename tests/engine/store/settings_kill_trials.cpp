// Kill trials for the settings store: a child process writes settings in a loop the way the
// games do (ints, floats, strings of several sizes, overwrites, deletes) and tells the parent
// over a pipe what it is about to write and when each write has returned. The parent kills it
// with SIGKILL at a random moment, then checks the file: it passes SQLite's integrity check,
// every acknowledged write is there with its value, and nothing else has changed except,
// possibly, the one write that was in flight.
//
// Usage: settings_kill_trials [--trials N] [--seed S] [--max-delay-ms MS]
// Prints one line per failed trial and a closing "N passed, N failed" line; exit 0 when all pass.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "engine/store/settings_store.h"

namespace {

namespace fs = std::filesystem;
using Value = std::variant<int, float, std::string>;

// One write, as the child announces it (Intent) and confirms it (Ack).
struct Write {
    std::string key;
    std::optional<Value> value;  // none: the key is deleted
};

enum class Record : std::uint8_t { Intent = 1, Ack = 2 };
enum class Kind : std::uint8_t { Delete = 0, Int = 1, Float = 2, String = 3 };

// Wire form: record, kind, key length (u32), key, then the value: 4 bytes for an int or a
// float's bits, a u32 length and the bytes for a string.
void Append(std::string& out, const void* data, std::size_t size) {
    out.append(static_cast<const char*>(data), size);
}

std::string Encode(Record record, const Write& write) {
    std::string out;
    Kind kind = Kind::Delete;
    if (write.value) kind = static_cast<Kind>(write.value->index() + 1);
    out.push_back(static_cast<char>(record));
    out.push_back(static_cast<char>(kind));
    const auto keyLength = static_cast<std::uint32_t>(write.key.size());
    Append(out, &keyLength, sizeof keyLength);
    out += write.key;
    if (kind == Kind::Int) Append(out, &std::get<int>(*write.value), 4);
    if (kind == Kind::Float) Append(out, &std::get<float>(*write.value), 4);
    if (kind == Kind::String) {
        const std::string& text = std::get<std::string>(*write.value);
        const auto length = static_cast<std::uint32_t>(text.size());
        Append(out, &length, sizeof length);
        out += text;
    }
    return out;
}

// Reads records from a byte buffer as they arrive; a partly received record stays buffered.
class Decoder {
public:
    void Feed(const char* data, std::size_t size) { buffer.append(data, size); }

    bool Next(Record& record, Write& write) {
        std::size_t at = 0;
        auto take = [&](void* out, std::size_t size) {
            if (buffer.size() - at < size) return false;
            std::memcpy(out, buffer.data() + at, size);
            at += size;
            return true;
        };
        std::uint8_t head[2];
        std::uint32_t keyLength = 0;
        if (!take(head, 2) || !take(&keyLength, 4) || buffer.size() - at < keyLength) return false;
        std::string key = buffer.substr(at, keyLength);
        at += keyLength;
        std::optional<Value> value;
        switch (static_cast<Kind>(head[1])) {
            case Kind::Delete: break;
            case Kind::Int: {
                int v = 0;
                if (!take(&v, 4)) return false;
                value = v;
                break;
            }
            case Kind::Float: {
                float v = 0;
                if (!take(&v, 4)) return false;
                value = v;
                break;
            }
            case Kind::String: {
                std::uint32_t length = 0;
                if (!take(&length, 4) || buffer.size() - at < length) return false;
                value = buffer.substr(at, length);
                at += length;
                break;
            }
        }
        record = static_cast<Record>(head[0]);
        write = Write{std::move(key), std::move(value)};
        buffer.erase(0, at);
        return true;
    }

private:
    std::string buffer;
};

void WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) _exit(3);
        done += static_cast<std::size_t>(n);
    }
}

// The games' kind of traffic: a few dozen keys, mostly small values, now and then a large
// string, overwrites of other types and deletes.
Write RandomWrite(std::mt19937& random) {
    static const char* const kKeys[] = {"best", "level", "maxlevel", "High Score", "Selected Bird",
                                        "TunnelGame_UnlockedPlayerInfos", "BestScore", "max clues",
                                        "category", "0Word Search Level", "Sliding Puzzle Level",
                                        "Memory Puzzle Level", "sound", "star3", "GameMode", "Highscore"};
    Write write{kKeys[random() % std::size(kKeys)], std::nullopt};
    const unsigned roll = random() % 100;
    if (roll < 10) return write;  // delete
    if (roll < 45) {
        write.value = static_cast<int>(random());
    } else if (roll < 70) {
        std::uniform_real_distribution<float> any(-1e6f, 1e6f);
        write.value = any(random);
    } else {
        static const std::size_t kSizes[] = {0, 1, 12, 200, 4096, 70000};
        const std::size_t size = kSizes[random() % std::size(kSizes)];
        std::string text(size, '\0');
        for (char& c : text) c = static_cast<char>('a' + random() % 26);
        write.value = std::move(text);
    }
    return write;
}

[[noreturn]] void RunWriter(const fs::path& file, int fd, unsigned seed) {
    auto store = engine::SettingsStore::Open(file);
    std::mt19937 random(seed);
    for (;;) {
        const Write write = RandomWrite(random);
        WriteAll(fd, Encode(Record::Intent, write));
        if (!write.value) {
            store->DeleteKey(write.key);
        } else if (const int* i = std::get_if<int>(&*write.value)) {
            store->SetInt(write.key, *i);
        } else if (const float* f = std::get_if<float>(&*write.value)) {
            store->SetFloat(write.key, *f);
        } else {
            store->SetString(write.key, std::get<std::string>(*write.value));
        }
        WriteAll(fd, Encode(Record::Ack, write));
    }
}

std::string IntegrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        result = std::string("cannot open: ") + sqlite3_errmsg(db);
    } else {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        } else {
            result = std::string("check failed: ") + sqlite3_errmsg(db);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

// The stored value, whatever its type. A read of another type gives its default, so the type
// whose reads agree under two different defaults is the stored one.
std::optional<Value> Stored(const engine::SettingsStore& store, const std::string& key) {
    if (!store.HasKey(key)) return std::nullopt;
    if (const int a = store.GetInt(key, 1); a == store.GetInt(key, 2)) return a;
    if (const float a = store.GetFloat(key, 1.5f), b = store.GetFloat(key, 2.5f); std::memcmp(&a, &b, 4) == 0) {
        return a;
    }
    return store.GetString(key, "");
}

bool SameValue(const std::optional<Value>& a, const std::optional<Value>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    if (a->index() != b->index()) return false;
    if (const float* f = std::get_if<float>(&*a)) return std::memcmp(f, &std::get<float>(*b), 4) == 0;
    return *a == *b;
}

std::string Describe(const std::optional<Value>& value) {
    if (!value) return "nothing";
    if (const int* i = std::get_if<int>(&*value)) return "int " + std::to_string(*i);
    if (const float* f = std::get_if<float>(&*value)) return "float " + std::to_string(*f);
    const std::string& text = std::get<std::string>(*value);
    return "a string of " + std::to_string(text.size()) + " bytes";
}

// One trial; returns what went wrong, empty when the store held up.
std::string RunTrial(const fs::path& folder, unsigned seed, int maxDelayMs) {
    const fs::path file = folder / "settings.sqlite";
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return "pipe failed";
    const pid_t child = fork();
    if (child < 0) return "fork failed";
    if (child == 0) {
        close(pipeFds[0]);
        RunWriter(file, pipeFds[1], seed);
    }
    close(pipeFds[1]);
    fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);

    std::mt19937 random(seed ^ 0x9e3779b9u);
    const auto killAt = std::chrono::steady_clock::now() +
                        std::chrono::microseconds(random() % (static_cast<unsigned>(maxDelayMs) * 1000 + 1));
    Decoder decoder;
    std::map<std::string, std::optional<Value>> expected;  // acknowledged state, none: deleted
    std::optional<Write> inFlight;
    auto drain = [&] {
        char chunk[65536];
        for (;;) {
            const ssize_t n = read(pipeFds[0], chunk, sizeof chunk);
            if (n <= 0) return n == 0;  // true at end of stream
            decoder.Feed(chunk, static_cast<std::size_t>(n));
            Record record;
            Write write;
            while (decoder.Next(record, write)) {
                if (record == Record::Intent) {
                    inFlight = write;
                } else {
                    expected[write.key] = write.value;
                    inFlight.reset();
                }
            }
        }
    };
    bool killed = false, ended = false;
    while (!ended) {
        if (!killed && std::chrono::steady_clock::now() >= killAt) {
            kill(child, SIGKILL);
            killed = true;
        }
        pollfd waitFor{pipeFds[0], POLLIN, 0};
        poll(&waitFor, 1, 1);
        ended = drain();
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) return "the writer ended by itself";

    if (!fs::exists(file)) return expected.empty() ? "" : "the file is gone";
    const std::string integrity = IntegrityCheck(file);
    if (integrity != "ok") return "integrity check: " + integrity;
    auto store = engine::SettingsStore::Open(file);
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) {
            return "the store set the file aside as damaged";
        }
    }
    std::string problems;
    for (const auto& [key, value] : expected) {
        const std::optional<Value> stored = Stored(*store, key);
        if (SameValue(stored, value)) continue;
        if (inFlight && inFlight->key == key && SameValue(stored, inFlight->value)) continue;
        problems += " '" + key + "' holds " + Describe(stored) + ", acknowledged " + Describe(value) + ";";
    }
    for (const std::string& key : store->Keys()) {
        if (expected.contains(key)) continue;
        if (inFlight && inFlight->key == key && inFlight->value) continue;
        problems += " '" + key + "' was never acknowledged;";
    }
    if (!problems.empty()) return "after " + std::to_string(expected.size()) + " keys:" + problems;
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    int trials = 20;
    unsigned seed = 1;
    int maxDelayMs = 40;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--trials") trials = std::atoi(argv[i + 1]);
        else if (option == "--seed") seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        else if (option == "--max-delay-ms") maxDelayMs = std::max(1, std::atoi(argv[i + 1]));
        else {
            std::fprintf(stderr, "unknown option %s\n", option.c_str());
            return 2;
        }
    }
    const fs::path root = fs::temp_directory_path() / ("settings-kill-" + std::to_string(getpid()));
    int failed = 0;
    for (int trial = 0; trial < trials; ++trial) {
        const fs::path folder = root / std::to_string(trial);
        fs::create_directories(folder);
        const std::string problem = RunTrial(folder, seed + static_cast<unsigned>(trial), maxDelayMs);
        if (!problem.empty()) {
            ++failed;
            std::printf("trial %d (seed %u): %s\n", trial, seed + static_cast<unsigned>(trial), problem.c_str());
        }
        fs::remove_all(folder);
    }
    fs::remove_all(root);
    std::printf("%d passed, %d failed\n", trials - failed, failed);
    return failed == 0 ? 0 : 1;
}
