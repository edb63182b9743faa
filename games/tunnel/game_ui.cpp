/*
 * Copies the manager's score and statistics to the play screen on each frame, and when the screen
 * is hidden. The first frame fixes the scale from world to canvas units, and refreshes multiply it
 * into the marker heights. While the scale is still 0, both markers sit at height 0.
 */
#include "games/tunnel/game_ui.h"

#include <string>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "games/tunnel/game_manager.h"
#include "games/tunnel/utilities.h"

namespace tunnel {
namespace {

void SetText(const engine::Handle<engine::UiText>& label, const std::string& text) {
    if (engine::UiText* t = label.Get()) t->text = text;
}

void PlaceMarker(const engine::Handle<engine::UiRect>& marker, bool shown, float y) {
    engine::UiRect* rect = marker.Get();
    if (!rect) return;
    rect->GetObject().SetActive(shown);
    rect->anchoredPosition.y = y;
}

}  // namespace

void GameUI::OnFirstFrame() {
    const engine::Camera* camera = gameCamera.Get();
    const engine::UiRect* canvas = parentCanvas.Get();
    // With a canvas 1000 units tall and a view 10 world units high the scale is 100, so a height
    // of 3 lands at 300.
    if (camera && canvas) scale = canvas->Size().y / Utilities::WorldHeight(*camera);
}

void GameUI::OnDisabled() {
    // Hidden with its scene: the manager may be gone already, and nothing will show the texts.
    if (!GetObject().IsGoingAway()) Refresh();
}

void GameUI::Refresh() {
    const GameManager* manager = GameManager::Instance(GetEngine());
    if (!manager) return;
    const int high = manager->HighScore(), average = manager->AverageScore();
    SetText(currentScoreText, std::to_string(manager->CurrentScore()));
    SetText(highScoreMarkerText, "High: " + std::to_string(high));
    SetText(averageScoreMarkerText, "Average: " + std::to_string(average));
    PlaceMarker(highScoreMarker, high != 0, manager->HighScoreYPos() * scale);
    // Equal best and average scores would put two markers at one height, so only the best one
    // shows. A stored 0 hides either.
    PlaceMarker(averageScoreMarker, average != high && average != 0, manager->AverageScoreYPos() * scale);
}

}  // namespace tunnel
