/*
 * Steers a booted game from a test by clicking UI elements, setting the switch and running frames
 * until corners are passed. SetSwitch and RunCorners both rely on the first active road point
 * being the corner ahead, so a test sets the switch first, then runs one corner, and repeats this
 * for the next.
 */
#include "tests/games/colour_road/colour_road_game.h"

#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace colour_road_test {

void ColourRoadGame::ClickAt(const std::string& path) {
    engine::Object* target = E().FindByPath(path);
    if (!target) return;
    // The layout is brought up to date first, because the click goes to the centre of the computed
    // screen rectangle.
    engine::UiSystem::Ensure(E()).Layout();
    harness.Click(target->GetComponent<engine::UiRect>()->ScreenRect().Center());
}

void ColourRoadGame::SetSwitch(bool alongTrueRoad) {
    colour_road::RoadControl& road = Road();
    colour_road::ArrowControl& arrows = Arrows();
    // The corner ahead is the first point held; its true road leads to the second.
    const glm::vec3 way = glm::normalize(road.listPointActive[1] - road.listPointActive[0]);
    // Normalising can leave rounding errors, so the directions are compared with a tolerance.
    const bool along = glm::distance(arrows.GetDirect(), way) < 1e-4f;
    if (along != alongTrueRoad) arrows.isDirect0 = !arrows.isDirect0;
}

void ColourRoadGame::RunCorners(int corners, int limit) {
    const glm::vec3 start = Road().listPointActive.front();
    int passed = 0;
    glm::vec3 last = start;
    for (int frame = 0; frame < limit && passed < corners; ++frame) {
        Run(1);
        // A new front point means that the ball has left a corner. Reaching limit just ends the
        // loop, so callers check the outcome themselves.
        if (Road().listPointActive.front() != last) {
            last = Road().listPointActive.front();
            ++passed;
        }
    }
}

}  // namespace colour_road_test
