// The trace: one line per notable engine event (scene loads, orientation, time scale, ...)
// and per call into a platform stand-in, so tests and automation scripts can check what
// happened and in which order. Optionally echoed to stdout. It keeps the newest kMaxEntries
// lines, so a run of any length holds a bounded trace; older lines are dropped and counted.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace engine {

struct TraceEntry {
    std::string channel;  // "scene", "screen", "time", "browser", "ads", ...
    std::string text;
    std::string Line() const { return channel + ": " + text; }
};

class Trace {
public:
    static constexpr std::size_t kMaxEntries = 20000;

    void Record(std::string_view channel, std::string_view text);
    // The lines kept, oldest first.
    const std::deque<TraceEntry>& Entries() const { return entries; }
    // Lines dropped from the front to stay within kMaxEntries.
    std::size_t Dropped() const { return dropped; }
    // Index of the first entry at or after `from` whose line contains `fragment`, or -1.
    int Find(std::string_view fragment, int from = 0) const;
    bool Contains(std::string_view fragment) const { return Find(fragment) >= 0; }
    void Clear() {
        entries.clear();
        dropped = 0;
    }
    void SetEchoToStdout(bool echo) { echoToStdout = echo; }

private:
    std::deque<TraceEntry> entries;
    std::size_t dropped = 0;
    bool echoToStdout = false;
};

}  // namespace engine
