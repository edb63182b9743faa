/*
 * Turns strings into textured quads. Text is decoded to code points, a font is opened per pixel
 * size and weight, and glyphs are rasterised on first use into shelf-packed texture pages. Measure
 * and Layout both go through FontFor, DecodeUtf8 and GlyphOf, and GlyphOf asks Place for room, so
 * either call may upload to GL. TrimBetweenFrames belongs after a frame's quads are drawn, because
 * they carry texture names that it may delete.
 */
#include "engine/backend/gl/glyph_atlas.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kPageSize = 1024;
constexpr size_t kMaxPages = 4;  // kept between frames; a frame may need more for a while
constexpr int kMaxRasterPixels = 160;  // larger texts scale up glyphs of this size
constexpr int kPadding = 1;
constexpr std::uint32_t kReplacement = 0xFFFD;

// Fontconfig answers with the nearest installed font, so the file may belong to another family. An
// empty result stands for a failure at some step.
std::string FindFontFile(bool bold) {
    std::string found;
    if (!FcInit()) return found;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(bold ? "DejaVu Sans:bold" : "DejaVu Sans"));
    if (!pattern) return found;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) found = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

bool IsDelimiter(std::uint32_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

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

// The lead byte gives the length and the top bits, and each continuation byte adds six more: E2 82
// AC starts as 2, becomes 0x82 and ends as 0x20AC.
std::vector<std::uint32_t> DecodeUtf8(const std::string& text) {
    std::vector<std::uint32_t> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
        std::uint32_t c = length == 1 ? byte : length == 2 ? byte & 0x1Fu : length == 3 ? byte & 0x0Fu : byte & 0x07u;
        bool valid = length > 0 && i + static_cast<size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3Fu);
        }
        if (!valid) {
            // Just one byte is consumed, so decoding resumes at the very next one: E2 followed by
            // 'A' gives U+FFFD and then 'A'.
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<size_t>(length);
    }
    return out;
}

GlyphAtlas::GlyphAtlas(PixelLayout pixelLayout) : layout(pixelLayout), ttfReady(TTF_Init() == 0) {
    if (!ttfReady) Log::Error(std::string("SDL_ttf does not start; texts are not drawn: ") + TTF_GetError());
}

GlyphAtlas::~GlyphAtlas() {
    DropPages();
    for (auto& [key, font] : fonts) TTF_CloseFont(font.font);
    if (ttfReady) TTF_Quit();
}

// Fonts stay open, but their glyph records must go with the pages, since a record left behind
// would index a page that no longer exists.
void GlyphAtlas::DropPages() {
    for (Page& p : pages) glDeleteTextures(1, &p.texture);
    pages.clear();
    for (auto& [key, font] : fonts) font.glyphs.clear();
}

void GlyphAtlas::TrimBetweenFrames() {
    if (pages.size() > kMaxPages) DropPages();
}

// Rounds the size to whole pixels, caps it at kMaxRasterPixels and hands the rest back as scale:
// size 400 opens the font at 160 with scale 2.5, and 13.4 opens it at 13 with scale 1. The pointer
// stays valid because unordered_map keeps its elements in place and fonts are not erased.
GlyphAtlas::Font* GlyphAtlas::FontFor(float fontSize, bool bold, float& scale) {
    // The negated comparison turns away NaN along with zero and negative sizes.
    if (!ttfReady || !(fontSize > 0.0f)) return nullptr;
    const int wanted = std::max(1, static_cast<int>(std::lround(std::min(fontSize, 1e5f))));
    const int pixels = std::min(wanted, kMaxRasterPixels);
    scale = static_cast<float>(wanted) / static_cast<float>(pixels);
    const int key = pixels * 2 + (bold ? 1 : 0);
    if (auto it = fonts.find(key); it != fonts.end()) return &it->second;
    std::string& file = bold ? boldFile : regularFile;
    if (file.empty()) file = FindFontFile(bold);
    TTF_Font* opened = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixels);
    // No entry is made on failure, so a later call tries again; the flag keeps the log to one
    // message.
    if (!opened) {
        if (!missingLogged) Log::Error("No font for text (DejaVu Sans not found through fontconfig); texts are not drawn");
        missingLogged = true;
        return nullptr;
    }
    Font& font = fonts[key];
    font.font = opened;
    font.height = TTF_FontHeight(opened);
    font.lineSkip = TTF_FontLineSkip(opened);
    return &font;
}

// Shelf packing in the last page; earlier pages are not tried again. In a fresh page a 10 x 12
// glyph lands at 0, 0 and leaves shelfX at 11 and shelfHeight at 13, padding included.
bool GlyphAtlas::Place(int width, int height, int& page, int& x, int& y) {
    // Refusing what an empty page cannot hold also ensures that the recursive call below ends.
    if (width + kPadding > kPageSize || height + kPadding > kPageSize) return false;
    if (!pages.empty()) {
        Page& p = pages.back();
        if (p.shelfX + width + kPadding > kPageSize) {  // next shelf
            p.shelfY += p.shelfHeight;
            p.shelfX = 0;
            p.shelfHeight = 0;
        }
        if (p.shelfY + height + kPadding <= kPageSize) {
            page = static_cast<int>(pages.size()) - 1;
            x = p.shelfX;
            y = p.shelfY;
            p.shelfX += width + kPadding;
            p.shelfHeight = std::max(p.shelfHeight, height + kPadding);
            return true;
        }
    }
    Page fresh;
    glGenTextures(1, &fresh.texture);
    glBindTexture(GL_TEXTURE_2D, fresh.texture);
    const std::vector<std::uint8_t> clear(static_cast<size_t>(kPageSize) * kPageSize * 4, 0);
    layout.TexImage(kPageSize, kPageSize, clear.data());
    pages.push_back(fresh);
    return Place(width, height, page, x, y);
}

// The record is stored before anything can fail, so a glyph that cannot be measured, rendered or
// placed stays cached with page -1 and is not tried again until the pages are dropped. The
// returned reference survives later insertions, but not DropPages.
const GlyphAtlas::Glyph& GlyphAtlas::GlyphOf(Font& font, std::uint32_t codepoint) {
    if (auto it = font.glyphs.find(codepoint); it != font.glyphs.end()) return it->second;
    Glyph& glyph = font.glyphs[codepoint];
    // The record stays under the code point asked for, so each missing character gets its own copy
    // of the replacement picture.
    if (!TTF_GlyphIsProvided32(font.font, codepoint)) codepoint = kReplacement;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font.font, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return glyph;
    glyph.advance = advance;
    glyph.minX = minX;
    glyph.maxX = maxX;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font.font, codepoint, SDL_Color{255, 255, 255, 255});
    if (!rendered) return glyph;
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!pixels) return glyph;
    // Only the covered part goes into the page. SDL_ttf draws a glyph from the pen (or from
    // its left edge, where that lies left of the pen) and from the line's top.
    int x0 = pixels->w, x1 = -1, y0 = pixels->h, y1 = -1;
    // Finds the box of pixels with non-zero alpha. With none, x1 stays below x0 and the glyph
    // keeps page -1, as for a space.
    for (int y = 0; y < pixels->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(pixels->pixels) + static_cast<ptrdiff_t>(y) * pixels->pitch;
        for (int x = 0; x < pixels->w; ++x) {
            if (row[x * 4 + 3] == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    if (x1 >= x0) {
        const int w = x1 - x0 + 1, h = y1 - y0 + 1;
        int page = 0, px = 0, py = 0;
        if (Place(w, h, page, px, py)) {
            std::vector<std::uint8_t> crop(static_cast<size_t>(w) * h * 4);
            for (int y = 0; y < h; ++y) {
                const auto* row = static_cast<const std::uint8_t*>(pixels->pixels) + static_cast<ptrdiff_t>(y0 + y) * pixels->pitch;
                std::copy_n(row + x0 * 4, w * 4, crop.begin() + static_cast<ptrdiff_t>(y) * w * 4);
            }
            glBindTexture(GL_TEXTURE_2D, pages[static_cast<size_t>(page)].texture);
            // The rows of crop are packed. A wider alignment left by other code would make GL skip
            // bytes, such as 4 after each 12-byte row at alignment 8.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, px, py, w, h, layout.format, GL_UNSIGNED_BYTE,
                            layout.Arrange(crop.data(), crop.size() / 4, scratch));
            // With a negative minX, column 0 of the picture lies at minX and not at the pen: minX
            // -2 and x0 0 give left -2, while minX 3 and x0 3 give left 3.
            glyph = {page, px, py, w, h, x0 + std::min(0, minX), y0, advance, minX, maxX};
        }
    }
    SDL_FreeSurface(pixels);
    return glyph;
}

// Takes in outlines that reach past the pen on either side: one glyph with minX -1, maxX 9 and
// advance 8 is 10 wide, in raster pixels before scale.
int GlyphAtlas::LineWidth(Font& font, const std::vector<std::uint32_t>& text, size_t begin, size_t end) {
    int pen = 0, left = 0, right = 0;
    for (size_t i = begin; i < end; ++i) {
        const Glyph& g = GlyphOf(font, text[i]);
        left = std::min(left, pen + g.minX);
        right = std::max(right, pen + g.maxX);
        pen += g.advance;
    }
    return std::max(pen, right) - left;
}

glm::vec2 GlyphAtlas::Measure(const std::string& text, float fontSize, bool bold) {
    float scale = 1.0f;
    Font* font = FontFor(fontSize, bold, scale);
    if (!font) return {0.0f, 0.0f};
    const std::vector<std::uint32_t> codepoints = DecodeUtf8(text);
    const int width = LineWidth(*font, codepoints, 0, codepoints.size());
    return {static_cast<float>(width) * scale, static_cast<float>(font->height) * scale};
}

// Lines are measured and broken in raster pixels, and scale is applied when the block and the
// quads are placed. Quads are appended, so what out already holds is kept.
float GlyphAtlas::Layout(const DrawText& run, std::vector<Quad>& out) {
    float scale = 1.0f;
    Font* font = run.text.empty() ? nullptr : FontFor(run.fontSize, run.bold, scale);
    if (!font) return scale;
    const std::vector<std::uint32_t> text = DecodeUtf8(run.text);

    // Lines as [begin, end) of code points. A wrapped line takes the glyphs that fit within
    // the width (no wider than it) and ends after the last delimiter among them (the delimiter stays on the
    // line, and counts in its width), or after those glyphs when there is none.
    struct Line {
        size_t begin, end;
        int width;
    };
    std::vector<Line> lines;
    // The run's width in raster pixels: 300 at scale 2.5 wraps at 120. Below one pixel there is no
    // wrapping.
    const int wrap = run.rect.width >= 1.0f ? static_cast<int>(run.rect.width / scale) : 0;
    size_t begin = 0;
    while (true) {
        size_t end = begin;
        while (end < text.size() && text[end] != '\n') ++end;  // the paragraph's end
        // Steps over the '\n'. A text that ends in one leaves next equal to the size, so an empty
        // last line follows; past the size, the loop ends.
        size_t next = end + 1;
        if (wrap > 0) {
            // fits stops at the first glyph that goes over the width. With advances of 10 and a
            // wrap of 45, "ab cd" stops at index 4, the scan back finds the space at index 2, and
            // the line is "ab " with "cd" on the next.
            size_t fits = begin;
            for (int pen = 0, right = 0; fits < end; ++fits) {
                const Glyph& g = GlyphOf(*font, text[fits]);
                right = std::max(right, pen + g.maxX);
                pen += g.advance;
                if (std::max(pen, right) > wrap) break;
            }
            if (fits < end) {
                // A line takes at least one glyph even if that is too wide; otherwise begin would
                // not move and the loop would not end.
                fits = std::max(fits, begin + 1);
                size_t cut = fits;
                for (size_t i = fits; i > begin; --i) {
                    if (IsDelimiter(text[i - 1])) {
                        cut = i;
                        break;
                    }
                }
                end = next = cut;
            }
        }
        lines.push_back({begin, end, LineWidth(*font, text, begin, end)});
        if (next > text.size()) break;
        begin = next;
    }

    // Lines are aligned in a block as wide as the wrap (or the one line), by whole pixels.
    int blockWidth = 0;
    for (const Line& line : lines) blockWidth = std::max(blockWidth, line.width);
    if (lines.size() > 1 && wrap > 0) blockWidth = wrap;
    const float lineSkip = static_cast<float>(font->lineSkip) * scale;
    const float blockHeight = static_cast<float>(lines.size() - 1) * lineSkip + static_cast<float>(font->height) * scale;
    const Rect& r = run.rect;
    const float scaledBlock = static_cast<float>(blockWidth) * scale;
    const Horizontal horizontal = HorizontalOf(run.align);
    float blockLeft = r.x + (r.width - scaledBlock) * 0.5f;
    if (horizontal == Horizontal::Left) blockLeft = r.x;
    if (horizontal == Horizontal::Right) blockLeft = r.x + r.width - scaledBlock;
    // r.y is the bottom edge, as y points up: with y 0, height 100 and a block 40 high, top is 70
    // here, 100 for Upper and 40 for Lower.
    float top = r.y + (r.height + blockHeight) * 0.5f;
    if (VerticalOf(run.align) == Vertical::Upper) top = r.y + r.height;
    if (VerticalOf(run.align) == Vertical::Lower) top = r.y + blockHeight;
    for (const Line& line : lines) {
        int offset = (blockWidth - line.width) / 2;
        if (horizontal == Horizontal::Left) offset = 0;
        if (horizontal == Horizontal::Right) offset = blockWidth - line.width;
        int leftmost = 0;  // SDL_ttf starts a line's picture at its leftmost outline
        for (int pen = 0; const std::uint32_t c : std::span(text).subspan(line.begin, line.end - line.begin)) {
            const Glyph& g = GlyphOf(*font, c);
            // Matches the left bound in LineWidth, so the line shifts right by its overhang and
            // its leftmost outline meets the aligned edge.
            leftmost = std::min(leftmost, pen + g.minX);
            pen += g.advance;
        }
        float pen = blockLeft + static_cast<float>(offset - leftmost) * scale;
        for (size_t i = line.begin; i < line.end; ++i) {
            const Glyph& g = GlyphOf(*font, text[i]);
            if (g.page >= 0) {
                const Rect position{pen + static_cast<float>(g.left) * scale,
                                    top - static_cast<float>(g.top + g.height) * scale,
                                    static_cast<float>(g.width) * scale, static_cast<float>(g.height) * scale};
                const float size = static_cast<float>(kPageSize);
                out.push_back({position,
                               {static_cast<float>(g.x) / size, static_cast<float>(g.y) / size,
                                static_cast<float>(g.width) / size, static_cast<float>(g.height) / size},
                               pages[static_cast<size_t>(g.page)].texture});
            }
            pen += static_cast<float>(g.advance) * scale;
        }
        top -= lineSkip;
    }
    return scale;
}

}  // namespace engine
