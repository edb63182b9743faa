/*
 * Joins the headless backend's screen to an offscreen GL device, and resizes the device's surface
 * when a frame's poll finds that the screen has changed size.
 */
#include "engine/backend/offscreen/offscreen_backend.h"

#include "engine/backend/offscreen/egl_context.h"
#include "engine/core/engine.h"

namespace engine {

std::unique_ptr<OffscreenBackend> OffscreenBackend::Create(double frameSeconds) {
    auto device = GlRenderDevice::Offscreen(EglSurfacelessContext::Create(), 540, 960);
    if (!device) return nullptr;
    return std::unique_ptr<OffscreenBackend>(new OffscreenBackend(frameSeconds, std::move(device)));
}

OffscreenBackend::OffscreenBackend(double frameSeconds, std::unique_ptr<GlRenderDevice> surfaceDevice)
    : HeadlessBackend(frameSeconds), device(std::move(surfaceDevice)) {}

void OffscreenBackend::Attach(Engine& engine) {
    // The base class sets the screen's size, so it goes first and FollowScreen then compares
    // against the new value.
    HeadlessBackend::Attach(engine);
    screen = &engine.screen;
    FollowScreen();
}

bool OffscreenBackend::PollEvents(InputState& input) {
    FollowScreen();
    return HeadlessBackend::PollEvents(input);
}

void OffscreenBackend::FollowScreen() {
    // screen is null until Attach has run.
    if (screen && (device->Width() != screen->Width() || device->Height() != screen->Height())) {
        device->ResizeSurface(screen->Width(), screen->Height());
    }
}

}  // namespace engine
