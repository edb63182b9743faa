// The offscreen backend: the headless backend's fixed frame step and phone-sized screen
// (540 x 960 portrait, 960 x 540 landscape), plus a software SDL render device of the
// screen's size, so headless runs can draw and save screenshots without any display.
#pragma once

#include <memory>

#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/sdl/sdl_render_device.h"

namespace engine {

class Screen;

class OffscreenBackend : public HeadlessBackend {
public:
    // None (logged) when the memory surface cannot be made.
    static std::unique_ptr<OffscreenBackend> Create(double frameSeconds = 1.0 / 60.0);

    const char* Name() const override { return "offscreen"; }
    void Attach(Engine& engine) override;
    // The surface follows the screen's size (an orientation change) at the start of each frame.
    bool PollEvents(InputState& input) override;
    RenderDevice* GetRenderDevice() override { return device.get(); }
    SdlRenderDevice& Device() { return *device; }

private:
    OffscreenBackend(double frameSeconds, std::unique_ptr<SdlRenderDevice> device);
    void FollowScreen();

    std::unique_ptr<SdlRenderDevice> device;
    Screen* screen = nullptr;
};

}  // namespace engine
