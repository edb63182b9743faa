#include "platform/url_opener/url_opener.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"

extern char** environ;

namespace platform::url_opener {
namespace {

constexpr const char* kHandler = "xdg-open";

bool HasPrefix(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

const char* EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::string CheckAddress(std::string_view address) {
    if (address.empty()) return "empty address";
    for (char c : address) {
        // A blank or a control character would let one address pass for two, or smuggle a
        // line break into the handler's arguments.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return "blank or control character in address";
    }
    // Scheme names are case-insensitive; the store scheme needs only "market:" and its details.
    for (std::string_view web : {"http://", "https://"}) {
        if (HasPrefix(address, web)) {
            std::string_view rest = address.substr(web.size());
            const size_t end = rest.find_first_of("/?#");
            std::string_view host = rest.substr(0, end);
            if (host.empty() || host.front() == '@' || host.front() == ':') return "no host in address";
            return {};
        }
    }
    if (HasPrefix(address, "market:")) {
        if (address.size() == std::string_view("market:").size()) return "no details in store address";
        return {};
    }
    return "unsupported scheme";
}

UrlOpener::UrlOpener(engine::Trace& trace, OpenMode mode, std::string recordReason)
    : trace(trace), mode(mode), recordReason(std::move(recordReason)) {}

UrlOpener::~UrlOpener() { ReapChildren(); }

UrlOpener& UrlOpener::Ensure(engine::Engine& engine) {
    if (auto* existing = engine.GetSubsystem<UrlOpener>()) return *existing;
    const std::string setting = EnvOrEmpty("HUB_URL_OPENER");
    const bool hasDisplay = *EnvOrEmpty("DISPLAY") != '\0' || *EnvOrEmpty("WAYLAND_DISPLAY") != '\0';
    const std::string backend = engine.GetBackend().Name();
    OpenMode mode = OpenMode::Launch;
    std::string reason;
    if (setting == "record") {
        mode = OpenMode::Record;
        reason = "HUB_URL_OPENER=record";
    } else if (backend != "window") {
        // Headless and offscreen runs are tests, CI and automation: they have nobody to show a
        // browser to.
        mode = OpenMode::Record;
        reason = backend + " run";
    } else if (!hasDisplay) {
        mode = OpenMode::Record;
        reason = "no display";
    }
    return engine.AddSubsystem<UrlOpener>(engine.trace, mode, reason);
}

bool UrlOpener::Open(std::string_view address) {
    const std::string text(address);
    if (std::string problem = CheckAddress(address); !problem.empty()) {
        engine::Log::Warning("Refusing to open address outside the app (" + problem + "): " + text);
        trace.Record("url", "refused " + text + " (" + problem + ")");
        return false;
    }
    opened.push_back(text);
    if (mode == OpenMode::Record) {
        trace.Record("url", "open " + text + " (recorded, not launched: " + recordReason + ")");
        return true;
    }
    trace.Record("url", "open " + text);
    return Launch(text);
}

bool UrlOpener::Launch(const std::string& address) {
    ReapChildren();
    // posix_spawnp takes non-const strings; these copies live until the call returns.
    std::string program = kHandler;
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int failed = posix_spawnp(&child, kHandler, nullptr, nullptr, argv, environ);
    if (failed != 0) {
        engine::Log::Error(std::string("Could not start ") + kHandler + " for " + address + ": " + std::strerror(failed));
        trace.Record("url", std::string("launch failed: ") + std::strerror(failed));
        return false;
    }
    children.push_back(child);
    return true;
}

void UrlOpener::ReapChildren() {
    std::erase_if(children, [](pid_t child) {
        int status = 0;
        const pid_t done = waitpid(child, &status, WNOHANG);
        return done == child || (done < 0 && errno == ECHILD);
    });
}

}  // namespace platform::url_opener
