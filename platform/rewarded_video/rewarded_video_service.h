// Stand-in for the rewarded-video advertising service: readiness and show for a named
// placement. It initialises itself on first use and preloads its placements; a shown video is
// a house ad covering the window (full-window ad layer) for `videoSeconds` of real time, with
// a skip button read from the frame's input, and keeps the pointer from what is beneath it.
// Fill rate, latency and failures come from the settings. Every call goes to the trace,
// channel "rewarded". Relies on the engine core and platform/overlay.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/subsystem.h"
#include "engine/input/pointer_blockers.h"
#include "engine/render/render_device.h"
#include "platform/overlay/overlay_button.h"

namespace engine {
class Engine;
}

namespace platform::rewarded_video {

struct RewardedVideoSettings {
    // Share of loads that receive a video, 0..1.
    double fillRate = 1.0;
    // Real seconds from a load request to its outcome.
    double loadLatencySeconds = 1.0;
    // Every load fails.
    bool failLoads = false;
    // Real seconds a video plays before it finishes by itself.
    double videoSeconds = 15.0;
    // Placements loaded as soon as the service starts; others load on their first query.
    std::vector<std::string> preloadPlacements = {"rewardedVideo"};
};

enum class ShowResult { Finished, Skipped, Failed };
const char* ToString(ShowResult result);

class RewardedVideoService : public engine::Subsystem, public engine::Painter, public engine::PointerBlocker {
public:
    explicit RewardedVideoService(engine::Engine& engine);
    ~RewardedVideoService() override;

    // The engine's service, added (and initialised with the default settings) on first use.
    static RewardedVideoService& Ensure(engine::Engine& engine);
    // The engine's service initialised once with `settings`: added with them, or the one
    // already there configured with them.
    static RewardedVideoService& Install(engine::Engine& engine, const RewardedVideoSettings& settings);
    // Replaces the settings and starts the preloads again (tests, deployment configuration).
    void Configure(const RewardedVideoSettings& settings);
    const RewardedVideoSettings& Settings() const { return settings; }

    // Whether a video for `placementId` has loaded. An unknown placement starts loading.
    bool IsReady(const std::string& placementId);
    // Plays the placement's video; `done` gets the outcome (Failed at once if not ready).
    void Show(const std::string& placementId, std::function<void(ShowResult)> done = {});

    bool IsShowing() const { return !showing.empty(); }
    engine::Rect SkipArea() const;

    void OnFrameBegin(engine::Engine&) override;
    int Layer() const override { return engine::kFullWindowAdLayer; }
    void Paint(engine::DrawList& list) override;
    // A playing video covers the whole window.
    bool BlocksPointer(glm::vec2) const override { return IsShowing(); }
    std::string BlockerName() const override { return "RewardedVideo"; }

private:
    enum class State { Loading, Ready, Failed };
    struct Placement {
        State state = State::Loading;
        double dueRealTime = 0.0;
        bool willFill = false;
    };

    void Record(const std::string& text);
    void StartLoad(const std::string& placementId);
    void Finish(ShowResult result);

    engine::Engine& engine;
    RewardedVideoSettings settings;
    std::map<std::string, Placement> placements;
    std::string showing;  // placement on screen, empty when none
    double showEndsRealTime = 0.0;
    std::function<void(ShowResult)> whenDone;
    overlay::OverlayButton skipButton{engine::kFullWindowAdLayer};
};

}  // namespace platform::rewarded_video
