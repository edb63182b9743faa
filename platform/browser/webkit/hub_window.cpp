/*
 * Searches the X11 window tree for a viewable window carrying this process's id and reports its
 * place, size and id. FindHubWindow walks the root's children and AreaIfHub tests each one, going
 * down a level for framed windows. MakeTransientFor then takes the id found. Without X11 support
 * at build time, stubs report no window and do nothing.
 */
#include "platform/browser/webkit/hub_window.h"

#include <gtk/gtk.h>
#include <unistd.h>
#if defined(GDK_WINDOWING_X11) && defined(HUB_HAVE_X11)
#define HUB_FIND_HUB_WINDOW 1
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#endif

namespace platform::browser {

#ifdef HUB_FIND_HUB_WINDOW
namespace {

// The hub's own window is the viewable top-level that carries our process id. GDK's hidden
// leader window has it too, but it is never mapped.
std::optional<HubWindow> AreaIfHub(Display* x, Window candidate, Atom pidAtom, int depth) {
    XWindowAttributes attributes{};
    // A failed call means the window vanished meanwhile; an unmapped one is dropped together with
    // its children.
    if (!XGetWindowAttributes(x, candidate, &attributes) || attributes.map_state != IsViewable) return std::nullopt;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    // Xlib hands 32-bit format items over as unsigned long, whatever that type's width, which is
    // why the value is read through that pointer type.
    const bool ours = XGetWindowProperty(x, candidate, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                                         &after, &data) == Success &&
                      data && format == 32 && items == 1 &&
                      *reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(getpid());
    // Xlib may return data even when the checks above fail, so it is freed on both outcomes.
    if (data) XFree(data);
    if (ours) {
        HubWindow area;
        Window child = None;
        // A framed window's own coordinates are relative to its frame; translating its corner (0,
        // 0) to the root gives the screen position.
        XTranslateCoordinates(x, candidate, DefaultRootWindow(x), 0, 0, &area.x, &area.y, &child);
        area.width = attributes.width;
        area.height = attributes.height;
        area.xid = candidate;
        return area;
    }
    // FindHubWindow starts with depth 1, so a top-level and its direct children are examined,
    // nothing deeper.
    if (depth == 0) return std::nullopt;
    // A reparenting window manager puts the client inside its frame.
    Window root = None, parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    std::optional<HubWindow> found;
    if (XQueryTree(x, candidate, &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; ++i) found = AreaIfHub(x, children[i], pidAtom, depth - 1);
        if (children) XFree(children);
    }
    return found;
}

}  // namespace

std::optional<HubWindow> FindHubWindow() {
    GdkDisplay* display = gdk_display_get_default();
    if (!display || !GDK_IS_X11_DISPLAY(display)) return std::nullopt;
    Display* x = GDK_DISPLAY_XDISPLAY(display);
    // True means the atom is not created: if it does not exist yet, no window can carry the
    // property and the search ends.
    const Atom pidAtom = XInternAtom(x, "_NET_WM_PID", True);
    if (pidAtom == None) return std::nullopt;
    gdk_x11_display_error_trap_push(display);  // windows may vanish while we look
    Window root = None, parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    std::optional<HubWindow> found;
    if (XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count)) {
        // XQueryTree lists children bottom to top, so with count 3 the indexes run 2, 1, 0.
        for (unsigned i = count; i-- > 0 && !found;) found = AreaIfHub(x, children[i], pidAtom, 1);  // topmost first
        if (children) XFree(children);
    }
    gdk_x11_display_error_trap_pop_ignored(display);
    return found;
}

void MakeTransientFor(GtkWidget* window, unsigned long hubXid) {
    GdkDisplay* display = gtk_widget_get_display(window);
    if (!GDK_IS_X11_DISPLAY(display)) return;
    // Wraps the X window in a GDK object for the hint; the reference is ours and is dropped below.
    // Null means the window no longer exists.
    GdkWindow* hub = gdk_x11_window_foreign_new_for_display(display, hubXid);
    if (!hub) return;
    gdk_window_set_transient_for(gtk_widget_get_window(window), hub);
    g_object_unref(hub);
}
#else
std::optional<HubWindow> FindHubWindow() { return std::nullopt; }
void MakeTransientFor(GtkWidget*, unsigned long) {}
#endif

}  // namespace platform::browser
