// What the frame loop needs from the platform: events, elapsed time, presenting a frame and
// pacing. Implementations live in engine/backend/ (headless, offscreen, SDL window); game
// code never sees which one runs.
#pragma once

namespace engine {

class Engine;
class InputState;
class RenderDevice;

class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* Name() const = 0;

    // Called once when the engine takes the backend (screen size, listeners).
    virtual void Attach(Engine&) {}
    // Feeds this frame's events into `input`. Returns false once the user asked to quit.
    virtual bool PollEvents(InputState& input) = 0;
    // Real seconds since the previous frame (the headless backend returns its fixed step).
    virtual double FrameSeconds() = 0;
    // After the frame was rendered: show it, then wait to honour the target frame rate.
    virtual void EndFrame(Engine&) {}
    // The drawing surface, or none (plain headless runs: rendering is skipped).
    virtual RenderDevice* GetRenderDevice() { return nullptr; }
};

}  // namespace engine
