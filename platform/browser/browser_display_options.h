// The presentation record passed with every in-app browser request. Unset strings and false
// flags leave the browser at its own default for that setting. Relies on the standard library.
#pragma once

#include <optional>
#include <string>

namespace platform::browser {

struct BrowserDisplayOptions {
    std::optional<std::string> pageTitle;
    std::optional<std::string> backButtonText;
    std::optional<std::string> barBackgroundColor;      // "#RRGGBB"
    std::optional<std::string> textColor;
    std::optional<std::string> browserBackgroundColor;
    std::optional<std::string> loadingIndicatorColor;
    bool displayURLAsPageTitle = false;
    bool hidesTopBar = false;
    bool pinchAndZoomEnabled = false;
    bool shouldUsePlaybackCategory = false;
    bool shouldStickToPortrait = false;
    bool shouldStickToLandscape = false;
    bool androidBackButtonCustomBehaviour = false;
    bool mixedContentCompatibilityMode = false;
    bool webContentsDebuggingEnabled = false;
    bool shouldUseWideViewPort = false;
    bool hidesDefaultSpinner = false;
    bool hidesHistoryButtons = false;
    bool setLoadWithOverviewMode = false;
    std::optional<std::string> historyButtonsFontSize;
    std::optional<std::string> titleFontSize;
    std::optional<std::string> titleLeftRightPadding;
    std::optional<std::string> backButtonFontSize;
    std::optional<std::string> backButtonLeftRightMargin;
    std::optional<std::string> historyButtonsSpacing;

    friend bool operator==(const BrowserDisplayOptions&, const BrowserDisplayOptions&) = default;
};

// The fields that are set, in declaration order: `pageTitle="Rtk1" hidesTopBar=true`;
// "(defaults)" when none is.
std::string Describe(const BrowserDisplayOptions& options);

}  // namespace platform::browser
