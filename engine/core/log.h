// The engine's debug log: information, warning and error lines to stderr, and to any
// LogCapture alive at the time (tests read the capture). Process-wide; main thread only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

namespace Log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(LogLevel level, std::string_view message);
// Lines written at `level` since the process started (kept as counts only, so long runs can
// report them without holding the lines).
std::size_t LineCount(LogLevel level);
// Lines below this level are not written to stderr (captures still see everything).
void SetStderrLevel(LogLevel minimum);
// Silences stderr entirely (captures still see everything); used by quiet test runs.
void SetStderrEnabled(bool enabled);
}  // namespace Log

// Records every log line written while it is alive. Captures nest; each sees all lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries; }
    // True if some line at `level` contains `fragment`.
    bool Contains(std::string_view fragment, LogLevel level) const;
    // True if some line at any level contains `fragment`.
    bool Contains(std::string_view fragment) const;
    // True if some line equals `message` exactly, at `level`.
    bool Has(std::string_view message, LogLevel level) const;
    size_t Count(LogLevel level) const;
    void Clear() { entries.clear(); }

private:
    friend void Log::Write(LogLevel, std::string_view);
    std::vector<LogEntry> entries;
};

}  // namespace engine
