// A GL context a GlRenderDevice draws with: an SDL window's, or an offscreen EGL one. The
// device makes it current before each use, so several devices can live in one process.
#pragma once

namespace engine {

class GlContext {
public:
    virtual ~GlContext() = default;
    // False (logged) when the context cannot be made current.
    virtual bool MakeCurrent() = 0;
    // Shows the default framebuffer's finished frame (windows only).
    virtual void SwapBuffers() {}
    // OpenGL ES, else desktop OpenGL (3.3 core); the shaders differ only in their version line.
    virtual bool IsEs() const = 0;
};

}  // namespace engine
