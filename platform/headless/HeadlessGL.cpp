/*
 * Sets up GL ES 2 drawing without a window and reads the picture back. The constructor runs start,
 * which goes from display to context to framebuffer and stops at the first step that fails,
 * leaving the reason in error_. Whatever was made by then is in the members, so stop can take down
 * a half-finished start as well as a complete one. recreate runs the same pair again on one
 * object. The read-back and savePng work on the framebuffer bound in the current context, so
 * makeCurrent must come first if another context was used in between.
 */
#include "platform/headless/HeadlessGL.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstring>

#include "engine/Image.h"
#include "platform/gles/GlesRenderer.h"

namespace platform {

namespace {

// Looks for a whole word in a space-separated extension list, since a plain strstr would also
// accept a longer name that contains it. With "ab" in "abc ab", the hit at 0 is refused because
// 'c' follows, the search goes on from 2, and the hit at 4 has a space before it and the end after
// it. A null list has no words.
bool hasWord(const char* list, const char* word) {
    if (!list) return false;
    size_t n = std::strlen(word);
    for (const char* p = list; (p = std::strstr(p, word)) != nullptr; p += n) {
        // The test for the list's start comes first, so p[-1] is not read before the string.
        bool starts = p == list || p[-1] == ' ';
        bool ends = p[n] == '\0' || p[n] == ' ';
        if (starts && ends) return true;
    }
    return false;
}

}  // namespace

HeadlessGL::HeadlessGL(int width, int height) : width_(width), height_(height) {
    ok_ = start();
    if (!ok_) stop();
}

HeadlessGL::~HeadlessGL() { stop(); }

// Returns false so that start can record the reason and leave in one statement.
bool HeadlessGL::fail(std::string why) {
    error_ = std::move(why);
    return false;
}

bool HeadlessGL::start() {
    if (width_ <= 0 || height_ <= 0) return fail("framebuffer size must be positive");

    // ------------------------------------------------------------ display
    const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    // EGL gives a null list here when it has no client extensions, which hasWord takes as not
    // found.
    if (!hasWord(client, "EGL_MESA_platform_surfaceless"))
        return fail("EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)");
    // An extension's entry point has to be asked for at run time.
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return fail("eglGetPlatformDisplayEXT is missing");
    EGLDisplay dpy = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (dpy == EGL_NO_DISPLAY) return fail("no surfaceless EGL display");
    EGLint major = 0, minor = 0;
    if (!eglInitialize(dpy, &major, &minor)) return fail("eglInitialize failed");
    // The display is shared by every HeadlessGL and never terminated: Mesa
    // unloads its driver on eglTerminate and a later context would load it
    // again, and what the driver keeps is only reachable while it is loaded.
    display_ = dpy;
    if (!hasWord(eglQueryString(dpy, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context"))
        return fail("EGL cannot make a context current without a surface");
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail("EGL has no OpenGL ES");

    // ------------------------------------------------------------ context
    const EGLint config_attrs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, 0,
                                   EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // A successful call may still match nothing, so the count is tested too. The surface type is
    // given as 0 because EGL otherwise asks for configs that can draw to windows, which a
    // surfaceless platform need not have.
    if (!eglChooseConfig(dpy, config_attrs, &config, 1, &configs) || configs < 1) {
        if (!hasWord(eglQueryString(dpy, EGL_EXTENSIONS), "EGL_KHR_no_config_context"))
            return fail("no EGL config for OpenGL ES 2");
        // With this extension a context can be made without a config; no surface is ever made that
        // would have to match one.
        config = EGL_NO_CONFIG_KHR;
    }
    const EGLint context_attrs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext ctx = eglCreateContext(dpy, config, EGL_NO_CONTEXT, context_attrs);
    if (ctx == EGL_NO_CONTEXT) return fail("eglCreateContext failed for OpenGL ES 2");
    // Kept before it is made current, so that stop destroys it if the next step fails.
    context_ = ctx;
    if (!eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx))
        return fail("eglMakeCurrent failed without a surface");

    // ------------------------------------------------------------ framebuffer
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    // The default minifying filter expects mipmaps, and this texture has a single level.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Left unbound so that later draws do not sample the picture they are drawing into.
    glBindTexture(GL_TEXTURE_2D, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);

    const char* gl_ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // One renderbuffer serves both depth and stencil. ES 2 has no combined attachment point, so it
    // is attached twice.
    if (hasWord(gl_ext, "GL_OES_packed_depth_stencil")) {
        glGenRenderbuffers(1, &depth_stencil_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_stencil_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  depth_stencil_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depth_stencil_);
    } else {
        // The 2D renderer needs only the stencil; depth is left out.
        glGenRenderbuffers(1, &stencil_);
        glBindRenderbuffer(GL_RENDERBUFFER, stencil_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return fail("offscreen framebuffer is incomplete");
    // A complete framebuffer may still have fewer stencil bits than the renderer's nested masks
    // need.
    GLint stencil_bits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencil_bits);
    if (stencil_bits < 8) return fail("offscreen framebuffer has no 8-bit stencil");

    // A context first made current without a surface has no window size to take its viewport from.
    // The clear is needed because the new storage has undefined contents.
    glViewport(0, 0, width_, height_);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // GL keeps an error until it is asked for, so this one test covers the calls made since the
    // context was created.
    return glGetError() == GL_NO_ERROR || fail("GL error while making the framebuffer");
}

// Does nothing to GL when there is no context, so it may run after a failed start and again in the
// destructor.
void HeadlessGL::stop() {
    auto dpy = static_cast<EGLDisplay>(display_);
    if (context_) {
        // GL names mean something only in their own context: with another one current, the deletes
        // would hit that context's objects of the same numbers.
        eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(context_));
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (colour_) glDeleteTextures(1, &colour_);
        if (depth_stencil_) glDeleteRenderbuffers(1, &depth_stencil_);
        if (stencil_) glDeleteRenderbuffers(1, &stencil_);
        // Released first, because EGL puts off destroying a context while it is current.
        eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(dpy, static_cast<EGLContext>(context_));
    }
    // Zero marks a name as not made. After recreate, start may fail early or take the other
    // stencil path, and stop must not find old names then.
    fbo_ = colour_ = depth_stencil_ = stencil_ = 0;
    context_ = nullptr;
    display_ = nullptr;
}

// The old context goes before the new one is tried, so a failure leaves none at all. Names held by
// a renderer are void afterwards.
bool HeadlessGL::recreate() {
    stop();
    error_.clear();
    ok_ = start();
    if (!ok_) stop();
    return ok_;
}

void HeadlessGL::makeCurrent() {
    if (!ok_) return;
    eglMakeCurrent(static_cast<EGLDisplay>(display_), EGL_NO_SURFACE, EGL_NO_SURFACE,
                   static_cast<EGLContext>(context_));
    // The context has no window framebuffer to fall back on, so drawing needs this one bound
    // again.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void HeadlessGL::finish() {
    if (ok_) glFinish();
}

std::vector<uint8_t> HeadlessGL::readPixels() const {
    if (!ok_) return {};
    return readFramebuffer(width_, height_);
}

bool HeadlessGL::savePng(const std::string& path) const {
    std::vector<uint8_t> px = readPixels();
    // Empty pixels stand for a context that is not ok; no file is written then.
    if (px.empty()) return false;
    return engine::writePng(path.c_str(), width_, height_, px.data());
}

}  // namespace platform
