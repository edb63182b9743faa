/*
 * Runs each scene change as a sequence: show the overlay, wait until it covers, load, then start a
 * second sequence that uncovers and hides the overlay. `loadPending` is true only during the
 * covering wait.
 */
#include "games/bird/scene_fader.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "games/bird/real_time_wait.h"

namespace bird {

engine::Handle<SceneFader> SceneFader::instance;

void SceneFader::OnCreate() {
    if (instance && instance.Get() != this) {
        GetEngine().Destroy(&GetObject());
        return;
    }
    instance = this;
    GetEngine().MarkPersistent(&GetObject());
}

void SceneFader::FadeIn(const std::string& levelName) { StartSequence(FadeInAndLoad(levelName)); }

void SceneFader::FadeOut() { StartSequence(FadeOutAndHide()); }

void SceneFader::Cancel() {
    // Stopping the sequence during its wait means the load after it never runs, so the flag and
    // the overlay must be reset by hand.
    StopAllSequences();
    loadPending = false;
    if (engine::Object* canvas = fadeCanvas.Get()) canvas->SetActive(false);
}

void SceneFader::PlayState(const char* state) {
    if (engine::Animator* anim = fadeAnim.Get()) anim->Play(state);
}

// The name is taken by value because the sequence outlives the call that passed it.
engine::Sequence SceneFader::FadeInAndLoad(std::string levelName) {
    loadPending = true;
    if (engine::Object* canvas = fadeCanvas.Get()) canvas->SetActive(true);
    PlayState("FadeIn");
    co_await RealTimeWait::WaitForRealSeconds(GetEngine().time, kCoverSeconds);
    loadPending = false;
    // The fader's object is marked persistent, so the sequence survives this load and can uncover
    // the new scene.
    GetEngine().scenes.Load(levelName);
    FadeOut();
}

engine::Sequence SceneFader::FadeOutAndHide() {
    PlayState("FadeOut");
    co_await RealTimeWait::WaitForRealSeconds(GetEngine().time, kUncoverSeconds);
    if (engine::Object* canvas = fadeCanvas.Get()) canvas->SetActive(false);
}

}  // namespace bird
