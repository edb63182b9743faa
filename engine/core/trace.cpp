/*
 * Keeps a bounded log of engine events, searchable by substring.
 */
#include "engine/core/trace.h"

#include <cstdio>

namespace engine {

void Trace::Record(std::string_view channel, std::string_view text) {
    entries.push_back({std::string(channel), std::string(text)});
    if (echoToStdout) std::printf("trace %s\n", entries.back().Line().c_str());
    // One entry is added per call, so removing one restores the limit. Indexes from Find then
    // shift down by one.
    if (entries.size() > kMaxEntries) {
        entries.pop_front();
        ++dropped;
    }
}

int Trace::Find(std::string_view fragment, int from) const {
    for (int i = from < 0 ? 0 : from; i < static_cast<int>(entries.size()); ++i) {
        if (entries[i].Line().find(fragment) != std::string::npos) return i;
    }
    return -1;
}

}  // namespace engine
