/*
 * Runs a game from the stored mode to the stored best score. Creation starts the first round, a
 * right press starts the next, and a wrong press or, in TIME_RUSH, a full timer ends in FailGame.
 * Guesses are judged by the index in oddColorSquare, not by the painted colours. The palette and
 * the squares must be filled in before OnCreate runs, or no round starts.
 */
#include "games/colour_square/game.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/settings_store.h"

namespace colour_square {
namespace {

// A missing key counts as NORMAL without a warning, while an unknown number such as 7 is logged
// and then played as NORMAL.
GameMode StoredMode(const engine::SettingsStore& settings) {
    const int stored = settings.GetInt(kGameModeKey, 0);
    if (stored == static_cast<int>(GameMode::TIME_RUSH)) return GameMode::TIME_RUSH;
    if (stored != static_cast<int>(GameMode::NORMAL)) {
        engine::Log::Warning("Game: stored GameMode " + std::to_string(stored) + " is no mode; playing NORMAL");
    }
    return GameMode::NORMAL;
}

void Paint(const engine::Handle<engine::Object>& square, const engine::Color& color) {
    const engine::Object* object = square.Get();
    if (!object) return;
    if (auto* image = object->GetComponent<engine::SpriteRenderer>()) image->color = color;
}

}  // namespace

void Game::OnCreate() {
    round = 0;
    score = 0;
    gameMode = StoredMode(GetEngine().Settings());
    NewRound();
}

void Game::NewRound() {
    if (colorPalette.empty()) {
        engine::Log::Error("Game: the colour palette is empty; no round started");
        return;
    }
    if (colorSquares.empty()) {
        engine::Log::Error("Game: there are no squares; no round started");
        return;
    }
    timer = 0.0f;
    round += 1;
    // Shrunk before it is used: the first round already plays at the starting value / 1.08.
    difficultyModifier /= 1.08f;

    engine::Random& random = GetEngine().random;
    // Range's upper end is excluded, so the last entry and the last square are never drawn
    // (a single one is, as Range gives its lower end then).
    curColor = colorPalette[static_cast<size_t>(random.Range(0, static_cast<int>(colorPalette.size()) - 1))];
    // Channels run from 0 to 1, hence the division. Starting from 40, round 1 has 40 / 1.08 =
    // 37.04, which takes 0.145 off each channel; by round 10 it is 18.5, or 0.073.
    const float m = difficultyModifier / 255.0f;
    curOddColor = engine::Color(curColor.r - m, curColor.g - m, curColor.b - m, 1.0f);
    oddColorSquare = random.Range(0, static_cast<int>(colorSquares.size()) - 1);

    for (size_t i = 0; i < colorSquares.size(); ++i) {
        Paint(colorSquares[i], static_cast<int>(i) == oddColorSquare ? curOddColor : curColor);
    }
}

void Game::CheckSquare(const engine::Object* square) {
    // The index is -1 until a round has started, so it is checked before the cast and lookup. The
    // null test keeps a null press from matching a handle that yields null.
    const bool odd = square && oddColorSquare >= 0 && static_cast<size_t>(oddColorSquare) < colorSquares.size() &&
                     colorSquares[static_cast<size_t>(oddColorSquare)].Get() == square;
    if (!odd) {
        FailGame();
        return;
    }
    NewRound();
    score += 10;
}

void Game::OnFrame() {
    if (gameMode != GameMode::TIME_RUSH) return;
    timer += GetEngine().time.DeltaTime();
    if (timer >= eliminationTime) FailGame();
}

void Game::FailGame() {
    engine::SettingsStore& settings = GetEngine().Settings();
    // A tie writes nothing, so calling this again before the scene changes leaves the stored best
    // alone.
    if (score > settings.GetInt(kHighscoreKey, 0)) settings.SetInt(kHighscoreKey, score);
    LoadMenu();
}

void Game::LoadMenu() { GetEngine().scenes.Load(kMenuScene); }

}  // namespace colour_square
