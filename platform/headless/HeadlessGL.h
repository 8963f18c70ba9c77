// GL ES 2 without a window: EGL on Mesa's surfaceless platform (no X server),
// drawing into an offscreen framebuffer of a fixed size. Works with software
// rendering (LIBGL_ALWAYS_SOFTWARE=1, llvmpipe). No EGL header is included here.
//
// Provides:
//  - a current GL ES 2 context from construction to destruction
//  - an RGBA8 colour + 24-bit depth + 8-bit stencil framebuffer, bound for drawing
//  - engine::View: frameSize() is the framebuffer size
//  - read-back and PNG screenshots
// When EGL cannot start, ok() is false, error() says why and nothing else
// happens: readPixels is empty and savePng fails.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Geometry.h"

namespace platform {

class HeadlessGL : public engine::View {
public:
    HeadlessGL(int width, int height);                 // pixels
    ~HeadlessGL() override;
    HeadlessGL(const HeadlessGL&) = delete;
    HeadlessGL& operator=(const HeadlessGL&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }   // empty when ok
    int width() const { return width_; }
    int height() const { return height_; }

    engine::Size frameSize() const override {
        return {static_cast<float>(width_), static_cast<float>(height_)};
    }
    // Headless pictures show the design space in its own shape, banded, as
    // the desktop window does; off, it is stretched as on a phone.
    bool keepsAspect() const override { return keep_aspect_; }
    void setKeepsAspect(bool on) { keep_aspect_ = on; }

    void makeCurrent();                                // again, after another context was used
    // Destroys the GL context, with everything made in it, and makes a new
    // one of the same size, as a platform that loses its context does.
    // False (and ok() false) when the new one cannot be made.
    bool recreate();
    void finish();                                     // waits until everything is drawn
    std::vector<uint8_t> readPixels() const;           // RGBA8, top row first; empty when not ok
    bool savePng(const std::string& path) const;       // false when not ok or not written

private:
    bool start();
    bool fail(std::string why);
    void stop();

    int width_, height_;
    bool ok_ = false;
    bool keep_aspect_ = true;
    std::string error_;
    void* display_ = nullptr;                          // EGLDisplay
    void* context_ = nullptr;                          // EGLContext
    uint32_t fbo_ = 0, colour_ = 0, depth_stencil_ = 0, stencil_ = 0;
};

}  // namespace platform
