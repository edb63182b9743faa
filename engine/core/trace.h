// The trace: one line per notable engine event (scene loads, orientation, time scale, ...)
// and per call into a platform stand-in, so tests and automation scripts can check what
// happened and in which order. Optionally echoed to stdout.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TraceEntry {
    std::string channel;  // "scene", "screen", "time", "browser", "ads", ...
    std::string text;
    std::string Line() const { return channel + ": " + text; }
};

class Trace {
public:
    void Record(std::string_view channel, std::string_view text);
    const std::vector<TraceEntry>& Entries() const { return entries; }
    // Index of the first entry at or after `from` whose line contains `fragment`, or -1.
    int Find(std::string_view fragment, int from = 0) const;
    bool Contains(std::string_view fragment) const { return Find(fragment) >= 0; }
    void Clear() { entries.clear(); }
    void SetEchoToStdout(bool echo) { echoToStdout = echo; }

private:
    std::vector<TraceEntry> entries;
    bool echoToStdout = false;
};

}  // namespace engine
