// The ball game's playfield in world units (the camera shows 10 units of height around the
// origin; a portrait screen is 5.625 wide): walls, guides, flippers, drain, where balls
// appear, the target points and the obstacles. The scene builds its colliders and the art
// its pictures from these same numbers.
#pragma once

#include <array>
#include <vector>

#include <glm/vec2.hpp>

namespace ball::playfield {

inline constexpr float kCameraSize = 5.0f;
inline constexpr float kViewWidth = kCameraSize * 2.0f * 9.0f / 16.0f;
inline constexpr float kViewHeight = kCameraSize * 2.0f;
// Reference pixels of the portrait canvas per world unit (1920 / 10).
inline constexpr float kCanvasPixelsPerUnit = 192.0f;

inline constexpr float kWallX = 2.55f;      // the side walls' inner line
inline constexpr float kWallBottom = -2.9f;  // where the guides begin
inline constexpr float kArchCentreY = 2.3f;  // the top is a half circle over the walls
inline constexpr float kWallThickness = 0.12f;

inline constexpr glm::vec2 kLeftPivot{-1.22f, -3.8f};
inline constexpr glm::vec2 kRightPivot{1.22f, -3.8f};
inline constexpr float kFlipperLength = 1.05f;
inline constexpr float kFlipperWidth = 0.22f;
// Down at rest, up as far as the hinge lets it: degrees from the horizontal.
inline constexpr float kFlipperRestDegrees = 25.0f;
inline constexpr float kFlipperSwingDegrees = 50.0f;

inline constexpr glm::vec2 kDrainCentre{0.0f, -4.95f};
inline constexpr glm::vec2 kDrainSize{5.4f, 0.3f};
inline constexpr glm::vec2 kBallPoint{0.0f, 4.0f};
// A peg just under where balls appear: a ball shifted to one side falls off it to that side.
inline constexpr glm::vec2 kPeg{0.0f, 3.5f};
inline constexpr float kPegRadius = 0.12f;
inline constexpr float kBallRadius = 0.17f;
inline constexpr float kTargetRadius = 0.3f;

// The walls and their arch, as one line from the left guide's top to the right one's.
std::vector<glm::vec2> WallLine();
// Each guide from a wall's foot down towards its flipper's pivot.
std::array<glm::vec2, 2> LeftGuide();
std::array<glm::vec2, 2> RightGuide();

// Target points: centres in world units (their rings sit there on the canvas).
inline constexpr std::array<glm::vec2, 6> kTargetPoints{{
    {-1.3f, 1.5f}, {1.3f, 1.5f}, {0.0f, 2.8f}, {-1.5f, -0.6f}, {1.5f, -0.6f}, {0.0f, 0.4f},
}};

// Obstacles in the order they come in: round bumpers.
struct Obstacle {
    glm::vec2 centre;
    float radius;
};
inline constexpr std::array<Obstacle, 5> kObstacles{{
    {{0.0f, 1.6f}, 0.3f}, {{-1.0f, -1.7f}, 0.22f}, {{1.0f, -1.7f}, 0.22f}, {{-1.85f, 0.5f}, 0.25f}, {{1.85f, 0.5f}, 0.25f},
}};

}  // namespace ball::playfield
