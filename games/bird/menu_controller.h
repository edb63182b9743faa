// The bird game's menu: shows the chosen bird, cycles through the unlocked ones and starts one
// of the three play scenes through the fader. Relies on GameController and SceneFader.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Object;
}

namespace bird {

class MenuController : public engine::Component {
public:
    static engine::Handle<MenuController> instance;

    // Display objects, index = bird number (0 default, 1 green, 2 red).
    std::array<engine::Handle<engine::Object>, 3> birds;
    // Read from the store when the menu starts.
    bool isGreenBirdUnlocked = false;
    bool isRedBirdUnlocked = false;

    void PlayGame();
    void PlayGame2();
    void PlayGame3();
    // Shows the next unlocked bird and stores it as the choice.
    void ChangeBird();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    void ShowBird(int index, bool shown);
};

}  // namespace bird
