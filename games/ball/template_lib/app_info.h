// The ball game's record of store and social links and its frame rate. The first one created
// survives scene loads and completes the links once (base address + identifier) and sets the
// program's target frame rate; a later copy removes its own object. The scene sets the values
// from the deployment configuration; the defaults are place-holders.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace ball {

class AppInfo : public engine::Component {
public:
    static engine::Handle<AppInfo> Instance;

    std::string APP_NAME = "[YOUR_APP_NAME]";
    std::string APPSTORE_ID = "[YOUR_APPSTORE_ID]";
    std::string BUNDLE_ID = "[YOUR_BUNDLE_ID]";
    std::string APPSTORE_LINK = "https://apps.example/app/id";
    std::string PLAYSTORE_LINK = "https://store.example/apps/details?id=";
    std::string APPSTORE_HOMEPAGE = "[YOUR_APPSTORE_HOMEPAGE]";
    std::string PLAYSTORE_HOMEPAGE = "[YOUR_PLAYSTORE_HOMEPAGE]";
    std::string FACEBOOK_ID = "[YOUR_FACEBOOK_ID]";
    std::string TWITTER_NAME = "[YOUR_TWITTER_NAME]";
    std::string SUPPORT_EMAIL = "[YOUR_SUPPORT_EMAIL]";
    std::string FACEBOOK_LINK = "https://social-one.example/";
    std::string TWITTER_LINK = "https://social-two.example/";
    int targetFrameRate = 100;

protected:
    void OnCreate() override;
};

}  // namespace ball
