/*
 * Runs the desktop handler as a child process and remembers its process id until the child has
 * been collected. Launch goes through the spawner given at construction, or SpawnDetached, and
 * stores the id it returns; Reap polls the stored ids without blocking. Launch and the destructor
 * both call Reap, and a child still running at destruction is left to run.
 */
#include "platform/url_opener/system_handler.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"

extern char** environ;

namespace platform::url_opener {

namespace {
constexpr const char* kHandler = "xdg-open";
}  // namespace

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
    // posix_spawnp takes non-const strings; `argv` outlives the call.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // The null pointer marks the end of the arguments for posix_spawnp, hence the one extra slot
    // reserved.
    args.push_back(nullptr);
    pid_t child = 0;
    const int error = posix_spawnp(&child, args[0], nullptr, nullptr, args.data(), environ);
    // posix_spawnp returns its error number instead of setting errno.
    if (error != 0) {
        std::string what = "Could not start " + argv[0];
        if (argv.size() > 1) what += " for " + argv[1];
        engine::Log::Error(what + ": " + std::strerror(error));
        return std::nullopt;
    }
    return child;
}

SystemHandler::SystemHandler(OpenMode mode, std::string recordReason, Spawner spawner)
    : mode(mode), recordReason(std::move(recordReason)), spawner(spawner ? std::move(spawner) : SpawnDetached) {}

SystemHandler::~SystemHandler() { Reap(); }

bool SystemHandler::Launch(const std::string& target) {
    Reap();
    const std::optional<pid_t> child = spawner({kHandler, target});
    if (child) children.push_back(*child);
    return child.has_value();
}

void SystemHandler::Reap() {
    std::erase_if(children, [](pid_t child) {
        int status = 0;
        // With WNOHANG, waitpid returns 0 for a child still running, which keeps its id in the
        // list.
        const pid_t done = waitpid(child, &status, WNOHANG);
        // A child that is gone already also ends our interest in it.
        return done == child || (done < 0 && errno == ECHILD);
    });
}

}  // namespace platform::url_opener
