/*
 * Draws lists of flat shapes, text and 3D batches with OpenGL, into a window or an offscreen
 * framebuffer. Draw turns the items into one shared vertex array and a list of commands, where
 * Push joins draws that need the same GL state; Execute then uploads it all and issues the
 * commands, changing only the state that differs. A frame runs BeginFrame, Draw, EndFrame and, for
 * a window, Present. Methods that touch GL first make the context current and do nothing useful if
 * that fails.
 */
#include "engine/backend/gl/gl_render_device.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/log.h"

namespace engine {
namespace {

// Shared by both dialects; only the version line differs.
const char* const kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uViewProjection;
uniform int uShading;  // 0 unlit, 1 lit, 2 face colours
uniform vec4 uColor;
uniform vec4 uTopColor;
uniform vec4 uLeftColor;
uniform vec4 uFrontColor;
uniform vec4 uUvTransform;  // scale, offset
out vec4 vColor;
out vec2 vUv;
// One light above, a little left of and behind a camera that looks along +z.
const vec3 kLight = normalize(vec3(-0.3, 1.0, -0.6));
const float kAmbient = 0.45;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vec4 c = aColor * uColor;
    if (uShading == 1) {
        c.rgb *= kAmbient + (1.0 - kAmbient) * max(0.0, dot(aNormal, kLight));
    } else if (uShading == 2) {
        vec3 a = abs(aNormal);
        c *= (a.y >= a.x && a.y >= a.z) ? uTopColor : (a.x >= a.z ? uLeftColor : uFrontColor);
    }
    vColor = c;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
}
)";

const char* const kTexturedFragmentShader = R"(
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
    oColor = texture(uTexture, vUv) * vColor;
}
)";

// For untextured draws (most of the UI): software rasterisers spend much of a pixel's time sampling.
const char* const kPlainFragmentShader = R"(
in vec4 vColor;
out vec4 oColor;
void main() {
    oColor = vColor;
}
)";

// Gives 0 on failure, with the driver's message logged. Initialise relies on that 0 to skip
// linking.
GLuint Compile(GLenum kind, const std::string& source) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        Log::Error(std::string("Cannot compile a shader: ") + info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

std::string GlString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "?";
}

bool Finite(const glm::vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Translation only (a text that is not turned or scaled): its glyphs can sit on whole pixels.
bool Upright(const glm::mat4& m) {
    // glm indexes by column and then row, so m[3][0] and m[3][1], the translation, are the parts
    // left unchecked on purpose.
    constexpr float e = 1e-5f;
    return std::abs(m[0][0] - 1.0f) < e && std::abs(m[1][1] - 1.0f) < e && std::abs(m[0][1]) < e &&
           std::abs(m[1][0]) < e && std::abs(m[0][3]) < e && std::abs(m[1][3]) < e && std::abs(m[3][3] - 1.0f) < e;
}

}  // namespace

GlRenderDevice::GlRenderDevice(std::unique_ptr<GlContext> made) : context(std::move(made)) {}

// Null when any step fails. The half-made device is then destroyed, and its destructor frees what
// had been created so far.
std::unique_ptr<GlRenderDevice> GlRenderDevice::Offscreen(std::unique_ptr<GlContext> context, int width, int height) {
    if (!context) return nullptr;
    std::unique_ptr<GlRenderDevice> device(new GlRenderDevice(std::move(context)));
    if (!device->Initialise() || !device->MakeFramebuffer(width, height)) return nullptr;
    return device;
}

std::unique_ptr<GlRenderDevice> GlRenderDevice::ForWindow(std::unique_ptr<GlContext> context) {
    if (!context) return nullptr;
    std::unique_ptr<GlRenderDevice> device(new GlRenderDevice(std::move(context)));
    if (!device->Initialise()) return nullptr;
    return device;
}

// The guard at the head of the methods that call GL. Several devices may share the thread, so the
// current context can be another one's at any call.
bool GlRenderDevice::Current() { return context && context->MakeCurrent(); }

// On failure p.id stays set and the destructor deletes the program.
bool GlRenderDevice::Link(Program& p, GLuint vertex, GLuint fragment) {
    p.id = glCreateProgram();
    glAttachShader(p.id, vertex);
    glAttachShader(p.id, fragment);
    glLinkProgram(p.id);
    GLint linked = GL_FALSE;
    glGetProgramiv(p.id, GL_LINK_STATUS, &linked);
    if (!linked) {
        char info[1024] = {};
        glGetProgramInfoLog(p.id, sizeof info, nullptr, info);
        Log::Error(std::string("Cannot link a shader program: ") + info);
        return false;
    }
    // A uniform that a program does not use gets location -1, and GL ignores writes to it. That is
    // why Execute can set the texture uniform on the plain program too.
    p.viewProjection = glGetUniformLocation(p.id, "uViewProjection");
    p.shading = glGetUniformLocation(p.id, "uShading");
    p.color = glGetUniformLocation(p.id, "uColor");
    p.topColor = glGetUniformLocation(p.id, "uTopColor");
    p.leftColor = glGetUniformLocation(p.id, "uLeftColor");
    p.frontColor = glGetUniformLocation(p.id, "uFrontColor");
    p.uvTransform = glGetUniformLocation(p.id, "uUvTransform");
    p.texture = glGetUniformLocation(p.id, "uTexture");
    return true;
}

// Sets up all that lasts as long as the device. The order matters: the pixel layout must be known
// before the white texture is uploaded and before the glyph atlas is made from it.
bool GlRenderDevice::Initialise() {
    if (!Current()) return false;
    // The version must come before any other code, so it is put in front of each source. ES also
    // needs default precisions for its fragment shaders.
    const std::string version = context->IsEs() ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                                : "#version 330 core\n";
    const GLuint vertex = Compile(GL_VERTEX_SHADER, version + kVertexShader);
    const GLuint texturedFragment = Compile(GL_FRAGMENT_SHADER, version + kTexturedFragmentShader);
    const GLuint plainFragment = Compile(GL_FRAGMENT_SHADER, version + kPlainFragmentShader);
    const bool linked = vertex && texturedFragment && plainFragment && Link(textured, vertex, texturedFragment) &&
                        Link(plain, vertex, plainFragment);
    // Linked programs keep what they need, so the shader objects can go whether or not linking
    // worked.
    for (GLuint shader : {vertex, texturedFragment, plainFragment}) {
        if (shader) glDeleteShader(shader);
    }
    if (!linked) return false;

    glGenVertexArrays(1, &vertexArray);
    // The vertex array remembers the attribute setup and the index buffer binding made below;
    // Execute gets both back by binding it.
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    // All draws, flat ones too, use this one vertex layout, so they can share a single buffer and
    // never need the attributes set again.
    constexpr GLsizei stride = sizeof(WorldDrawVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(WorldDrawVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(WorldDrawVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(WorldDrawVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(WorldDrawVertex, uv)));

    // Filtering and wrapping live in samplers rather than in textures, so one texture can be
    // repeated in one draw and clamped in the next. No filter here uses mipmaps, so textures need
    // only level 0.
    glGenSamplers(kSamplings, samplers);
    for (int i = 0; i < kSamplings; ++i) {
        const GLint wrap = i == kRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        const GLint filter = i == kExact ? GL_NEAREST : GL_LINEAR;
        glSamplerParameteri(samplers[i], GL_TEXTURE_WRAP_S, wrap);
        glSamplerParameteri(samplers[i], GL_TEXTURE_WRAP_T, wrap);
        glSamplerParameteri(samplers[i], GL_TEXTURE_MIN_FILTER, filter);
        glSamplerParameteri(samplers[i], GL_TEXTURE_MAG_FILTER, filter);
    }
    layout = PixelLayout::ForCurrentContext(context->IsEs());
    // A single white pixel stands in for "no texture": multiplying by it leaves the vertex colour
    // unchanged. Execute also recognises it and picks the plain program.
    Image one;
    one.width = one.height = 1;
    one.rgba = {255, 255, 255, 255};
    Upload(one, white);
    glyphs = std::make_unique<GlyphAtlas>(layout);
    Log::Info("Rendering with " + GlString(GL_VERSION) + " (" + GlString(GL_RENDERER) + ")");
    // An error raised by the setup calls above makes the whole device fail here rather than at the
    // first frame.
    return glGetError() == GL_NO_ERROR;
}

GlRenderDevice::~GlRenderDevice() {
    if (!Current()) return;  // the context is gone with its objects
    // The atlas goes while the context is still current, as do all the deletions below. GL ignores
    // the name 0, so a device that failed halfway can pass through here too.
    glyphs.reset();
    for (auto& [id, entry] : textures) glDeleteTextures(1, &entry.texture);
    glDeleteTextures(1, &white.texture);
    glDeleteSamplers(kSamplings, samplers);
    DeleteFramebuffer();
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
    glDeleteVertexArrays(1, &vertexArray);
    for (const Program& p : {textured, plain}) {
        if (p.id) glDeleteProgram(p.id);
    }
}

// --- targets ----------------------------------------------------------------------------

bool GlRenderDevice::MakeFramebuffer(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    GLuint colour = 0, depth = 0, targets[2] = {};
    glGenTextures(1, &colour);
    glBindTexture(GL_TEXTURE_2D, colour);
    layout.TexImage(width, height, nullptr);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    // Two framebuffers share one colour texture, and only the first has a depth buffer. World
    // draws go to that one, flat draws to the other, and both land in the same picture.
    glGenFramebuffers(2, targets);
    bool complete = true;
    for (GLuint target : targets) {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
        if (target == targets[0]) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (!complete) {
        Log::Error("Cannot make a " + std::to_string(width) + " x " + std::to_string(height) + " framebuffer");
        glDeleteFramebuffers(2, targets);
        glDeleteTextures(1, &colour);
        glDeleteRenderbuffers(1, &depth);
        // Binds the former target again, since the loop left another one bound.
        glBindFramebuffer(GL_FRAMEBUFFER, flatFramebuffer);
        return false;
    }
    DeleteFramebuffer();
    worldFramebuffer = targets[0];
    flatFramebuffer = targets[1];
    colourTexture = colour;
    depthBuffer = depth;
    viewportX = viewportY = 0;
    viewportWidth = outputWidth = width;
    viewportHeight = outputHeight = height;
    return true;
}

void GlRenderDevice::DeleteFramebuffer() {
    // Nothing to free when none was made, as for a window's device.
    if (!worldFramebuffer) return;
    const GLuint targets[2] = {worldFramebuffer, flatFramebuffer};
    glDeleteFramebuffers(2, targets);
    glDeleteTextures(1, &colourTexture);
    glDeleteRenderbuffers(1, &depthBuffer);
    worldFramebuffer = flatFramebuffer = colourTexture = depthBuffer = 0;
}

bool GlRenderDevice::ResizeSurface(int width, int height) {
    if (!IsOffscreen() || !Current()) return false;
    // An unchanged size keeps the framebuffer and what is drawn in it.
    if (width == viewportWidth && height == viewportHeight) return true;
    return MakeFramebuffer(width, height);
}

void GlRenderDevice::SetViewport(int x, int y, int width, int height, int fullWidth, int fullHeight) {
    outputWidth = std::max(fullWidth, 1);
    outputHeight = std::max(fullHeight, 1);
    viewportWidth = std::max(width, 1);
    viewportHeight = std::max(height, 1);
    viewportX = x;
    // y arrives counted from the top. With a full height of 1080, y = 100 and a height of 800, the
    // viewport starts 180 rows above the bottom.
    viewportY = outputHeight - y - viewportHeight;  // GL counts rows from the bottom
}

// --- textures ---------------------------------------------------------------------------

bool GlRenderDevice::Upload(const Image& image, TextureEntry& entry) {
    // The pixel data must cover the stated size, because GL reads that many bytes without knowing
    // the vector's length.
    if (image.Empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) return false;
    const bool existing = entry.texture != 0;
    if (!existing) glGenTextures(1, &entry.texture);
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const size_t count = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
    const std::uint8_t* pixels = layout.Arrange(image.rgba.data(), count, uploadScratch);
    // At an unchanged size the pixels are replaced in the existing storage; a new size needs new
    // storage under the same texture name.
    if (existing && entry.width == image.width && entry.height == image.height) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, layout.format, GL_UNSIGNED_BYTE, pixels);
    } else {
        layout.TexImage(image.width, image.height, pixels);
    }
    entry.width = image.width;
    entry.height = image.height;
    entry.opaque = true;
    // Looks at each fourth byte, the alpha, and stops at the first that is not 255. AddBatch uses
    // the result to leave blending off for solid pictures.
    for (size_t i = 3; i < image.rgba.size() && entry.opaque; i += 4) entry.opaque = image.rgba[i] == 255;
    return true;
}

TextureId GlRenderDevice::CreateTexture(const Image& image) {
    if (!Current()) return kNoTexture;
    TextureEntry entry;
    if (!Upload(image, entry)) {
        Log::Error("Cannot create a " + std::to_string(image.width) + " x " + std::to_string(image.height) + " texture");
        if (entry.texture) glDeleteTextures(1, &entry.texture);
        return kNoTexture;
    }
    const TextureId id = nextTexture++;
    textures.emplace(id, entry);
    return id;
}

// The id stays valid even if the picture changes size. An unknown id is ignored, and an unusable
// image leaves the old picture in place.
void GlRenderDevice::UpdateTexture(TextureId id, const Image& image) {
    auto it = textures.find(id);
    if (it == textures.end() || !Current()) return;
    Upload(image, it->second);
}

void GlRenderDevice::DestroyTexture(TextureId id) {
    auto it = textures.find(id);
    if (it == textures.end()) return;
    // The entry is erased even when the context is gone, so the id stops working either way.
    if (Current()) glDeleteTextures(1, &it->second.texture);
    textures.erase(it);
}

// Unknown and destroyed ids fall back to white, so such a draw shows its plain colours instead of
// failing.
const GlRenderDevice::TextureEntry& GlRenderDevice::TextureOf(TextureId id) const {
    if (id == kNoTexture) return white;
    auto it = textures.find(id);
    return it != textures.end() ? it->second : white;
}

glm::vec2 GlRenderDevice::MeasureText(const std::string& text, float fontSize, bool bold) {
    if (!Current()) return {0.0f, 0.0f};
    return glyphs->Measure(text, fontSize, bold);
}

// --- frames -----------------------------------------------------------------------------

void GlRenderDevice::BeginFrame(const Color& clear) {
    if (!Current()) return;
    // Done before this frame's text is laid out, so no quad of the frame can point at a page from
    // before the trim.
    glyphs->TrimBetweenFrames();
    // glClear obeys the scissor and the write masks, and Execute can leave depth writes off, so
    // they are reset before clearing.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    if (IsOffscreen()) {
        // Depth is cleared by each world batch, on the framebuffer that has it.
        glBindFramebuffer(GL_FRAMEBUFFER, flatFramebuffer);
        glViewport(viewportX, viewportY, viewportWidth, viewportHeight);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Bars outside the letterboxed viewport stay black.
    glViewport(0, 0, outputWidth, outputHeight);
    // The whole window is cleared to black first and then the viewport to the wanted colour. The
    // second clear needs the scissor, because glViewport does not limit glClear.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewportX, viewportY, viewportWidth, viewportHeight);
    glViewport(viewportX, viewportY, viewportWidth, viewportHeight);
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

GlRenderDevice::PixelBox GlRenderDevice::ScissorOf(const Rect& clip) const {
    // Rounds outwards so that partly covered pixels are kept: x = 10.4 with a width of 5.2 ends at
    // 15.6 and gives pixels 10 to 16, a width of 6.
    const int x0 = static_cast<int>(std::floor(clip.x)), x1 = static_cast<int>(std::ceil(clip.x + clip.width));
    const int y0 = static_cast<int>(std::floor(clip.y)), y1 = static_cast<int>(std::ceil(clip.y + clip.height));
    return {viewportX + x0, viewportY + y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Two commands may become one draw call only if every piece of GL state agrees. Depth clears never
// match, so a world batch cannot be joined across one. The bounds, which are not state, are left
// out.
bool GlRenderDevice::Command::SameDraw(const Command& o) const {
    return !clearDepth && !o.clearDepth && matrix == o.matrix && texture == o.texture && world == o.world && blend == o.blend &&
           sampling == o.sampling && scissor == o.scissor && uvTransform == o.uvTransform && state == o.state;
}

namespace {

bool Overlap(const Rect& a, const Rect& b) {
    // Strict comparisons: boxes that only touch at an edge do not overlap, so neighbouring UI
    // boxes do not block joining.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Overlap(const std::vector<Rect>& cover, const Rect& box) {
    return std::any_of(cover.begin(), cover.end(), [&box](const Rect& r) { return Overlap(r, box); });
}

// Adds `box` to what a command covers, as one box once it holds more than a few.
void Cover(std::vector<Rect>& cover, const Rect& box) {
    constexpr size_t kBoxes = 16;
    // Up to 16 boxes are kept apart for an exact test. The next one folds them all into a single
    // enclosing box, which may claim too much; that costs a missed join but never a wrong drawing
    // order.
    if (cover.size() < kBoxes) {
        cover.push_back(box);
        return;
    }
    glm::vec2 low(box.x, box.y), high(box.x + box.width, box.y + box.height);
    for (const Rect& r : cover) {
        low = glm::min(low, glm::vec2(r.x, r.y));
        high = glm::max(high, glm::vec2(r.x + r.width, r.y + r.height));
    }
    cover.assign(1, Rect{low.x, low.y, high.x - low.x, high.y - low.y});
}

// How far back a flat draw looks for an alike one; bounds the cost of a long UI frame.
constexpr size_t kJoinWindow = 32;

}  // namespace

// Adds triangles to an earlier command if the picture stays the same, else starts a new one. World
// draws join only the command right before them. A flat draw may move further back, past commands
// whose covered area it does not touch.
void GlRenderDevice::Push(Command c, const std::uint32_t* triangleIndices, size_t count) {
    if (count == 0 && !c.clearDepth) return;
    Command* join = nullptr;
    if (!commands.empty() && commands.back().SameDraw(c)) {
        join = &commands.back();
    } else if (!c.world && !c.clearDepth) {
        for (size_t back = 1; back <= std::min(commands.size(), kJoinWindow); ++back) {
            Command& earlier = commands[commands.size() - back];
            // World draws and depth clears are a barrier: they record no covered area, so nothing
            // can be shown to miss them.
            if (earlier.world || earlier.clearDepth) break;
            if (earlier.SameDraw(c)) {
                join = &earlier;
                break;
            }
            // Moving back past this command would put the new draw beneath something it overlaps.
            // For example, a label over a button must not join labels drawn before that button.
            if (Overlap(coverLists[earlier.list], c.bounds)) break;
        }
    }
    if (!join) {
        // The lists are reused from one Draw to the next. Clearing a vector keeps its memory, so a
        // steady UI soon stops allocating here.
        c.list = commands.size();
        if (indexLists.size() <= c.list) {
            indexLists.emplace_back();
            coverLists.emplace_back();
        }
        indexLists[c.list].clear();
        coverLists[c.list].clear();
        commands.push_back(c);
        join = &commands.back();
    }
    // The joined command now covers this area too, and later draws must test against it.
    if (!c.world) Cover(coverLists[join->list], c.bounds);
    std::vector<std::uint32_t>& list = indexLists[join->list];
    list.insert(list.end(), triangleIndices, triangleIndices + count);
}

void GlRenderDevice::AddBatch(const DrawBatch& batch) {
    // A batch that breaks the rules is dropped whole, before any vertex is added: the indices must
    // form full triangles and point inside the batch, and the positions must be finite, since the
    // bounds below are computed from them.
    if (batch.vertices.empty() || batch.indices.empty() || batch.indices.size() % 3 != 0) return;
    const int count = static_cast<int>(batch.vertices.size());
    if (!std::all_of(batch.indices.begin(), batch.indices.end(), [count](int i) { return i >= 0 && i < count; })) return;
    if (!std::all_of(batch.vertices.begin(), batch.vertices.end(), [](const DrawVertex& v) { return Finite(v.position); })) {
        return;  // a broken painter's batch
    }
    // Batch indices count from the batch's own first vertex; adding this offset makes them point
    // into the shared array.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const DrawVertex& v : batch.vertices) vertices.push_back({glm::vec3(v.position, 0.0f), glm::vec3(0.0f), v.color, v.uv});
    Command c;
    const TextureEntry& texture = TextureOf(batch.texture);
    c.texture = texture.texture;
    // Blending is needed if either the texture or any vertex colour lets something through.
    // Knowing it is not needed saves reading back the pixels beneath.
    c.blend = !texture.opaque ||
              std::any_of(batch.vertices.begin(), batch.vertices.end(), [](const DrawVertex& v) { return v.color.a < 1.0f; });
    if (batch.clip) c.scissor = ScissorOf(*batch.clip);
    c.bounds = BoundsOf(base, batch.clip);
    triangleScratch.clear();
    for (int i : batch.indices) triangleScratch.push_back(base + static_cast<std::uint32_t>(i));
    Push(c, triangleScratch.data(), triangleScratch.size());
}

// The box around the vertices from firstVertex to the end of the array, cut to the clip. Call it
// right after adding them, with at least one present.
Rect GlRenderDevice::BoundsOf(std::uint32_t firstVertex, const std::optional<Rect>& clip) const {
    glm::vec2 low(vertices[firstVertex].position), high = low;
    for (size_t i = firstVertex; i < vertices.size(); ++i) {
        low = glm::min(low, glm::vec2(vertices[i].position));
        high = glm::max(high, glm::vec2(vertices[i].position));
    }
    if (clip) {
        low = glm::max(low, glm::vec2(clip->x, clip->y));
        // The outer max keeps the size from going negative: a shape from 10 to 50 with a clip from
        // 60 to 80 gives a low and high of 60, so a width of 0.
        high = glm::max(low, glm::min(high, glm::vec2(clip->x + clip->width, clip->y + clip->height)));
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

void GlRenderDevice::AddText(const DrawText& run, int matrix, bool world, const std::optional<Rect>& clip) {
    if (run.text.empty() || run.color.a <= 0.0f) return;
    quadScratch.clear();
    const float scale = glyphs->Layout(run, quadScratch);
    // Flat text that is only moved gets its glyphs placed on whole pixels. World text and turned
    // or scaled text keep their true positions, where snapping would make the letters jump.
    const bool snap = !world && Upright(run.transform);
    Command c;
    c.matrix = matrix;
    c.world = world;
    c.state.transparent = true;
    // Exact texels give the sharpest glyphs, but only when one texel falls on one pixel; otherwise
    // linear filtering is needed.
    c.sampling = snap && scale == 1.0f ? kExact : kClamp;
    if (clip) c.scissor = ScissorOf(*clip);
    // One push per atlas page the run's glyphs lie on (nearly always one).
    const auto runStart = static_cast<std::uint32_t>(vertices.size());
    for (const GlyphAtlas::Quad& q : quadScratch) {
        const Rect& p = q.position;
        glm::vec2 shift{0.0f};
        if (snap) {
            const glm::vec2 at = glm::vec2(run.transform * glm::vec4(p.x, p.y, 0.0f, 1.0f));
            // Halves round right and down, as pictures placed from the top-left corner do.
            shift = glm::vec2(std::round(at.x), std::ceil(at.y - 0.5f)) - at;
        }
        const glm::vec2 corners[4] = {{p.x, p.y}, {p.x + p.width, p.y}, {p.x + p.width, p.y + p.height}, {p.x, p.y + p.height}};
        // The corners run from bottom left anticlockwise with y up, while atlas rows run down, so
        // the lower corners take the larger v.
        const glm::vec2 uvs[4] = {{q.uv.x, q.uv.y + q.uv.height}, {q.uv.x + q.uv.width, q.uv.y + q.uv.height},
                                  {q.uv.x + q.uv.width, q.uv.y}, {q.uv.x, q.uv.y}};
        for (int k = 0; k < 4; ++k) {
            const glm::vec4 at = run.transform * glm::vec4(corners[k] + shift, 0.0f, 1.0f);
            // Dividing by w here applies any perspective in the run's own transform; the view
            // projection is applied later in the shader.
            vertices.push_back({glm::vec3(at) / at.w, glm::vec3(0.0f), run.color, uvs[k]});
        }
    }
    if (!world && !quadScratch.empty()) c.bounds = BoundsOf(runStart, clip);
    triangleScratch.clear();
    for (size_t i = 0; i < quadScratch.size(); ++i) {
        // Triangles gathered so far belong to the former page and must be pushed before c.texture
        // changes. The first quad has nothing to push.
        if (quadScratch[i].page != c.texture && !triangleScratch.empty()) {
            Push(c, triangleScratch.data(), triangleScratch.size());
            triangleScratch.clear();
        }
        c.texture = quadScratch[i].page;
        // Each quad added exactly four vertices, so quad i starts at runStart + 4 * i: two
        // triangles that share the diagonal from corner 0 to corner 2.
        const auto base = runStart + static_cast<std::uint32_t>(i * 4);
        triangleScratch.insert(triangleScratch.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    Push(c, triangleScratch.data(), triangleScratch.size());
}

// Each batch brings its own camera matrix and starts with a fresh depth buffer, so a later batch
// covers an earlier one whatever their depths. Faulty draws are skipped one by one and the rest
// still appear.
void GlRenderDevice::AddWorld(const WorldBatch& batch) {
    if (batch.draws.empty()) return;
    const int matrix = static_cast<int>(matrices.size());
    matrices.push_back(batch.viewProjection);
    Command clear;
    clear.clearDepth = true;
    Push(clear, nullptr, 0);
    // Taken before the loop, because text draws append their own vertices while it runs; the
    // batch's vertices stay at this offset.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    const auto count = static_cast<std::uint32_t>(batch.vertices.size());
    vertices.insert(vertices.end(), batch.vertices.begin(), batch.vertices.end());
    for (const WorldDraw& d : batch.draws) {
        if (d.text >= 0) {
            if (static_cast<size_t>(d.text) < batch.texts.size()) AddText(batch.texts[static_cast<size_t>(d.text)], matrix, true, std::nullopt);
            continue;
        }
        // The range must lie inside the index array before iterators are made from it. The sum is
        // computed as size_t so that large values are not lost.
        if (static_cast<size_t>(d.firstIndex) + d.indexCount > batch.indices.size()) continue;
        const auto from = batch.indices.begin() + d.firstIndex, to = from + d.indexCount;
        if (std::any_of(from, to, [count](std::uint32_t i) { return i >= count; })) continue;
        Command c;
        c.matrix = matrix;
        c.world = true;
        c.state = d.state;
        c.texture = TextureOf(d.state.texture).texture;
        c.blend = d.state.transparent;
        c.sampling = d.state.clampTexture ? kClamp : kRepeat;
        // World coordinates start at the bottom row; texture rows are stored from the top.
        c.uvTransform = {d.state.uvScale.x, -d.state.uvScale.y, d.state.uvOffset.x, 1.0f - d.state.uvOffset.y};
        triangleScratch.clear();
        // An incomplete last triangle is left out, so 8 indices draw 6. Otherwise the indices of
        // the next draw joined to this one would be grouped wrongly.
        for (auto i = from; i != from + (d.indexCount - d.indexCount % 3); ++i) triangleScratch.push_back(base + *i);
        Push(c, triangleScratch.data(), triangleScratch.size());
    }
}

// Builds everything on the CPU first and then runs it, which is what lets Push look back and join.
// Items are added in list order, so later ones lie on top.
void GlRenderDevice::Draw(const DrawList& list) {
    if (!Current()) return;
    vertices.clear();
    indices.clear();
    commands.clear();
    matrices.clear();
    // Screen pixels (origin bottom left) to clip space, flat: z is dropped.
    glm::mat4 screen(0.0f);
    // Maps x = 0 to -1 and x = viewportWidth to 1, and y likewise. It becomes matrix 0, the index
    // AddText is given for flat text; world batches append theirs after it.
    screen[0][0] = 2.0f / static_cast<float>(viewportWidth);
    screen[1][1] = 2.0f / static_cast<float>(viewportHeight);
    screen[3] = {-1.0f, -1.0f, 0.0f, 1.0f};
    matrices.push_back(screen);
    for (const DrawList::Item& item : list.Items()) {
        if (const auto* batch = std::get_if<DrawBatch>(&item)) {
            AddBatch(*batch);
        } else if (const auto* text = std::get_if<DrawText>(&item)) {
            AddText(*text, 0, false, text->clip);
        } else if (const auto* world = std::get_if<WorldBatch>(&item)) {
            AddWorld(*world);
        }
    }
    Execute();
}

// Joins the index lists into one array, uploads vertices and indices once, then runs the commands
// in order. `last` points to the previous draw so that unchanged state is not sent again.
void GlRenderDevice::Execute() {
    drawCalls = 0;
    if (commands.empty()) return;
    for (Command& c : commands) {
        const std::vector<std::uint32_t>& list = indexLists[c.list];
        // Each command's triangles, even those joined to it late, now lie in one unbroken range
        // that a draw call can name by start and count.
        c.first = static_cast<std::uint32_t>(indices.size());
        c.count = static_cast<std::uint32_t>(list.size());
        indices.insert(indices.end(), list.begin(), list.end());
    }
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(WorldDrawVertex)), vertices.data(), GL_STREAM_DRAW);
    // No bind is needed for the index buffer: it belongs to the vertex array bound above.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    // With "less or equal", a surface drawn later at the same depth as an earlier one still shows.
    glDepthFunc(GL_LEQUAL);

    const Program* program = nullptr;
    const Command* last = nullptr;  // the previous draw's state, none to set everything
    GLuint target = flatFramebuffer;  // bound by BeginFrame
    for (const Command& c : commands) {
        // A depth clear needs the framebuffer that owns the depth buffer, just as the world draws
        // after it do.
        const GLuint framebuffer = c.world || c.clearDepth ? worldFramebuffer : flatFramebuffer;
        if (framebuffer != target) {
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            target = framebuffer;
        }
        if (c.clearDepth) {
            // The clear is kept inside the viewport, and depth writes must be on or it would do
            // nothing. This changes state behind the tracking, so `last` is dropped and the next
            // draw sets everything.
            glEnable(GL_SCISSOR_TEST);
            glScissor(viewportX, viewportY, viewportWidth, viewportHeight);
            glDepthMask(GL_TRUE);
            glClear(GL_DEPTH_BUFFER_BIT);
            glDisable(GL_SCISSOR_TEST);
            last = nullptr;
            continue;
        }
        const Program& wanted = c.texture == white.texture ? plain : textured;
        if (program != &wanted) {
            program = &wanted;
            glUseProgram(program->id);
            glUniform1i(program->texture, 0);
            last = nullptr;  // uniforms belong to their program
        }
        const WorldDrawState& s = c.state;
        if (!last || last->world != c.world) {
            if (c.world) {
                glEnable(GL_DEPTH_TEST);
            } else {
                glDisable(GL_DEPTH_TEST);
            }
        }
        if (!last || last->world != c.world || last->state.transparent != s.transparent) {
            // Transparent world surfaces are tested against depth but do not write it, so they
            // cannot hide what is drawn behind them later. Flat draws never write depth.
            glDepthMask(c.world && !s.transparent ? GL_TRUE : GL_FALSE);
        }
        if (!last || last->blend != c.blend) {
            if (c.blend) {
                glEnable(GL_BLEND);
            } else {
                glDisable(GL_BLEND);
            }
        }
        if (!last || last->world != c.world || last->state.cullBackFaces != s.cullBackFaces) {
            if (c.world && s.cullBackFaces) {
                glEnable(GL_CULL_FACE);
            } else {
                glDisable(GL_CULL_FACE);
            }
        }
        if (!last || last->scissor != c.scissor) {
            if (c.scissor) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(c.scissor->x, c.scissor->y, c.scissor->width, c.scissor->height);
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
        }
        if (!last || last->matrix != c.matrix) {
            glUniformMatrix4fv(program->viewProjection, 1, GL_FALSE, &matrices[static_cast<size_t>(c.matrix)][0][0]);
        }
        // From here on the values are uniforms, kept by the program between draws. They can be
        // skipped when unchanged only because a program switch resets `last`.
        if (!last || last->state.shading != s.shading) glUniform1i(program->shading, static_cast<GLint>(s.shading));
        if (!last || last->state.color != s.color) glUniform4fv(program->color, 1, &s.color[0]);
        if (!last || last->state.topColor != s.topColor) glUniform4fv(program->topColor, 1, &s.topColor[0]);
        if (!last || last->state.leftColor != s.leftColor) glUniform4fv(program->leftColor, 1, &s.leftColor[0]);
        if (!last || last->state.frontColor != s.frontColor) glUniform4fv(program->frontColor, 1, &s.frontColor[0]);
        if (!last || last->uvTransform != c.uvTransform) glUniform4fv(program->uvTransform, 1, &c.uvTransform[0]);
        if (!last || last->texture != c.texture) glBindTexture(GL_TEXTURE_2D, c.texture);
        if (!last || last->sampling != c.sampling) glBindSampler(0, samplers[c.sampling]);
        // Mesa's software rasteriser turns pairs of triangles into rectangles (its fast path)
        // only within pieces of up to 1024 indices that hold whole pairs: flat draws are given so.
        const std::uint32_t piece = c.world ? c.count : 1020;
        for (std::uint32_t done = 0; done < c.count; done += piece) {
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(std::min(piece, c.count - done)), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<std::uintptr_t>(c.first + done) * sizeof(std::uint32_t)));
            ++drawCalls;
        }
        last = &c;
    }
    // Leaves these switches off, so they do not leak into whatever uses the context next.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

void GlRenderDevice::EndFrame() {
    if (!Current()) return;
    // Marks a window frame as drawn but not yet shown, the time in which SaveScreenshot can read
    // it directly.
    framePending = !IsOffscreen();
    if (pendingScreenshot) {
        // A screenshot asked for earlier is taken now, with the frame complete and before Present
        // swaps it away.
        WritePng(*pendingScreenshot);
        pendingScreenshot.reset();
    }
    // Offscreen there is no swap to hand the frame over: the rasteriser starts on it now.
    if (IsOffscreen()) glFlush();
}

void GlRenderDevice::Present() {
    if (IsOffscreen() || !Current()) return;
    context->SwapBuffers();
    framePending = false;
}

// For a window between frames, true only says that the request was noted; a later failure shows up
// in the log alone. A second request before the next EndFrame replaces the first.
bool GlRenderDevice::SaveScreenshot(const std::filesystem::path& file) {
    if (!IsOffscreen() && !framePending) {
        // A shown window frame can no longer be read back; the next one is written instead.
        pendingScreenshot = file;
        return true;
    }
    return WritePng(file);
}

// Gives the viewport's pixels as RGBA with the top row first, without any bars around it. `rgba`
// is left untouched on failure.
bool GlRenderDevice::ReadPixels(std::vector<std::uint8_t>& rgba) {
    if (!Current()) return false;
    const size_t row = static_cast<size_t>(viewportWidth) * 4;
    std::vector<std::uint8_t> upsideDown(row * static_cast<size_t>(viewportHeight));
    glBindFramebuffer(GL_FRAMEBUFFER, flatFramebuffer);
    // Rows are packed with no padding, matching the row size used for the buffer and the flip
    // below.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewportX, viewportY, viewportWidth, viewportHeight, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.data());
    if (glGetError() != GL_NO_ERROR) return false;
    rgba.resize(upsideDown.size());
    for (int y = 0; y < viewportHeight; ++y) {
        // GL delivers the bottom row first, so output row 0 comes from row viewportHeight - 1.
        std::copy_n(upsideDown.begin() + static_cast<ptrdiff_t>(row) * (viewportHeight - 1 - y), row,
                    rgba.begin() + static_cast<ptrdiff_t>(row) * y);
    }
    return true;
}

bool GlRenderDevice::WritePng(const std::filesystem::path& file) {
    std::vector<std::uint8_t> rgba;
    if (!ReadPixels(rgba)) {
        Log::Error("Cannot save a screenshot to " + file.string() + ": the frame cannot be read back");
        return false;
    }
    // The surface borrows the memory of `rgba` instead of copying it, so the vector must live
    // until the surface is freed.
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), viewportWidth, viewportHeight, 32,
                                                           viewportWidth * 4, SDL_PIXELFORMAT_RGBA32);
    bool saved = shot != nullptr;
    if (saved) {
        std::error_code ignored;
        // A failure to create the folder is not reported here, since saving into it then fails and
        // is logged below.
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
        saved = IMG_SavePNG(shot, file.string().c_str()) == 0;
        SDL_FreeSurface(shot);
    }
    if (!saved) Log::Error("Cannot save a screenshot to " + file.string() + ": " + SDL_GetError());
    return saved;
}

}  // namespace engine
