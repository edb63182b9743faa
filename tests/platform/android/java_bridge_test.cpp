// The Java bridge's handles against the simulated Android and the desktop: calls reach the
// right objects, failures are logged and give empty values, handles from an earlier bridge
// never reach a later one, and every call is traced.
#include <gtest/gtest.h>

#include "platform/android/java_bridge.h"
#include "platform/android/simulated_android.h"
#include "tests/support/engine_harness.h"

namespace {

using namespace platform::android;

class JavaBridgeTest : public ::testing::Test {
protected:
    // The reference is taken before the move because the pointer is empty afterwards. The object
    // itself stays where it is, now owned by the platform, so the reference must not be used once
    // that platform is gone.
    SimulatedAndroid& InstallSimulated() {
        auto made = std::make_unique<SimulatedAndroid>();
        SimulatedAndroid& ref = *made;
        AndroidPlatform::Install(harness.Engine(), std::move(made));
        return ref;
    }
    testsupport::EngineHarness harness;
};

TEST_F(JavaBridgeTest, IntentCallsReachTheSimulatedObjects) {
    SimulatedAndroid& android = InstallSimulated();
    ASSERT_TRUE(IsOnAndroid());
    JavaClass intentClass("android.content.Intent");
    JavaObject intent("android.content.Intent");
    ASSERT_FALSE(intent.IsNull());
    // setAction hands back its own receiver, as Android's Intent does, so both handles must carry
    // the same reference.
    const JavaObject returned = intent.Call<JavaObject>("setAction", intentClass.GetStatic<std::string>("ACTION_SEND"));
    EXPECT_EQ(returned.Ref(), intent.Ref());
    intent.Call("putExtra", intentClass.GetStatic<std::string>("EXTRA_TEXT"), std::string("hello"));
    intent.Call("setType", "text/plain");
    JavaObject activity = JavaClass(kPlayerClass).GetStatic<JavaObject>("currentActivity");
    EXPECT_EQ(activity.Ref(), android.CurrentActivity());
    activity.Call("startActivity", intent);

    ASSERT_EQ(android.StartedActivities().size(), 1u);
    const auto& started = android.StartedActivities()[0];
    // The intent travelled as an argument, so the simulation must have received the same object
    // and not a copy. The action and the extra's key show that the static fields gave their real
    // Android values.
    EXPECT_EQ(started.intent, intent.Ref());
    EXPECT_EQ(started.action, "android.intent.action.SEND");
    EXPECT_EQ(started.extras, (std::map<std::string, std::string>{{"android.intent.extra.TEXT", "hello"}}));
    EXPECT_EQ(started.type, "text/plain");
    // setType also returns its receiver, so #2 stands on both sides of the arrow.
    EXPECT_TRUE(harness.Engine().trace.Contains("android: call #2.setType(\"text/plain\") -> #2"));
}

TEST_F(JavaBridgeTest, JavaExceptionsAreLoggedAndGiveEmptyValues) {
    SimulatedAndroid& android = InstallSimulated();
    EXPECT_TRUE(JavaClass("java.lang.Nope").IsNull());
    EXPECT_EQ(JavaClass("android.content.Intent").GetStatic<std::string>("NO_SUCH_FIELD"), "");
    // The field exists but holds text, so asking for an int gives 0 instead of a converted value.
    EXPECT_EQ(JavaClass("android.content.Intent").GetStatic<int>("ACTION_SEND"), 0);  // wrong kind
    JavaObject intent("android.content.Intent");
    EXPECT_TRUE(intent.Call<JavaObject>("launchRockets").IsNull());
    // With no activity to take the intent, startActivity throws on the Java side. As with the
    // calls above, the test simply runs on: the failure shows only as a warning and an empty
    // result.
    android.activityAvailable = false;
    JavaObject(JavaClass(kPlayerClass).GetStatic<JavaObject>("currentActivity")).Call("startActivity", intent);

    EXPECT_TRUE(android.StartedActivities().empty());
    EXPECT_TRUE(harness.Log().Contains("java.lang.ClassNotFoundException: java.lang.Nope", engine::LogLevel::Warning));
    EXPECT_TRUE(harness.Log().Contains("java.lang.NoSuchFieldError", engine::LogLevel::Warning));
    EXPECT_TRUE(harness.Log().Contains("java.lang.NoSuchMethodError", engine::LogLevel::Warning));
    EXPECT_TRUE(harness.Log().Contains("ActivityNotFoundException", engine::LogLevel::Warning));
}

// References are plain numbers such as #2, which could also name an object of the new bridge. Old
// handles therefore turn null when the bridge is replaced, and calls through them give empty
// values with a warning.
TEST_F(JavaBridgeTest, HandlesFromAnEarlierBridgeNeverReachALaterOne) {
    InstallSimulated();
    JavaObject intent("android.content.Intent");
    JavaClass intentClass("android.content.Intent");
    SimulatedAndroid& second = InstallSimulated();
    EXPECT_TRUE(intent.IsNull());
    EXPECT_TRUE(intentClass.IsNull());
    intent.Call("setType", "text/plain");
    EXPECT_EQ(intentClass.GetStatic<std::string>("ACTION_SEND"), "");
    // Checked after the calls on the old handles, since it proves that none of them got through to
    // the new bridge.
    EXPECT_TRUE(second.Operations().empty());
    EXPECT_TRUE(harness.Log().Contains("earlier bridge", engine::LogLevel::Warning));
}

TEST_F(JavaBridgeTest, DesktopIsNotAndroidAndAnswersNothing) {
    // Installing without a simulation gives the desktop bridge, which refuses every construction
    // but still traces the attempt.
    AndroidPlatform::Install(harness.Engine());
    EXPECT_FALSE(IsOnAndroid());
    JavaObject intent("android.content.Intent");
    EXPECT_TRUE(intent.IsNull());
    EXPECT_TRUE(harness.Engine().trace.Contains("android: new android.content.Intent() threw Not running on Android"));
}

// No fixture here, so no engine or platform exists. The log capture has to come first to catch the
// warning, which differs from the desktop case, where a bridge is present and answers.
TEST(JavaBridgeWithoutPlatformTest, NoBridgeMeansNotAndroidAndNoCalls) {
    engine::LogCapture log;
    EXPECT_FALSE(IsOnAndroid());
    EXPECT_TRUE(JavaObject("android.content.Intent").IsNull());
    EXPECT_TRUE(log.Contains("Android bridge is not set up", engine::LogLevel::Warning));
}

}  // namespace
