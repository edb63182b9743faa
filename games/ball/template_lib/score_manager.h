// The ball game's score keeper: the running score, the best score stored under "HIGHSCORE"
// and whether this run beat it. One long-lived instance survives scene loads; a later copy
// removes its own object. Relies on the engine's settings store.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "games/ball/template_lib/static_event.h"

namespace ball::Tavmo {

class ScoreManager : public engine::Component {
public:
    static engine::Handle<ScoreManager> Instance;
    static StaticEvent<int> ScoreUpdated;
    static StaticEvent<int> HighscoreUpdated;
    static constexpr const char* HIGHSCORE = "HIGHSCORE";

    int Score = 0;
    int HighScore = 0;
    bool HasNewHighScore = false;

    void Reset();
    void AddScore(int amount);
    // Stores `newHighScore` only when it beats the best.
    void UpdateHighScore(int newHighScore);

protected:
    void OnCreate() override;
};

}  // namespace ball::Tavmo
