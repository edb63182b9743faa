/*
 * Derives the view's edges and corners once at creation; a later change of camera size or screen
 * shape needs another InitDisplayBound call.
 */
#include "games/obstacle/display_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"

namespace obstacle {

void DisplayManager::InitDisplayBound() {
    const engine::Camera* camera = engine::Camera::Main(GetEngine());
    const engine::Screen& screen = GetEngine().screen;
    if (!camera || screen.Height() <= 0) {
        engine::Log::Warning("DisplayManager: no main camera or screen to measure; the edges stay unset");
        return;
    }
    const float s = camera->orthographicSize;
    const float b = s * static_cast<float>(screen.Width()) / static_cast<float>(screen.Height());
    // With size 5, a 1080 x 1920 screen and the default map, b is 2.8125, so minX is -47.1875 and
    // maxX 47.1875. Taking 50 off maxX gives LEFT = -2.8125, and WIDTH comes to 5.625.
    minX = b - mapX / 2;
    maxX = mapX / 2 - b;
    minY = s - mapY / 2;
    maxY = mapY / 2 - s;
    LEFT_UP = {maxX - 50, minY + 50};
    LEFT_DOWN = {maxX - 50, maxY - 50};
    RIGHT_UP = {minX + 50, minY + 50};
    RIGHT_DOWN = {minX + 50, maxY - 50};
    LEFT = LEFT_UP.x;
    RIGHT = RIGHT_UP.x;
    DOWN = LEFT_DOWN.y;
    UP = LEFT_UP.y;
    WIDTH = RIGHT_DOWN.x - LEFT_DOWN.x;
    HEIGHT = UP - DOWN;
}

}  // namespace obstacle
