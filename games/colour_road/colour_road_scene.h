// The colour-road game's scene "ColourRoad", built in code: the registry, sound player, road,
// blocks, switches and bursts come before the ball (which reads the road at creation), and the
// sound player before the screen registry (whose first frame applies the stored mute after
// the music has started). The view is portrait, an orthographic camera tilted down over a
// gradient quad that hides what waits below the road. Every value set on a component is in
// kSceneValues. Relies on the game's components, rendering, UI and audio.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/scene_registry.h"
#include "engine/render/draw_list.h"

namespace engine {
class Engine;
}

namespace colour_road {

inline constexpr const char* kSceneName = "ColourRoad";
// Where the start screen's home button and the lost screen's menu button lead.
inline constexpr const char* kHubScene = "MainScene";

struct BlockScheme {
    engine::Color top, left, front;
};

struct SceneValues {
    // Road and blocks.
    int firstRoads;
    float blockTall, blockWidth, blockSize;  // height, along the road, across it
    BlockScheme type1, type2;
    engine::Color roadTop, roadLeft, roadFront;
    float startRoadBehind;  // how far the piece the ball waits on reaches behind it
    // Ball: at rest on the road (its diameter is 1).
    float ballHeight;
    float ballSpeed;        // world units per second
    float ballSpeedR;       // rolling, degrees per second
    float colourSeconds;    // the ball's colour change
    engine::Color c1, c2;   // the ball's colour for type 1 and type 2 (the blocks' tops)
    // Switches.
    float signDistance;     // f
    float switchTurnSeconds;
    engine::Color signColour;
    // Bursts.
    float burstSeconds, burstSpeedMin, burstSpeedMax;
    // Camera: tilted down about X, orthographic; the ball's start point sits `ballRow` world
    // units above the view's centre, `cameraDistance` in front of the camera.
    float cameraTilt;       // degrees
    float cameraSize;       // half the view's height
    float ballRow;
    float cameraDistance;
    float cameraSpeed;      // glide rate per second
    // The gradient quad faces the camera this far beyond the ball's start point, so its plane
    // passes `backgroundCutBelowBall` below the ball at the ball's row and hides what waits there.
    float backgroundCutBelowBall;
    engine::Color skyTop, skyUpper, skyLower, skyBottom;
    // Screens.
    float fadeSeconds;
    float scoreSeconds;
    glm::vec2 scoreFrom, scoreTo;
    float scoreScaleInPlay;
};

inline constexpr SceneValues kSceneValues{
    .firstRoads = 1,
    .blockTall = 0.8f,
    .blockWidth = 0.5f,
    .blockSize = 1.2f,
    .type1 = {{1.00f, 0.82f, 0.24f, 1}, {0.82f, 0.58f, 0.10f, 1}, {0.93f, 0.70f, 0.16f, 1}},
    .type2 = {{0.30f, 0.84f, 0.95f, 1}, {0.10f, 0.52f, 0.70f, 1}, {0.18f, 0.66f, 0.84f, 1}},
    .roadTop = {0.95f, 0.95f, 0.97f, 1},
    .roadLeft = {0.60f, 0.62f, 0.74f, 1},
    .roadFront = {0.74f, 0.76f, 0.86f, 1},
    .startRoadBehind = 6.0f,
    .ballHeight = 2.5f,
    .ballSpeed = 10.0f,
    .ballSpeedR = 1146.0f,
    .colourSeconds = 0.3f,
    .c1 = {1.00f, 0.82f, 0.24f, 1},
    .c2 = {0.30f, 0.84f, 0.95f, 1},
    .signDistance = 1.0f,
    .switchTurnSeconds = 0.12f,
    .signColour = {1.0f, 1.0f, 1.0f, 1},
    .burstSeconds = 0.5f,
    .burstSpeedMin = 2.0f,
    .burstSpeedMax = 5.0f,
    .cameraTilt = 65.0f,
    .cameraSize = 11.0f,
    .ballRow = 3.0f,
    .cameraDistance = 40.0f,
    .cameraSpeed = 1.5f,
    .backgroundCutBelowBall = 6.5f,
    .skyTop = {0.16f, 0.20f, 0.42f, 1},
    .skyUpper = {0.34f, 0.33f, 0.62f, 1},
    .skyLower = {0.70f, 0.46f, 0.68f, 1},
    .skyBottom = {0.96f, 0.68f, 0.58f, 1},
    .fadeSeconds = 0.25f,
    .scoreSeconds = 0.5f,
    .scoreFrom = {0.0f, 780.0f},
    .scoreTo = {0.0f, 470.0f},
    .scoreScaleInPlay = 0.6f,
};

// The camera's world position and Euler angles for the values above.
glm::vec3 CameraPosition(const SceneValues& values);
glm::vec3 CameraAngles(const SceneValues& values);
// How far in front of the camera the gradient quad lies.
float BackgroundDistance(const SceneValues& values);

void BuildScene(engine::Engine& engine);
void RegisterScenes(engine::SceneRegistry& scenes);

}  // namespace colour_road
