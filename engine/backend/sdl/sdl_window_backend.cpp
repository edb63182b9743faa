/*
 * Opens a window with a GL context, feeds SDL events to the engine's input and keeps the picture
 * letterboxed in portrait or landscape shape. Create makes window and render device together;
 * Attach then ties in the engine's screen, whose changes arrive in FollowScreen. Size changes from
 * either side end in RefreshViewport, which updates the device, the screen and the scale and
 * offset that ToScreen applies to pointer positions. Two separate clocks run: one measures the
 * time between FrameSeconds calls, the other lets EndFrame hold a target frame rate.
 */
#include "engine/backend/sdl/sdl_window_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr float kPortraitAspect = 9.0f / 16.0f;
constexpr float kLandscapeAspect = 16.0f / 9.0f;

// Escape and the Android back key share one meaning. Keys that give nullopt are dropped by
// Translate.
std::optional<Key> KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE: case SDLK_AC_BACK: return Key::Back;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Return;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        default: return std::nullopt;
    }
}

// SDL numbers the buttons left 1, middle 2, right 3, while the engine gets left 0, right 1, middle
// 2; subtracting one would swap right and middle.
std::optional<int> ButtonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return std::nullopt;
    }
}

// The window's GL context; it goes before its window.
class SdlGlContext : public GlContext {
public:
    // Takes over the context, which the destructor deletes, but merely borrows the window.
    SdlGlContext(SDL_Window* window, SDL_GLContext context, bool es) : window(window), context(context), es(es) {}
    ~SdlGlContext() override { SDL_GL_DeleteContext(context); }
    bool MakeCurrent() override {
        if (SDL_GL_GetCurrentContext() == context) return true;
        if (SDL_GL_MakeCurrent(window, context) == 0) return true;
        Log::Error(std::string("Cannot make the window's GL context current: ") + SDL_GetError());
        return false;
    }
    void SwapBuffers() override { SDL_GL_SwapWindow(window); }
    bool IsEs() const override { return es; }

private:
    SDL_Window* window;
    SDL_GLContext context;
    bool es;
};

struct ContextProfile {
    int profile, major, minor;
    const char* name;
};
// Tried in this order, and the first profile that yields both a context and a working renderer
// wins.
constexpr ContextProfile kProfiles[] = {
    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, "OpenGL ES 3.0"},
    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, "OpenGL 3.3 core"},
};

}  // namespace

std::unique_ptr<SdlWindowBackend> SdlWindowBackend::Create(const Options& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Warning(std::string("No window: SDL video does not start here (") + SDL_GetError() + ")");
        return nullptr;
    }
    std::unique_ptr<SdlWindowBackend> backend(new SdlWindowBackend());
    // The profile decides how SDL loads GL for the window, so each try opens a window of its own.
    std::string why;
    for (const ContextProfile& p : kProfiles) {
        // Clears what the previous try set. SDL applies these attributes when the window is
        // created, so they have to come before it.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, p.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, p.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, p.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        backend->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                           std::max(options.portraitWidth, 1), std::max(options.portraitHeight, 1),
                                           SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL);
        if (!backend->window) {
            why += std::string(p.name) + ": " + SDL_GetError() + "; ";
            continue;
        }
        if (SDL_GLContext made = SDL_GL_CreateContext(backend->window)) {
            // Acts on the current context, which is the new one, as SDL_GL_CreateContext makes it
            // current.
            SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
            backend->device = GlRenderDevice::ForWindow(
                std::make_unique<SdlGlContext>(backend->window, made, p.profile == SDL_GL_CONTEXT_PROFILE_ES));
            if (backend->device) break;
            why += std::string(p.name) + ": the renderer does not start; ";
        } else {
            why += std::string(p.name) + ": " + SDL_GetError() + "; ";
        }
        SDL_DestroyWindow(backend->window);
        backend->window = nullptr;
    }
    if (!backend->device) {
        // Each failed try has added a reason ending in "; ", so there are always two characters to
        // cut off.
        Log::Warning("No window: no GL context (" + why.substr(0, why.size() - 2) + ")");
        // The window is null by now, so the backend's destructor won't shut the subsystems down a
        // second time.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    backend->RefreshViewport();
    // Both clocks start after the setup, so the first frame isn't charged for opening the window.
    backend->lastCounter = backend->frameStart = SDL_GetPerformanceCounter();
    return backend;
}

SdlWindowBackend::~SdlWindowBackend() {
    // The device goes first because the GL context was handed to it, and the context has to be
    // deleted while its window still exists.
    device.reset();
    if (window) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

// Fits the width first and falls back to the height if that is too tall. For 1920 x 1080 at 9:16
// the height would be 3413, so it becomes 1080 with width 607.5, rounded to 608, and the left bar
// is (1920 - 608) / 2 = 656. An aspect of zero or less means the whole output.
PixelRect SdlWindowBackend::Letterbox(int outputWidth, int outputHeight, float aspect) {
    const int w = std::max(outputWidth, 1), h = std::max(outputHeight, 1);
    if (aspect <= 0.0f) return {0, 0, w, h};
    int vw = w, vh = static_cast<int>(std::lround(static_cast<float>(w) / aspect));
    if (vh > h) {
        vh = h;
        vw = static_cast<int>(std::lround(static_cast<float>(h) * aspect));
    }
    vw = std::clamp(vw, 1, w);
    vh = std::clamp(vh, 1, h);
    return {(w - vw) / 2, (h - vh) / 2, vw, vh};
}

// The backend keeps a pointer to the screen and the listener captures the backend, so neither may
// be used after the other is gone. The direct call picks up settings made before the listener was
// in place.
void SdlWindowBackend::Attach(Engine& engine) {
    screen = &engine.screen;
    screen->SetChangeListener([this] { FollowScreen(); });
    FollowScreen();
}

void SdlWindowBackend::FollowScreen() {
    if (!screen) return;
    if (screen->GetSleepTimeout() == SleepTimeout::NeverSleep) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
    const bool wantLandscape = screen->IsLandscape();
    // Resizes just when the orientation flips, so other screen changes leave a size the user
    // dragged alone. A 450 x 800 window turns into 800 x 450.
    if (wantLandscape != landscape) {
        landscape = wantLandscape;
        // Keep the user's size: the long side stays, the shape turns.
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        const int longSide = std::max(w, h), shortSide = static_cast<int>(std::lround(static_cast<float>(longSide) * kPortraitAspect));
        if (landscape) {
            SDL_SetWindowSize(window, longSide, shortSide);
        } else {
            SDL_SetWindowSize(window, shortSide, longSide);
        }
    }
    RefreshViewport();
}

// Needs the device, and works before Attach, when there is no screen to tell yet. On high-DPI
// displays the drawable is larger than the window: 1600 pixels over 800 points give a scale of 2.
void SdlWindowBackend::RefreshViewport() {
    int outW = 0, outH = 0, winW = 0, winH = 0;
    SDL_GetWindowSize(window, &winW, &winH);
    SDL_GL_GetDrawableSize(window, &outW, &outH);
    if (outW <= 0 || outH <= 0) outW = winW, outH = winH;
    pointsToPixelsX = winW > 0 ? static_cast<float>(outW) / static_cast<float>(winW) : 1.0f;
    pointsToPixelsY = winH > 0 ? static_cast<float>(outH) / static_cast<float>(winH) : 1.0f;
    viewport = Letterbox(outW, outH, landscape ? kLandscapeAspect : kPortraitAspect);
    device->SetViewport(viewport.x, viewport.y, viewport.width, viewport.height, outW, outH);
    // The engine sees the letterboxed area as its whole screen, without the bars.
    if (screen) screen->SetSize(viewport.width, viewport.height);
}

// Takes window points from the top left and returns pixels from the viewport's bottom left. With
// scale 2 and a viewport at (100, 0) of height 900, the point (300, 50) becomes (500, 800).
// Positions over the bars are not clamped, so they can be negative or beyond the size.
glm::vec2 SdlWindowBackend::ToScreen(float windowX, float windowY) const {
    const float x = windowX * pointsToPixelsX - static_cast<float>(viewport.x);
    const float y = windowY * pointsToPixelsY - static_cast<float>(viewport.y);
    return {x, static_cast<float>(viewport.height) - y};
}

void SdlWindowBackend::Translate(const SDL_Event& e, InputState& input) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;  // touches arrive as finger events
            if (auto button = ButtonOf(e.button.button)) {
                input.Apply(MouseButtonEvent{*button, e.type == SDL_MOUSEBUTTONDOWN,
                                             ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
            }
            return;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            input.Apply(MouseMoveEvent{ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int winW = 0, winH = 0;
            SDL_GetWindowSize(window, &winW, &winH);
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            // SDL gives finger positions as fractions of the window, so they are scaled to points
            // first, the unit ToScreen expects: 0.5 across 800 points is 400.
            input.Apply(TouchEvent{static_cast<int>(e.tfinger.fingerId), phase,
                                   ToScreen(e.tfinger.x * static_cast<float>(winW), e.tfinger.y * static_cast<float>(winH))});
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key makes SDL send repeated downs; dropping them leaves one down and one up.
            if (e.key.repeat) return;
            if (auto key = KeyOf(e.key.keysym.sym)) input.Apply(KeyEvent{*key, e.type == SDL_KEYDOWN});
            return;
        case SDL_WINDOWEVENT:
            // This event follows resizing by the user as well as by SDL_SetWindowSize, so it also
            // covers the turn made in FollowScreen.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RefreshViewport();
            return;
        default:
            return;
    }
}

// Returns false once a quit was seen, but still empties the queue, so input that arrived along
// with it isn't lost.
bool SdlWindowBackend::PollEvents(InputState& input) {
    bool keepRunning = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) keepRunning = false;
        Translate(e, input);
    }
    return keepRunning;
}

// Gives the time since the previous call and restarts the clock, so a second call in the same
// frame would shorten the next result. A long stall is returned in full.
double SdlWindowBackend::FrameSeconds() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter = now;
    return seconds;
}

void SdlWindowBackend::EndFrame(Engine& engine) {
    device->Present();
    const int fps = engine.time.TargetFrameRate();
    if (fps > 0) {
        // Vsync alone would run at the display's rate; a lower target waits out the rest.
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        // Counted from the end of the previous EndFrame, so it includes any wait for vsync inside
        // Present. At 30 fps a frame has 33.3 ms; after 12.3 ms spent, the delay is 21 ms, cut to
        // whole milliseconds. A target of zero or less skips the wait.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
        const double wait = 1.0 / fps - spent;
        if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
    // Stamped after the delay, so the wait isn't counted as time spent in the next frame.
    frameStart = SDL_GetPerformanceCounter();
}

}  // namespace engine
