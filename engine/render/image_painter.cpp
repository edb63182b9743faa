/*
 * Rasterises shapes into an 8-bit RGBA image. Each shape function supplies a bounding box and a
 * function giving a pixel's coverage, mostly from a signed distance to the outline that is
 * negative inside. Cover walks the box, asks the brush for the colour at the pixel's centre, and
 * Blend mixes it into the stored bytes. Shapes therefore build on what was drawn before, in call
 * order, until one of the Take functions moves the image out.
 */
#include "engine/render/image_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/render/sprite.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530718f;

// Clamps before scaling so the cast can't overflow, then rounds to nearest: 0.5 becomes 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Coverage of a pixel whose centre lies `distance` pixels outside an outline (negative inside).
float EdgeCoverage(float distance, float softness) {
    // With softness 1, a centre on the outline gets 0.5, one half a pixel inside gets 1 and one
    // half a pixel outside gets 0. The lower bound on softness lets 0 mean a hard edge without
    // dividing by zero.
    return std::clamp(0.5f - distance / std::max(softness, 1e-4f), 0.0f, 1.0f);
}

// How much of the pixel span [p, p + 1) lies in [lo, hi).
float SpanOverlap(float p, float lo, float hi) { return std::clamp(std::min(p + 1.0f, hi) - std::max(p, lo), 0.0f, 1.0f); }

}  // namespace

// --- brushes ------------------------------------------------------------------------------

Brush Brush::Linear(glm::vec2 from, glm::vec2 to, const Color& start, const Color& end) {
    return Brush(Kind::Linear, from, to, start, end);
}

Brush Brush::Radial(glm::vec2 centre, float radius, const Color& inner, const Color& outer) {
    return Brush(Kind::Radial, centre, {radius, 0.0f}, inner, outer);
}

Color Brush::At(glm::vec2 point) const {
    float t = 0.0f;
    switch (kind) {
        case Kind::Solid:
            return a;
        case Kind::Linear: {
            const glm::vec2 axis = q - p;
            const float length2 = glm::dot(axis, axis);
            // Projects the point onto the axis, so colour is constant across it: from (0, 0) to
            // (10, 0), the point (5, 3) gives 0.5. Coinciding ends paint the end colour
            // everywhere.
            t = length2 > 0.0f ? glm::dot(point - p, axis) / length2 : 1.0f;
            break;
        }
        case Kind::Radial:
            t = q.x > 0.0f ? glm::length(point - p) / q.x : 1.0f;
            break;
    }
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}

// --- pixels -------------------------------------------------------------------------------

ImagePainter::ImagePainter(int width, int height, const Color& background) {
    image.width = std::max(0, width);
    image.height = std::max(0, height);
    const std::uint8_t bytes[4] = {ToByte(background.r), ToByte(background.g), ToByte(background.b),
                                   ToByte(background.a)};
    image.rgba.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
    for (size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = bytes[i % 4];
}

Color ImagePainter::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return Color(0.0f);
    // Rows are stored one after another at four bytes a pixel: in a picture 10 wide, pixel (3, 2)
    // starts at byte 92.
    const std::uint8_t* p = &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
    return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

void ImagePainter::Blend(int x, int y, const Color& color, float coverage) {
    // Written as a negated comparison so that a NaN coverage is rejected too.
    if (x < 0 || y < 0 || x >= image.width || y >= image.height || !(coverage > 0.0f)) return;
    std::uint8_t* p = &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
    const Color dst = Color(p[0], p[1], p[2], p[3]) / 255.0f;
    const Color src = glm::clamp(color, 0.0f, 1.0f);
    const float cover = std::min(coverage, 1.0f);
    Color out;
    if (blendMode == BlendMode::Replace) {
        out = dst + (src - dst) * cover;
    } else {
        const float sa = src.a * cover;
        const float outA = sa + dst.a * (1.0f - sa);
        // Both layers are fully transparent here, and the next line would divide by zero.
        if (!(outA > 0.0f)) return;
        // Colours are weighted by alpha and then divided by the result's alpha, because the image
        // stores straight colour. Over a fully transparent pixel the brush colour comes out
        // unchanged, whatever colour was hidden there.
        const glm::vec3 rgb = (glm::vec3(src) * sa + glm::vec3(dst) * dst.a * (1.0f - sa)) / outA;
        out = Color(rgb, outA);
    }
    for (int i = 0; i < 4; ++i) p[i] = ToByte(out[i]);
}

template <class Coverage>
void ImagePainter::Cover(float x0, float y0, float x1, float y1, const Brush& brush, const Coverage& cover) {
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
    const int ix1 = std::min(image.width, static_cast<int>(std::ceil(x1)));
    const int iy1 = std::min(image.height, static_cast<int>(std::ceil(y1)));
    for (int y = iy0; y < iy1; ++y) {
        for (int x = ix0; x < ix1; ++x) {
            const glm::vec2 centre(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const float c = cover(x, y, centre);
            if (c > 0.0f) Blend(x, y, brush.At(centre), c);
        }
    }
}

// --- shapes -------------------------------------------------------------------------------

void ImagePainter::Fill(const Brush& brush) {
    Cover(0.0f, 0.0f, static_cast<float>(image.width), static_cast<float>(image.height), brush,
          [](int, int, glm::vec2) { return 1.0f; });
}

void ImagePainter::FillRect(float x, float y, float width, float height, const Brush& brush) {
    if (!(width > 0.0f && height > 0.0f)) return;
    const float x1 = x + width, y1 = y + height;
    Cover(x, y, x1, y1, brush, [&](int px, int py, glm::vec2) {
        // A span from 1.25 to 3 covers 0.75 of pixel 1 and all of pixel 2; the two axes multiply
        // into an area.
        return SpanOverlap(static_cast<float>(px), x, x1) * SpanOverlap(static_cast<float>(py), y, y1);
    });
}

void ImagePainter::FillRoundedRect(float x, float y, float width, float height, float radius, const Brush& brush,
                                   float softness) {
    if (!(width > 0.0f && height > 0.0f)) return;
    const glm::vec2 half(width * 0.5f, height * 0.5f);
    const glm::vec2 centre(x + half.x, y + half.y);
    // Limited to the shorter half side, where the ends become full half circles.
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    const float pad = softness;
    Cover(x - pad, y - pad, x + width + pad, y + height + pad, brush, [&](int, int, glm::vec2 p) {
        // Symmetry folds the four corners into one, measured from the centre of the corner's
        // circle. For a 20 x 10 box with radius 2, a point 9 right of the centre gives q (1, -3)
        // and distance 1 + 0 - 2 = -1, one pixel inside.
        const glm::vec2 q = glm::abs(p - centre) - (half - r);
        const float distance = glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - r;
        return EdgeCoverage(distance, softness);
    });
}

void ImagePainter::FillEllipse(glm::vec2 centre, glm::vec2 radii, const Brush& brush, float softness) {
    if (!(radii.x > 0.0f && radii.y > 0.0f)) return;
    const float pad = softness;
    const float shorter = std::min(radii.x, radii.y);
    Cover(centre.x - radii.x - pad, centre.y - radii.y - pad, centre.x + radii.x + pad, centre.y + radii.y + pad, brush,
          [&](int, int, glm::vec2 p) {
              // Distance in units of the shorter radius: exact for circles, close for ellipses.
              const float d = glm::length((p - centre) / radii);
              return EdgeCoverage((d - 1.0f) * shorter, softness);
          });
}

void ImagePainter::Ring(glm::vec2 centre, float radius, float width, const Brush& brush, float softness) {
    Arc(centre, radius, width, 0.0f, kTwoPi, brush, softness);
}

void ImagePainter::Arc(glm::vec2 centre, float radius, float width, float from, float to, const Brush& brush,
                       float softness) {
    if (!(width > 0.0f && radius > 0.0f)) return;
    const float span = to - from;
    // Angles must increase; an arc across angle 0 passes an end beyond a full turn, such as 6 to
    // 7.
    if (!(span > 0.0f)) return;
    // A full ring skips the cut, which would otherwise leave a faint seam at the start angle.
    const bool whole = span >= kTwoPi;
    const float outer = radius + width * 0.5f + softness;
    Cover(centre.x - outer, centre.y - outer, centre.x + outer, centre.y + outer, brush, [&](int, int, glm::vec2 p) {
        const glm::vec2 offset = p - centre;
        const float d = glm::length(offset);
        float distance = std::fabs(d - radius) - width * 0.5f;
        if (!whole) {
            // Angular distance to the cut, turned into pixels along the circle.
            const float along = std::fmod(std::fmod(std::atan2(offset.y, offset.x) - from, kTwoPi) + kTwoPi, kTwoPi);
            // Negative inside the span and positive outside, sized by the angle to the nearer end:
            // with span 1, 0.25 gives -0.25 and 1.5 gives 0.5.
            const float cut = along <= span ? -std::min(along, span - along) : std::min(along - span, kTwoPi - along);
            // The larger distance wins, which keeps just the overlap of band and sector;
            // multiplying by d turns radians into pixels.
            distance = std::max(distance, cut * d);
        }
        return EdgeCoverage(distance, softness);
    });
}

void ImagePainter::Line(glm::vec2 a, glm::vec2 b, float width, const Brush& brush, float softness) {
    if (!(width > 0.0f)) return;
    const float pad = width * 0.5f + softness;
    const glm::vec2 lo = glm::min(a, b) - pad, hi = glm::max(a, b) + pad;
    const glm::vec2 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    Cover(lo.x, lo.y, hi.x, hi.y, brush, [&](int, int, glm::vec2 p) {
        // Finds the nearest point on the segment. The clamp to its ends is what rounds them, and
        // coinciding ends draw a round dot.
        const float t = length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
        return EdgeCoverage(glm::length(p - (a + t * ab)) - width * 0.5f, softness);
    });
}

void ImagePainter::FillPolygon(const std::vector<glm::vec2>& points, const Brush& brush, float softness) {
    if (points.size() < 3) return;
    float twiceArea = 0.0f;
    glm::vec2 lo = points[0], hi = points[0];
    for (size_t i = 0; i < points.size(); ++i) {
        const glm::vec2 p = points[i], q = points[(i + 1) % points.size()];
        // Shoelace sum: its sign tells the winding, and a value near zero means the points span no
        // area.
        twiceArea += p.x * q.y - q.x * p.y;
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    if (std::fabs(twiceArea) < 1e-6f) return;
    // Outward edge normals for either winding.
    const float outward = twiceArea > 0.0f ? 1.0f : -1.0f;
    struct Edge {
        glm::vec2 point, normal;
    };
    std::vector<Edge> edges;
    for (size_t i = 0; i < points.size(); ++i) {
        const glm::vec2 p = points[i], q = points[(i + 1) % points.size()];
        const glm::vec2 along = q - p;
        const float length = glm::length(along);
        // Repeated points make an edge without a direction, whose normal would divide by zero.
        if (length < 1e-6f) continue;
        // For the square (0,0), (4,0), (4,4), (0,4) the sum is positive, and the first edge gets
        // normal (0, -1), away from the inside.
        edges.push_back({p, glm::vec2(along.y, -along.x) * (outward / length)});
    }
    Cover(lo.x - softness, lo.y - softness, hi.x + softness, hi.y + softness, brush, [&](int, int, glm::vec2 p) {
        float distance = -1e30f;
        // A point is inside when it lies behind every edge line, which holds for convex outlines
        // only. In that square (1, 2) gives -1, from the left edge.
        for (const Edge& e : edges) distance = std::max(distance, glm::dot(p - e.point, e.normal));
        return EdgeCoverage(distance, softness);
    });
}

// --- results ------------------------------------------------------------------------------

std::shared_ptr<Texture> ImagePainter::TakeTexture(TextureWrap wrap) {
    // Moves the pixels out instead of copying them and leaves an empty image behind.
    auto texture = Texture::FromImage(std::exchange(image, Image{}));
    if (texture) texture->wrap = wrap;
    return texture;
}

std::shared_ptr<Sprite> ImagePainter::TakeSprite(glm::vec2 pivot, float pixelsPerUnit) {
    // The size must be read before TakeTexture empties the image.
    const Rect whole{0.0f, 0.0f, static_cast<float>(image.width), static_cast<float>(image.height)};
    return Sprite::Create(TakeTexture(), whole, pivot, pixelsPerUnit);
}

}  // namespace engine
