/*
 * Counts a run's points and keeps the stored best in step with them. AddScore raises ScoreUpdated
 * first and only then compares with the best, so a listener reading HighScore during that event
 * still sees the old one.
 */
#include "games/ball/template_lib/score_manager.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "games/ball/template_lib/persistent_instance.h"
#include "engine/store/settings_store.h"

namespace ball::Tavmo {

engine::Handle<ScoreManager> ScoreManager::Instance;
StaticEvent<int> ScoreManager::ScoreUpdated;
StaticEvent<int> ScoreManager::HighscoreUpdated;

void ScoreManager::OnCreate() {
    if (!KeepFirstInstance(*this, Instance)) return;
    Reset();
}

void ScoreManager::Reset() {
    Score = 0;
    HighScore = GetEngine().Settings().GetInt(HIGHSCORE, 0);
    HasNewHighScore = false;
}

void ScoreManager::AddScore(int amount) {
    Score += amount;
    ScoreUpdated.Raise(Score);
    if (Score > HighScore) {
        UpdateHighScore(Score);
        HasNewHighScore = true;
    } else {
        HasNewHighScore = false;
    }
}

void ScoreManager::UpdateHighScore(int newHighScore) {
    // An equal score is no record: with a best of 10, reaching 10 writes nothing, while 11 is
    // stored and announced.
    if (newHighScore <= HighScore) return;
    HighScore = newHighScore;
    GetEngine().Settings().SetInt(HIGHSCORE, HighScore);
    HighscoreUpdated.Raise(HighScore);
}

}  // namespace ball::Tavmo
