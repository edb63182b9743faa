/*
 * Forwards button presses to the sound manager or hands a link to the URL opener. The other
 * instances are looked up at the moment of the call, and a press does nothing when the one it
 * needs is absent. The link operations share Open, which logs a warning naming the operation when
 * the address could not be opened.
 */
#include "games/ball/template_lib/utilities.h"

#include <string>

#include "engine/core/log.h"
#include "games/ball/template_lib/app_info.h"
#include "games/ball/template_lib/sound_manager.h"
#include "platform/android/java_bridge.h"
#include "platform/url_opener/url_opener.h"

namespace ball::Tavmo {

engine::Handle<Utilities> Utilities::Instance;

void Utilities::PlayButtonSound() {
    if (SoundManager* sounds = SoundManager::Instance.Get()) sounds->PlaySound(sounds->clickButton);
}

void Utilities::ToggleMute() {
    if (SoundManager* sounds = SoundManager::Instance.Get()) sounds->ToggleMute();
}

void Utilities::RateApp() {
    // The hub ships for Android only: no other store page is opened.
    if (!platform::android::IsOnAndroid()) return;
    // The link is complete only once AppInfo's OnCreate has appended the identifier.
    if (const AppInfo* info = AppInfo::Instance.Get()) Open(info->PLAYSTORE_LINK, "RateApp");
}

void Utilities::OpenFacebookPage() {
    if (const AppInfo* info = AppInfo::Instance.Get()) Open(info->FACEBOOK_LINK, "OpenFacebookPage");
}

void Utilities::OpenTwitterPage() {
    if (const AppInfo* info = AppInfo::Instance.Get()) Open(info->TWITTER_LINK, "OpenTwitterPage");
}

void Utilities::Open(const std::string& address, const char* what) {
    if (!platform::url_opener::UrlOpener::Ensure(GetEngine()).Open(address)) {
        engine::Log::Warning(std::string("Utilities: ") + what + " could not open " + address);
    }
}

}  // namespace ball::Tavmo
