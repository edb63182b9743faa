/*
 * Shows requests in a GTK window holding one WebKitGTK view, driven from the engine's frame.
 * Present calls Gtk::Build, which tears down the former window, makes a new one from the request's
 * options, and then starts the load. OnFrameBegin pumps the GLib main loop for a bounded number of
 * steps; user events reach the signal handlers there, and a wish to close is left in
 * closeRequested. The frame then calls Close, which leads to Dismiss and Teardown. The data
 * manager and web context are made once and outlive the single windows.
 */
#include "platform/browser/webkit/webkit_browser.h"

// Sections: settings per request · window and top bar · signals · the browser's operations.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <variant>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/render_device.h"
#include "platform/browser/local_page.h"
#include "platform/browser/webkit/hub_window.h"
#include "platform/browser/webkit/top_bar_style.h"

namespace platform::browser {

namespace fs = std::filesystem;

namespace {

// Shown in the window's title when the page title or address is empty.
constexpr const char* kWindowTitle = "Argëtim Shqip";
// CSS pixels a wide viewport lays pages out on, as phone browsers do for desktop pages.
constexpr double kWideViewportWidth = 980.0;
// Limits for SetZoom, which serves scroll, pinch and the overview fit alike. The fit reaches the
// lower limit at a view width of 245 pixels, a quarter of 980.
constexpr double kMinZoom = 0.25;
constexpr double kMaxZoom = 5.0;

GdkRGBA Rgba(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

// --- settings per request -------------------------------------------------------------------

void SetFeature(WebKitSettings* settings, const char* identifier, bool enabled) {
    // The list is a reference of ours, released at the end. An identifier this WebKit does not
    // know matches nothing, and the settings stay as they were.
    WebKitFeatureList* features = webkit_settings_get_all_features();
    for (gsize i = 0; i < webkit_feature_list_get_length(features); ++i) {
        WebKitFeature* feature = webkit_feature_list_get(features, i);
        if (g_strcmp0(webkit_feature_get_identifier(feature), identifier) == 0) {
            webkit_settings_set_feature_enabled(settings, feature, enabled);
            break;
        }
    }
    webkit_feature_list_unref(features);
}

// Returns a new settings object that the caller owns; Build releases it once the view holds its
// own reference.
WebKitSettings* SettingsFor(const BrowserDisplayOptions& o) {
    WebKitSettings* settings = webkit_settings_new();
    webkit_settings_set_enable_media(settings, TRUE);
    webkit_settings_set_enable_mediasource(settings, TRUE);  // HLS players in pages
    webkit_settings_set_media_playback_requires_user_gesture(settings, FALSE);  // radio streams start at once
    // Compatibility mode shows insecure pictures and media in secure pages; insecure scripts
    // stay blocked whatever the option says.
    SetFeature(settings, "AllowDisplayOfInsecureContent", o.mixedContentCompatibilityMode);
    SetFeature(settings, "AllowRunningOfInsecureContent", false);
#ifdef NDEBUG
    // The developer extras are left at WebKit's default, which is off, and the ignored option is
    // logged.
    if (o.webContentsDebuggingEnabled) {
        engine::Log::Warning("Web contents debugging stays off in a release build");
    }
#else
    webkit_settings_set_enable_developer_extras(settings, o.webContentsDebuggingEnabled);
#endif
    return settings;
}

// Returns a new manager owned by the caller. A wide viewport is imitated with a user style sheet:
// an !important rule at user level outranks the page's own rules, so the top frame is laid out at
// 980 CSS pixels or more.
WebKitUserContentManager* ContentFor(const BrowserDisplayOptions& o) {
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    if (o.shouldUseWideViewPort) {
        WebKitUserStyleSheet* wide = webkit_user_style_sheet_new(
            "html { min-width: 980px !important; }", WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
            WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr);
        webkit_user_content_manager_add_style_sheet(content, wide);
        // The manager keeps its own reference to the sheet.
        webkit_user_style_sheet_unref(wide);
    }
    return content;
}

enum class MediaKind { None, Audio, Video };

// Types a media element can play although the frame will not show them (HLS playlists).
MediaKind MediaKindOf(std::string mime) {
    // MIME types compare without regard to case, so "application/x-mpegURL" is found by the
    // lower-case search below.
    for (char& c : mime) c = static_cast<char>(g_ascii_tolower(c));
    // Tested before the audio prefix, so "audio/mpegurl" gets a video element, which can also play
    // a playlist that holds only sound.
    if (mime.find("mpegurl") != std::string::npos) return MediaKind::Video;
    if (mime.starts_with("video/")) return MediaKind::Video;
    if (mime.starts_with("audio/")) return MediaKind::Audio;
    return MediaKind::None;
}

// Builds a small page with one media element that fills the view and starts by itself.
std::string PlayerPage(const std::string& uri, MediaKind kind) {
    // Quotes, ampersands and angle brackets are escaped so the address cannot end the src
    // attribute it is placed in. The copy is ours to free.
    gchar* escaped = g_markup_escape_text(uri.c_str(), -1);
    const std::string element = kind == MediaKind::Audio ? "audio" : "video";
    std::string page =
        "<!doctype html><html><head><meta charset=\"utf-8\"><style>html,body{margin:0;height:100%;"
        "background:#000;display:flex;align-items:center;justify-content:center}video{width:100%;height:100%}"
        "</style></head><body><" + element + " src=\"" + escaped + "\" autoplay controls playsinline></" + element +
        "></body></html>";
    g_free(escaped);
    return page;
}

// Picks the first base that is set and not empty. With XDG_DATA_HOME=/x the data folder is
// /x/hub/browser; with just HOME=/home/u it is /home/u/.local/share/hub/browser; with neither it
// is hub-browser-data in the temporary folder.
fs::path EnvFolder(const char* variable, const char* homeRelative, const char* tempName) {
    if (const char* xdg = std::getenv(variable); xdg && *xdg) return fs::path(xdg) / "hub" / "browser";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / homeRelative / "hub" / "browser";
    std::error_code error;
    return fs::temp_directory_path(error) / tempName;
}

}  // namespace

fs::path DefaultBrowserDataFolder() { return EnvFolder("XDG_DATA_HOME", ".local/share", "hub-browser-data"); }

bool WebKitDisplayAvailable() {
    // Success is remembered, while a failure is tried again on the next call.
    static bool ready = false;
    if (!ready) ready = gtk_init_check(nullptr, nullptr);
    return ready;
}

// --- window and top bar ---------------------------------------------------------------------

struct WebKitBrowser::Gtk {
    explicit Gtk(WebKitBrowser& browser) : owner(browser) {}

    WebKitBrowser& owner;
    // Set once by the constructor. While it is false, context and data stay null, so the
    // operations check it before they touch GTK.
    bool ready = false;
    WebKitWebsiteDataManager* data = nullptr;
    WebKitWebContext* context = nullptr;
    // Async callbacks hold a weak copy: they may arrive after the browser went away.
    std::shared_ptr<Gtk*> self;

    GtkCssProvider* css = nullptr;
    // The window and the widgets below it are borrowed pointers: the window owns them, and
    // Teardown sets them to null when it destroys it. They are null while no page is open.
    GtkWidget* window = nullptr;
    WebKitWebView* view = nullptr;
    GtkWidget* title = nullptr;
    GtkWidget* back = nullptr;
    GtkWidget* forward = nullptr;
    GtkWidget* spinner = nullptr;
    // Owned by us, unlike the widgets, and null unless the request enables pinch zoom.
    GtkGesture* zoomGesture = nullptr;
    // A copy of the request's options, because signal handlers read them long after Build
    // returned.
    BrowserDisplayOptions options;
    TopBarStyle style;
    // The orientation last used by Place; OnFrameBegin compares it with the wanted one to notice a
    // turn.
    bool windowLandscape = false;
    double zoomAtGestureStart = 1.0;
    // Id of the pending idle callback for the player page, or 0 when none waits.
    guint playerSource = 0;
    std::string playerUri;
    MediaKind playerKind = MediaKind::None;

    bool loading = false;
    // Set by the close button, the window manager's close and Escape; read once a frame in
    // OnFrameBegin. Handlers set this flag instead of closing because Close destroys the very
    // widgets that are still emitting their signal.
    bool closeRequested = false;
    // Runs over the browser's whole life; neither Build nor Teardown resets it or the cache count.
    int finishedLoads = 0;
    int cacheClears = 0;

    bool WantsLandscape() const {
        // Landscape wins when both flags are set; with neither, the browser follows the hub's
        // screen.
        if (options.shouldStickToLandscape) return true;
        if (options.shouldStickToPortrait) return false;
        return owner.GetEngine().screen.IsLandscape();
    }

    // Covers the hub's window, in the orientation the browser keeps.
    void Place() {
        const engine::Screen& screen = owner.GetEngine().screen;
        const std::optional<HubWindow> hub = FindHubWindow();
        int width = hub ? hub->width : screen.Width();
        int height = hub ? hub->height : screen.Height();
        windowLandscape = WantsLandscape();
        // Swaps the sides when they do not fit the wanted orientation. A 1280x720 hub with a
        // portrait page gives 720x1280; a square one is left alone.
        if ((width > height) != windowLandscape && width != height) std::swap(width, height);
        gtk_window_resize(GTK_WINDOW(window), std::max(width, 1), std::max(height, 1));
        if (hub) {
            // Centres the window on the hub's: 720 wide over 1280 starts 280 pixels to the right
            // of the hub's left edge. When the sizes match, the offset is 0 and the hub is covered
            // exactly.
            gtk_window_move(GTK_WINDOW(window), hub->x + (hub->width - width) / 2, hub->y + (hub->height - height) / 2);
        } else {
            gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
        }
    }

    // The address takes precedence over pageTitle when displayURLAsPageTitle is set. It is empty
    // while no view exists, which BarTitle relies on.
    std::string TitleText() const {
        if (!view) return {};
        if (options.displayURLAsPageTitle) {
            const char* uri = webkit_web_view_get_uri(view);
            return uri ? uri : "";
        }
        return options.pageTitle.value_or("");
    }

    void ShowTitle() {
        const std::string text = TitleText();
        // The label is missing when the bar is hidden; the window title is set in either case.
        if (title) gtk_label_set_text(GTK_LABEL(title), text.c_str());
        if (window) gtk_window_set_title(GTK_WINDOW(window), text.empty() ? kWindowTitle : text.c_str());
    }

    void ShowHistory() {
        // Both buttons are null when the bar or the history buttons are hidden.
        if (back) gtk_widget_set_sensitive(back, webkit_web_view_can_go_back(view));
        if (forward) gtk_widget_set_sensitive(forward, webkit_web_view_can_go_forward(view));
    }

    void ShowLoading() {
        if (!spinner) return;
        // The loading flag is tracked even if the indicator is turned off, so Loading() stays
        // correct.
        const bool show = loading && style.loadingIndicator;
        gtk_widget_set_visible(spinner, show);
        if (show) {
            gtk_spinner_start(GTK_SPINNER(spinner));
        } else {
            gtk_spinner_stop(GTK_SPINNER(spinner));
        }
    }

    // Defers the player page to an idle callback, since this is called from inside a policy
    // decision of the load it replaces. A second call before the callback runs overwrites the
    // address and kind but adds no second source.
    void PlayInPageSoon(const char* uri, MediaKind kind) {
        playerUri = uri ? uri : "";
        playerKind = kind;
        if (!playerSource) playerSource = g_idle_add(OnPlayInPage, this);
    }

    static gboolean OnPlayInPage(gpointer data) {
        auto* self = static_cast<Gtk*>(data);
        // Returning G_SOURCE_REMOVE ends this source, so the id is cleared first; otherwise
        // Teardown would try to remove a source that is gone.
        self->playerSource = 0;
        if (self->view && !self->playerUri.empty()) {
            self->owner.Record("webkit plays in a media element uri=" + self->playerUri);
            // The stream's own address is passed as the base, so the view goes on reporting that
            // address, not about:blank.
            webkit_web_view_load_html(self->view, PlayerPage(self->playerUri, self->playerKind).c_str(),
                                      self->playerUri.c_str());
        }
        return G_SOURCE_REMOVE;
    }

    void SetZoom(double level) { webkit_web_view_set_zoom_level(view, std::clamp(level, kMinZoom, kMaxZoom)); }

    // Creates a named button for the style sheet. The handler gets this struct as its data
    // pointer, so the button must not outlive it.
    GtkWidget* BarButton(const char* label, const char* name, GCallback clicked) {
        GtkWidget* button = gtk_button_new_with_label(label);
        gtk_widget_set_name(button, name);
        gtk_button_set_relief(GTK_BUTTON(button), GTK_RELIEF_NONE);
        gtk_widget_set_can_focus(button, FALSE);  // keys go to the page and our Escape handler
        g_signal_connect(button, "clicked", clicked, this);
        return button;
    }

    void Build(const BrowserDisplayOptions& requested) {
        // Present may run while a page is open, so the old window goes first. This also clears a
        // pending close request that would otherwise shut the new page.
        Teardown();
        options = requested;
        loading = false;
        const engine::Screen& screen = owner.GetEngine().screen;
        const float shortSide = static_cast<float>(std::min(screen.Width(), screen.Height()));
        // The bar is 7.5 percent of the shorter side but at least 40 pixels: 54 for a 1280x720
        // screen, while a short side of 400 would give 30 and is raised to 40.
        style = ResolveTopBarStyle(options, std::max(40.0f, 0.075f * shortSide));

        css = gtk_css_provider_new();
        GError* error = nullptr;
        // A style sheet that fails to load costs the look alone; the window is built all the same.
        if (!gtk_css_provider_load_from_data(css, TopBarCss(style).c_str(), -1, &error)) {
            engine::Log::Warning(std::string("Browser bar style not applied: ") + (error ? error->message : "?"));
            g_clear_error(&error);
        }
        // The provider applies to the whole screen, not to this window, so Teardown must remove it
        // or each opened page would add another.
        gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                                  GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);

        window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_widget_set_name(window, "hub-browser-window");
        g_signal_connect(window, "key-press-event", G_CALLBACK(OnKey), this);
        g_signal_connect(window, "key-release-event", G_CALLBACK(OnKeyUp), this);
        g_signal_connect(window, "delete-event", G_CALLBACK(OnDelete), this);
        GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
        gtk_container_add(GTK_CONTAINER(window), column);

        if (style.barShown) {
            GtkWidget* bar = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
            gtk_widget_set_name(bar, "hub-browser-bar");
            gtk_widget_set_size_request(bar, -1, static_cast<int>(style.barHeight));
            gtk_box_pack_start(GTK_BOX(bar), BarButton(style.closeText.c_str(), "hub-browser-close", G_CALLBACK(OnCloseClicked)),
                               FALSE, FALSE, 0);
            title = gtk_label_new("");
            gtk_widget_set_name(title, "hub-browser-title");
            gtk_label_set_ellipsize(GTK_LABEL(title), PANGO_ELLIPSIZE_END);
            gtk_box_pack_start(GTK_BOX(bar), title, TRUE, TRUE, 0);
            if (style.historyButtons) {
                back = BarButton("‹", "hub-browser-back", G_CALLBACK(OnBackClicked));
                forward = BarButton("›", "hub-browser-forward", G_CALLBACK(OnForwardClicked));
                gtk_box_pack_start(GTK_BOX(bar), back, FALSE, FALSE, 0);
                gtk_box_pack_start(GTK_BOX(bar), forward, FALSE, FALSE, 0);
            }
            gtk_box_pack_start(GTK_BOX(column), bar, FALSE, FALSE, 0);
        }

        GtkWidget* page = gtk_overlay_new();
        gtk_widget_set_name(page, "hub-browser-page");
        WebKitSettings* settings = SettingsFor(options);
        WebKitUserContentManager* content = ContentFor(options);
        // The context and content manager can be set only while the view is being constructed,
        // hence g_object_new with properties.
        view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "settings", settings,
                                            "user-content-manager", content, nullptr));
        // The view has taken its own references, so ours are released here.
        g_object_unref(settings);
        g_object_unref(content);
        const GdkRGBA behind = Rgba(style.pageColour);
        // The colour behind the page, visible until the page paints its own background.
        webkit_web_view_set_background_color(view, &behind);
        g_signal_connect(view, "load-changed", G_CALLBACK(OnLoadChanged), this);
        g_signal_connect(view, "load-failed", G_CALLBACK(OnLoadFailed), this);
        g_signal_connect(view, "notify::uri", G_CALLBACK(OnUriChanged), this);
        g_signal_connect(view, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
        g_signal_connect(view, "create", G_CALLBACK(OnCreate), this);
        g_signal_connect(view, "web-process-terminated", G_CALLBACK(OnWebProcessGone), this);
        // Overview mode needs the wide layout: it shrinks the 980 pixel page until it fits the
        // view.
        if (options.shouldUseWideViewPort && options.setLoadWithOverviewMode) {
            g_signal_connect(view, "size-allocate", G_CALLBACK(OnViewSized), this);
        }
        if (options.pinchAndZoomEnabled) {
            g_signal_connect(view, "scroll-event", G_CALLBACK(OnScroll), this);
            // The gesture does not belong to the view; Teardown releases this reference.
            zoomGesture = gtk_gesture_zoom_new(GTK_WIDGET(view));
            g_signal_connect(zoomGesture, "begin", G_CALLBACK(OnZoomBegin), this);
            g_signal_connect(zoomGesture, "scale-changed", G_CALLBACK(OnZoomScale), this);
        }
        gtk_container_add(GTK_CONTAINER(page), GTK_WIDGET(view));

        spinner = gtk_spinner_new();
        gtk_widget_set_name(spinner, "hub-browser-spinner");
        gtk_widget_set_size_request(spinner, 48, 48);
        gtk_widget_set_halign(spinner, GTK_ALIGN_CENTER);
        gtk_widget_set_valign(spinner, GTK_ALIGN_CENTER);
        gtk_overlay_add_overlay(GTK_OVERLAY(page), spinner);
        // Lets clicks on the spinner reach the page beneath it.
        gtk_overlay_set_overlay_pass_through(GTK_OVERLAY(page), spinner, TRUE);
        // Keeps gtk_widget_show_all below from revealing the spinner; ShowLoading alone decides
        // when it is visible.
        gtk_widget_set_no_show_all(spinner, TRUE);
        gtk_box_pack_start(GTK_BOX(column), page, TRUE, TRUE, 0);

        Place();
        // A widget has no GdkWindow before it is realized, and MakeTransientFor needs one. Doing
        // this before the window is shown lets the window manager know the relation when it maps
        // it.
        gtk_widget_realize(window);
        if (const std::optional<HubWindow> hub = FindHubWindow()) MakeTransientFor(window, hub->xid);
        gtk_widget_show_all(window);
        // No load has started yet, so the address is empty and the history buttons become
        // insensitive; later signals bring both up to date.
        ShowTitle();
        ShowHistory();
    }

    void Teardown() {
        // The idle callback holds a raw pointer to this struct, so a pending one must not survive
        // the window or the browser.
        if (playerSource) g_source_remove(playerSource);
        playerSource = 0;
        playerUri.clear();
        if (zoomGesture) {
            g_signal_handlers_disconnect_by_data(zoomGesture, this);
            g_clear_object(&zoomGesture);
        }
        // Handlers are disconnected before the window is destroyed, so signals sent during
        // destruction cannot reach a half-cleared state. With nothing open the null checks make a
        // repeated call harmless.
        if (view) g_signal_handlers_disconnect_by_data(view, this);
        if (window) {
            g_signal_handlers_disconnect_by_data(window, this);
            gtk_widget_destroy(window);  // takes the view and its page (and any stream) with it
        }
        if (css) {
            gtk_style_context_remove_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css));
            g_clear_object(&css);
        }
        // These widgets died with the window; null tells the Show functions and accessors that
        // nothing is there.
        window = nullptr;
        view = nullptr;
        title = back = forward = spinner = nullptr;
        loading = false;
        closeRequested = false;
    }

    // --- signals ----------------------------------------------------------------------------

    static gboolean OnKey(GtkWidget*, GdkEventKey* event, gpointer data) {
        auto* self = static_cast<Gtk*>(data);
        if (event->keyval != GDK_KEY_Escape) return FALSE;
        // With custom behaviour Escape becomes the engine's Back key and the page stays open,
        // since TakeBackKey declines in that mode. Otherwise it asks for a close.
        if (self->options.androidBackButtonCustomBehaviour) {
            self->owner.GetEngine().QueueInput(engine::KeyEvent{engine::Key::Back, true});
        } else {
            self->closeRequested = true;
        }
        // TRUE stops the event here, so the web page does not see Escape.
        return TRUE;
    }

    static gboolean OnKeyUp(GtkWidget*, GdkEventKey* event, gpointer data) {
        auto* self = static_cast<Gtk*>(data);
        if (event->keyval != GDK_KEY_Escape) return FALSE;
        if (self->options.androidBackButtonCustomBehaviour) {
            self->owner.GetEngine().QueueInput(engine::KeyEvent{engine::Key::Back, false});
        }
        // The release is swallowed in both modes, matching the press; the page would otherwise get
        // a key up without its key down.
        return TRUE;
    }

    static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
        static_cast<Gtk*>(data)->closeRequested = true;
        return TRUE;  // the window goes when the hub's frame closes the browser
    }

    static void OnCloseClicked(GtkButton*, gpointer data) { static_cast<Gtk*>(data)->closeRequested = true; }
    static void OnBackClicked(GtkButton*, gpointer data) { webkit_web_view_go_back(static_cast<Gtk*>(data)->view); }
    static void OnForwardClicked(GtkButton*, gpointer data) {
        webkit_web_view_go_forward(static_cast<Gtk*>(data)->view);
    }

    static void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
        auto* self = static_cast<Gtk*>(data);
        if (event == WEBKIT_LOAD_STARTED) self->loading = true;
        // WebKit reports this after a failed load too, so the counter and the trace include
        // failures.
        if (event == WEBKIT_LOAD_FINISHED) {
            self->loading = false;
            ++self->finishedLoads;
            const char* uri = webkit_web_view_get_uri(view);
            self->owner.Record(std::string("webkit load finished uri=") + (uri ? uri : ""));
        }
        self->ShowLoading();
        // The back and forward lists can change as a load moves on, so the buttons are refreshed
        // at each stage.
        self->ShowHistory();
    }

    static gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer) {
        // Not failures: the user went elsewhere, we turned the response away, or a media
        // element took the stream over. The rest WebKit shows as its error page.
        const bool expected = g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
                              g_error_matches(error, WEBKIT_POLICY_ERROR,
                                              WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE) ||
                              g_error_matches(error, WEBKIT_PLUGIN_ERROR, WEBKIT_PLUGIN_ERROR_WILL_HANDLE_LOAD);
        if (!expected) {
            engine::Log::Info(std::string("Browser could not load ") + (uri ? uri : "") + ": " + error->message);
        }
        // FALSE lets WebKit go on to show its error page.
        return FALSE;
    }

    static void OnUriChanged(GObject*, GParamSpec*, gpointer data) { static_cast<Gtk*>(data)->ShowTitle(); }

    static void OnWebProcessGone(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer) {
        engine::Log::Warning(std::string("Browser page process ended (") +
                             (reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? "out of memory" : "crashed") + ")");
    }

    // A file:// page may only lead to other pages among the app's files.
    bool RefusesFile(const char* uri) {
        gchar* name = g_filename_from_uri(uri, nullptr, nullptr);
        // An address that cannot be turned into a local file name is refused, without a trace
        // entry.
        if (!name) return true;
        const fs::path file(name);
        g_free(name);
        std::error_code error;
        // Both paths are canonical before they are compared; if the root itself were a symlink, a
        // plain comparison would put its own pages outside it.
        const fs::path root = fs::canonical(owner.AssetsRoot(), error);
        const fs::path relative = error ? fs::path() : fs::weakly_canonical(file, error).lexically_relative(root);
        std::string path = "/";  // appended, not "/" + ...: GCC 12 warns falsely on that in release builds
        path += relative.generic_string();
        if (!error && !relative.empty() && std::holds_alternative<fs::path>(ResolveLocalPage(root, path))) return false;
        owner.Record(std::string("webkit refused file ") + uri);
        engine::Log::Error(std::string("Local page \"") + uri + "\" refused: the path leaves the app's files");
        return true;
    }

    static gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer data) {
        // Returning FALSE leaves the decision to WebKit; TRUE says it was settled here, and each
        // such return follows an ignore call.
        auto* self = static_cast<Gtk*>(data);
        if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
            // What WebKit cannot show it would download; the in-app browser never does.
            auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
            // Frames and sub-resources, and types WebKit can show, take its normal course; the
            // rest of this branch is for a main page it cannot display.
            if (!webkit_response_policy_decision_is_main_frame_main_resource(response) ||
                webkit_response_policy_decision_is_mime_type_supported(response)) {
                return FALSE;
            }
            WebKitURIResponse* answer = webkit_response_policy_decision_get_response(response);
            const char* mime = webkit_uri_response_get_mime_type(answer);
            webkit_policy_decision_ignore(decision);
            const MediaKind media = MediaKindOf(mime ? mime : "");
            if (media == MediaKind::None) {
                engine::Log::Info(std::string("Browser cannot show content of type ") + (mime ? mime : "?"));
            } else {
                // A live playlist WebKit will not show as a page of its own plays in a media
                // element; loaded once the current load has wound down.
                self->PlayInPageSoon(webkit_uri_response_get_uri(answer), media);
            }
            return TRUE;
        }
        // The remaining decision types, navigation and new window, share this class, so file
        // addresses are checked for both.
        auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
        WebKitURIRequest* request = webkit_navigation_action_get_request(
            webkit_navigation_policy_decision_get_navigation_action(navigation));
        const char* uri = webkit_uri_request_get_uri(request);
        if (uri && g_str_has_prefix(uri, "file:") && self->RefusesFile(uri)) {
            webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        return FALSE;
    }

    // Pages that open a new window get the address in this one: the in-app browser is one page.
    static GtkWidget* OnCreate(WebKitWebView* view, WebKitNavigationAction* action, gpointer) {
        const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
        if (uri && *uri) webkit_web_view_load_uri(view, uri);
        // Null tells WebKit that no new view was made.
        return nullptr;
    }

    static void OnViewSized(GtkWidget*, GdkRectangle* area, gpointer data) {
        auto* self = static_cast<Gtk*>(data);
        // A view 490 pixels wide gets zoom 0.5, so the 980 pixel layout just fits; wider views
        // stop at 1 and are not enlarged.
        if (area->width > 0) self->SetZoom(std::min(1.0, area->width / kWideViewportWidth));
    }

    static gboolean OnScroll(GtkWidget*, GdkEventScroll* event, gpointer data) {
        auto* self = static_cast<Gtk*>(data);
        // Without Ctrl the event goes on to the page as ordinary scrolling.
        if (!(event->state & GDK_CONTROL_MASK)) return FALSE;
        double dx = 0.0, dy = 0.0;
        if (event->direction == GDK_SCROLL_UP) dy = -1.0;
        if (event->direction == GDK_SCROLL_DOWN) dy = 1.0;
        // Touchpads and some wheels send deltas instead of a direction; they are reduced to their
        // sign below, so each event is one zoom step.
        if (event->direction == GDK_SCROLL_SMOOTH) gdk_event_get_scroll_deltas(reinterpret_cast<GdkEvent*>(event), &dx, &dy);
        if (dy == 0.0) return FALSE;
        // Up multiplies by 1.1 and down divides by it, so one step each way returns to the start
        // unless a limit cut in.
        self->SetZoom(webkit_web_view_get_zoom_level(self->view) * (dy < 0.0 ? 1.1 : 1.0 / 1.1));
        return TRUE;
    }

    static void OnZoomBegin(GtkGesture*, GdkEventSequence*, gpointer data) {
        auto* self = static_cast<Gtk*>(data);
        // The gesture's scale is relative to its beginning, so the zoom at that moment is the
        // base. Multiplying the current zoom instead would compound with each update: from 1.5, a
        // scale of 2 gives 3 however many updates led there.
        self->zoomAtGestureStart = webkit_web_view_get_zoom_level(self->view);
    }

    static void OnZoomScale(GtkGestureZoom*, gdouble scale, gpointer data) {
        auto* self = static_cast<Gtk*>(data);
        self->SetZoom(self->zoomAtGestureStart * scale);
    }

    static void OnCacheCleared(GObject* manager, GAsyncResult* result, gpointer data) {
        // Allocated by DropCache and owned by this callback, which deletes it at the end on
        // success, on failure and when the browser is gone.
        auto* weak = static_cast<std::weak_ptr<Gtk*>*>(data);
        GError* error = nullptr;
        const bool done = webkit_website_data_manager_clear_finish(WEBKIT_WEBSITE_DATA_MANAGER(manager), result, &error);
        // Fails to lock once the destructor has reset self, so the browser is touched only while
        // it still exists.
        if (auto alive = weak->lock()) {
            Gtk* self = *alive;
            if (done) {
                ++self->cacheClears;
                self->owner.Record("webkit cache cleared");
            } else {
                engine::Log::Warning(std::string("Could not clear the browser cache: ") + (error ? error->message : "?"));
            }
        }
        g_clear_error(&error);
        delete weak;
    }
};

// --- the browser's operations ----------------------------------------------------------------

WebKitBrowser::WebKitBrowser(engine::Engine& engine, WebKitBrowserSettings values)
    : InAppBrowser(engine, values.assetsRoot), settings(std::move(values)), gtk(std::make_unique<Gtk>(*this)) {
    gtk->self = std::make_shared<Gtk*>(gtk.get());
    gtk->ready = WebKitDisplayAvailable();
    if (!gtk->ready) {
        engine::Log::Error("The WebKit browser found no display; pages will not show");
        return;
    }
    std::error_code error;
    // The overload with an error code keeps a folder that cannot be created from throwing here.
    fs::create_directories(settings.cacheFolder, error);
    fs::create_directories(settings.dataFolder, error);
    gtk->data = webkit_website_data_manager_new("base-cache-directory", settings.cacheFolder.c_str(),
                                                "base-data-directory", settings.dataFolder.c_str(), nullptr);
    // The context holds its own reference to the data manager; ours stays in use for clearing the
    // cache.
    gtk->context = webkit_web_context_new_with_website_data_manager(gtk->data);
    webkit_web_context_set_cache_model(gtk->context, WEBKIT_CACHE_MODEL_WEB_BROWSER);
}

WebKitBrowser::~WebKitBrowser() {
    // Without a display there was never a window, context or data manager to release.
    if (!gtk->ready) return;
    gtk->Teardown();
    // Dropping the only strong reference makes callbacks of a cache clear still under way find
    // their weak pointer expired.
    gtk->self.reset();
    g_clear_object(&gtk->context);
    g_clear_object(&gtk->data);
}

// The order matters: pump events, match the window to any covering ad, then act on close requests,
// and last follow a turn of the hub.
void WebKitBrowser::OnFrameBegin(engine::Engine& engine) {
    if (!gtk->ready) return;
    // Handles waiting events without blocking, at most pumpBudget of them, so a busy page cannot
    // hold up the frame. It runs with no page open too, because a cache clear finishes through
    // this loop.
    for (int i = 0; i < settings.pumpBudget && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
    if (!IsOpen()) return;
    // A full-window ad is drawn in the hub's own window, beneath ours: step aside while it is
    // up (on a phone it covers the page), and leave the back key to it.
    const glm::vec2 centre(engine.screen.Width() * 0.5f, engine.screen.Height() * 0.5f);
    const bool covered = engine.pointerBlockers.Covers(centre, engine::kBrowserLayer);
    // Equal values mean the window is in the wrong state: covered yet visible, or uncovered yet
    // hidden. It is switched then and left alone otherwise.
    if (covered == static_cast<bool>(gtk_widget_get_visible(gtk->window))) {
        covered ? gtk_widget_hide(gtk->window) : gtk_widget_show(gtk->window);
    }
    // A close request made earlier stays set and takes effect once the cover is gone.
    if (covered) return;
    // Called before the test rather than inside it, so the key is consumed even when
    // closeRequested is already set and the same press does not reach other code.
    const bool back = TakeBackKey();
    if (gtk->closeRequested || back) {
        Close();
        // Close has destroyed the window and its listeners may have opened another page, so
        // nothing more is done this frame.
        return;
    }
    if (gtk->WantsLandscape() != gtk->windowLandscape) gtk->Place();  // the hub turned while we were open
}

void WebKitBrowser::Present(const BrowserRequest& request) {
    if (!gtk->ready) {
        engine::Log::Error("The WebKit browser has no display; nothing opens");
        return;
    }
    gtk->Build(request.options);
    switch (request.kind) {
        case BrowserRequest::Kind::Url:
            if (request.target.empty()) engine::Log::Info("Browser opened with an empty address");
            // An empty address still gives a window, on a blank page.
            webkit_web_view_load_uri(gtk->view, request.target.empty() ? "about:blank" : request.target.c_str());
            break;
        case BrowserRequest::Kind::LocalFile: {
            gchar* uri = g_filename_to_uri(request.target.c_str(), nullptr, nullptr);
            if (uri) {
                webkit_web_view_load_uri(gtk->view, uri);
            } else {
                engine::Log::Error("Local page " + request.target + " has no file address");
            }
            g_free(uri);
            break;
        }
        case BrowserRequest::Kind::Html:
            // With a null base the text has about:blank as its address, so relative links in it
            // have nothing to resolve against.
            webkit_web_view_load_html(gtk->view, request.target.c_str(), nullptr);
            break;
    }
}

void WebKitBrowser::Dismiss() {
    if (gtk->ready) gtk->Teardown();
}

void WebKitBrowser::DropCache() {
    if (!gtk->ready) return;
    // Cached files and memory go; cookies and other site storage are not among these kinds and
    // stay.
    const auto kinds = static_cast<WebKitWebsiteDataTypes>(WEBKIT_WEBSITE_DATA_MEMORY_CACHE | WEBKIT_WEBSITE_DATA_DISK_CACHE);
    // Runs asynchronously; the 0 time span means entries of whatever age. The new weak pointer
    // passes to OnCacheCleared, which deletes it.
    webkit_website_data_manager_clear(gtk->data, kinds, 0, nullptr, Gtk::OnCacheCleared,
                                      new std::weak_ptr<Gtk*>(gtk->self));
}

// This and View() return borrowed pointers, null while no page is open; a new request replaces
// them.
GtkWidget* WebKitBrowser::Window() const { return gtk->window; }
WebKitWebView* WebKitBrowser::View() const { return gtk->view; }
std::string WebKitBrowser::BarTitle() const { return gtk->TitleText(); }
// The style outlives Teardown, so the view is checked as well; without that a closed browser could
// report a bar.
bool WebKitBrowser::BarShown() const { return gtk->view && gtk->style.barShown; }
bool WebKitBrowser::Loading() const { return gtk->loading; }
int WebKitBrowser::FinishedLoads() const { return gtk->finishedLoads; }
int WebKitBrowser::CompletedCacheClears() const { return gtk->cacheClears; }

}  // namespace platform::browser
