/*
 * Stacks randomly picked groups up the course, one at the start and one for each change of the
 * player's height band. ObstacleIndex counts placements and gives the next height, so groups
 * follow at 0, 50, 100 with the default spacing.
 */
#include "games/obstacle/obstacle_manager.h"

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace obstacle {

// Heights between -25 and 25 all fall in band 0; 49.9 gives 49 / 25 = 1.
int ObstacleManager::BandOf(float y) { return static_cast<int>(y) / kBandHeight; }

void ObstacleManager::OnFirstFrame() {
    ObstacleCount = static_cast<int>(Obstacles.size());
    PlaceNext();
}

void ObstacleManager::OnFrame() {
    const engine::Object* player = PlyerObj.Get();
    if (!player) return;
    const int band = BandOf(player->transform.Position().y);
    // The index starts at -1, so the first check at height 0 already places a second group, which
    // keeps the course ahead of the piece.
    if (band == playerPositionIndex) return;
    PlaceNext();
    playerPositionIndex = band;
}

void ObstacleManager::PlaceNext() {
    if (Obstacles.empty()) {
        if (!warnedEmpty) engine::Log::Warning("ObstacleManager has no obstacle templates: the course stays empty");
        warnedEmpty = true;
        return;
    }
    engine::Engine& e = GetEngine();
    const engine::Template& pick = Obstacles[static_cast<size_t>(e.random.Range(0, static_cast<int>(Obstacles.size())))];
    const glm::vec3 at{0.0f, static_cast<float>(ObstacleIndex * DistanceToNext), 0.0f};
    engine::Object* group = e.Instantiate(pick, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (group) group->SetParent(&GetObject(), /*keepWorldPosition=*/true);
    ++ObstacleIndex;
}

}  // namespace obstacle
