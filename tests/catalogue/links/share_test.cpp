// The share button on a simulated Android (the exact sequence of bridge operations, one intent
// reused) and on the desktop (nothing but its log line).
#include <gtest/gtest.h>

#include "catalogue/links/intent.h"
#include "catalogue/links/intent_share_button.h"
#include "platform/android/simulated_android.h"
#include "tests/support/engine_harness.h"

namespace {

using catalogue::Intent;
using catalogue::IntentShareButton;
using platform::android::AndroidPlatform;
using platform::android::SimulatedAndroid;

// Compared character for character with what reaches the intent, so the text in the button and
// this one have to change together.
constexpr const char* kText = "Shkarko ket Aplikacion me Muzik,Radio,Tv e shum tjera";

// Intent keeps its handles in static members, which outlive a single test. Without the resets, the
// second test to run would start with an intent made by the first.
class ShareTest : public ::testing::Test {
protected:
    // Each test is a fresh run: no handles from an earlier one.
    ShareTest() { Intent::ResetHandles(); }
    // Runs before the harness member is destroyed, so the handles are dropped while the engine
    // still exists.
    ~ShareTest() override { Intent::ResetHandles(); }

    // The tests install the platform first and call this afterwards, so the button already finds
    // its bridge when it is created.
    IntentShareButton& Boot() {
        harness.Boot("Menu", [](engine::Engine& e) { e.CreateObject("Share")->AddComponent<IntentShareButton>(); });
        return *harness.Engine().Find("Share")->GetComponent<IntentShareButton>();
    }
    SimulatedAndroid& OnAndroid() {
        auto made = std::make_unique<SimulatedAndroid>();
        // Taken before the move. Moving the unique_ptr hands over ownership but leaves the object
        // where it is, so the reference stays good while the engine keeps the platform.
        SimulatedAndroid& ref = *made;
        AndroidPlatform::Install(harness.Engine(), std::move(made));
        return ref;
    }
    size_t ShareLogLines() {
        size_t n = 0;
        // The comparison adds 1 for a match and 0 otherwise; text and level both have to fit.
        for (const auto& e : harness.Log().Entries()) n += e.message == "Share Button Pressed" && e.level == engine::LogLevel::Info;
        return n;
    }
    testsupport::EngineHarness harness;
};

TEST_F(ShareTest, PressedTwiceOnAndroidInitialisesOnceAndReusesTheIntent) {
    SimulatedAndroid& android = OnAndroid();
    IntentShareButton& button = Boot();
    button.OnShareButtonPressed();
    button.OnShareButtonPressed();

    const std::string player = platform::android::kPlayerClass;
    // The six operations of one press. The numbers are object handles: #1 is the activity and #2
    // the intent, although the intent is constructed first.
    const std::vector<std::string> share = {
        "get android.content.Intent.ACTION_SEND",
        "#2.setAction(\"android.intent.action.SEND\")",
        "get android.content.Intent.EXTRA_TEXT",
        std::string("#2.putExtra(\"android.intent.extra.TEXT\", \"") + kText + "\")",
        "#2.setType(\"text/plain\")",
        "#1.startActivity(#2)",
    };
    // The setup occurs once, before the first share: 4 lines, followed by 6 for each press, 16 in
    // all. A second "new" line would mean the intent was not reused.
    std::vector<std::string> expected = {
        "class android.content.Intent",
        "new android.content.Intent()",
        "class " + player,
        "get " + player + ".currentActivity",
    };
    expected.insert(expected.end(), share.begin(), share.end());
    expected.insert(expected.end(), share.begin(), share.end());
    EXPECT_EQ(android.OperationLines(), expected);

    ASSERT_EQ(android.StartedActivities().size(), 2u);
    for (const auto& started : android.StartedActivities()) {
        EXPECT_EQ(started.intent, Intent::sendIntent.Ref());
        EXPECT_EQ(started.action, "android.intent.action.SEND");
        EXPECT_EQ(started.type, "text/plain");
        // The text alone: no subject, no title, no link added.
        EXPECT_EQ(started.extras, (std::map<std::string, std::string>{{"android.intent.extra.TEXT", kText}}));
    }
    EXPECT_EQ(ShareLogLines(), 2u);
    EXPECT_TRUE(harness.Engine().trace.Contains("android: call #1.startActivity(#2)"));
}

TEST_F(ShareTest, OnTheDesktopOnlyTheLogLineIsWritten) {
    AndroidPlatform::Install(harness.Engine());  // the desktop bridge
    IntentShareButton& button = Boot();
    // Cleared after startup, so that the single entry expected below can only come from the press.
    harness.Log().Clear();
    const size_t traceBefore = harness.Engine().trace.Entries().size();
    button.OnShareButtonPressed();

    ASSERT_EQ(harness.Log().Entries().size(), 1u);
    EXPECT_EQ(harness.Log().Entries()[0].message, "Share Button Pressed");
    EXPECT_EQ(harness.Engine().trace.Entries().size(), traceBefore);
    // The desktop path must leave before the intent is set up, not merely skip starting the
    // activity.
    EXPECT_FALSE(Intent::IsInitialized);
}

TEST_F(ShareTest, NoAppForPlainTextIsLoggedAndTheNextShareStillRuns) {
    SimulatedAndroid& android = OnAndroid();
    android.activityAvailable = false;
    IntentShareButton& button = Boot();
    button.OnShareButtonPressed();
    EXPECT_TRUE(harness.Log().Contains("ActivityNotFoundException", engine::LogLevel::Warning));
    // The same button is pressed again without a reset, so the second share has to work with the
    // intent left by the failed one; the count of 1 below confirms that.
    android.activityAvailable = true;
    button.OnShareButtonPressed();
    EXPECT_EQ(android.StartedActivities().size(), 1u);
    EXPECT_EQ(android.ConstructedCount("android.content.Intent"), 1);
}

}  // namespace
