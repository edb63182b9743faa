/*
 * Chooses and builds the backend a run uses, falling back to simpler kinds when the wanted one
 * cannot start. The table pairs each kind with a function that makes it or gives null. MakeBackend
 * walks it from the preferred kind onwards, and ParseBackendKind searches the same table by name.
 */
#include "engine/backend/backend_table.h"

#include <SDL.h>

#include <cstdlib>
#include <functional>

#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/offscreen/offscreen_backend.h"
#include "engine/backend/sdl/sdl_window_backend.h"
#include "engine/core/log.h"

namespace engine {
namespace {

bool EnvironmentSet(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty text counts as not set.
    return value && *value;
}

struct Entry {
    BackendKind kind;
    std::function<std::unique_ptr<Backend>(const BackendOptions&)> make;
};

// The order is the fallback order: MakeBackend only moves down from the preferred row, so a
// request for offscreen never opens a window.
const Entry kTable[] = {
    {BackendKind::Window,
     [](const BackendOptions& o) -> std::unique_ptr<Backend> {
         if (!DisplayAvailable()) return nullptr;
         SdlWindowBackend::Options window;
         window.title = o.windowTitle;
         window.vsync = o.vsync;
         return SdlWindowBackend::Create(window);
     }},
    {BackendKind::Offscreen, [](const BackendOptions& o) -> std::unique_ptr<Backend> { return OffscreenBackend::Create(o.frameSeconds); }},
    {BackendKind::Headless, [](const BackendOptions& o) -> std::unique_ptr<Backend> { return std::make_unique<HeadlessBackend>(o.frameSeconds); }},
};

}  // namespace

const char* ToString(BackendKind kind) {
    switch (kind) {
        case BackendKind::Window: return "window";
        case BackendKind::Offscreen: return "offscreen";
        case BackendKind::Headless: return "headless";
    }
    return "?";
}

std::optional<BackendKind> ParseBackendKind(std::string_view name) {
    for (const Entry& e : kTable) {
        if (name == ToString(e.kind)) return e.kind;
    }
    return std::nullopt;
}

bool DisplayAvailable() {
    if (!EnvironmentSet("DISPLAY") && !EnvironmentSet("WAYLAND_DISPLAY")) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // SDL counts subsystem starts, so this undoes only the trial start above.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

std::unique_ptr<Backend> MakeBackend(BackendKind preferred, const BackendOptions& options) {
    bool reached = false;
    for (const Entry& e : kTable) {
        // Stays true once the preferred row is met, which lets the later rows serve as fallbacks.
        reached = reached || e.kind == preferred;
        if (!reached) continue;
        if (auto backend = e.make(options)) {
            if (e.kind != preferred) Log::Warning(std::string("The ") + ToString(preferred) + " backend cannot start here; using " + ToString(e.kind));
            Log::Info(std::string("Backend: ") + ToString(e.kind));
            return backend;
        }
    }
    // Reached when no row from the preferred one on gave a backend.
    return std::make_unique<HeadlessBackend>(options.frameSeconds);
}

}  // namespace engine
