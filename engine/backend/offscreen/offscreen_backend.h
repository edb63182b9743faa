// The offscreen backend: the headless backend's fixed frame step and phone-sized screen
// (540 x 960 portrait, 960 x 540 landscape), plus a GL render device drawing into a
// framebuffer of the screen's size through a surfaceless EGL context, so headless runs can
// draw and save screenshots without any display.
#pragma once

#include <memory>

#include "engine/backend/gl/gl_render_device.h"
#include "engine/backend/headless/headless_backend.h"

namespace engine {

class Screen;

class OffscreenBackend : public HeadlessBackend {
public:
    // None (with the reason logged) when no offscreen GL context or framebuffer can be made.
    static std::unique_ptr<OffscreenBackend> Create(double frameSeconds = 1.0 / 60.0);

    const char* Name() const override { return "offscreen"; }
    void Attach(Engine& engine) override;
    // The framebuffer follows the screen's size (an orientation change) at the start of each frame.
    bool PollEvents(InputState& input) override;
    RenderDevice* GetRenderDevice() override { return device.get(); }
    GlRenderDevice& Device() { return *device; }

private:
    OffscreenBackend(double frameSeconds, std::unique_ptr<GlRenderDevice> device);
    void FollowScreen();

    std::unique_ptr<GlRenderDevice> device;
    Screen* screen = nullptr;
};

}  // namespace engine
