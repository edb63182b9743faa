// On the root of each placed obstacle group: once a second (from its start) it looks for the
// object named "Player" and removes the whole group once that is more than 60 units above it.
#pragma once

#include "engine/core/component.h"

namespace obstacle {

class ObstacleParent : public engine::Component {
public:
    static constexpr const char* kPlayerName = "Player";
    static constexpr float kPassedBy = 60.0f;       // world units above the group's root
    static constexpr float kCheckSeconds = 1.0f;    // game seconds between looks

protected:
    void OnFirstFrame() override { StartSequence(WatchThePiece()); }

private:
    engine::Sequence WatchThePiece();
    bool Passed() const;
};

}  // namespace obstacle
