/*
 * Checks which in-app browser InstallInAppBrowser picks for each backend name: the recording one
 * for "headless", the desktop one for "offscreen", and for "window" either WebKit or the desktop
 * one, depending on the build and on whether the display opens. Each test builds a Hub around a
 * backend that only has a name, installs the browser, and reads the choice back from its dynamic
 * type, its painter and the log.
 */
#include "platform/browser/browser_choice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/store/settings_store.h"
#include "platform/browser/desktop_browser.h"
#include "platform/browser/recording_browser.h"
#ifdef HUB_TEST_WEBKIT
#include "platform/browser/webkit/webkit_browser.h"
#endif

namespace platform::browser {
namespace {

// A backend that only answers to a name, as the choice reads it.
class NamedBackend : public engine::Backend {
public:
    // Keeps the pointer and not a copy of the text, so the name must outlive the backend; the
    // tests pass string literals.
    explicit NamedBackend(const char* name) : name(name) {}
    const char* Name() const override { return name; }
    bool PollEvents(engine::InputState&) override { return true; }
    double FrameSeconds() override { return 1.0 / 60.0; }

private:
    const char* name;
};

// Member order matters: the log capture starts before the engine is built, and the renderer
// reference is taken from the engine, so it has to come after it.
struct Hub {
    explicit Hub(const char* backend)
        : engine(engine::SettingsStore::OpenInMemory(), std::make_unique<NamedBackend>(backend)),
          renderer(engine.AddSubsystem<engine::Renderer>(engine)) {}
    engine::LogCapture log;
    engine::Engine engine;
    engine::Renderer& renderer;
};

TEST(BrowserChoiceTest, HeadlessRunsRecord) {
    Hub hub("headless");
    InAppBrowser& browser = InstallInAppBrowser(hub.engine, &hub.renderer);
    EXPECT_NE(dynamic_cast<RecordingBrowser*>(&browser), nullptr);
    EXPECT_EQ(hub.engine.GetSubsystem<InAppBrowser>(), &browser);
    EXPECT_EQ(PainterOf(browser), nullptr);
    EXPECT_TRUE(hub.log.Has("In-app browser: recording (headless run)", engine::LogLevel::Info));
}

TEST(BrowserChoiceTest, OffscreenRunsDrawTheBarButStartNoOutsideProgram) {
    Hub hub("offscreen");
    InAppBrowser& browser = InstallInAppBrowser(hub.engine, &hub.renderer);
    ASSERT_NE(dynamic_cast<DesktopBrowser*>(&browser), nullptr);
    EXPECT_NE(PainterOf(browser), nullptr);
    browser.OpenURL("https://example.org/", {});
    EXPECT_TRUE(hub.engine.trace.Contains("system handler skipped (no display)"));
    // The painter is taken off while browser and renderer are both still alive; the hub goes away
    // when the test ends.
    hub.renderer.RemovePainter(PainterOf(browser));
}

TEST(BrowserChoiceTest, WindowRunsUseWebKitWhenBuiltAndTheDisplayOpens) {
    Hub hub("window");
    InAppBrowser& browser = InstallInAppBrowser(hub.engine, &hub.renderer);
#ifdef HUB_TEST_WEBKIT
    ASSERT_TRUE(WebKitBrowserBuilt());
    if (WebKitDisplayAvailable()) {
        EXPECT_NE(dynamic_cast<WebKitBrowser*>(&browser), nullptr);
        EXPECT_EQ(PainterOf(browser), nullptr);
        EXPECT_TRUE(hub.log.Has("In-app browser: WebKit", engine::LogLevel::Info));
        // What follows the #endif describes the desktop fallback and would fail for a WebKit
        // browser.
        return;
    }
    EXPECT_TRUE(hub.log.Contains("WebKit cannot open the display"));
#else
    ASSERT_FALSE(WebKitBrowserBuilt());
    EXPECT_TRUE(hub.log.Has("In-app browser: built without WebKit; using the desktop fallback", engine::LogLevel::Info));
#endif
    EXPECT_NE(dynamic_cast<DesktopBrowser*>(&browser), nullptr);
    EXPECT_NE(PainterOf(browser), nullptr);
    hub.renderer.RemovePainter(PainterOf(browser));
}

}  // namespace
}  // namespace platform::browser
