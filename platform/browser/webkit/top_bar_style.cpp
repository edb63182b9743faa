/*
 * Turns a request's optional display texts into a complete style, then writes that style as CSS.
 * ResolveTopBarStyle parses each option or falls back to a default, with default sizes scaled from
 * the bar height. TopBarCss formats the parsed numbers and colours through Css, Px and Number. The
 * close text is carried in the style but stays out of the CSS.
 */
#include "platform/browser/webkit/top_bar_style.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/core/log.h"
#include "platform/overlay/colour_text.h"

namespace platform::browser {

namespace {

// The same defaults as the desktop fallback's bar, so both look alike.
constexpr engine::Color kBarDefault{0.13f, 0.13f, 0.16f, 1.0f};
constexpr engine::Color kTextDefault{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kPageDefault{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kIndicatorDefault{0.25f, 0.55f, 0.95f, 1.0f};
constexpr const char* kCloseDefault = "Mbyll";

// An absent option gives the fallback silently; a text that does not parse gives it with a warning
// that names the option.
engine::Color ColourOption(const char* name, const std::optional<std::string>& text, const engine::Color& fallback) {
    if (!text) return fallback;
    if (auto colour = overlay::ParseColour(*text)) return *colour;
    engine::Log::Warning(std::string("Browser option ") + name + " \"" + *text + "\" is not a colour; the default stays");
    return fallback;
}

// Reads a size such as "18" or "18px" as 18. The whole text must be a number above 0 and at most
// 2000, so "18pt", "-4", "0" and "" are warned about and give the fallback.
float SizeOption(const char* name, const std::optional<std::string>& text, float fallback) {
    if (!text) return fallback;
    std::string_view digits = *text;
    if (digits.ends_with("px")) digits.remove_suffix(2);
    float value = 0.0f;
    // from_chars ignores the locale and stops at the first character it cannot use; comparing end
    // with the text's end below is what rejects trailing characters.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Sizes above a few thousand pixels only come from typos; they would hide the page.
    if (error == std::errc() && end == digits.data() + digits.size() && std::isfinite(value) && value > 0.0f &&
        value <= 2000.0f) {
        return value;
    }
    engine::Log::Warning(std::string("Browser option ") + name + " \"" + *text +
                         "\" is not a size in pixels; the default stays");
    return fallback;
}

// Locale-independent: GTK sets the process locale, and CSS wants a '.' decimal point.
std::string Number(float value) {
    char buffer[32];
    // Keeps one decimal: 19.44 becomes "19.4" and 54 becomes "54".
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, std::round(value * 10.0f) / 10.0f);
    return error == std::errc() ? std::string(buffer, end) : "0";
}

std::string Css(const engine::Color& c) {
    // Maps 0..1 to 0..255 with rounding and clamps first, so 0.13 gives 33 and 1.2 gives 255. The
    // default bar colour comes out as rgba(33,33,41,1).
    auto channel = [](float v) { return std::to_string(static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f))); };
    return "rgba(" + channel(c.r) + "," + channel(c.g) + "," + channel(c.b) + "," + Number(std::clamp(c.a, 0.0f, 1.0f)) + ")";
}

std::string Px(float value) { return Number(value) + "px"; }

}  // namespace

TopBarStyle ResolveTopBarStyle(const BrowserDisplayOptions& o, float barHeight) {
    TopBarStyle s;
    // The options say what to hide while the style says what to show, so these three are inverted.
    s.barShown = !o.hidesTopBar;
    s.historyButtons = !o.hidesHistoryButtons;
    s.loadingIndicator = !o.hidesDefaultSpinner;
    // Only an absent text gets the default; an empty one is kept and leaves the button blank.
    s.closeText = o.backButtonText.value_or(kCloseDefault);
    s.barColour = ColourOption("barBackgroundColor", o.barBackgroundColor, kBarDefault);
    s.textColour = ColourOption("textColor", o.textColor, kTextDefault);
    s.pageColour = ColourOption("browserBackgroundColor", o.browserBackgroundColor, kPageDefault);
    s.indicatorColour = ColourOption("loadingIndicatorColor", o.loadingIndicatorColor, kIndicatorDefault);
    s.barHeight = barHeight;
    // The defaults scale with the bar: at a height of 54 the title is 21.6 px, the history buttons
    // 24.3 px and the close button 19.4 px once written.
    s.titleFontSize = SizeOption("titleFontSize", o.titleFontSize, barHeight * 0.4f);
    s.historyFontSize = SizeOption("historyButtonsFontSize", o.historyButtonsFontSize, barHeight * 0.45f);
    s.closeFontSize = SizeOption("backButtonFontSize", o.backButtonFontSize, barHeight * 0.36f);
    s.titlePadding = SizeOption("titleLeftRightPadding", o.titleLeftRightPadding, barHeight * 0.3f);
    s.closeMargin = SizeOption("backButtonLeftRightMargin", o.backButtonLeftRightMargin, barHeight * 0.15f);
    s.historySpacing = SizeOption("historyButtonsSpacing", o.historyButtonsSpacing, barHeight * 0.1f);
    return s;
}

// The selectors must match the widget names set in WebKitBrowser::Gtk::Build; a name changed on
// one side alone silently loses its styling.
std::string TopBarCss(const TopBarStyle& s) {
    const std::string text = Css(s.textColour);
    // Buttons lose the theme's frame so the bar reads as one strip of the chosen colour.
    return "#hub-browser-bar { background-color: " + Css(s.barColour) + "; background-image: none; min-height: " +
           Px(s.barHeight) + "; }\n"
           "#hub-browser-bar button { background: none; border: none; box-shadow: none; padding: 0 " +
           Px(s.barHeight * 0.15f) + "; color: " + text + "; }\n"
           "#hub-browser-bar button:disabled { opacity: 0.4; }\n"
           "#hub-browser-bar button label, #hub-browser-title { color: " + text + "; }\n"
           "#hub-browser-title { font-size: " + Px(s.titleFontSize) + "; padding-left: " + Px(s.titlePadding) +
           "; padding-right: " + Px(s.titlePadding) + "; }\n"
           "#hub-browser-close { font-size: " + Px(s.closeFontSize) + "; margin-left: " + Px(s.closeMargin) +
           "; margin-right: " + Px(s.closeMargin) + "; }\n"
           "#hub-browser-back, #hub-browser-forward { font-size: " + Px(s.historyFontSize) + "; }\n"
           "#hub-browser-forward { margin-left: " + Px(s.historySpacing) + "; }\n"
           "#hub-browser-spinner { color: " + Css(s.indicatorColour) + "; }\n"
           "#hub-browser-page { background-color: " + Css(s.pageColour) + "; }\n";
}

}  // namespace platform::browser
