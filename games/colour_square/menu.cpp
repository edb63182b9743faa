/*
 * Drives the menu through the settings store and scene loads. Creation shows the stored best score
 * and the main page, so the page and text handles must be set before then.
 */
#include "games/colour_square/menu.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/store/settings_store.h"
#include "engine/ui/ui_text.h"
#include "games/colour_square/game.h"

namespace colour_square {
namespace {

void SetShown(const engine::Handle<engine::Object>& page, bool shown) {
    if (engine::Object* o = page.Get()) o->SetActive(shown);
}

}  // namespace

void Menu::OnCreate() {
    ShowHighscore(GetEngine().Settings().GetInt(kHighscoreKey, 0));
    SetPage("Menu");
}

void Menu::SetPage(const std::string& page) {
    // Rejected before a page is touched; an unknown name would otherwise match none of the three
    // and hide them all.
    if (page != "Menu" && page != "Play" && page != "Options") return;
    SetShown(mainMenuPage, page == "Menu");
    SetShown(playPage, page == "Play");
    SetShown(optionsPage, page == "Options");
}

void Menu::PlayGame(int gameMode) {
    // Stored before the load, because the Game takes its mode from the store when it is created.
    GetEngine().Settings().SetInt(kGameModeKey, gameMode);
    GetEngine().scenes.Load(kGameScene);
}

void Menu::ResetHighscore() {
    GetEngine().Settings().SetInt(kHighscoreKey, 0);
    ShowHighscore(0);
}

void Menu::QuitGame() { GetEngine().RequestQuit(); }

void Menu::ShowHighscore(int highscore) {
    if (engine::UiText* t = highscoreText.Get()) t->text = "Highscore: " + std::to_string(highscore);
}

}  // namespace colour_square
