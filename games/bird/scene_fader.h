// The long-lived fader: covers the screen, loads a scene, uncovers it again. Its waits count
// real time, so fades finish while the time scale is 0. One instance survives scene loads; a
// later copy removes itself. Relies on the engine's scenes, sequences and the Animator.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Animator;
class Object;
}  // namespace engine

namespace bird {

class SceneFader : public engine::Component {
public:
    static engine::Handle<SceneFader> instance;

    // Full-screen overlay, inactive while no fade runs.
    engine::Handle<engine::Object> fadeCanvas;
    // The overlay's animator, with the states "FadeIn" and "FadeOut".
    engine::Handle<engine::Animator> fadeAnim;

    static constexpr float kCoverSeconds = 0.7f;
    static constexpr float kUncoverSeconds = 1.0f;

    // Covers the screen, loads `levelName` in place of the current scene, then uncovers.
    void FadeIn(const std::string& levelName);
    // Uncovers the screen only.
    void FadeOut();
    // Calls off a running fade, with the load it is waiting for, and takes the cover away.
    void Cancel();
    // Whether a fade is covering the screen before its load.
    bool LoadPending() const { return loadPending; }

protected:
    void OnCreate() override;

private:
    engine::Sequence FadeInAndLoad(std::string levelName);
    engine::Sequence FadeOutAndHide();
    void PlayState(const char* state);

    bool loadPending = false;
};

}  // namespace bird
