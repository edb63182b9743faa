// The catalogue screens reached from "MainScene": news and magazines, radio, TV, music search
// and services, each a scrolling list with one button per entry of its section (labelled
// with the entry's title, "Canvas/List/Content/Button_<suffix>", Bing's "Button_Bing"; the
// heading "Canvas/Title", the back button "Canvas/Back"),
// bound to the scene's BrowserOpener. The TV screen is landscape, as its entries turn it;
// the back button and the back key (while no browser covers the screen) return to
// "MainScene". The radio screen also carries the four embedded players of LocalFileOpener,
// the services screen the local page and the cache button.
// Relies on the UI toolkit, the catalogue table and the ad controller's Monetizer.
#pragma once

#include <string>

#include "catalogue/catalogue_entries.h"
#include "engine/core/component.h"

namespace engine {
class Engine;
class SceneRegistry;
}  // namespace engine

namespace catalogue {

inline constexpr const char* kMainScene = "MainScene";

// "NewsScene", "RadioScene", "TvScene", "MusicSearchScene", "ServicesScene".
const char* SceneName(Section section);
// The heading of the section's screen.
const char* SectionTitle(Section section);
// The object path of an entry's button in its section's scene.
std::string ButtonPath(const CatalogueEntry& entry);

void BuildCatalogueScene(engine::Engine& engine, Section section);
// One registration per section, for the hub's section table.
void RegisterNewsScene(engine::SceneRegistry& scenes);
void RegisterRadioScene(engine::SceneRegistry& scenes);
void RegisterTvScene(engine::SceneRegistry& scenes);
void RegisterMusicSearchScene(engine::SceneRegistry& scenes);
void RegisterServicesScene(engine::SceneRegistry& scenes);

// Back to "MainScene" on the back key, unless the in-app browser is open (the key is its).
// Sets landscape-left at start when `landscape` (the TV screen).
class CatalogueScreen : public engine::Component {
public:
    bool landscape = false;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
};

}  // namespace catalogue
