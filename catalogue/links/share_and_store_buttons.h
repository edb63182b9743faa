// A row of the buttons that leave the app: share the app (IntentShareButton), and the store
// pages of the bird game's, the obstacle-dodging game's and the ball game's separate apps
// (UrlOpen, OpenUrl). For the start menu and the games' menus. Relies on the UI toolkit and
// the components of catalogue/links.
#pragma once

#include "catalogue/links/link_addresses.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace catalogue {

// Reference pixels of the row (two columns, two rows of buttons).
inline constexpr float kShareAndStoreWidth = 1000.0f;
inline constexpr float kShareAndStoreHeight = 280.0f;

// Makes "ShareAndStore" under `parent` (a UI object) holding an IntentShareButton, a UrlOpen and
// an OpenUrl with the store addresses of `links`, and the buttons "Button_Share",
// "Button_Kevari", "Button_Rulo" and "Button_BallGame" bound to them.
engine::Object* BuildShareAndStoreButtons(engine::Engine& engine, engine::Object* parent, const LinkAddresses& links);

}  // namespace catalogue
