// Hands an address or a file to the desktop's handler for it (xdg-open), started directly
// with an argument vector, never through a shell. Relies on POSIX posix_spawnp.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace platform::browser {

// True when a graphical session is there to show what the handler opens.
bool HasDisplay();
// Starts `argv[0]` found on PATH with `argv` and returns its process id; none (and a logged
// error) when it cannot start. The caller collects it later with ReapIfFinished.
std::optional<pid_t> SpawnDetached(const std::vector<std::string>& argv);
// True once the child has exited and was collected (so it does not linger as a zombie).
bool ReapIfFinished(pid_t child);

}  // namespace platform::browser
