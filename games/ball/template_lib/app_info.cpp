/*
 * Completes the store and social links on the surviving instance: each base address gets its
 * identifier appended, so the identifiers must be set before OnCreate runs.
 */
#include "games/ball/template_lib/app_info.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "games/ball/template_lib/persistent_instance.h"

namespace ball {

engine::Handle<AppInfo> AppInfo::Instance;

void AppInfo::OnCreate() {
    if (!Tavmo::KeepFirstInstance(*this, Instance)) return;
    APPSTORE_LINK += APPSTORE_ID;
    PLAYSTORE_LINK += BUNDLE_ID;
    FACEBOOK_LINK += FACEBOOK_ID;
    TWITTER_LINK += TWITTER_NAME;
    GetEngine().time.SetTargetFrameRate(targetFrameRate);
}

}  // namespace ball
