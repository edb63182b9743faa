// Finds the hub's own window on the desktop, so the browser window can cover it and stay
// on top of it. X11 only (the viewable top-level carrying our process id); elsewhere, or
// when none is found, the browser window is centred instead. Kept apart from engine headers
// because Xlib's macros clash with them. Relies on GTK 3 and Xlib.
#pragma once

#include <optional>

typedef struct _GtkWidget GtkWidget;

namespace platform::browser {

struct HubWindow {
    int x = 0, y = 0;  // top-left corner on the screen, pixels
    int width = 0, height = 0;
    unsigned long xid = 0;
};

std::optional<HubWindow> FindHubWindow();
// Asks the window manager to keep the realized `window` above the hub's window.
void MakeTransientFor(GtkWidget* window, unsigned long hubXid);

}  // namespace platform::browser
