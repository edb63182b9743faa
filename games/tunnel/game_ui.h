// The play screen: the running score and two markers at the heights, in the tunnel, where the
// run reaches the stored best and average scores. Relies on the GameManager and the UI.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Camera;
class UiRect;
class UiText;
}  // namespace engine

namespace tunnel {

class GameUI : public engine::Component {
public:
    engine::Handle<engine::Camera> gameCamera;
    engine::Handle<engine::UiRect> parentCanvas;
    engine::Handle<engine::UiText> currentScoreText;
    engine::Handle<engine::UiRect> highScoreMarker, averageScoreMarker;
    engine::Handle<engine::UiText> highScoreMarkerText, averageScoreMarkerText;
    float scale = 0.0f;  // canvas units per world unit

protected:
    void OnFirstFrame() override;
    void OnFrame() override { Refresh(); }
    void OnDisabled() override;

private:
    void Refresh();
};

}  // namespace tunnel
