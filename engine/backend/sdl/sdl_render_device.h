// The SDL2 render device: paints DrawLists with SDL_RenderGeometry (per-vertex colour and
// texture), clips with SDL's clip rectangle, and draws text with SDL2_ttf in a font found
// through fontconfig ("DejaVu Sans", bold variant for bold), caching text textures.
// It draws either into a window (letterboxed viewport) or into a memory surface through
// SDL's software renderer, which needs no display; both share all drawing code here.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL_render.h>

#include "engine/render/render_device.h"

struct _TTF_Font;

namespace engine {

class SdlRenderDevice : public RenderDevice {
public:
    // Draws into `window` (accelerated where possible, else software); none (logged) on failure.
    static std::unique_ptr<SdlRenderDevice> ForWindow(SDL_Window* window, bool vsync);
    // Draws into a width x height memory surface; none (logged) on failure.
    static std::unique_ptr<SdlRenderDevice> Offscreen(int width, int height);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    // Offscreen: a new surface of this size; textures carry over. False (logged) on failure.
    bool ResizeSurface(int width, int height);
    // Window: the letterboxed area frames are drawn into, in output pixels from the top-left.
    void SetViewport(int x, int y, int width, int height);
    // Window: shows the finished frame.
    void Present();
    bool IsOffscreen() const { return surface != nullptr; }
    // Offscreen: untextured quads of one colour on whole pixels, which SDL would rasterise as
    // two triangles, are blended onto the surface directly, with the same pixels as a result.
    // On by default; off draws every triangle through SDL (the tests compare the two).
    void SetQuadShortcut(bool enabled) { quadShortcut = enabled; }

    TextureId CreateTexture(const Image& image) override;
    void UpdateTexture(TextureId texture, const Image& image) override;
    void DestroyTexture(TextureId texture) override;
    glm::vec2 MeasureText(const std::string& text, float fontSize, bool bold) override;

    int Width() const override { return viewportWidth; }
    int Height() const override { return viewportHeight; }
    void BeginFrame(const Color& clear) override;
    void Draw(const DrawList& list) override;
    void EndFrame() override;
    // Offscreen, or a window frame not yet shown: written at once. A window frame already
    // shown: the next finished frame is written.
    bool SaveScreenshot(const std::filesystem::path& file) override;

private:
    struct TextureEntry {
        SDL_Texture* texture = nullptr;
        Image image;  // offscreen only: to remake the texture when the surface is replaced
    };
    struct TextEntry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::int64_t lastUsed = 0;
    };

    SdlRenderDevice() = default;
    bool MakeSoftwareRenderer(int width, int height);
    SDL_Texture* Upload(const Image& image);
    void DrawBatch(const engine::DrawBatch& batch);
    bool SolidQuadAt(const engine::DrawBatch& batch, size_t first, SDL_Rect& rect) const;
    void FillSolidQuad(const SDL_Rect& rect, const SDL_Color& color, const std::optional<Rect>& clip);
    SDL_Rect ClipRectOf(const Rect& clip) const;
    void DrawTextRun(const DrawText& text);
    void ApplyClip(const std::optional<Rect>& clip);
    _TTF_Font* Font(float fontSize, bool bold);
    void DropTextCache();
    bool WritePng(const std::filesystem::path& file);

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // offscreen target
    bool ttfReady = false;
    int viewportX = 0, viewportY = 0, viewportWidth = 0, viewportHeight = 0;
    bool framePending = false;  // window: drawn, not yet shown
    std::optional<std::filesystem::path> pendingScreenshot;
    std::int64_t frameNumber = 0;

    TextureId nextTexture = 1;
    std::unordered_map<TextureId, TextureEntry> textures;
    std::unordered_map<int, _TTF_Font*> fonts;  // by pixel size * 2 + bold
    std::string regularFontFile, boldFontFile;
    bool fontMissingLogged = false;
    std::unordered_map<std::string, TextEntry> textCache;

    bool quadShortcut = true;
    std::vector<SDL_Vertex> vertexScratch;  // kept between batches, so a frame allocates nothing
    // Offscreen: one quad colour in the target's format, blended onto the target as SDL does.
    SDL_Surface* quadColorSurface = nullptr;
    Uint32 quadColorPixel = 0;
    int quadColorWidth = 0, quadColorHeight = 0;  // the part holding quadColorPixel
};

}  // namespace engine
