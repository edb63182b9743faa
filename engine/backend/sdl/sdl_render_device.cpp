/*
 * Draw lists are turned into SDL calls item by item in list order, so later items paint over
 * earlier ones. A frame runs BeginFrame, Draw, EndFrame and, for a window, Present; the frame
 * number raised by BeginFrame ages the text textures that EndFrame drops. Draw lists measure y
 * upwards from the bottom left, so batches, texts and clips are flipped against the viewport
 * height on their way to SDL. Offscreen, a quad may be blended straight onto the surface behind
 * the renderer's back, which is why SDL's queued work is flushed before it.
 */
#include "engine/backend/sdl/sdl_render_device.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// Text textures unused for this many frames are dropped; the cache never holds more than kMaxTexts.
constexpr std::int64_t kTextUnusedFrames = 300;
constexpr size_t kMaxTexts = 1024;
// Upper bound for Font(): a request for 900 pixels opens the font at 512. With sizes held to
// 1..512 and two weights, the font map can't grow past 1024 entries.
constexpr int kMaxFontPixels = 512;
// SDL's software rasteriser overflows its fixed-point sums beyond a few thousand pixels.
constexpr float kFarPixels = 4096.0f;

// Clamps before scaling, then rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128, and
// anything above 1 gives 255 instead of wrapping round.
Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Returns the path of fontconfig's best match, or an empty string when a step fails. Fontconfig
// picks the nearest font when the wanted family isn't installed, so the file may belong to another
// family.
std::string FindFontFile(bool bold) {
    std::string found;
    if (!FcInit()) return found;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(bold ? "DejaVu Sans:bold" : "DejaVu Sans"));
    if (!pattern) return found;
    // FcFontMatch expects a pattern completed by both substitutions; without them the user's
    // configuration and the default values would not count in the match.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* file = nullptr;
        // The string belongs to the match pattern, so it is copied before that pattern is
        // destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) found = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

// TextAlign is split into two axes because they act at different times: the horizontal one shapes
// the rendered lines and is part of the cache key, the vertical one just moves the finished
// texture.
enum class Horizontal { Left, Center, Right };
enum class Vertical { Upper, Middle, Lower };

Horizontal HorizontalOf(TextAlign a) {
    switch (a) {
        case TextAlign::UpperLeft: case TextAlign::MiddleLeft: case TextAlign::LowerLeft: return Horizontal::Left;
        case TextAlign::UpperRight: case TextAlign::MiddleRight: case TextAlign::LowerRight: return Horizontal::Right;
        default: return Horizontal::Center;
    }
}

Vertical VerticalOf(TextAlign a) {
    switch (a) {
        case TextAlign::UpperLeft: case TextAlign::UpperCenter: case TextAlign::UpperRight: return Vertical::Upper;
        case TextAlign::LowerLeft: case TextAlign::LowerCenter: case TextAlign::LowerRight: return Vertical::Lower;
        default: return Vertical::Middle;
    }
}

}  // namespace

// The window stays the caller's: the device destroys its renderer but not the window, so the
// window has to outlive it. On an early return the half-built device is released by a destructor
// that copes with null members.
std::unique_ptr<SdlRenderDevice> SdlRenderDevice::ForWindow(SDL_Window* window, bool vsync) {
    if (!window) return nullptr;
    std::unique_ptr<SdlRenderDevice> device(new SdlRenderDevice());
    device->window = window;
    // SDL reads this hint when a texture is created, so it is set before any upload. The value
    // asks for linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    const Uint32 flags = static_cast<Uint32>(SDL_RENDERER_ACCELERATED) | (vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
    device->renderer = SDL_CreateRenderer(window, -1, flags);
    if (!device->renderer) {
        Log::Warning(std::string("No accelerated renderer for the window, using software: ") + SDL_GetError());
        // The fallback asks for no vsync, so with it frames are not paced by the display even when
        // `vsync` is true.
        device->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!device->renderer) {
        Log::Error(std::string("Cannot create a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(device->renderer, &w, &h);
    device->SetViewport(0, 0, w, h);
    // A failure here is not fatal: Font() then returns null, texts are skipped and MeasureText
    // gives zero, while everything else still draws.
    device->ttfReady = TTF_Init() == 0;
    SDL_SetRenderDrawBlendMode(device->renderer, SDL_BLENDMODE_BLEND);
    return device;
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::Offscreen(int width, int height) {
    std::unique_ptr<SdlRenderDevice> device(new SdlRenderDevice());
    if (!device->MakeSoftwareRenderer(width, height)) return nullptr;
    device->ttfReady = TTF_Init() == 0;
    return device;
}

// Members are assigned after both objects exist, so a failed call leaves the old renderer, surface
// and viewport size untouched. ResizeSurface depends on that to carry on with the old target.
bool SdlRenderDevice::MakeSoftwareRenderer(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* drawer = made ? SDL_CreateSoftwareRenderer(made) : nullptr;
    if (!drawer) {
        Log::Error(std::string("Cannot create an offscreen surface: ") + SDL_GetError());
        if (made) SDL_FreeSurface(made);
        return false;
    }
    surface = made;
    renderer = drawer;
    viewportX = viewportY = 0;
    viewportWidth = width;
    viewportHeight = height;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return true;
}

// The order matters: textures go before the renderer that made them, fonts before TTF_Quit, and
// the renderer before the surface it draws into. TTF_Quit is called just when this device's own
// TTF_Init succeeded, as SDL_ttf counts the two against each other.
SdlRenderDevice::~SdlRenderDevice() {
    DropTextCache();
    for (auto& [id, entry] : textures) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
    for (auto& [key, font] : fonts) TTF_CloseFont(font);
    if (ttfReady) TTF_Quit();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (quadColorSurface) SDL_FreeSurface(quadColorSurface);
}

// Refuses a window device, which has no surface. An unchanged size returns early and keeps the
// pixels drawn so far; a real change starts on a new surface, so the caller has to draw again.
bool SdlRenderDevice::ResizeSurface(int width, int height) {
    if (!surface) return false;
    if (width == viewportWidth && height == viewportHeight) return true;
    // A software renderer is bound to its surface, so both are replaced and textures remade.
    DropTextCache();
    // The entries and their ids stay in the map and lose just the SDL texture, so ids held by
    // callers remain valid after the resize.
    for (auto& [id, entry] : textures) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
    SDL_Renderer* oldRenderer = renderer;
    SDL_Surface* oldSurface = surface;
    if (!MakeSoftwareRenderer(width, height)) {
        renderer = oldRenderer;
        surface = oldSurface;
        // The old renderer lives on but its textures are already gone, so they are remade from the
        // kept images before failure is reported.
        for (auto& [id, entry] : textures) entry.texture = Upload(entry.image);
        return false;
    }
    SDL_DestroyRenderer(oldRenderer);
    SDL_FreeSurface(oldSurface);
    for (auto& [id, entry] : textures) entry.texture = Upload(entry.image);
    return true;
}

// Changes the numbers at once, but SDL's own viewport follows in the next BeginFrame. Calling this
// in the middle of a frame would flip y against a height SDL isn't using yet. Sizes are held to at
// least one pixel.
void SdlRenderDevice::SetViewport(int x, int y, int width, int height) {
    viewportX = x;
    viewportY = y;
    viewportWidth = std::max(width, 1);
    viewportHeight = std::max(height, 1);
}

// --- textures ---------------------------------------------------------------------------

SDL_Texture* SdlRenderDevice::Upload(const Image& image) {
    // The buffer must hold four bytes per pixel, so 16 x 16 needs 1024; a shorter one would make
    // SDL read past its end. The cast comes first so that the product is computed in size_t, not
    // int.
    if (image.Empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!texture) {
        Log::Error("Cannot create a " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                   " texture: " + SDL_GetError());
        return nullptr;
    }
    // The pitch is width * 4: rows are tightly packed, with no padding between them.
    SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// Ids count up from 1 and are not handed out again after DestroyTexture, so a stale id finds
// nothing rather than someone else's image. A failed upload uses up no id.
TextureId SdlRenderDevice::CreateTexture(const Image& image) {
    SDL_Texture* texture = Upload(image);
    if (!texture) return kNoTexture;
    const TextureId id = nextTexture++;
    TextureEntry entry{texture, {}};
    // The copy doubles the memory of a texture, so a window device, whose renderer is never
    // replaced, goes without it.
    if (surface) entry.image = image;
    textures.emplace(id, std::move(entry));
    return id;
}

// Keeps the id whatever happens to the texture behind it. The same size with enough bytes is
// overwritten in place; otherwise the texture is destroyed and made anew. If that upload fails the
// entry stays without a texture, and a later update can fill it again.
void SdlRenderDevice::UpdateTexture(TextureId id, const Image& image) {
    auto it = textures.find(id);
    if (it == textures.end() || image.Empty()) return;
    int w = 0, h = 0;
    if (it->second.texture) SDL_QueryTexture(it->second.texture, nullptr, nullptr, &w, &h);
    if (it->second.texture && w == image.width && h == image.height &&
        image.rgba.size() >= static_cast<size_t>(w) * h * 4) {
        SDL_UpdateTexture(it->second.texture, nullptr, image.rgba.data(), image.width * 4);
    } else {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it->second.texture = Upload(image);
    }
    if (surface) it->second.image = image;
}

void SdlRenderDevice::DestroyTexture(TextureId id) {
    auto it = textures.find(id);
    if (it == textures.end()) return;
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    textures.erase(it);
}

// --- text -------------------------------------------------------------------------------

_TTF_Font* SdlRenderDevice::Font(float fontSize, bool bold) {
    if (!ttfReady) return nullptr;
    // Sizes are rounded so that nearby requests share one open font: 12.4 and 11.8 both become 12.
    // The weight sits in the lowest bit of the key, giving 24 for regular and 25 for bold.
    const int pixels = std::clamp(static_cast<int>(std::lround(fontSize)), 1, kMaxFontPixels);
    const int key = pixels * 2 + (bold ? 1 : 0);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    std::string& file = bold ? boldFontFile : regularFontFile;
    // A path that was found is kept per weight, so further sizes open the same file without asking
    // fontconfig again.
    if (file.empty()) file = FindFontFile(bold);
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixels);
    if (!font) {
        // One flag serves both weights and all sizes, so the message appears once per device
        // instead of once per text and frame.
        if (!fontMissingLogged) Log::Error("No font for text (DejaVu Sans not found through fontconfig); texts are not drawn");
        fontMissingLogged = true;
        return nullptr;
    }
    fonts.emplace(key, font);
    return font;
}

// Measures the text as a single line, without the wrapping DrawTextRun applies, at the same
// rounded font size. Empty text has width 0 but still the font's height, so an empty line keeps
// its place in a layout.
glm::vec2 SdlRenderDevice::MeasureText(const std::string& text, float fontSize, bool bold) {
    TTF_Font* font = Font(fontSize, bold);
    if (!font) return {0.0f, 0.0f};
    int w = 0, h = TTF_FontHeight(font);
    if (!text.empty()) TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Has to run while the renderer that made the textures still exists. The texts are rendered again
// when they are next drawn.
void SdlRenderDevice::DropTextCache() {
    for (auto& [key, entry] : textCache) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
    textCache.clear();
}

void SdlRenderDevice::DrawTextRun(const DrawText& run) {
    if (run.text.empty() || run.color.a <= 0.0f) return;
    TTF_Font* font = Font(run.fontSize, run.bold);
    if (!font) return;
    // A rectangle narrower than one pixel gives 0, which tells SDL_ttf to break at newlines alone.
    // Otherwise the width is cut to whole pixels: 200.7 wraps at 200.
    const int wrap = run.rect.width >= 1.0f ? static_cast<int>(run.rect.width) : 0;
    const Horizontal horizontal = HorizontalOf(run.align);
    // The key holds what changes the rendered pixels: text, size, wrap width, horizontal alignment
    // and weight. Colour, position and vertical alignment are left out because they are applied at
    // draw time. The separators keep fields apart: "A1" at size 2 and "A" at size 12 would
    // otherwise both begin with "A12".
    const std::string key = run.text + '\x1f' + std::to_string(std::lround(run.fontSize)) + '\x1f' +
                            std::to_string(wrap) + '\x1f' + std::to_string(static_cast<int>(horizontal)) +
                            (run.bold ? "b" : "r");
    auto it = textCache.find(key);
    if (it == textCache.end()) {
        // The alignment is state of the font object, which other runs share, so it is set again
        // before each rendering.
        TTF_SetFontWrappedAlign(font, horizontal == Horizontal::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                      : horizontal == Horizontal::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                        : TTF_WRAPPED_ALIGN_CENTER);
        // Rendered white once; each draw tints it with the run's colour.
        SDL_Surface* pixels = TTF_RenderUTF8_Blended_Wrapped(font, run.text.c_str(), SDL_Color{255, 255, 255, 255},
                                                             static_cast<Uint32>(wrap));
        // An entry is stored even when rendering or upload fails. Its null texture keeps the same
        // text from being tried again in each frame it is drawn.
        TextEntry entry;
        if (pixels) {
            entry.texture = SDL_CreateTextureFromSurface(renderer, pixels);
            entry.width = pixels->w;
            entry.height = pixels->h;
            SDL_FreeSurface(pixels);
            if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        }
        it = textCache.emplace(key, entry).first;
    }
    TextEntry& entry = it->second;
    // Marked before the null check, so a failed entry also stays cached for as long as its text is
    // being drawn.
    entry.lastUsed = frameNumber;
    if (!entry.texture) return;

    const Rect& r = run.rect;
    const float w = static_cast<float>(entry.width), h = static_cast<float>(entry.height);
    // Text keeps its rendered size: if it is larger than the rectangle it spills over, evenly on
    // both sides when centred, and just the clip cuts it.
    float x = r.x + (r.width - w) * 0.5f;
    if (horizontal == Horizontal::Left) x = r.x;
    if (horizontal == Horizontal::Right) x = r.x + r.width - w;
    float bottom = r.y + (r.height - h) * 0.5f;  // y up, as the draw list
    if (VerticalOf(run.align) == Vertical::Upper) bottom = r.y + r.height - h;
    if (VerticalOf(run.align) == Vertical::Lower) bottom = r.y;
    // Flips to SDL's top edge and rounds, so texels fall on whole pixels and glyphs stay sharp.
    // With a viewport 600 high, a rectangle at y 100 of height 50 and upper text 20 high, bottom
    // is 130 and the top edge 600 - 130 - 20 = 450.
    const SDL_FRect target{std::round(x), std::round(static_cast<float>(viewportHeight) - bottom - h), w, h};

    ApplyClip(run.clip);
    // Both tints stay with the texture after the draw, and runs of different colours can share one
    // cached texture, so they are set every time.
    SDL_SetTextureColorMod(entry.texture, Byte(run.color.r), Byte(run.color.g), Byte(run.color.b));
    SDL_SetTextureAlphaMod(entry.texture, Byte(run.color.a));
    SDL_RenderCopyF(renderer, entry.texture, nullptr, &target);
}

// --- frames -----------------------------------------------------------------------------

SDL_Rect SdlRenderDevice::ClipRectOf(const Rect& clip) const {
    // The draw list's origin is the bottom left; SDL's is the top left of the viewport.
    const int x0 = static_cast<int>(std::floor(clip.x));
    // Edges are rounded outwards so that partly covered pixels stay drawable: x 10.4 with width
    // 5.2 spans 10 to 16, six pixels.
    const int x1 = static_cast<int>(std::ceil(clip.x + clip.width));
    const int top = static_cast<int>(std::floor(static_cast<float>(viewportHeight) - clip.y - clip.height));
    const int bottom = static_cast<int>(std::ceil(static_cast<float>(viewportHeight) - clip.y));
    // An empty clip would switch clipping off in SDL, so it becomes a rectangle off the surface.
    SDL_Rect rect{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
    if (rect.w == 0 || rect.h == 0) rect = {-2, -2, 1, 1};
    return rect;
}

// The clip is renderer state that lasts from one item to the next, so an item without a clip must
// switch it off explicitly.
void SdlRenderDevice::ApplyClip(const std::optional<Rect>& clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    const SDL_Rect rect = ClipRectOf(*clip);
    SDL_RenderSetClipRect(renderer, &rect);
}

void SdlRenderDevice::BeginFrame(const Color& clear) {
    ++frameNumber;
    SDL_RenderSetClipRect(renderer, nullptr);
    if (window) {
        // Bars outside the letterboxed viewport stay black.
        SDL_RenderSetViewport(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        // SDL_RenderClear ignores the viewport, hence the filled rectangle for the clear colour.
        // From here on SDL counts coordinates from the viewport's corner, so the drawing code adds
        // no letterbox offset.
        const SDL_Rect viewport{viewportX, viewportY, viewportWidth, viewportHeight};
        SDL_RenderSetViewport(renderer, &viewport);
        // Without blending, the clear colour replaces the black beneath it, alpha included;
        // blending would darken a translucent one.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, Byte(clear.r), Byte(clear.g), Byte(clear.b), Byte(clear.a));
        SDL_RenderFillRect(renderer, nullptr);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    } else {
        SDL_SetRenderDrawColor(renderer, Byte(clear.r), Byte(clear.g), Byte(clear.b), Byte(clear.a));
        SDL_RenderClear(renderer);
    }
}

// Triangles first and first + 1 of the converted batch, when they are the two halves of a
// rectangle in one colour with its corners on whole pixels, split along the diagonal from the
// bottom left to the top right: its pixels. SDL fills such a pair as two triangles, giving each
// pixel of [left, right) x [top, bottom) to exactly one of them; a pair split along the other
// diagonal SDL already fills as a rectangle itself, and points between pixels it rounds its own
// ways, so those are left to it.
bool SdlRenderDevice::SolidQuadAt(const engine::DrawBatch& batch, size_t first, SDL_Rect& rect) const {
    // Relies on DrawBatch having filled vertexScratch, with y already pointing down, and having
    // checked the indices. The caller also ensures that triangle first + 1 exists.
    const int* index = batch.indices.data() + first * 3;
    const SDL_Vertex& a = vertexScratch[static_cast<size_t>(index[0])];
    // Collects the distinct x and y values in order of appearance. A third value on either axis
    // rules out a rectangle. Exact comparison is enough, since only whole numbers get that far.
    float xs[2] = {a.position.x, 0.0f}, ys[2] = {a.position.y, 0.0f};
    int xCount = 1, yCount = 1;
    unsigned cornersA = 0, cornersB = 0;  // the corners of each half, one bit per (x, y) pair
    for (int k = 0; k < 6; ++k) {
        const SDL_Vertex& v = vertexScratch[static_cast<size_t>(index[k])];
        if (v.color.r != a.color.r || v.color.g != a.color.g || v.color.b != a.color.b || v.color.a != a.color.a) return false;
        const float x = v.position.x, y = v.position.y;
        if (x != std::floor(x) || y != std::floor(y)) return false;
        int xi = 0, yi = 0;
        while (xi < xCount && xs[xi] != x) ++xi;
        if (xi == xCount) {
            if (xCount == 2) return false;
            xs[xCount++] = x;
        }
        while (yi < yCount && ys[yi] != y) ++yi;
        if (yi == yCount) {
            if (yCount == 2) return false;
            ys[yCount++] = y;
        }
        // Bit xi * 2 + yi names a corner: bits 0 and 3 are opposite each other, and so are 1 and
        // 2. That makes 0x9 and 0x6 the two possible diagonals.
        const unsigned bit = 1u << (xi * 2 + yi);
        unsigned& corners = k < 3 ? cornersA : cornersB;
        if (corners & bit) return false;  // a repeated corner: a sliver, not half a rectangle
        corners |= bit;
    }
    // Together all four corners, meeting on one diagonal: corners 0 and 3, or 1 and 2.
    const unsigned shared = cornersA & cornersB;
    if (xCount != 2 || yCount != 2 || (cornersA | cornersB) != 0xFu || (shared != 0x9u && shared != 0x6u)) return false;
    // Corner 0 is (xs[0], ys[0]): on the top-left to bottom-right diagonal when both are the
    // smaller or both the larger of their pair.
    const bool cornerZeroOnMainDiagonal = (xs[0] < xs[1]) == (ys[0] < ys[1]);
    // Example: the halves (0,20) (10,20) (10,0) and (0,20) (10,0) (0,0) have corner bits 0xD and
    // 0xB, which share 0x9. Here xs is {0, 10} and ys is {20, 0}, so corner 0 is off the main
    // diagonal and the pair is accepted as 10 x 20 at (0, 0).
    if ((shared == 0x9u) == cornerZeroOnMainDiagonal) return false;
    rect = {static_cast<int>(std::min(xs[0], xs[1])), static_cast<int>(std::min(ys[0], ys[1])),
            static_cast<int>(std::abs(xs[1] - xs[0])), static_cast<int>(std::abs(ys[1] - ys[0]))};
    return true;
}

// Needs the offscreen surface. The colour surface is kept between calls and its top left block
// stays filled with the last colour, so repeated quads of one colour cost just the blit.
void SdlRenderDevice::FillSolidQuad(const SDL_Rect& rect, const SDL_Color& color, const std::optional<Rect>& clip) {
    if (rect.w <= 0 || rect.h <= 0) return;
    // As SDL blends a filled triangle: the colour is put into a surface of the target's format,
    // which is blitted with blending onto the target.
    if (!quadColorSurface || quadColorSurface->w < rect.w || quadColorSurface->h < rect.h) {
        // Grows per axis and never shrinks: holding 100 x 20 and asked for 30 x 40, it becomes 100
        // x 40. The new surface has no filled part yet, so the filled size restarts at zero.
        const int w = std::max(rect.w, quadColorSurface ? quadColorSurface->w : 0);
        const int h = std::max(rect.h, quadColorSurface ? quadColorSurface->h : 0);
        SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, surface->format->format);
        if (!made) return;
        if (quadColorSurface) SDL_FreeSurface(quadColorSurface);
        quadColorSurface = made;
        SDL_SetSurfaceBlendMode(quadColorSurface, SDL_BLENDMODE_BLEND);
        quadColorWidth = quadColorHeight = 0;
    }
    const Uint32 pixel = SDL_MapRGBA(quadColorSurface->format, color.r, color.g, color.b, color.a);
    // Another colour makes the whole filled block useless. With the same colour the block is
    // refilled just when the quad sticks out of it, and then covers the larger of both extents.
    if (pixel != quadColorPixel) quadColorWidth = quadColorHeight = 0;
    if (quadColorWidth < rect.w || quadColorHeight < rect.h) {
        quadColorWidth = std::max(rect.w, quadColorWidth);
        quadColorHeight = std::max(rect.h, quadColorHeight);
        SDL_Rect area{0, 0, quadColorWidth, quadColorHeight};
        SDL_FillRect(quadColorSurface, &area, pixel);
        quadColorPixel = pixel;
    }
    SDL_RenderFlush(renderer);  // what SDL still holds goes under this
    // The blit bypasses the renderer and so its clip; the surface has a clip of its own, which is
    // set for each quad. Without a clip it is reset to the whole surface, or the previous quad's
    // would still apply.
    const SDL_Rect clipRect = clip ? ClipRectOf(*clip) : SDL_Rect{0, 0, surface->w, surface->h};
    SDL_SetClipRect(surface, &clipRect);
    // SDL writes the clipped result back into the target rectangle, so it gets a copy.
    SDL_Rect source{0, 0, rect.w, rect.h}, target = rect;
    SDL_BlitSurface(quadColorSurface, &source, surface, &target);
}

void SdlRenderDevice::DrawBatch(const engine::DrawBatch& batch) {
    if (batch.vertices.empty() || batch.indices.empty()) return;
    SDL_Texture* texture = nullptr;
    if (batch.texture != kNoTexture) {
        // An unknown id, or an entry without a texture, leaves this null, and the batch is drawn
        // in its vertex colours alone.
        if (auto it = textures.find(batch.texture); it != textures.end()) texture = it->second.texture;
    }
    const float height = static_cast<float>(viewportHeight);
    vertexScratch.resize(batch.vertices.size());
    for (size_t i = 0; i < batch.vertices.size(); ++i) {
        const DrawVertex& v = batch.vertices[i];
        // One NaN or infinite coordinate drops the whole batch, before anything of it is drawn.
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) return;  // a broken painter's batch
        // The world pass cuts its triangles to a guard band; this only holds broken painters' points.
        vertexScratch[i].position = {std::clamp(v.position.x, -kFarPixels, kFarPixels),
                                     std::clamp(height - v.position.y, -kFarPixels, kFarPixels)};
        vertexScratch[i].color = {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)};
        vertexScratch[i].tex_coord = {v.uv.x, v.uv.y};
    }
    const int count = static_cast<int>(vertexScratch.size());
    // Whole triangles and indices within the vertices are also what lets SolidQuadAt index
    // vertexScratch without checks of its own.
    const bool indicesValid = batch.indices.size() % 3 == 0 &&
                              std::all_of(batch.indices.begin(), batch.indices.end(), [count](int i) { return i >= 0 && i < count; });
    if (!indicesValid) return;  // SDL rejects the whole call; skip it rather than draw garbage
    ApplyClip(batch.clip);
    if (!surface || texture || !quadShortcut) {
        SDL_RenderGeometry(renderer, texture, vertexScratch.data(), count, batch.indices.data(), static_cast<int>(batch.indices.size()));
        return;
    }
    // Offscreen and untextured: the quads found are filled here, runs of other triangles go to
    // SDL in between, in the batch's order.
    const size_t triangles = batch.indices.size() / 3;
    size_t pendingFrom = 0;  // first triangle not yet handed to SDL
    auto drawPending = [&](size_t upTo) {
        if (upTo > pendingFrom) {
            SDL_RenderGeometry(renderer, nullptr, vertexScratch.data(), count, batch.indices.data() + pendingFrom * 3,
                               static_cast<int>((upTo - pendingFrom) * 3));
        }
    };
    // Example with five triangles where 1 and 2 form a quad: triangle 0 goes to SDL, the quad is
    // filled, and t and pendingFrom become 3. If 3 and 4 are no quad, the loop ends at 4 and the
    // last drawPending sends both.
    for (size_t t = 0; t + 1 < triangles;) {
        SDL_Rect rect;
        if (!SolidQuadAt(batch, t, rect)) {
            ++t;
            continue;
        }
        drawPending(t);
        // The first vertex can speak for the pair, as SolidQuadAt accepted all six corners in one
        // colour.
        FillSolidQuad(rect, vertexScratch[static_cast<size_t>(batch.indices[t * 3])].color, batch.clip);
        t += 2;
        pendingFrom = t;
    }
    drawPending(triangles);
}

void SdlRenderDevice::Draw(const DrawList& list) {
    for (const DrawList::Item& item : list.Items()) {
        if (const auto* batch = std::get_if<engine::DrawBatch>(&item)) {
            DrawBatch(*batch);
        } else if (const auto* text = std::get_if<DrawText>(&item)) {
            DrawTextRun(*text);
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

// Belongs between the last Draw and Present: a waiting screenshot is read from the renderer here,
// while the finished frame is still there.
void SdlRenderDevice::EndFrame() {
    framePending = window != nullptr;
    if (pendingScreenshot) {
        WritePng(*pendingScreenshot);
        pendingScreenshot.reset();
    }
    // Forget texts not drawn for a while (scores that changed, closed panels).
    std::erase_if(textCache, [this](auto& kv) {
        // A text last drawn in frame 100 survives frame 400 and goes in frame 401. The size
        // shrinks as entries are erased, so with 1030 fresh texts the first six visited go,
        // whatever their age. Erasing an entry doesn't free its texture, so that is done here.
        const bool stale = frameNumber - kv.second.lastUsed > kTextUnusedFrames || textCache.size() > kMaxTexts;
        if (stale && kv.second.texture) SDL_DestroyTexture(kv.second.texture);
        return stale;
    });
}

void SdlRenderDevice::Present() {
    if (!window) return;
    SDL_RenderPresent(renderer);
    framePending = false;
}

// For a postponed shot, true means just that it is queued; a later failure is only logged. A
// second request before the next EndFrame replaces the first.
bool SdlRenderDevice::SaveScreenshot(const std::filesystem::path& file) {
    if (window && !framePending) {
        // A shown window frame can no longer be read back; the next one is written instead.
        pendingScreenshot = file;
        return true;
    }
    return WritePng(file);
}

bool SdlRenderDevice::WritePng(const std::filesystem::path& file) {
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, viewportWidth, viewportHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) {
        Log::Error("Cannot save a screenshot to " + file.string() + ": " + SDL_GetError());
        return false;
    }
    // Without a rectangle SDL2 reads the current viewport, which has the size of `shot`, so the
    // black bars of a window are left out.
    bool saved = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    if (saved) {
        std::error_code ignored;
        // An error here is ignored because a directory that is really missing makes the PNG write
        // below fail, and that is logged.
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
        saved = IMG_SavePNG(shot, file.string().c_str()) == 0;
    }
    if (!saved) Log::Error("Cannot save a screenshot to " + file.string() + ": " + SDL_GetError());
    SDL_FreeSurface(shot);
    return saved;
}

}  // namespace engine
