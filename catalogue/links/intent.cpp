/*
 * Shares plain text through an Android send intent, using Java handles that are looked up on the
 * first share and kept in static members until they are reset.
 */
#include "catalogue/links/intent.h"

namespace catalogue {

namespace android = platform::android;

bool Intent::IsInitialized = false;
android::JavaClass Intent::IntentClass;
android::JavaObject Intent::sendIntent;
android::JavaClass Intent::playerClass;
android::JavaObject Intent::currentActivity;

void Intent::Initialize() {
    if (IsInitialized) return;
    IsInitialized = true;
    IntentClass = android::JavaClass("android.content.Intent");
    sendIntent = android::JavaObject("android.content.Intent");
    playerClass = android::JavaClass(android::kPlayerClass);
    currentActivity = playerClass.GetStatic<android::JavaObject>("currentActivity");
}

void Intent::IntentShareText(const std::string& text) {
    // Off Android the call ends here, before any Java class is touched.
    if (!android::IsOnAndroid()) return;
    if (!IsInitialized) Initialize();
    sendIntent.Call("setAction", IntentClass.GetStatic<std::string>("ACTION_SEND"));
    // The same intent object serves every share, and putExtra replaces the value under an existing
    // key, so the previous text does not linger.
    sendIntent.Call("putExtra", IntentClass.GetStatic<std::string>("EXTRA_TEXT"), text);
    sendIntent.Call("setType", "text/plain");
    // Started directly, without a chooser: Android's resolver lets the user pick the app.
    currentActivity.Call("startActivity", sendIntent);
}

void Intent::ResetHandles() {
    // Clearing the flag together with the handles makes the next share look everything up again.
    IsInitialized = false;
    IntentClass = {};
    sendIntent = {};
    playerClass = {};
    currentActivity = {};
}

}  // namespace catalogue
