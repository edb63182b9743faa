// The one ordered table of backends: SDL window, offscreen (software surface, PNG
// screenshots), plain headless. Asking for one kind gives the first of it and the kinds
// after it that can start here, so a run without a display still runs.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/backend.h"

namespace engine {

enum class BackendKind { Window, Offscreen, Headless };

struct BackendOptions {
    double frameSeconds = 1.0 / 60.0;  // offscreen and headless: the fixed frame step
    std::string windowTitle = "Hub";
    bool vsync = true;
};

const char* ToString(BackendKind kind);
// "window", "offscreen" or "headless"; none for anything else.
std::optional<BackendKind> ParseBackendKind(std::string_view name);

// DISPLAY or WAYLAND_DISPLAY is set and SDL's video starts.
bool DisplayAvailable();

// Never none: the headless backend always starts. The choice is logged.
std::unique_ptr<Backend> MakeBackend(BackendKind preferred, const BackendOptions& options = {});

}  // namespace engine
