// How the WebKit browser window looks for a request's display options: the top bar's
// colours, texts, font sizes, margins and spacing, the history buttons and the loading
// indicator, resolved once and written as a GTK style sheet. A value that is not a colour
// ("#RGB", "#RRGGBB", "#RRGGBBAA") or not a positive number of pixels is logged and the
// default stays. Relies on platform/overlay's colour parsing and the engine log; no GTK.
#pragma once

#include <string>

#include "engine/render/draw_list.h"
#include "platform/browser/browser_display_options.h"

namespace platform::browser {

struct TopBarStyle {
    bool barShown = true;
    bool historyButtons = true;
    bool loadingIndicator = true;
    std::string closeText;
    engine::Color barColour{};
    engine::Color textColour{};
    engine::Color pageColour{};
    engine::Color indicatorColour{};
    // Pixels.
    float barHeight = 0.0f;
    float titleFontSize = 0.0f;
    float historyFontSize = 0.0f;
    float closeFontSize = 0.0f;
    float titlePadding = 0.0f;
    float closeMargin = 0.0f;
    float historySpacing = 0.0f;
};

// `barHeight` is the bar's height in pixels for the window it goes into; the default sizes
// follow from it.
TopBarStyle ResolveTopBarStyle(const BrowserDisplayOptions& options, float barHeight);

// CSS for the widgets the browser window names "hub-browser-*"; numbers and colours are
// written by us, never copied from the options, so no option text reaches the style sheet.
std::string TopBarCss(const TopBarStyle& style);

}  // namespace platform::browser
