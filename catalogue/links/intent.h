// Hands a text to Android's share mechanism: one android.content.Intent, created on the first
// share and reused for every later one, started from the app's current activity. Off Android
// nothing happens. All state is static, as the handles live for the whole run.
// Relies on platform/android (the Java bridge).
#pragma once

#include <string>

#include "platform/android/java_bridge.h"

namespace catalogue {

class Intent {
public:
    // The handles below have been created (set before they are, so a failed creation is not
    // retried on every share).
    static bool IsInitialized;
    // android.content.Intent, for its ACTION_SEND and EXTRA_TEXT constants.
    static platform::android::JavaClass IntentClass;
    // The one intent, made with the no-argument constructor; each share overwrites its action,
    // text and type.
    static platform::android::JavaObject sendIntent;
    // The engine's player class, whose static "currentActivity" is the app's activity.
    static platform::android::JavaClass playerClass;
    static platform::android::JavaObject currentActivity;

    // Creates the handles, once.
    static void Initialize();
    // Shares `text` as plain text through Android; does nothing unless the app runs on Android.
    static void IntentShareText(const std::string& text);

    // Drops the handles as a new run would start without them (tests that simulate several
    // runs, each with its own Android, use it).
    static void ResetHandles();
};

}  // namespace catalogue
