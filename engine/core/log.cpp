/*
 * Funnels each log line through one writer, which may print it to stderr, counts it by level and
 * copies it into the registered captures. A capture enters the shared list in its constructor and
 * leaves it in its destructor, so its lifetime alone decides what it records. The stderr settings
 * affect printing only.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {
std::vector<LogCapture*>& Captures() {
    // A function-local static is built on first use, so a capture or log call in another file's
    // static initialiser finds a ready list.
    static std::vector<LogCapture*> captures;
    return captures;
}
LogLevel stderrLevel = LogLevel::Info;
// Indexed by the numeric value of LogLevel, so adding a level means enlarging this array.
std::size_t lineCounts[3] = {};
bool stderrEnabled = true;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

namespace Log {
void Write(LogLevel level, std::string_view message) {
    if (stderrEnabled && level >= stderrLevel) {
        // The explicit length is needed because a string_view need not end in a null character.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
    }
    ++lineCounts[static_cast<int>(level)];
    for (LogCapture* capture : Captures()) capture->entries.push_back({level, std::string(message)});
}
std::size_t LineCount(LogLevel level) { return lineCounts[static_cast<int>(level)]; }
void Info(std::string_view message) { Write(LogLevel::Info, message); }
void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Error(std::string_view message) { Write(LogLevel::Error, message); }
void SetStderrLevel(LogLevel minimum) { stderrLevel = minimum; }
void SetStderrEnabled(bool enabled) { stderrEnabled = enabled; }
}  // namespace Log

LogCapture::LogCapture() { Captures().push_back(this); }
// Erasing by value lets captures end in any order, not just the reverse of their creation.
LogCapture::~LogCapture() { std::erase(Captures(), this); }

bool LogCapture::Contains(std::string_view fragment, LogLevel level) const {
    return std::any_of(entries.begin(), entries.end(), [&](const LogEntry& e) {
        // The level must match exactly: an Error line doesn't satisfy a search at Warning.
        return e.level == level && e.message.find(fragment) != std::string::npos;
    });
}
bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const LogEntry& e) { return e.message.find(fragment) != std::string::npos; });
}
bool LogCapture::Has(std::string_view message, LogLevel level) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const LogEntry& e) { return e.level == level && e.message == message; });
}
size_t LogCapture::Count(LogLevel level) const {
    return static_cast<size_t>(
        std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace engine
