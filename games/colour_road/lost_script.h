// The lost screen: the run's score glides down, "Best - N" and the tap prompt fade in and the
// button panel opens; then a tap away from the buttons tries again, and home (or the back key)
// reloads to the start screen. Once one of these reloads is under way, further taps and
// presses are ignored, so the new scene never gets two runs.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class UiText;
}

namespace colour_road {

class LostScript : public engine::Component {
public:
    engine::Handle<engine::UiText> bestText;
    // The prompt that invites a tap to play again.
    engine::Handle<engine::Object> tap;
    engine::Handle<engine::Object> buttonPanel;
    glm::vec3 scaleIn{0.0f, 1.0f, 1.0f};

    static constexpr float kScoreMoveSeconds = 0.5f;
    static constexpr float kBestFadeSeconds = 0.5f;
    static constexpr float kBestPauseSeconds = 0.2f;
    static constexpr float kTapFadeSeconds = 0.5f;
    static constexpr float kPanelScaleSeconds = 0.4f;

    void GameOver();
    void HomeButton();
    void ChangeScene(const std::string& sceneName);
    void FbClick();
    void RateClick();
    void SetBestScore(int best);
    void Reset();
    void SetActive(bool isActive);
    bool IsReloading() const { return reloading; }

protected:
    void OnFrame() override;

private:
    engine::Sequence LostSequence();
    // Fades, then reloads with `reload`, unless a reload is already under way.
    void FadeAndReload(void (*reload)(engine::Engine&));

    bool reloading = false;
};

}  // namespace colour_road
