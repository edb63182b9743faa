// The drawing surface a backend provides: textures, text measurement, and painting draw
// lists into the current frame. The SDL window and the offscreen (PNG) target implement it;
// a plain headless run has none, and rendering is then skipped (layout still runs).
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/image.h"
#include "engine/render/draw_list.h"

namespace engine {

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    virtual TextureId CreateTexture(const Image& image) = 0;
    virtual void UpdateTexture(TextureId texture, const Image& image) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;
    // Size in pixels of `text` on one line at `fontSize`.
    virtual glm::vec2 MeasureText(const std::string& text, float fontSize, bool bold) = 0;

    // Output size in pixels (the window's drawable or the offscreen surface).
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void BeginFrame(const Color& clear) = 0;
    virtual void Draw(const DrawList& list) = 0;
    virtual void EndFrame() = 0;
    // Writes the last finished frame as a PNG; false (and a logged error) on failure.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
};

// Painter layers, lower first. The in-app browser covers the app and its banner; full-window
// ads go over the browser, since opening an entry can bring up a page and an ad together and
// the ad's close button must stay in reach.
inline constexpr int kUiLayer = 100;
inline constexpr int kBannerLayer = 200;
inline constexpr int kBrowserLayer = 300;
inline constexpr int kFullWindowAdLayer = 400;  // interstitial, rewarded video

// A layer painted after the world each frame (UI canvases, ad overlays, the browser bar).
class Painter {
public:
    virtual ~Painter() = default;
    virtual int Layer() const = 0;  // lower first: UI 100, banner 200, browser 300, interstitial 400
    virtual void Paint(DrawList& list) = 0;
};

}  // namespace engine
