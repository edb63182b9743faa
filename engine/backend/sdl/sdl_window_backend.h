// The desktop backend: a resizable SDL2 window (portrait 9:16, landscape 16:9 following the
// Screen's orientation), letterboxed when the user gives it another shape; SDL events become
// engine input (y flipped to a bottom-left origin, mapped into the letterboxed area); "never
// sleep" inhibits the screensaver; frames are paced by vsync or, when a target frame rate is
// set, by waiting. Frame time is real time from SDL's performance counter. It draws through
// an SDL GL context: OpenGL ES 3.0 where the driver offers it, else desktop OpenGL 3.3 core.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/backend/gl/gl_render_device.h"
#include "engine/core/backend.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Screen;

// A rectangle in output pixels from the top-left corner (SDL's convention).
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

class SdlWindowBackend : public Backend {
public:
    struct Options {
        std::string title = "Hub";
        int portraitWidth = 540;  // window size at start, in screen points; landscape swaps them
        int portraitHeight = 960;
        bool vsync = true;
    };
    // Opens the window; none (logged) when no window or no GL context can be made here.
    static std::unique_ptr<SdlWindowBackend> Create(const Options& options);
    ~SdlWindowBackend() override;

    const char* Name() const override { return "window"; }
    void Attach(Engine& engine) override;
    bool PollEvents(InputState& input) override;
    double FrameSeconds() override;
    void EndFrame(Engine& engine) override;
    RenderDevice* GetRenderDevice() override { return device.get(); }

    // The largest centred rectangle of `aspect` (width / height) inside an output of this size.
    static PixelRect Letterbox(int outputWidth, int outputHeight, float aspect);
    // The letterboxed area frames are drawn in, in output pixels.
    PixelRect Viewport() const { return viewport; }
    SDL_Window* NativeWindow() const { return window; }

private:
    SdlWindowBackend() = default;
    void FollowScreen();
    void RefreshViewport();
    // Window points to screen pixels of the letterboxed area (bottom-left origin).
    glm::vec2 ToScreen(float windowX, float windowY) const;
    void Translate(const SDL_Event& event, InputState& input);

    SDL_Window* window = nullptr;
    std::unique_ptr<GlRenderDevice> device;
    Screen* screen = nullptr;
    bool landscape = false;
    PixelRect viewport;
    float pointsToPixelsX = 1.0f, pointsToPixelsY = 1.0f;
    std::uint64_t lastCounter = 0;
    std::uint64_t frameStart = 0;
};

}  // namespace engine
