/*
 * Checks the two steps from browser options to the bar's look: ResolveTopBarStyle turns option
 * texts and a bar height into a TopBarStyle, and TopBarCss turns that into a GTK style sheet. The
 * tests cover unset, valid and malformed options, the last of which must leave the defaults in
 * place and log a warning.
 */
#include "platform/browser/webkit/top_bar_style.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace platform::browser {
namespace {

TEST(TopBarStyleTest, UnsetFieldsKeepTheBrowsersDefaults) {
    const TopBarStyle style = ResolveTopBarStyle({}, 50.0f);
    EXPECT_TRUE(style.barShown);
    EXPECT_TRUE(style.historyButtons);
    EXPECT_TRUE(style.loadingIndicator);
    EXPECT_EQ(style.closeText, "Mbyll");
    EXPECT_FLOAT_EQ(style.titleFontSize, 20.0f);  // follows the bar height
}

TEST(TopBarStyleTest, SetFieldsReachTheStyleSheet) {
    BrowserDisplayOptions options;
    options.barBackgroundColor = "#FF0000";
    // The last two digits are alpha: 0x80 is 128 of 255, which the sheet writes as 0.5.
    options.textColor = "#00ff0080";
    // In the short form each digit counts twice, so #00F is 0,0,255.
    options.loadingIndicatorColor = "#00F";
    options.titleFontSize = "22";
    // Sizes are accepted with or without the "px" ending; both come out as pixels.
    options.backButtonFontSize = "14.5px";
    options.titleLeftRightPadding = "8";
    options.backButtonLeftRightMargin = "6";
    options.historyButtonsSpacing = "12";
    options.historyButtonsFontSize = "30";
    options.backButtonText = "Kthehu";
    options.hidesHistoryButtons = true;
    options.hidesDefaultSpinner = true;
    const TopBarStyle style = ResolveTopBarStyle(options, 50.0f);
    EXPECT_EQ(style.closeText, "Kthehu");
    EXPECT_FALSE(style.historyButtons);
    EXPECT_FALSE(style.loadingIndicator);
    const std::string css = TopBarCss(style);
    for (const char* expected :
         {"#hub-browser-bar { background-color: rgba(255,0,0,1);", "#hub-browser-title { color: rgba(0,255,0,0.5); }",
          "#hub-browser-spinner { color: rgba(0,0,255,1); }", "font-size: 22px; padding-left: 8px; padding-right: 8px;",
          "#hub-browser-close { font-size: 14.5px; margin-left: 6px; margin-right: 6px; }",
          "#hub-browser-forward { margin-left: 12px; }", "#hub-browser-back, #hub-browser-forward { font-size: 30px; }"}) {
        EXPECT_NE(css.find(expected), std::string::npos) << expected << "\nin:\n" << css;
    }
}

TEST(TopBarStyleTest, BadValuesAreLoggedAndNeverReachTheStyleSheet) {
    engine::LogCapture log;
    BrowserDisplayOptions options;
    // Copied as it stands, this text would close the bar's rule and add a rule of its own for all
    // widgets.
    options.barBackgroundColor = "red; } * { color: blue";
    options.textColor = "#12345";
    options.titleFontSize = "-3";
    options.backButtonFontSize = "big";
    options.historyButtonsSpacing = "1e9";
    // Resolved with the same bar height, because the default title size depends on it.
    const TopBarStyle defaults = ResolveTopBarStyle({}, 50.0f);
    const TopBarStyle style = ResolveTopBarStyle(options, 50.0f);
    EXPECT_EQ(TopBarCss(style), TopBarCss(defaults));
    EXPECT_TRUE(log.Has("Browser option barBackgroundColor \"red; } * { color: blue\" is not a colour; the default stays",
                        engine::LogLevel::Warning));
    EXPECT_TRUE(log.Has("Browser option titleFontSize \"-3\" is not a size in pixels; the default stays",
                        engine::LogLevel::Warning));
    // Five bad options give one warning each; resolving the empty options adds none.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 5u);
}

}  // namespace
}  // namespace platform::browser
