/*
 * Keeps one current request and hands it to the derived class to show. OpenURL, OpenLocalFile and
 * LoadHTML all end in Open, which writes the trace, stores the request and calls Present; a local
 * path must first pass ResolveLocalPage. Close undoes this: it clears the request, calls Dismiss
 * and then tells the listeners.
 */
#include "platform/browser/in_app_browser.h"

#include <variant>

#include "engine/core/app_files.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/render_device.h"
#include "platform/browser/local_page.h"
#include "platform/browser/recording_browser.h"

namespace platform::browser {

InAppBrowser::InAppBrowser(engine::Engine& owner, std::filesystem::path root)
    : engine(owner), assetsRoot(std::move(root)) {}

InAppBrowser& InAppBrowser::Ensure(engine::Engine& engine) {
    if (auto* existing = engine.GetSubsystem<InAppBrowser>()) return *existing;
    return engine.AddSubsystem<RecordingBrowser>(engine, engine::AssetsFolder());
}

void InAppBrowser::Record(const std::string& text) { engine.trace.Record("browser", text); }

bool InAppBrowser::TakeBackKey() {
    // With custom back behaviour the key stays unconsumed here, for other code to read.
    if (!current || current->options.androidBackButtonCustomBehaviour) return false;
    const glm::vec2 centre(engine.screen.Width() * 0.5f, engine.screen.Height() * 0.5f);
    // One point decides: a blocker counts when it covers the centre, (640, 360) in a 1280x720
    // window.
    if (engine.pointerBlockers.Covers(centre, engine::kBrowserLayer)) return false;
    return engine.input.ConsumeKeyDown(engine::Key::Back);
}

void InAppBrowser::Open(BrowserRequest request, const std::string& traced) {
    Record(traced + " options={" + Describe(request.options) + "}");
    // An open page is replaced without Dismiss or the closed listeners being called.
    current = std::move(request);
    Present(*current);
}

void InAppBrowser::OpenURL(const std::string& url, const BrowserDisplayOptions& options) {
    Open({BrowserRequest::Kind::Url, url, options}, "open url=" + url);
}

void InAppBrowser::OpenLocalFile(const std::string& path, const BrowserDisplayOptions& options) {
    auto resolved = ResolveLocalPage(assetsRoot, path);
    if (auto* refused = std::get_if<LocalPageRefused>(&resolved)) {
        Record("open local refused path=" + path + " (" + refused->reason + ")");
        engine::Log::Error("Local page \"" + path + "\" refused: " + refused->reason);
        return;
    }
    Open({BrowserRequest::Kind::LocalFile, std::get<std::filesystem::path>(resolved).string(), options},
         "open local path=" + path);
}

void InAppBrowser::LoadHTML(const std::string& html, const BrowserDisplayOptions& options) {
    Open({BrowserRequest::Kind::Html, html, options}, "load html=" + html);
}

void InAppBrowser::ClearCache() {
    Record("clear cache");
    DropCache();
}

void InAppBrowser::Close() {
    if (!current) return;
    Record("closed");
    // Cleared before the listeners run, so they see IsOpen() false and a nested Close() returns at
    // once.
    current.reset();
    Dismiss();
    // Iterates over a copy because a listener may call OnClosed, and growing the vector would
    // invalidate the loop.
    const auto listeners = closedListeners;
    for (const auto& listener : listeners) {
        if (listener) listener();
    }
}

}  // namespace platform::browser
