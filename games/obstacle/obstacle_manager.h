// Places the obstacle groups up the course: one at the start, then one more each time the
// piece climbs into a new 25-unit band, each a copy of a template picked at random, set
// DistanceToNext above the last. Groups remove themselves once passed (ObstacleParent).
// Relies on the engine's random source and templates.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"

namespace obstacle {

class ObstacleManager : public engine::Component {
public:
    static constexpr int kBandHeight = 25;

    engine::Handle<engine::Object> PlyerObj;
    std::vector<engine::Template> Obstacles;
    int ObstacleCount = 0;
    int ObstacleIndex = 0;
    int DistanceToNext = 50;
    // Set by the scene's designers; no behaviour reads them.
    engine::Handle<engine::Object> FirstOne;
    engine::Handle<engine::Object> SecondOne;
    int playerPositionIndex = -1;

    // The band of a height: truncated toward zero, then divided by kBandHeight.
    static int BandOf(float y);
    // Places the next group; with no templates it logs once and places nothing.
    void PlaceNext();

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    bool warnedEmpty = false;
};

}  // namespace obstacle
