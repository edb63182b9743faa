// Text for the GL device. Fonts are found through fontconfig ("DejaVu Sans", its bold for
// bold) and opened with SDL_ttf at whole pixel sizes; each glyph is rasterised once, white
// with its coverage as alpha, into an atlas page (a GL texture). A run is laid out into glyph
// quads in its text space: lines break at '\n' and wrap at spaces within the run's width,
// and are aligned in its rectangle, the way SDL_ttf lays out wrapped text (so texts keep
// their look). Needs the device's GL context to be current.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "engine/backend/gl/pixel_layout.h"
#include "engine/render/draw_list.h"

struct _TTF_Font;

namespace engine {

class GlyphAtlas {
public:
    struct Quad {
        Rect position;  // text space, y up
        Rect uv;        // in the page, rows top to bottom
        GLuint page;
    };

    explicit GlyphAtlas(PixelLayout layout);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Size in pixels of `text` on one line at `fontSize` (0 x 0 without a font).
    glm::vec2 Measure(const std::string& text, float fontSize, bool bold);
    // Appends the glyph quads of `run` (its rectangle, size and alignment; not its transform).
    // Returns how much the glyphs are scaled up from their pictures (1: drawn as rasterised).
    float Layout(const DrawText& run, std::vector<Quad>& out);
    // Between frames: when the pages have grown past their budget, starts them afresh (pages
    // are never dropped within a frame, whose quads still point into them).
    void TrimBetweenFrames();
    size_t PageCount() const { return pages.size(); }

private:
    struct Glyph {
        int page = -1;  // -1: nothing to draw (a space)
        int x = 0, y = 0, width = 0, height = 0;  // in the page
        int left = 0, top = 0;  // offset of the picture from the pen and the line's top
        int advance = 0;
        int minX = 0, maxX = 0;  // the outline's extent from the pen
    };
    struct Font {
        _TTF_Font* font = nullptr;
        int height = 0, lineSkip = 0;
        std::unordered_map<std::uint32_t, Glyph> glyphs;
    };
    struct Page {
        GLuint texture = 0;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };

    // The font for this size (rasterised at no more than a cap, then scaled), or none.
    Font* FontFor(float fontSize, bool bold, float& scale);
    const Glyph& GlyphOf(Font& font, std::uint32_t codepoint);
    // Width of code points [begin, end) on one line, as SDL_ttf measures it.
    int LineWidth(Font& font, const std::vector<std::uint32_t>& text, size_t begin, size_t end);
    bool Place(int width, int height, int& page, int& x, int& y);
    void DropPages();

    PixelLayout layout;
    std::vector<std::uint8_t> scratch;
    bool ttfReady = false;
    std::string regularFile, boldFile;
    bool missingLogged = false;
    std::unordered_map<int, Font> fonts;  // by pixel size * 2 + bold
    std::vector<Page> pages;
};

// UTF-8 to code points; a malformed byte becomes U+FFFD.
std::vector<std::uint32_t> DecodeUtf8(const std::string& text);

}  // namespace engine
