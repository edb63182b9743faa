// The pause screen. Pausing, resuming, home and restart each run behind a fade; while such a
// fade is still covering, further presses of these buttons (and the back key) are ignored.
// A pause only takes hold if the run is still on when the screen is covered. Home reloads to
// the start screen and restart reloads into a new run, both at time scale 1.
#pragma once

#include "engine/core/component.h"

namespace colour_road {

class PauseScript : public engine::Component {
public:
    void PauseGame();
    void UnPause();
    void GoHome();
    void Restart();
    void Reset() { SetActive(false); }
    void SetActive(bool isActive);
    // True from a press until its fade has covered the screen.
    bool IsFading() const { return fading; }

private:
    // Starts a fade that runs `whenCovered` once covered, unless one is already covering.
    template <class Fn>
    void FadeThen(Fn whenCovered);

    bool fading = false;
};

}  // namespace colour_road
