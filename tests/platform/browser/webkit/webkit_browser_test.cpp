/*
 * Drives the WebKit browser through real GTK windows and pages, served by a local HTTP server or
 * written to a temporary folder. Page loads, script answers, cache queries and window changes
 * arrive asynchronously, so the tests run engine frames through RunUntil until the expected state
 * shows up or a time limit passes. Results are read from the WebKit view, from the bar's widgets
 * by name, and from the engine's trace and log. Without a display the tests are skipped.
 */
#include "platform/browser/webkit/webkit_browser.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/input/pointer_blockers.h"
#include "engine/render/render_device.h"
#include "tests/support/engine_harness.h"
#include "tests/support/http_test_server.h"
#include "tests/support/temp_dir.h"
#include "tests/support/step_until.h"

namespace platform::browser {
namespace {

namespace fs = std::filesystem;

// The title "Katalogu" differs from the titles the tests pass as options, so the page's own title
// and the bar's can be told apart. The #F0F0F0 background is the colour the drawing test waits
// for.
constexpr const char* kCataloguePage =
    "<!doctype html><html><head><meta charset='utf-8'><title>Katalogu</title><style>"
    "body{margin:0;background:#F0F0F0;font-family:sans-serif}"
    ".grid{display:grid;grid-template-columns:1fr 1fr;gap:12px;padding:16px}"
    ".entry{background:#1E5AC8;color:#fff;border-radius:10px;padding:24px 8px;text-align:center;font-size:20px}"
    "</style></head><body><div class='grid'>"
    "<div class='entry'>Telegrafi</div><div class='entry'>Radio Tirana</div>"
    "<div class='entry'>Rtk1</div><div class='entry'>Gazeta Express</div>"
    "<div class='entry'>Bota Sot</div><div class='entry'>Kuzhina</div>"
    "</div></body></html>";

// The parent folders are made first because ofstream does not create them. The stream is a
// temporary, so the file is flushed and closed before the function returns.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Searches depth first and returns the first widget with that name. A null widget gives null, so
// the search also works when the browser has no window.
GtkWidget* FindNamed(GtkWidget* widget, const std::string& name) {
    if (!widget) return nullptr;
    if (name == gtk_widget_get_name(widget)) return widget;
    if (!GTK_IS_CONTAINER(widget)) return nullptr;
    struct Search {
        const std::string& name;
        GtkWidget* found = nullptr;
    } search{name};
    // GTK takes a plain function and one data pointer, so the lambda cannot capture and the search
    // state travels in the struct. The walk cannot be stopped early; once something is found, the
    // remaining children are passed over.
    gtk_container_forall(
        GTK_CONTAINER(widget),
        [](GtkWidget* child, gpointer data) {
            auto* s = static_cast<Search*>(data);
            if (!s->found) s->found = FindNamed(child, s->name);
        },
        &search);
    return search.found;
}

// Gives an empty text for other widgets and for null, because the GTK type checks are false for a
// null pointer. A missing bar widget then shows up as a failed comparison.
std::string TextOf(GtkWidget* widget) {
    if (GTK_IS_LABEL(widget)) return gtk_label_get_text(GTK_LABEL(widget));
    if (GTK_IS_BUTTON(widget)) return gtk_button_get_label(GTK_BUTTON(widget));
    return {};
}

class WebKitBrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp also skips the test body, so no test runs with the browser pointer
        // still null.
        if (!WebKitDisplayAvailable()) GTEST_SKIP() << "the WebKit browser needs a display (tests run under xvfb-run)";
        Write(temp / "assets/LocalSite/index.html",
              "<html><head><title>Faqja lokale</title></head><body><p>Mirë se erdhët</p></body></html>");
        // Lies beside the assets folder, not in it: a real file that local pages must not reach.
        Write(temp / "secret.html", "<html><head><title>Secret</title></head><body>outside</body></html>");
        server.Serve("/catalogue", {kCataloguePage, "text/html; charset=utf-8"});
        browser = &harness.Engine().AddSubsystem<WebKitBrowser>(
            harness.Engine(), WebKitBrowserSettings{temp / "assets", temp / "cache", temp / "data"});
        browser->OnClosed([this] { ++closedCount; });
    }

    // Runs hub frames (each pumps GTK) until `done` holds; false after `seconds` of real time.
    bool RunUntil(const std::function<bool()>& done, double seconds = 10.0) {
        // Fractions of a second are kept down to whole milliseconds, so 0.5 becomes 500.
        const auto limit = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(seconds));
        return testsupport::StepUntil([this] { harness.Run(1); }, done, limit, std::chrono::milliseconds(2));
    }

    // The number is the total of finished loads since the browser was made, not since the last
    // open. After a second page is opened, a test has to ask for 2, or the first page's load would
    // satisfy the wait at once.
    bool RunUntilLoaded(int loads = 1) {
        return RunUntil([&] { return browser->FinishedLoads() >= loads; });
    }

    // There is no view before a page is opened, and WebKit returns null while the title is
    // unknown; both cases become an empty text.
    std::string PageTitle() const {
        const char* title = browser->View() ? webkit_web_view_get_title(browser->View()) : nullptr;
        return title ? title : "";
    }

    std::string PageUri() const {
        const char* uri = browser->View() ? webkit_web_view_get_uri(browser->View()) : nullptr;
        return uri ? uri : "";
    }

    // Sites with something in WebKit's memory or disk cache; -1 when the query does not end.
    int CacheRecords() {
        struct Fetch {
            bool done = false;
            int records = 0;
        } fetch;
        // Only the two cache types are asked for, so cookies or other stored site data do not
        // count. The answer comes through the main loop, which the RunUntil below keeps going
        // until the callback sets done.
        webkit_website_data_manager_fetch(
            webkit_web_view_get_website_data_manager(browser->View()),
            static_cast<WebKitWebsiteDataTypes>(WEBKIT_WEBSITE_DATA_MEMORY_CACHE | WEBKIT_WEBSITE_DATA_DISK_CACHE),
            nullptr,
            [](GObject* manager, GAsyncResult* result, gpointer data) {
                auto* f = static_cast<Fetch*>(data);
                GList* list = webkit_website_data_manager_fetch_finish(WEBKIT_WEBSITE_DATA_MANAGER(manager), result, nullptr);
                f->records = static_cast<int>(g_list_length(list));
                // The finish call hands over the list together with a reference to each record, so
                // both are released here.
                g_list_free_full(list, reinterpret_cast<GDestroyNotify>(webkit_website_data_unref));
                f->done = true;
            },
            &fetch);
        return RunUntil([&] { return fetch.done; }) ? fetch.records : -1;
    }

    // The page's answer to `script`, as text; empty when it fails or does not end in time.
    std::string Evaluate(const char* script) {
        struct Result {
            bool done = false;
            std::string text;
        } result;
        // The length -1 means the script ends at its null character, and the null world name runs
        // it in the page's own script world, where it sees the page's variables.
        webkit_web_view_evaluate_javascript(
            browser->View(), script, -1, nullptr, nullptr, nullptr,
            [](GObject* view, GAsyncResult* answer, gpointer data) {
                auto* r = static_cast<Result*>(data);
                // A script that throws gives null here. The text then stays empty, but done is
                // still set below, so the wait ends at once instead of running into the time
                // limit.
                if (JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), answer, nullptr)) {
                    // Both the text and the value belong to the caller, hence the g_free and the
                    // unref.
                    gchar* text = jsc_value_to_string(value);
                    r->text = text ? text : "";
                    g_free(text);
                    g_object_unref(value);
                }
                r->done = true;
            },
            &result);
        RunUntil([&] { return result.done; });
        return result.text;
    }

    GtkWidget* Named(const std::string& name) const { return FindNamed(browser->Window(), name); }

    // Emits the key signal straight on the window, so its handlers have run when this returns. No
    // keyboard focus or real key event is needed, which keeps the test independent of the window
    // manager.
    void PressEscape(bool down) {
        GdkEventKey key{};
        key.type = down ? GDK_KEY_PRESS : GDK_KEY_RELEASE;
        key.keyval = GDK_KEY_Escape;
        gboolean handled = FALSE;
        g_signal_emit_by_name(browser->Window(), down ? "key-press-event" : "key-release-event", &key, &handled);
    }

    testsupport::TempDir temp;  // first: the browser's cache and data live in it
    // Members are destroyed in reverse order, so the harness, with the engine and its browser,
    // goes before the server that the pages load from.
    testsupport::HttpTestServer server;
    testsupport::EngineHarness harness;
    WebKitBrowser* browser = nullptr;
    int closedCount = 0;
};

TEST_F(WebKitBrowserTest, OpensAnAddressWithThePageTitleInTheBar) {
    const std::string url = server.Url("/catalogue");
    BrowserDisplayOptions options;
    options.pageTitle = "Telegrafi";
    browser->OpenURL(url, options);
    ASSERT_NE(browser->Window(), nullptr) << "the window opens at once";
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_EQ(PageUri(), url);
    // The title can reach the view after the load has finished, so it is waited for and not
    // compared right away.
    EXPECT_TRUE(RunUntil([&] { return PageTitle() == "Katalogu"; }));
    EXPECT_EQ(server.RequestCount("/catalogue"), 1);
    // The bar keeps the title from the options although the page has set its own, "Katalogu".
    EXPECT_EQ(TextOf(Named("hub-browser-title")), "Telegrafi");
    EXPECT_EQ(TextOf(Named("hub-browser-close")), "Mbyll");
    EXPECT_NE(Named("hub-browser-back"), nullptr);
    EXPECT_NE(Named("hub-browser-forward"), nullptr);
    EXPECT_TRUE(harness.Engine().trace.Contains("webkit load finished uri=" + url));
}

TEST_F(WebKitBrowserTest, ShowsTheAddressInsteadOfTheTitleWhenAsked) {
    const std::string url = server.Url("/catalogue");
    BrowserDisplayOptions options;
    options.pageTitle = "RadioSearch";
    // This option wins over pageTitle, which is set as well to show it.
    options.displayURLAsPageTitle = true;
    browser->OpenURL(url, options);
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_EQ(browser->BarTitle(), url);
    EXPECT_EQ(TextOf(Named("hub-browser-title")), url);
}

TEST_F(WebKitBrowserTest, BarFollowsTheOptions) {
    BrowserDisplayOptions hidden;
    hidden.hidesTopBar = true;
    hidden.pageTitle = "";
    // The checks follow without running a frame, because the window, the view and the bar are
    // built inside OpenURL.
    browser->OpenURL(server.Url("/catalogue"), hidden);
    EXPECT_FALSE(browser->BarShown());
    EXPECT_EQ(Named("hub-browser-bar"), nullptr);
    EXPECT_NE(browser->View(), nullptr);

    BrowserDisplayOptions plain;
    plain.backButtonText = "Kthehu";
    plain.hidesHistoryButtons = true;
    browser->OpenURL(server.Url("/catalogue"), plain);  // replaces the open page and its bar
    EXPECT_TRUE(browser->BarShown());
    EXPECT_EQ(TextOf(Named("hub-browser-close")), "Kthehu");
    EXPECT_EQ(Named("hub-browser-back"), nullptr);
    EXPECT_EQ(Named("hub-browser-forward"), nullptr);
}

TEST_F(WebKitBrowserTest, ShowsAnHtmlText) {
    BrowserDisplayOptions options;
    options.pageTitle = "Radio Alba";
    browser->LoadHTML("<html><head><title>Radio Alba player</title></head><body><p>Hello HTML!</p></body></html>",
                      options);
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_TRUE(RunUntil([&] { return PageTitle() == "Radio Alba player"; }));
    EXPECT_EQ(TextOf(Named("hub-browser-title")), "Radio Alba");
}

TEST_F(WebKitBrowserTest, OpensAPageInstalledWithTheApp) {
    // The leading slash stands for the assets folder, not for the root of the file system.
    browser->OpenLocalFile("/LocalSite/index.html", {});
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_TRUE(PageUri().starts_with("file://")) << PageUri();
    EXPECT_TRUE(PageUri().ends_with("/assets/LocalSite/index.html")) << PageUri();
    EXPECT_TRUE(RunUntil([&] { return PageTitle() == "Faqja lokale"; }));
}

TEST_F(WebKitBrowserTest, RefusesALocalPathOutsideTheAppsFiles) {
    // Climbs one level out of the assets to the secret.html from SetUp. That file exists, so the
    // refusal cannot come from a missing file.
    browser->OpenLocalFile("/../secret.html", {});
    EXPECT_TRUE(harness.Log().Contains("refused", engine::LogLevel::Error));
    EXPECT_FALSE(browser->IsOpen());
    EXPECT_EQ(browser->Window(), nullptr);
}

TEST_F(WebKitBrowserTest, ALocalPageCannotLeadOutOfTheAppsFiles) {
    // The address is allocated by GLib; it is copied into secretUri below before being freed,
    // because the trace check still needs it.
    gchar* secret = g_filename_to_uri((temp / "secret.html").c_str(), nullptr, nullptr);
    Write(temp / "assets/LocalSite/away.html",
          std::string("<html><head><title>Away</title></head><body><script>location.href = '") + secret +
              "';</script></body></html>");
    const std::string secretUri = secret;
    g_free(secret);
    browser->OpenLocalFile("/LocalSite/away.html", {});
    // The page's script tries to leave as soon as it runs. Waiting for the refusal first makes
    // sure the attempt has happened before the address is compared.
    ASSERT_TRUE(RunUntil([&] { return harness.Engine().trace.Contains("webkit refused file " + secretUri); }));
    // The result is not checked here; the address and title that follow decide the test.
    RunUntilLoaded();
    EXPECT_TRUE(PageUri().ends_with("/LocalSite/away.html")) << PageUri();
    EXPECT_NE(PageTitle(), "Secret");
}

TEST_F(WebKitBrowserTest, ClearsTheCache) {
    browser->OpenURL(server.Url("/catalogue"), {});
    ASSERT_TRUE(RunUntilLoaded());
    // Without something in the cache beforehand, the zero at the end would prove nothing.
    ASSERT_GT(CacheRecords(), 0);
    browser->ClearCache();
    // Clearing runs in the background, so the test waits for the completed count before it asks
    // again. The browser stays open because CacheRecords needs its view.
    ASSERT_TRUE(RunUntil([&] { return browser->CompletedCacheClears() == 1; }));
    EXPECT_TRUE(harness.Engine().trace.Contains("webkit cache cleared"));

    EXPECT_EQ(CacheRecords(), 0) << "nothing of the page is left in WebKit's caches";
}

TEST_F(WebKitBrowserTest, CloseButtonClosesAndTellsTheListeners) {
    browser->OpenURL(server.Url("/catalogue"), {});
    ASSERT_TRUE(RunUntilLoaded());
    gtk_button_clicked(GTK_BUTTON(Named("hub-browser-close")));
    EXPECT_EQ(closedCount, 0) << "the close waits for the hub's frame";
    harness.Run(1);
    EXPECT_EQ(closedCount, 1);
    EXPECT_FALSE(browser->IsOpen());
    EXPECT_EQ(browser->Window(), nullptr);
    EXPECT_TRUE(harness.Engine().trace.Contains("browser: closed"));
}

TEST_F(WebKitBrowserTest, EscapeClosesUnlessTheAppTakesTheBackKey) {
    BrowserDisplayOptions handed;
    handed.androidBackButtonCustomBehaviour = true;
    browser->OpenURL(server.Url("/catalogue"), handed);
    // With the custom behaviour set, Escape is passed on to the engine's input as the Back key and
    // does not close the page.
    PressEscape(true);
    harness.Run(1);
    EXPECT_TRUE(harness.Engine().input.GetKeyDown(engine::Key::Back)) << "the app sees the back key";
    EXPECT_TRUE(browser->IsOpen());
    PressEscape(false);
    harness.Key(engine::Key::Back, true);  // the hub's own back key leaves it open too
    harness.Run(1);
    EXPECT_TRUE(browser->IsOpen());
    EXPECT_EQ(closedCount, 0);

    // Opening again replaces the page that is still open without telling the listeners: the count
    // is 0 before this and 1 after the Escape below.
    browser->OpenURL(server.Url("/catalogue"), {});
    PressEscape(true);
    harness.Run(1);
    EXPECT_FALSE(browser->IsOpen());
    EXPECT_EQ(closedCount, 1);
}

TEST_F(WebKitBrowserTest, HubBackKeyClosesTheBrowser) {
    browser->OpenURL(server.Url("/catalogue"), {});
    harness.Key(engine::Key::Back, true);
    harness.Run(1);
    EXPECT_FALSE(browser->IsOpen());
    EXPECT_EQ(closedCount, 1);
}

// A full-window ad is drawn in the hub's window, under the browser's own: the browser steps
// aside while one is shown and leaves it the back key.
TEST_F(WebKitBrowserTest, StepsAsideWhileAFullWindowAdIsShown) {
    // Stands in for a real ad. It blocks the pointer at every position while shown, and its layer
    // marks it as a full-window ad.
    struct FullWindowAd : engine::PointerBlocker {
        bool shown = false;
        int Layer() const override { return engine::kFullWindowAdLayer; }
        bool BlocksPointer(glm::vec2) const override { return shown; }
        std::string BlockerName() const override { return "FullWindowAd"; }
    } ad;
    harness.Engine().pointerBlockers.Add(ad);
    browser->OpenURL(server.Url("/catalogue"), {});
    ASSERT_TRUE(RunUntilLoaded());
    ad.shown = true;
    EXPECT_TRUE(RunUntil([&] { return !gtk_widget_get_visible(browser->Window()); }, 3.0));
    harness.Key(engine::Key::Back, true);
    harness.Run(1);
    // The key is released so that the press after the ad has gone counts as a new one.
    harness.Key(engine::Key::Back, false);
    EXPECT_TRUE(browser->IsOpen()) << "the back key is the ad's";
    ad.shown = false;
    EXPECT_TRUE(RunUntil([&] { return gtk_widget_get_visible(browser->Window()); }, 3.0));
    // The ad is a local object registered by reference, so it has to leave the engine's list
    // before the test ends.
    harness.Engine().pointerBlockers.Remove(ad);
    harness.Key(engine::Key::Back, true);
    harness.Run(1);
    EXPECT_FALSE(browser->IsOpen());
}

TEST_F(WebKitBrowserTest, WindowKeepsTheOrientationTheOptionsAskFor) {
    // Reads the window's present size. GTK applies a resize later, in its main loop, so each
    // comparison sits inside a RunUntil.
    auto size = [&] {
        int width = 0, height = 0;
        gtk_window_get_size(GTK_WINDOW(browser->Window()), &width, &height);
        return std::pair{width, height};
    };
    // The expected sizes rest on a portrait start: {w, h} is portrait and the swapped {h, w} is
    // landscape.
    ASSERT_FALSE(harness.Engine().screen.IsLandscape());
    const int w = harness.Engine().screen.Width(), h = harness.Engine().screen.Height();

    BrowserDisplayOptions landscape;
    landscape.shouldStickToLandscape = true;
    browser->OpenURL(server.Url("/catalogue"), landscape);
    EXPECT_TRUE(RunUntil([&] { return size() == std::pair{h, w}; }, 3.0));

    // A TV entry turns the hub to landscape after opening: the browser turns with it.
    browser->OpenURL(server.Url("/catalogue"), {});
    EXPECT_TRUE(RunUntil([&] { return size() == std::pair{w, h}; }, 3.0));
    harness.Engine().screen.SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    EXPECT_TRUE(RunUntil([&] { return size() == std::pair{h, w}; }, 3.0));

    BrowserDisplayOptions portrait;
    portrait.shouldStickToPortrait = true;
    // The hub is still in landscape at this point, so a portrait window shows that the option wins
    // over the screen's orientation.
    browser->OpenURL(server.Url("/catalogue"), portrait);
    EXPECT_TRUE(RunUntil([&] { return size() == std::pair{w, h}; }, 3.0));
}

TEST_F(WebKitBrowserTest, PageSettingsFollowTheOptions) {
    browser->OpenURL(server.Url("/catalogue"), {});
    WebKitSettings* settings = webkit_web_view_get_settings(browser->View());
    EXPECT_FALSE(webkit_settings_get_enable_developer_extras(settings));
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_DOUBLE_EQ(webkit_web_view_get_zoom_level(browser->View()), 1.0);

    // A wide viewport seen in overview: laid out 980 CSS pixels wide, zoomed out to fit.
    BrowserDisplayOptions wide;
    wide.shouldUseWideViewPort = true;
    wide.setLoadWithOverviewMode = true;
    wide.webContentsDebuggingEnabled = true;
    browser->OpenURL(server.Url("/catalogue"), wide);
    ASSERT_TRUE(RunUntilLoaded(2));
    EXPECT_TRUE(RunUntil([&] { return Evaluate("String(document.documentElement.scrollWidth)") == "980"; }, 3.0))
        << Evaluate("String(document.documentElement.scrollWidth)");
    // The zoom is the window's width over the 980 layout pixels; a window 540 wide would give
    // about 0.55.
    EXPECT_LT(webkit_web_view_get_zoom_level(browser->View()), 0.6);
#ifdef NDEBUG
    // A release build keeps the developer tools off even though the option asks for them.
    EXPECT_FALSE(webkit_settings_get_enable_developer_extras(webkit_web_view_get_settings(browser->View())));
#else
    EXPECT_TRUE(webkit_settings_get_enable_developer_extras(webkit_web_view_get_settings(browser->View())));
#endif
}

// Grabs the browser window as shown and checks the bar and the page are drawn; the picture
// goes to the build folder for a look.
TEST_F(WebKitBrowserTest, DrawsTheBarInItsColoursOverTheLoadedPage) {
    BrowserDisplayOptions options;
    options.pageTitle = "Lajme";
    options.barBackgroundColor = "#C81E1E";
    browser->OpenURL(server.Url("/catalogue"), options);
    ASSERT_TRUE(RunUntilLoaded());
    GtkWidget* bar = Named("hub-browser-bar");
    ASSERT_NE(bar, nullptr);

    GdkPixbuf* shot = nullptr;
    // Rows are stepped by the rowstride because a pixbuf may pad them beyond width times channels.
    // Only the first three channels are read, so an alpha channel makes no difference. A grab must
    // exist before this is called.
    auto pixel = [&](int x, int y) {
        const guchar* p = gdk_pixbuf_get_pixels(shot) + y * gdk_pixbuf_get_rowstride(shot) +
                          x * gdk_pixbuf_get_n_channels(shot);
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    int width = 0, height = 0;
    // The page paints a little after its load finished.
    const bool drawn = RunUntil([&] {
        // Each try takes a new grab. The previous one is released and the pointer set to null
        // first, so that a failed grab is not mistaken for an old picture.
        if (shot) g_clear_object(&shot);
        GdkWindow* window = gtk_widget_get_window(browser->Window());
        width = gdk_window_get_width(window);
        height = gdk_window_get_height(window);
        shot = gdk_pixbuf_get_from_window(window, 0, 0, width, height);
        // Looks at the middle of the window, 5 pixels above its lower edge, where the page's
        // #F0F0F0 background should show.
        return shot && pixel(width / 2, height - 5) == std::array<int, 3>{0xF0, 0xF0, 0xF0};
    });
    ASSERT_NE(shot, nullptr);
    // Kept beside the test binary (CTest runs it there) for a look by hand.
    fs::create_directories("shots");
    // Saved before the colours are checked, so a failing run leaves its picture too.
    gdk_pixbuf_save(shot, "shots/webkit_browser.png", "png", nullptr, nullptr);
    EXPECT_TRUE(drawn) << "the page's background never showed";
    GtkAllocation barArea;
    gtk_widget_get_allocation(bar, &barArea);
    // One pixel below the top edge and two from the right edge, in from which the title and
    // buttons are drawn. #C81E1E is the colour set in the options.
    EXPECT_EQ(pixel(width / 2, 1), (std::array<int, 3>{0xC8, 0x1E, 0x1E}));
    EXPECT_EQ(pixel(width - 2, barArea.height / 2), (std::array<int, 3>{0xC8, 0x1E, 0x1E}));
    g_object_unref(shot);
}

}  // namespace
}  // namespace platform::browser

namespace platform::browser {
namespace {

// Radio streams and TV playlists open directly and play in place; none is turned away as
// something to download. WebKit shows an audio stream as a media page itself; a playlist it
// will not show as a page plays in a media element of a page of ours.
TEST_F(WebKitBrowserTest, OpensAudioStreamsAndPlaylistsInPlace) {
    // The flag says whether the address ends up in a media element of our page: true for the
    // playlist, false for the MP3 stream.
    const struct Case {
        const char* path;
        const char* type;
        std::string body;
        bool inOurPage;
    } cases[] = {
        {"/live/index.m3u8", "application/vnd.apple.mpegurl",
         "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:0\n#EXTINF:2.0,\nsegment0.ts\n", true},
        {"/;stream.mp3", "audio/mpeg", testsupport::PatternBytes(4096), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        server.Serve(c.path, {c.body, c.type});
        const std::string url = server.Url(c.path);
        BrowserDisplayOptions options;
        options.hidesTopBar = true;
        // The browser is shared by both cases and its count keeps growing, so each case measures
        // from its own start.
        const int loads = browser->FinishedLoads();
        browser->OpenURL(url, options);
        // The playlist needs two more finished loads, the stream one. Starting from 0, the
        // playlist waits for a count of 2, so the script below is not run before our page has
        // loaded.
        ASSERT_TRUE(RunUntil([&] { return browser->FinishedLoads() > loads + (c.inOurPage ? 1 : 0); }));
        EXPECT_FALSE(harness.Log().Contains("Browser cannot show content"));
        // Our page is loaded under the playlist's own address, so the view reports the same
        // address in both cases.
        EXPECT_EQ(PageUri(), url);
        EXPECT_EQ(harness.Engine().trace.Contains("webkit plays in a media element uri=" + url), c.inOurPage);
        if (c.inOurPage) {
            EXPECT_EQ(Evaluate("document.querySelector('video').src"), url);
        }
    }
}

}  // namespace
}  // namespace platform::browser
