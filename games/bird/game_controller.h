// The bird game's stored progress: first-start values, best score, chosen bird and unlocks,
// all integers in the settings store. One long-lived instance survives scene loads; a later
// copy (a scene loaded again) removes itself. Relies on the engine's settings store.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace bird {

class GameController : public engine::Component {
public:
    static engine::Handle<GameController> instance;

    static constexpr const char* HIGH_SCORE = "High Score";
    static constexpr const char* SELECTED_BIRD = "Selected Bird";
    static constexpr const char* GREEN_BIRD = "Green Bird";
    static constexpr const char* RED_BIRD = "Red Bird";
    // Present once the first-start values were written.
    static constexpr const char* kFirstStartMarker = "IsTheGameStartedForTheFirstTime";
    // The red bird starts locked: it is the reward for a run of 100 points.
    static constexpr int kRedBirdAtFirstStart = 0;

    void SetHighscore(int score);
    int GetHighscore() const;
    void SetSelectedBird(int selectedBird);
    int GetSelectedBird() const;
    void UnlockGreenBird();
    // The stored value as it is: 1 unlocked, 0 locked.
    int IsGreenBirdUnlocked() const;
    void UnlockRedBird();
    int IsRedBirdUnlocked() const;

protected:
    void OnCreate() override;

private:
    void MakeSingleton();
    void IsTheGameStartedForTheFirstTime();
};

}  // namespace bird
