// Draws pictures in code into an engine::Image: fills, rectangles (plain and rounded),
// ellipses, rings and arcs, thick lines and convex polygons, painted with a plain colour or a
// linear or radial gradient, then made into a texture or a sprite.
// Coordinates are pixels with (0, 0) the picture's top-left corner, x right, y down (the
// image's row order); pixel (x, y) is sampled at its centre (x + 0.5, y + 0.5). Curved and
// slanted outlines get a soft edge: coverage ramps from 1 to 0 across `softness` pixels
// centred on the outline. Angles are radians from +x towards +y (clockwise as seen).
// Colours are straight (not premultiplied) RGBA, 0..1.
#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/image.h"
#include "engine/render/color.h"
#include "engine/render/texture.h"

namespace engine {

struct Sprite;

// What a shape is filled with: one colour, or a colour that varies with the pixel's position.
class Brush {
public:
    // A plain colour (implicit, so a Color can be passed wherever a Brush is taken).
    Brush(const Color& color) : kind(Kind::Solid), a(color), b(color) {}
    // So a braced colour {r, g, b, a} reads as a brush too.
    Brush(float r, float g, float b, float alpha = 1.0f) : Brush(Color(r, g, b, alpha)) {}
    // From `from` (colour `start`) to `to` (colour `end`), held beyond both ends.
    static Brush Linear(glm::vec2 from, glm::vec2 to, const Color& start, const Color& end);
    // `inner` at the centre to `outer` at `radius` and beyond.
    static Brush Radial(glm::vec2 centre, float radius, const Color& inner, const Color& outer);

    Color At(glm::vec2 point) const;

private:
    enum class Kind { Solid, Linear, Radial };
    Brush(Kind kind, glm::vec2 p, glm::vec2 q, const Color& a, const Color& b) : kind(kind), p(p), q(q), a(a), b(b) {}
    Kind kind;
    glm::vec2 p{0.0f}, q{0.0f};  // linear: from, to; radial: centre, (radius, unused)
    Color a, b;
};

// How a shape's colour meets what is already there.
enum class BlendMode {
    // Alpha blending: the shape lies over the picture.
    Over,
    // Coverage mixes every channel, alpha too, towards the brush: a shape sets the picture's
    // colour and transparency (clearing with a transparent colour), and overlapping shapes of
    // one colour never add up.
    Replace,
};

class ImagePainter {
public:
    // A width x height picture whose every pixel starts as `background` (transparent black by
    // default; transparent white keeps light icons free of dark fringes when filtered).
    ImagePainter(int width, int height, const Color& background = Color(0.0f));

    int Width() const { return image.width; }
    int Height() const { return image.height; }
    const Image& GetImage() const { return image; }
    // The picture read back as colours (tests, effects).
    Color PixelAt(int x, int y) const;

    BlendMode blendMode = BlendMode::Over;

    // One pixel with the given coverage (0..1); pixels outside the picture are ignored.
    void Blend(int x, int y, const Color& color, float coverage = 1.0f);
    // The whole picture.
    void Fill(const Brush& brush);
    // Axis-aligned; edges between pixels are covered by the fraction of each pixel inside.
    void FillRect(float x, float y, float width, float height, const Brush& brush);
    void FillRoundedRect(float x, float y, float width, float height, float radius, const Brush& brush,
                         float softness = 1.0f);
    void FillEllipse(glm::vec2 centre, glm::vec2 radii, const Brush& brush, float softness = 1.0f);
    // The band of `width` pixels centred on the circle of `radius`.
    void Ring(glm::vec2 centre, float radius, float width, const Brush& brush, float softness = 1.0f);
    // The part of that ring from angle `from` to angle `to` (towards +y), cut square.
    void Arc(glm::vec2 centre, float radius, float width, float from, float to, const Brush& brush,
             float softness = 1.0f);
    // A segment `width` pixels thick with round ends.
    void Line(glm::vec2 a, glm::vec2 b, float width, const Brush& brush, float softness = 1.0f);
    // A convex polygon, points in either winding; fewer than three points, or none spanning an
    // area, draw nothing.
    void FillPolygon(const std::vector<glm::vec2>& points, const Brush& brush, float softness = 1.0f);

    // The picture as a texture (clamped at its edges unless told otherwise); the painter is
    // left empty.
    std::shared_ptr<Texture> TakeTexture(TextureWrap wrap = TextureWrap::Clamp);
    // The picture as a sprite of the whole texture; the painter is left empty.
    std::shared_ptr<Sprite> TakeSprite(glm::vec2 pivot = glm::vec2(0.5f), float pixelsPerUnit = 100.0f);

private:
    // Paints every pixel of the box [x0, x1) x [y0, y1) with the coverage `cover` gives for
    // the pixel's centre.
    template <class Coverage>
    void Cover(float x0, float y0, float x1, float y1, const Brush& brush, const Coverage& cover);

    Image image;
};

}  // namespace engine
