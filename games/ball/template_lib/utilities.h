// Operations the ball game's buttons call: the click sound, the mute switch, rating the app
// and the makers' social pages, opened outside the app. The last one created is `Instance`.
// Relies on SoundManager, AppInfo, the Android bridge and the URL opener.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace ball::Tavmo {

class Utilities : public engine::Component {
public:
    static engine::Handle<Utilities> Instance;

    void PlayButtonSound();
    void ToggleMute();
    // The store page on Android (PLAYSTORE_LINK); nothing on other platforms.
    void RateApp();
    void OpenFacebookPage();
    void OpenTwitterPage();

protected:
    void OnCreate() override { Instance = this; }

private:
    void Open(const std::string& address, const char* what);
};

}  // namespace ball::Tavmo
