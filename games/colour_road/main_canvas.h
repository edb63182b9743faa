// The screen registry: the start, in-game, pause and lost screens, the background panel and
// the fader. Reset(isContinue) puts every screen back; the scene's first frame calls it with
// false (the start screen), a try-again with true (straight into a run).
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace colour_road {

class BackGroundScript;
class FaderControl;
class InGameScript;
class LostScript;
class PauseScript;
class StartGameScript;

class MainCanvas : public engine::Component {
public:
    static engine::Handle<MainCanvas> mainCanvas;
    static MainCanvas* Main() { return mainCanvas.Get(); }

    engine::Handle<BackGroundScript> backGroundScript;
    engine::Handle<InGameScript> inGameScript;
    engine::Handle<StartGameScript> startGameScript;
    engine::Handle<LostScript> lostScript;
    engine::Handle<PauseScript> pauseScript;
    engine::Handle<FaderControl> faderScript;

    void Reset(bool isContinue);

protected:
    void OnCreate() override { mainCanvas = this; }
    void OnFirstFrame() override { Reset(false); }
};

}  // namespace colour_road
