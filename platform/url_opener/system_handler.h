// The desktop's handler for addresses and files (xdg-open), started directly with an argument
// vector, never through a shell, and collected once it exits so none lingers as a zombie. In
// Record mode nothing is started; the caller traces what would have been opened and why not.
// The URL opener and the desktop in-app browser both hand things over through it.
// Relies on POSIX posix_spawnp/waitpid and the engine's log.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::url_opener {

enum class OpenMode {
    Launch,  // start the system's handler
    Record,  // accept and trace, start nothing
};

// True when a graphical session (DISPLAY or WAYLAND_DISPLAY) is there to show what opens.
bool HasDisplay();

// Starts `argv[0]` found on PATH with `argv` and returns its process id; none (and a logged
// error) when it cannot start.
std::optional<pid_t> SpawnDetached(const std::vector<std::string>& argv);

class SystemHandler {
public:
    // Starts a program from its argument vector; tests put a recorder here.
    using Spawner = std::function<std::optional<pid_t>(const std::vector<std::string>& argv)>;

    // `recordReason` says why nothing is launched in Record mode. Default spawner: SpawnDetached.
    SystemHandler(OpenMode mode, std::string recordReason, Spawner spawner = {});
    ~SystemHandler();
    SystemHandler(const SystemHandler&) = delete;
    SystemHandler& operator=(const SystemHandler&) = delete;

    OpenMode Mode() const { return mode; }
    const std::string& RecordReason() const { return recordReason; }
    bool Records() const { return mode == OpenMode::Record; }

    // Starts `xdg-open target` (target as one argument) and returns at once; false when it
    // could not start. Only call in Launch mode.
    bool Launch(const std::string& target);
    // Collects handlers that have exited.
    void Reap();

private:
    OpenMode mode;
    std::string recordReason;
    Spawner spawner;
    std::vector<pid_t> children;
};

}  // namespace platform::url_opener
