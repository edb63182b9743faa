/*
 * Starts a desktop program without waiting for it and lets the caller collect it later.
 * SpawnDetached gives out the process id that ReapIfFinished then polls.
 */
#include "platform/browser/system_handler.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"

extern char** environ;

namespace platform::browser {

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as no display.
        if (value && *value) return true;
    }
    return false;
}

std::optional<pid_t> SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return std::nullopt;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers borrow from argv, which outlives the call; the list must end in a null pointer.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t child = 0;
    const int error = posix_spawnp(&child, args[0], nullptr, nullptr, args.data(), environ);
    if (error != 0) {
        // posix_spawnp returns its error number, so errno is not consulted.
        engine::Log::Error("Could not start " + argv[0] + ": " + std::strerror(error));
        return std::nullopt;
    }
    return child;
}

bool ReapIfFinished(pid_t child) {
    int status = 0;
    // With WNOHANG a child still running gives 0, hence false.
    const pid_t done = waitpid(child, &status, WNOHANG);
    // An error (the child is gone already) also ends our interest in it.
    return done == child || done < 0;
}

}  // namespace platform::browser
