/*
 * Imitates rewarded video ads with timers and a random fill, without fetching a video. A placement
 * starts loading when it is configured, first asked about or shown, and OnFrameBegin later settles
 * it as ready or failed. Show accepts a ready placement, keeps the caller's callback and starts
 * the next load; OnFrameBegin then ends the video by skip or by time, and Finish passes on the
 * result. Paint draws from the same end time and skip area that OnFrameBegin tests.
 */
#include "platform/rewarded_video/rewarded_video_service.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "platform/overlay/label.h"

namespace platform::rewarded_video {

const char* ToString(ShowResult result) {
    switch (result) {
        case ShowResult::Finished: return "Finished";
        case ShowResult::Skipped: return "Skipped";
        case ShowResult::Failed: return "Failed";
    }
    return "Failed";
}

// Registered as a pointer blocker for its whole life; the destructor has to remove it, or the
// engine would be left with a dangling entry.
RewardedVideoService::RewardedVideoService(engine::Engine& owner) : engine(owner) {
    engine.pointerBlockers.Add(*this);
}

RewardedVideoService::~RewardedVideoService() { engine.pointerBlockers.Remove(*this); }

RewardedVideoService& RewardedVideoService::Ensure(engine::Engine& engine) {
    if (auto* existing = engine.GetSubsystem<RewardedVideoService>()) return *existing;
    return Install(engine, RewardedVideoSettings{});
}

// An existing service is reconfigured in place, so references to it stay valid; Ensure, in
// contrast, leaves its settings alone.
RewardedVideoService& RewardedVideoService::Install(engine::Engine& engine, const RewardedVideoSettings& values) {
    RewardedVideoService* service = engine.GetSubsystem<RewardedVideoService>();
    if (!service) service = &engine.AddSubsystem<RewardedVideoService>(engine);
    service->Configure(values);
    return *service;
}

void RewardedVideoService::Configure(const RewardedVideoSettings& values) {
    settings = values;
    Record("initialise preload=" + std::to_string(settings.preloadPlacements.size()));
    // Forgets earlier load results, so placements outside the preload list load again when next
    // asked about.
    placements.clear();
    for (const std::string& id : settings.preloadPlacements) StartLoad(id);
}

void RewardedVideoService::Record(const std::string& text) { engine.trace.Record("rewarded", text); }

void RewardedVideoService::StartLoad(const std::string& placementId) {
    Placement& p = placements[placementId];
    const double fill = std::clamp(settings.fillRate, 0.0, 1.0);
    // Drawn even when the settings alone decide the outcome, so a load advances the engine's
    // random sequence equally under any settings.
    const float roll = engine.random.Value();
    p.state = State::Loading;
    // With a fill rate of 0.25, a roll of 0.1 fills and a roll of 0.25 does not. The outcome is
    // fixed here but stays hidden until the load is due.
    p.willFill = !settings.failLoads && (fill >= 1.0 || (fill > 0.0 && roll < fill));
    p.dueRealTime = engine.time.RealTime() + std::max(0.0, settings.loadLatencySeconds);
    Record("load placement=" + placementId);
}

bool RewardedVideoService::IsReady(const std::string& placementId) {
    auto found = placements.find(placementId);
    if (found == placements.end()) StartLoad(placementId);
    // A placement unknown until this call answers false, as its load has only just begun.
    const bool ready = found != placements.end() && found->second.state == State::Ready;
    Record("isReady placement=" + placementId + " -> " + (ready ? "true" : "false"));
    return ready;
}

void RewardedVideoService::Show(const std::string& placementId, std::function<void(ShowResult)> done) {
    auto found = placements.find(placementId);
    if (found == placements.end() || found->second.state != State::Ready || IsShowing()) {
        Record("show placement=" + placementId + " -> not ready");
        // A refusal reaches the callback before Show returns, so callers must be ready for it at
        // once.
        if (done) done(ShowResult::Failed);
        return;
    }
    Record("show placement=" + placementId);
    showing = placementId;
    showEndsRealTime = engine.time.RealTime() + settings.videoSeconds;
    whenDone = std::move(done);
    skipButton.Reset();
    // The shown video is used up; the next one loads while this one plays.
    StartLoad(placementId);
}

void RewardedVideoService::Finish(ShowResult result) {
    Record("finish placement=" + showing + " result=" + ToString(result));
    showing.clear();
    // The callback is moved out and the member emptied before the call, because the callback may
    // call Show again; emptying it afterwards would erase the new video's callback.
    auto call = std::move(whenDone);
    whenDone = nullptr;
    if (call) call(result);
}

engine::Rect RewardedVideoService::SkipArea() const {
    return overlay::CornerCloseArea(engine.screen.Width(), engine.screen.Height());
}

void RewardedVideoService::OnFrameBegin(engine::Engine&) {
    const double now = engine.time.RealTime();
    for (auto& [id, p] : placements) {
        if (p.state != State::Loading || p.dueRealTime > now) continue;
        p.state = p.willFill ? State::Ready : State::Failed;
        Record("placement=" + id + (p.willFill ? " ready" : " failed to load"));
    }
    // Loads above are settled whether or not a video plays, while the back key below is left to
    // others when none does.
    if (!IsShowing()) return;
    // The back key skips the video, as its skip button does, and goes no further.
    const bool back = engine.input.ConsumeKeyDown(engine::Key::Back);
    // Skipping is tested first, so a skip in the frame where the time runs out still counts as
    // Skipped.
    if (skipButton.Update(engine.input, engine.pointerBlockers, SkipArea()) || back) {
        Finish(ShowResult::Skipped);
    } else if (now >= showEndsRealTime) {
        Finish(ShowResult::Finished);
    }
}

void RewardedVideoService::Paint(engine::DrawList& list) {
    if (!IsShowing()) return;
    const float w = static_cast<float>(engine.screen.Width());
    const float h = static_cast<float>(engine.screen.Height());
    const float unit = std::min(w, h);
    const double left = std::max(0.0, showEndsRealTime - engine.time.RealTime());
    list.AddQuad({0.0f, 0.0f, w, h}, {0.05f, 0.05f, 0.08f, 1.0f});
    // A moving stripe stands in for the video picture.
    const float phase = static_cast<float>(std::fmod(engine.time.RealTime() * 0.25, 1.0));
    // The phase runs from 0 to 1 every four seconds. The stripe is 0.2 of the width and its left
    // edge stops short of 0.8, so it stays on screen.
    list.AddQuad({w * phase * 0.8f, h * 0.45f, w * 0.2f, h * 0.1f}, {0.9f, 0.3f, 0.2f, 1.0f});
    list.AddText(overlay::Label("Video", {0.0f, h * 0.6f, w, h * 0.1f}, unit * 0.1f, {1, 1, 1, 1}, true));
    // Rounded up, so 4.2 seconds left reads "5 s" and zero appears only once the time is up.
    list.AddText(overlay::Label(std::to_string(static_cast<int>(std::ceil(left))) + " s", {0.0f, h * 0.3f, w, h * 0.08f},
                                unit * 0.06f, {1, 1, 1, 1}));
    overlay::DrawCloseButton(list, SkipArea(), {1.0f, 1.0f, 1.0f, 0.25f}, {1, 1, 1, 1});
}

}  // namespace platform::rewarded_video
