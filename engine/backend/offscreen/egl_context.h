// An OpenGL ES 3.0 context without any window or display: EGL on Mesa's surfaceless
// platform (software rendering by llvmpipe where there is no GPU). It has no default
// framebuffer; the device draws into a framebuffer object.
#pragma once

#include <memory>

#include <epoxy/egl.h>

#include "engine/backend/gl/gl_context.h"

namespace engine {

class EglSurfacelessContext : public GlContext {
public:
    // None, with the reason logged, when EGL or the platform or an ES 3 context is missing.
    static std::unique_ptr<EglSurfacelessContext> Create();
    ~EglSurfacelessContext() override;

    bool MakeCurrent() override;
    bool IsEs() const override { return true; }

private:
    EglSurfacelessContext() = default;

    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
};

}  // namespace engine
