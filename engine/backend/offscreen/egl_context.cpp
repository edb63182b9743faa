/*
 * Makes a windowless OpenGL ES 3 context on a surfaceless EGL display shared by the whole process.
 * Create gets the display, which the first successful call initialises and later ones reuse, then
 * binds the ES API, checks that a context can be current without a surface, makes the context and
 * makes it current. Failures are logged and yield null. Destroying a context leaves the display
 * initialised for the next one.
 */
#include "engine/backend/offscreen/egl_context.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

// The surfaceless display is one per process, initialised on first use and kept: Mesa's
// driver stays loaded with it, so contexts come and go cheaply.
EGLDisplay shared = EGL_NO_DISPLAY;

// Whole-word search in a space-separated list: looking for EGL_KHR_image passes over
// EGL_KHR_image_base, where an underscore follows, and goes on.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    const size_t length = std::strlen(name);
    for (const char* at = std::strstr(list, name); at; at = std::strstr(at + 1, name)) {
        if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
    }
    return false;
}

// Mesa's EGL vendor library and its driver are unloaded at exit, and what their globals still
// point to then reads as leaked (from an unnamed module, so no suppression can match it).
// Keeping them loaded for the process's life keeps those blocks reachable.
void KeepMesaLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            for (const char* part : {"libEGL_mesa", "_dri.so", "libgallium", "libglapi"}) {
                // RTLD_NOLOAD finds just what is already loaded and RTLD_NODELETE then pins it, so
                // this has to run after eglInitialize has brought the driver in.
                if (name && std::strstr(name, part)) dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

// eglGetError also clears the error, so this is to be called once, straight after the failing
// call.
std::string EglError() {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
    return std::string("EGL error ") + code;
}

EGLDisplay Display(std::string& why) {
    if (shared != EGL_NO_DISPLAY) return shared;
    if (!epoxy_has_egl()) {
        why = "no EGL library";
        return EGL_NO_DISPLAY;
    }
    // The query without a display lists client extensions; it gives null where EGL does not
    // support them, which HasExtension takes as absent.
    if (!HasExtension(eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS), "EGL_MESA_platform_surfaceless")) {
        why = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)";
        return EGL_NO_DISPLAY;
    }
    EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        why = "the surfaceless display does not start (" + EglError() + ")";
        return EGL_NO_DISPLAY;
    }
    // Stored after success only, so a failed start is tried anew on the next call.
    shared = display;
    KeepMesaLoaded();
    return shared;
}

}  // namespace

std::unique_ptr<EglSurfacelessContext> EglSurfacelessContext::Create() {
    std::string why;
    EGLDisplay display = Display(why);
    if (display == EGL_NO_DISPLAY) {
        Log::Warning("No offscreen rendering: " + why);
        return nullptr;
    }
    std::unique_ptr<EglSurfacelessContext> made(new EglSurfacelessContext());
    made->display = display;
    // The bound API decides what kind of context eglCreateContext makes, so this comes first.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        Log::Warning("No offscreen rendering: EGL cannot use OpenGL ES (" + EglError() + ")");
        return nullptr;
    }
    if (!HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        Log::Warning("No offscreen rendering: EGL cannot make a context current without a surface");
        return nullptr;
    }
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                       EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    // Without a matching config the context is requested with none at all, and the check on
    // eglCreateContext covers drivers that refuse that.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &found) || found < 1) config = nullptr;
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    made->context = eglCreateContext(display, config ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
    if (made->context == EGL_NO_CONTEXT) {
        Log::Warning("No offscreen rendering: no OpenGL ES 3.0 context (" + EglError() + ")");
        return nullptr;
    }
    if (!made->MakeCurrent()) return nullptr;
    return made;
}

EglSurfacelessContext::~EglSurfacelessContext() {
    // Create can drop the object before it has a context.
    if (context == EGL_NO_CONTEXT) return;
    // A current context is released first, since EGL puts off destroying one that is still
    // current.
    if (eglGetCurrentContext() == context) eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
}

bool EglSurfacelessContext::MakeCurrent() {
    if (eglGetCurrentContext() == context) return true;
    if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) return true;
    Log::Error("Cannot make the offscreen GL context current (" + EglError() + ")");
    return false;
}

}  // namespace engine
