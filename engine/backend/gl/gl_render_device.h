// The render device on OpenGL ES 3.0 (or desktop OpenGL 3.3 core, with the same shaders):
// one vertex shader, with a fragment shader that samples a texture or one that does not. World batches are depth-tested (opaque draws write
// depth, transparent ones only test it), with the material's colours, shading and texture
// offset and scale as uniforms and repeat or clamp as the texture's sampler (linear
// filtering); what covers the pixels it hits is drawn without blending; UI and overlay
// batches follow without depth, in screen pixels, cut by scissor clips; texts are glyph
// quads from a GlyphAtlas carried by their transforms. The whole frame's geometry goes to
// the GPU in one vertex and one index upload.
// Offscreen it draws into its own colour texture (read back for screenshots) through two
// framebuffer objects: one with a 24-bit depth buffer for world batches, one without for
// the flat UI, which a software rasteriser then fills on its fast paths. A window's frames go
// to its default framebuffer (letterboxed viewport).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "engine/backend/gl/gl_context.h"
#include "engine/backend/gl/glyph_atlas.h"
#include "engine/backend/gl/pixel_layout.h"
#include "engine/render/render_device.h"

namespace engine {

class GlRenderDevice : public RenderDevice {
public:
    // Draws into a width x height framebuffer object; none (logged) on failure.
    static std::unique_ptr<GlRenderDevice> Offscreen(std::unique_ptr<GlContext> context, int width, int height);
    // Draws into the context's default framebuffer; none (logged) on failure.
    static std::unique_ptr<GlRenderDevice> ForWindow(std::unique_ptr<GlContext> context);
    ~GlRenderDevice() override;
    GlRenderDevice(const GlRenderDevice&) = delete;
    GlRenderDevice& operator=(const GlRenderDevice&) = delete;

    // Offscreen: a framebuffer of this size. False (logged) on failure.
    bool ResizeSurface(int width, int height);
    // Window: the letterboxed area frames are drawn into, in output pixels from the top-left
    // corner of an output of outputWidth x outputHeight pixels.
    void SetViewport(int x, int y, int width, int height, int outputWidth, int outputHeight);
    // Window: shows the finished frame.
    void Present();
    bool IsOffscreen() const { return worldFramebuffer != 0; }
    // Draw calls the last Draw issued (alike draws are joined where that keeps the picture).
    int DrawCalls() const { return drawCalls; }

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
    struct Program {
        GLuint id = 0;
        GLint viewProjection = -1, shading = -1, color = -1, topColor = -1, leftColor = -1, frontColor = -1,
              uvTransform = -1, texture = -1;
    };
    struct PixelBox {
        int x = 0, y = 0, width = 0, height = 0;  // GL window coordinates (bottom-left)
        bool operator==(const PixelBox&) const = default;
    };
    // How a draw reads its texture; whole-pixel glyphs read texels exactly, which costs less.
    enum Sampling { kRepeat, kClamp, kExact, kSamplings };
    // One draw call's state, its triangles (into `indexLists`) and, for a flat one, the
    // screen box they cover; Execute lays the lists end to end into the index buffer.
    struct Command {
        int matrix = 0;  // into `matrices`
        WorldDrawState state;
        GLuint texture = 0;
        glm::vec4 uvTransform{1.0f, 1.0f, 0.0f, 0.0f};  // scale, offset
        bool world = false;        // depth-tested
        bool blend = true;         // off for what covers the pixels it hits
        Sampling sampling = kClamp;
        bool clearDepth = false;   // a new camera: clears depth, draws nothing
        std::optional<PixelBox> scissor;
        Rect bounds;                 // screen pixels (flat commands): what one Push adds
        size_t list = 0;             // into `indexLists` and `coverLists`
        std::uint32_t first = 0, count = 0;  // in the index buffer, set by Execute

        bool SameDraw(const Command& other) const;
    };

    explicit GlRenderDevice(std::unique_ptr<GlContext> context);
    bool Initialise();
    bool Link(Program& program, GLuint vertex, GLuint fragment);
    bool Current();
    bool MakeFramebuffer(int width, int height);
    void DeleteFramebuffer();
    struct TextureEntry {
        GLuint texture = 0;
        int width = 0, height = 0;
        bool opaque = false;  // every pixel fully opaque
    };
    bool Upload(const Image& image, TextureEntry& entry);
    const TextureEntry& TextureOf(TextureId id) const;
    PixelBox ScissorOf(const Rect& clip) const;

    void AddBatch(const DrawBatch& batch);
    void AddText(const DrawText& text, int matrix, bool world, const std::optional<Rect>& clip);
    void AddWorld(const WorldBatch& batch);
    // The screen box of the vertices from `firstVertex` on, cut to `clip`.
    Rect BoundsOf(std::uint32_t firstVertex, const std::optional<Rect>& clip) const;
    // Adds triangles to the frame: to the last command when it draws alike; for a flat one
    // also to an earlier alike command when nothing drawn since covers any of its pixels,
    // which keeps the picture and saves a draw call (a menu's buttons and labels alternate).
    void Push(Command command, const std::uint32_t* triangleIndices, size_t count);
    void Execute();
    bool ReadPixels(std::vector<std::uint8_t>& rgba);
    bool WritePng(const std::filesystem::path& file);

    std::unique_ptr<GlContext> context;
    Program textured, plain;  // plain: for draws with the white texture
    GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    TextureEntry white;
    GLuint samplers[kSamplings] = {};
    PixelLayout layout;
    std::vector<std::uint8_t> uploadScratch;
    // Offscreen: one colour texture, drawn with depth (world) or without (flat); 0 for a window.
    GLuint worldFramebuffer = 0, flatFramebuffer = 0, colourTexture = 0, depthBuffer = 0;
    int viewportX = 0, viewportY = 0, viewportWidth = 1, viewportHeight = 1;  // GL coordinates
    int outputWidth = 1, outputHeight = 1;
    bool framePending = false;  // window: drawn, not yet shown
    int drawCalls = 0;
    std::optional<std::filesystem::path> pendingScreenshot;

    TextureId nextTexture = 1;
    std::unordered_map<TextureId, TextureEntry> textures;
    std::unique_ptr<GlyphAtlas> glyphs;

    // The frame being built by Draw; kept between frames, so a frame allocates little.
    std::vector<WorldDrawVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Command> commands;
    // Per command, kept between frames with their capacity: its triangles, and the screen
    // boxes of what joined it (one box for all once there are many).
    std::vector<std::vector<std::uint32_t>> indexLists;
    std::vector<std::vector<Rect>> coverLists;
    std::vector<glm::mat4> matrices;  // [0]: screen pixels
    std::vector<GlyphAtlas::Quad> quadScratch;
    std::vector<std::uint32_t> triangleScratch;
};

}  // namespace engine
