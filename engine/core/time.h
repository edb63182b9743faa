// Frame time, game time and the engine-wide time scale and target frame rate.
// Game time is real time times the time scale; a scale of 0 freezes game time and physics.
#pragma once

#include <cstdint>

namespace engine {

class Trace;

class Time {
public:
    explicit Time(Trace& trace) : trace(trace) {}

    // Game seconds of this frame (unscaled × time scale).
    float DeltaTime() const { return deltaTime; }
    // Real seconds of this frame, capped at a third of a second.
    float UnscaledDeltaTime() const { return unscaledDeltaTime; }
    // Game seconds since start (sum of DeltaTime); inside a physics step, the step's time.
    double GameTime() const { return gameTime; }
    // Real seconds since start.
    double RealTime() const { return realTime; }
    std::int64_t FrameCount() const { return frameCount; }
    // Length of one physics step in game seconds.
    float FixedDeltaTime() const { return fixedDeltaTime; }

    float TimeScale() const { return timeScale; }
    void SetTimeScale(float scale);
    // Frames per second the loop aims for; -1 means the platform's default.
    int TargetFrameRate() const { return targetFrameRate; }
    void SetTargetFrameRate(int fps);

    static constexpr float kMaxFrameSeconds = 1.0f / 3.0f;

    // Called by the frame loop.
    void Advance(double realSeconds);

private:
    Trace& trace;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double gameTime = 0.0;
    double realTime = 0.0;
    std::int64_t frameCount = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    int targetFrameRate = -1;
};

}  // namespace engine
