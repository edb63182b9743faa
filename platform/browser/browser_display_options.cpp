/*
 * Builds a one-line text of the options that differ from their defaults. Two small helpers append
 * a part for a set string or a true flag, and the parts are then joined with single spaces.
 */
#include "platform/browser/browser_display_options.h"

#include <utility>
#include <vector>

namespace platform::browser {

std::string Describe(const BrowserDisplayOptions& o) {
    std::vector<std::string> parts;
    // A string that is set but empty still prints, as name="", which keeps it distinct from an
    // unset one.
    auto text = [&](const char* name, const std::optional<std::string>& value) {
        if (value) parts.push_back(std::string(name) + "=\"" + *value + "\"");
    };
    auto flag = [&](const char* name, bool value) {
        if (value) parts.push_back(std::string(name) + "=true");
    };
    // These calls repeat the declaration order of the struct by hand. A new field needs its own
    // line here; without it, two records could compare unequal and still print the same text.
    text("pageTitle", o.pageTitle);
    text("backButtonText", o.backButtonText);
    text("barBackgroundColor", o.barBackgroundColor);
    text("textColor", o.textColor);
    text("browserBackgroundColor", o.browserBackgroundColor);
    text("loadingIndicatorColor", o.loadingIndicatorColor);
    flag("displayURLAsPageTitle", o.displayURLAsPageTitle);
    flag("hidesTopBar", o.hidesTopBar);
    flag("pinchAndZoomEnabled", o.pinchAndZoomEnabled);
    flag("shouldUsePlaybackCategory", o.shouldUsePlaybackCategory);
    flag("shouldStickToPortrait", o.shouldStickToPortrait);
    flag("shouldStickToLandscape", o.shouldStickToLandscape);
    flag("androidBackButtonCustomBehaviour", o.androidBackButtonCustomBehaviour);
    flag("mixedContentCompatibilityMode", o.mixedContentCompatibilityMode);
    flag("webContentsDebuggingEnabled", o.webContentsDebuggingEnabled);
    flag("shouldUseWideViewPort", o.shouldUseWideViewPort);
    flag("hidesDefaultSpinner", o.hidesDefaultSpinner);
    flag("hidesHistoryButtons", o.hidesHistoryButtons);
    flag("setLoadWithOverviewMode", o.setLoadWithOverviewMode);
    text("historyButtonsFontSize", o.historyButtonsFontSize);
    text("titleFontSize", o.titleFontSize);
    text("titleLeftRightPadding", o.titleLeftRightPadding);
    text("backButtonFontSize", o.backButtonFontSize);
    text("backButtonLeftRightMargin", o.backButtonLeftRightMargin);
    text("historyButtonsSpacing", o.historyButtonsSpacing);
    if (parts.empty()) return "(defaults)";
    // The check above guarantees a first part to move from. Later parts each bring their own
    // leading space, so none is left at the end.
    std::string joined = std::move(parts.front());
    for (size_t i = 1; i < parts.size(); ++i) joined += " " + parts[i];
    return joined;
}

}  // namespace platform::browser
