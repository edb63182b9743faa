// The start screen: a tap away from its buttons starts a run; its sound button switches
// sound on and off (picture, stored "sound" and mute kept in step); links to the makers'
// page, more games and rating come from the deployment configuration.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
struct Sprite;
class UiImage;
}  // namespace engine

namespace colour_road {

class StartGameScript : public engine::Component {
public:
    std::shared_ptr<engine::Sprite> soundOnTexture;
    std::shared_ptr<engine::Sprite> SoundOffTexture;
    engine::Handle<engine::UiImage> soundImage;
    // True while sound is on, once the button has been refreshed.
    bool soundOn = false;

    // Deployment configuration keys of the three link buttons.
    static constexpr const char* kFbLinkKey = "links.makers.socialPage1";
    static constexpr const char* kMoreLinkKey = "links.makers.webSite";

    // `isShow` false starts a run at once, without the start screen.
    void Reset(bool isShow);
    void StartPlayGame();
    void Middle();
    void Sound() { ChangeSoundTexture(); }
    void ChangeSound() { ChangeSoundTexture(); }
    void UpdateSound(bool isSoundOn);
    void ChangeSoundTexture();
    void FbClick();
    void MoreClick();
    // Opens this app's store page.
    void RateClick();
    void ChangeScene(const std::string& sceneName);
    void SetActive(bool isActive);

protected:
    void OnFrame() override;
};

}  // namespace colour_road
