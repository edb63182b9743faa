// The backend table, the window's letterboxing, and (only with a display) a real window.
#include "engine/backend/backend_table.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/backend/sdl/sdl_window_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/store/settings_store.h"
#include "tests/engine/backend/png_reader.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace engine;

// Checks how a backend is chosen by name and replaced when it cannot start, how the picture is
// fitted into a window, and how a real window handles drawing, screenshots and input. The first
// tests need no display: one hides it on purpose and the letterbox test is plain arithmetic. The
// last skips itself without a display; otherwise it runs frames first, since the screen size, the
// screenshot and the input state are all read after a frame.
TEST(BackendTableTest, KindsParseByName) {
    struct Case {
        const char* name;
        std::optional<BackendKind> kind;
    };
    // Names match exactly, including case: "Window" and the empty string give no kind.
    for (const Case& c : {Case{"window", BackendKind::Window}, Case{"offscreen", BackendKind::Offscreen},
                          Case{"headless", BackendKind::Headless}, Case{"Window", std::nullopt}, Case{"", std::nullopt}}) {
        EXPECT_EQ(ParseBackendKind(c.name), c.kind) << c.name;
        if (c.kind) {
            // Wrapped in a string so that the characters are compared, not the pointers.
            EXPECT_EQ(std::string(ToString(*c.kind)), c.name);
        }
    }
}

// Hides the display for the test's life, so the window cannot start.
class NoDisplay {
public:
    NoDisplay() {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
            const char* value = std::getenv(name);
            // The value is copied before unsetenv, which may invalidate the pointer from getenv. A
            // variable that was not set is kept as nullopt, distinct from one set to an empty
            // string.
            saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
            unsetenv(name);
        }
    }
    ~NoDisplay() {
        for (const auto& [name, value] : saved) {
            // Variables that were unset at the start stay unset.
            if (value) setenv(name.c_str(), value->c_str(), 1);
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST(BackendTableTest, FallsBackInTableOrder) {
    EXPECT_STREQ(MakeBackend(BackendKind::Headless)->Name(), "headless");
    EXPECT_STREQ(MakeBackend(BackendKind::Offscreen)->Name(), "offscreen");
    // Must live until the end of the test: its destructor brings the display back for the tests
    // that follow.
    NoDisplay hidden;
    EXPECT_FALSE(DisplayAvailable());
    // Capturing starts before MakeBackend so that the fallback warning is caught.
    LogCapture log;
    EXPECT_STREQ(MakeBackend(BackendKind::Window)->Name(), "offscreen");
    EXPECT_TRUE(log.Contains("The window backend cannot start here; using offscreen", LogLevel::Warning));
}

TEST(SdlWindowBackendTest, LetterboxKeepsTheAspectCentred) {
    struct Case {
        int w, h;
        float aspect;
        PixelRect expected;
    };
    // The picture fills one dimension and is centred in the other. For 1000 x 1000 at 9:16 the
    // width is 562.5, rounded to 563, and the left margin is (1000 - 563) / 2 = 218.5, cut to 218.
    // An empty window still gives a 1 x 1 rectangle, never a zero size.
    for (const Case& c : {Case{540, 960, 9.0f / 16.0f, {0, 0, 540, 960}}, Case{1000, 1000, 9.0f / 16.0f, {218, 0, 563, 1000}},
                          Case{1000, 1000, 16.0f / 9.0f, {0, 218, 1000, 563}}, Case{540, 2000, 9.0f / 16.0f, {0, 520, 540, 960}},
                          Case{0, 0, 9.0f / 16.0f, {0, 0, 1, 1}}}) {
        const PixelRect r = SdlWindowBackend::Letterbox(c.w, c.h, c.aspect);
        EXPECT_EQ(r.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_EQ(r.y, c.expected.y) << c.w << "x" << c.h;
        EXPECT_EQ(r.width, c.expected.width) << c.w << "x" << c.h;
        EXPECT_EQ(r.height, c.expected.height) << c.w << "x" << c.h;
    }
}

TEST(SdlWindowBackendTest, OpensDrawsFramesAndSavesAScreenshot) {
    if (!DisplayAvailable()) GTEST_SKIP() << "no display";
    auto made = SdlWindowBackend::Create({});
    ASSERT_NE(made, nullptr);
    SdlWindowBackend* window = made.get();
    Engine e(SettingsStore::OpenInMemory(), std::move(made));
    Renderer& renderer = e.AddSubsystem<Renderer>(e);
    ASSERT_NE(renderer.Device(), nullptr);
    auto* camera = e.CreateObject("Camera")->AddComponent<Camera>();
    camera->backgroundColor = {1, 0, 0, 1};
    e.RunFrames(3);
    EXPECT_EQ(e.screen.Width(), window->Viewport().width);
    EXPECT_EQ(e.screen.Height(), window->Viewport().height);

    testsupport::TempDir dir;
    bool saved = false;
    renderer.RequestScreenshot(dir / "window.png", [&](bool ok) { saved = ok; });
    e.RunFrame();
    ASSERT_TRUE(saved);
    const Image shot = backendtest::ReadPng(dir / "window.png");
    ASSERT_EQ(shot.width, window->Viewport().width);
    ASSERT_GT(shot.height, 0);
    // No sprites are in the scene, so the centre shows the camera's background.
    EXPECT_TRUE(backendtest::Near(backendtest::PixelAt(shot, shot.width / 2, shot.height / 2), {255, 0, 0, 255}));

    // Window events become engine input with y measured from the viewport's bottom.
    int winW = 0, winH = 0, outW = 0, outH = 0;
    SDL_Window* sdlWindow = window->NativeWindow();
    SDL_GetWindowSize(sdlWindow, &winW, &winH);
    SDL_GL_GetDrawableSize(sdlWindow, &outW, &outH);
    // Mouse events use window units but the viewport is in drawable pixels; on a high-density
    // display with 1080 pixels across 540 units the scale is 2.
    const float scale = static_cast<float>(outW) / static_cast<float>(winW);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.windowID = SDL_GetWindowID(sdlWindow);
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = SDL_PRESSED;
    press.button.x = 40;
    press.button.y = 30;
    // SDL copies the event into its queue; both events must be pushed before the next RunFrame,
    // which turns them into input.
    SDL_PushEvent(&press);
    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    back.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&back);
    e.RunFrame();
    EXPECT_TRUE(e.input.GetMouseButtonDown(0));
    EXPECT_TRUE(e.input.GetKeyDown(Key::Back));
    const PixelRect vp = window->Viewport();
    EXPECT_NEAR(e.input.MousePosition().x, 40.0f * scale - static_cast<float>(vp.x), 0.5f);
    // Flips y within the viewport: with scale 1, no margin and a height of 960, a click at window
    // y 30 reads as 930.
    EXPECT_NEAR(e.input.MousePosition().y, static_cast<float>(vp.height) - (30.0f * scale - static_cast<float>(vp.y)), 0.5f);

    e.screen.SetOrientation(ScreenOrientation::LandscapeLeft);
    e.RunFrames(3);
    // Only the shape is checked, not an exact size.
    EXPECT_GT(e.screen.Width(), e.screen.Height());
}

}  // namespace
