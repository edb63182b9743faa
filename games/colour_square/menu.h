// The colour-square game's menu: three pages (main, play, options) of which one shows, the
// best score, the mode choice that starts "Game", the reset of the best score and quitting.
// Relies on the settings store and scene loading.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Object;
class UiText;
}  // namespace engine

namespace colour_square {

class Menu : public engine::Component {
public:
    // Set on the component.
    engine::Handle<engine::Object> mainMenuPage;
    engine::Handle<engine::Object> playPage;
    engine::Handle<engine::Object> optionsPage;
    engine::Handle<engine::UiText> highscoreText;

    // "Menu", "Play" or "Options" shows that page alone; anything else changes nothing.
    void SetPage(const std::string& page);
    // 0 NORMAL, 1 TIME_RUSH: stored under "GameMode" as given, then "Game" is loaded.
    void PlayGame(int gameMode);
    void ResetHighscore();
    void QuitGame();

protected:
    void OnCreate() override;

private:
    void ShowHighscore(int highscore);
};

}  // namespace colour_square
