/*
 * Shows an opened page as a drawn cover with a bar and a close button, while the page itself is
 * handed to an outside program. Present works out the address to show and what to hand on, writing
 * HTML text to a cache file first, and leaves a trace line for the outcome. The area methods
 * compute the layout from the current screen and options whenever asked, so painting, pointer
 * blocking and the close button agree after a turn. Each frame checks the back key and the button,
 * and Dismiss undoes any turn of the screen.
 */
#include "platform/browser/desktop_browser.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "platform/overlay/colour_text.h"
#include "platform/overlay/label.h"
#include "platform/url_opener/url_opener.h"

namespace platform::browser {

namespace fs = std::filesystem;

namespace {

constexpr engine::Color kBarDefault{0.13f, 0.13f, 0.16f, 1.0f};
constexpr engine::Color kTextDefault{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kPageDefault{1.0f, 1.0f, 1.0f, 1.0f};

// An unset colour and one that does not parse both give the fallback.
engine::Color ColourOr(const std::optional<std::string>& text, const engine::Color& fallback) {
    if (!text) return fallback;
    return overlay::ParseColour(*text).value_or(fallback);
}

std::optional<float> SizeOf(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    float value = 0.0f;
    // Parsing stops at the first character that does not belong to the number, and the end is not
    // checked: "18px" gives 18. "px", "0" and "-4" give nothing, so the caller uses its size based
    // on the bar height.
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || value <= 0.0f) return std::nullopt;
    return value;
}

bool IsWebAddress(const std::string& address) {
    return address.starts_with("http://") || address.starts_with("https://");
}

// Gives a value only when the screen has to turn. Landscape wins if both flags are set: on a
// landscape screen both flags give nothing, while the portrait flag alone gives Portrait.
std::optional<engine::ScreenOrientation> StickyOrientation(const BrowserDisplayOptions& o, bool landscape) {
    if (o.shouldStickToLandscape && !landscape) return engine::ScreenOrientation::LandscapeLeft;
    if (o.shouldStickToPortrait && !o.shouldStickToLandscape && landscape) return engine::ScreenOrientation::Portrait;
    return std::nullopt;
}

url_opener::OpenMode HandlerMode(const DesktopBrowserSettings& settings) {
    const bool display = settings.hasDisplay ? settings.hasDisplay() : url_opener::HasDisplay();
    return display ? url_opener::OpenMode::Launch : url_opener::OpenMode::Record;
}

}  // namespace

fs::path DefaultCacheFolder() {
    // A variable that is set but empty is treated as unset.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return fs::path(xdg) / "hub" / "browser";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".cache" / "hub" / "browser";
    std::error_code error;
    return fs::temp_directory_path(error) / "hub-browser";
}

// The order matters: the base reads assetsRoot before the settings are moved from, and the handler
// is built from the stored settings, so that member must stay declared ahead of it.
DesktopBrowser::DesktopBrowser(engine::Engine& engine, DesktopBrowserSettings values)
    : InAppBrowser(engine, values.assetsRoot),
      settings(std::move(values)),
      handler(HandlerMode(settings), "no display", settings.launch) {
    engine.pointerBlockers.Add(*this);
}

// The blocker list was given this object by reference, so it has to be taken out before the object
// goes.
DesktopBrowser::~DesktopBrowser() { GetEngine().pointerBlockers.Remove(*this); }

void DesktopBrowser::Present(const BrowserRequest& request) {
    closeButton.Reset();
    KeepOrientation(request.options);
    std::string handed;
    switch (request.kind) {
        case BrowserRequest::Kind::Url:
            shownAddress = request.target;
            // This leaves only the switch. The address is still shown, but nothing is handed on,
            // and the end of the method records why.
            if (!IsWebAddress(request.target)) break;
            if (std::string problem = url_opener::CheckAddress(request.target); !problem.empty()) {
                engine::Log::Warning("The browser does not hand \"" + request.target + "\" on: " + problem);
                Record("system handler skipped (" + problem + ")");
                // Returns at once because the reason is already recorded; going on would add a
                // second, different trace line.
                return;
            }
            handed = request.target;
            break;
        case BrowserRequest::Kind::LocalFile:
            shownAddress = "file://" + request.target;
            handed = request.target;
            break;
        case BrowserRequest::Kind::Html: {
            std::error_code error;
            fs::create_directories(settings.cacheFolder, error);
            // The counter goes up first, so the pages are page-1.html, page-2.html and so on. A
            // new browser object starts again at 1 and overwrites older files of that name.
            const fs::path page = settings.cacheFolder / ("page-" + std::to_string(++htmlPages) + ".html");
            std::ofstream out(page, std::ios::binary | std::ios::trunc);
            out << request.target;
            out.close();
            // Checked after close, since buffered text may reach the disk only then and a failed
            // write would otherwise go unnoticed.
            if (error || !out) {
                engine::Log::Error("Could not write the HTML page to " + page.string());
            } else {
                handed = page.string();
            }
            shownAddress = "file://" + page.string();
            break;
        }
    }
    if (handed.empty()) {
        Record("system handler skipped (not a web address)");
    } else if (handler.Records()) {
        Record("system handler skipped (" + handler.RecordReason() + ")");
    } else {
        Record("system handler xdg-open " + handed);
        handler.Launch(handed);
    }
}

void DesktopBrowser::KeepOrientation(const BrowserDisplayOptions& options) {
    engine::Screen& screen = GetEngine().screen;
    const auto wanted = StickyOrientation(options, screen.IsLandscape());
    if (!wanted) return;
    // Saved only once, so a second page that turns the screen again does not replace the app's own
    // orientation with the one set by the first page.
    if (!orientationBefore) orientationBefore = screen.Orientation();
    screen.SetOrientation(*wanted);
}

void DesktopBrowser::Dismiss() {
    closeButton.Reset();
    // The app comes back the way it was before a page turned it.
    if (orientationBefore) GetEngine().screen.SetOrientation(*orientationBefore);
    // Cleared so that the next page to turn the screen saves the orientation afresh.
    orientationBefore.reset();
}

void DesktopBrowser::DropCache() {
    std::error_code error;
    // Removes the folder itself; the next HTML page creates it again. A folder that does not exist
    // is not an error.
    fs::remove_all(settings.cacheFolder, error);
    if (error) engine::Log::Warning("Could not clear the browser cache " + settings.cacheFolder.string());
}

engine::Rect DesktopBrowser::BarArea() const {
    const auto& open = Current();
    if (!open || open->options.hidesTopBar) return {};
    const engine::Screen& screen = GetEngine().screen;
    // The bar takes 7.5% of the shorter side but at least 40 pixels. On 1080 x 1920 that is 81,
    // and as y grows upwards the bar starts at 1839; on 400 x 300 it would be 22.5, so 40 is used.
    const float height = std::max(40.0f, 0.075f * static_cast<float>(std::min(screen.Width(), screen.Height())));
    return {0.0f, static_cast<float>(screen.Height()) - height, static_cast<float>(screen.Width()), height};
}

engine::Rect DesktopBrowser::PageArea() const {
    if (!Current()) return {};
    const engine::Screen& screen = GetEngine().screen;
    const float w = static_cast<float>(screen.Width());
    const float h = static_cast<float>(screen.Height());
    // A hidden bar has height 0, which gives the page the full window.
    return {0.0f, 0.0f, w, h - BarArea().height};
}

bool DesktopBrowser::BlocksPointer(glm::vec2 screenPoint) const {
    if (!IsOpen()) return false;
    const engine::Rect bar = BarArea();
    return (bar.height > 0.0f && bar.Contains(screenPoint)) || PageArea().Contains(screenPoint);
}

engine::Rect DesktopBrowser::CloseButtonArea() const {
    if (!Current()) return {};
    const engine::Rect bar = BarArea();
    if (bar.height <= 0.0f) {
        // Without the bar a mouse or touch user still needs a way out: the ads' corner button.
        const engine::Screen& screen = GetEngine().screen;
        return overlay::CornerCloseArea(screen.Width(), screen.Height());
    }
    // The button takes the left end of the bar, the wider of 2.4 bar heights and a fifth of the
    // width. With a bar of 1080 x 81 that is 216 rather than 194.4.
    return {bar.x, bar.y, std::max(bar.height * 2.4f, bar.width * 0.2f), bar.height};
}

std::string DesktopBrowser::BarTitle() const {
    const auto& open = Current();
    if (!open) return {};
    if (open->options.displayURLAsPageTitle) return shownAddress;
    return open->options.pageTitle.value_or("");
}

void DesktopBrowser::OnFrameBegin(engine::Engine& engine) {
    // Stands before the early return so that it runs every frame, also when no page is open.
    handler.Reap();
    if (!Current()) return;
    // The key is taken first; when it was pressed, the button is not updated in this frame.
    const bool back = TakeBackKey();
    if (back || closeButton.Update(engine.input, engine.pointerBlockers, CloseButtonArea())) Close();
}

void DesktopBrowser::Paint(engine::DrawList& list) {
    const auto& open = Current();
    if (!open) return;
    const BrowserDisplayOptions& o = open->options;
    const engine::Rect bar = BarArea();
    const engine::Rect page = PageArea();
    const float w = page.width;
    // Page and bar together give back the full window height, whether or not the bar is hidden.
    const float h = page.height + bar.height;
    const engine::Color text = ColourOr(o.textColor, kTextDefault);

    // The page area: what the system's handler shows stands in for the page.
    list.AddQuad(page, ColourOr(o.browserBackgroundColor, kPageDefault));
    list.AddText(overlay::Label(shownAddress, {w * 0.05f, page.height * 0.45f, w * 0.9f, h * 0.1f},
                                std::max(14.0f, std::min(w, h) * 0.035f), {0.25f, 0.25f, 0.3f, 1.0f}));
    if (bar.height <= 0.0f) {
        overlay::DrawCloseButton(list, CloseButtonArea(), {0.0f, 0.0f, 0.0f, 0.55f}, text);
        return;
    }

    list.AddQuad(bar, ColourOr(o.barBackgroundColor, kBarDefault));
    const engine::Rect button = CloseButtonArea();
    list.AddText(overlay::Label(o.backButtonText.value_or("Mbyll"), button,
                                SizeOf(o.backButtonFontSize).value_or(bar.height * 0.42f), text, true));
    const float pad = SizeOf(o.titleLeftRightPadding).value_or(bar.height * 0.3f);
    // Button width and padding are taken off both sides, though the button is only on the left, so
    // the title centres on the window. With width 1080, button 216 and padding 24.3, it runs from
    // 240.3 to 839.7.
    const engine::Rect title{button.x + button.width + pad, bar.y, w - 2.0f * (button.width + pad), bar.height};
    list.AddText(
        overlay::Label(BarTitle(), title, SizeOf(o.titleFontSize).value_or(bar.height * 0.45f), text, true));
}

}  // namespace platform::browser
