// Which in-app browser the hub runs with, decided in one place: the WebKit browser when the
// hub runs in a window, it was built and GTK can open the display; else the desktop fallback
// (window, offscreen: it draws its bar over the hub); else the recording one (headless). The
// choice is logged. Relies on the browser implementations and the engine's backend table.
#pragma once

#include "platform/browser/in_app_browser.h"

namespace engine {
class Painter;
class Renderer;
}

namespace platform::browser {

// True when this build has the WebKit browser.
bool WebKitBrowserBuilt();

// Adds the chosen browser to `engine` (which must not have one yet) and returns it. A browser
// that draws over the hub is added to `renderer`'s painters when one is given; the caller
// removes it (see PainterOf) before the renderer goes away.
InAppBrowser& InstallInAppBrowser(engine::Engine& engine, engine::Renderer* renderer);

// The browser as a painter of the hub's frame, or null when it draws in a window of its own.
engine::Painter* PainterOf(InAppBrowser& browser);

}  // namespace platform::browser
