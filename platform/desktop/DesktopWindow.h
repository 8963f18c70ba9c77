// The desktop window: SDL2 with a GL ES 2.0 context. No SDL header is
// included here.
//
// Provides:
//  - a resizable window with a current GL ES 2 context (vsync on)
//  - engine::View: frameSize() is the drawable size in pixels; the picture
//    keeps its aspect, with bands in a window of another shape
//  - pollEvents: the left mouse button as touch 0, Escape / Backspace as the
//    back key, minimise / restore as background / foreground, close as quit
//  - swap() to show the frame
// When SDL or the context cannot start, ok() is false and error() says why;
// every other call then does nothing.
#pragma once

#include <functional>
#include <string>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Events.h"

struct SDL_Window;
union SDL_Event;

namespace platform {

// What pollEvents reports. Any of them may be left empty.
struct WindowCallbacks {
    // Touch 0 with `view` in window pixels (origin top left, y down); the
    // caller fills `location` from its design mapping.
    std::function<void(engine::TouchPhase, const engine::Touch&)> touch;
    std::function<void(engine::KeyCode, bool pressed)> key;
    std::function<void()> background;     // minimised, or the app goes to the background
    std::function<void()> foreground;     // restored after that
    std::function<void()> quit;           // window closed
    std::function<void()> lowMemory;      // the system asks for memory back
};

class DesktopWindow : public engine::View {
public:
    // Pass engine::Application::glContextAttrs() for the game's colour, depth
    // and stencil sizes.
    DesktopWindow(const std::string& title, int width, int height,
                  const engine::GLContextAttrs& attrs = {});
    ~DesktopWindow() override;
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    engine::Size frameSize() const override;        // drawable pixels
    bool keepsAspect() const override { return true; }   // a window of any shape: banded
    void pollEvents(const WindowCallbacks& cb);     // handles everything waiting; never blocks
    void swap();
    SDL_Window* sdlWindow() const { return window_; }

private:
    void handle(const SDL_Event& e, const WindowCallbacks& cb);
    engine::Vec2 toPixels(int x, int y) const;     // window coordinates -> drawable pixels
    void goBackground(const WindowCallbacks& cb);
    void goForeground(const WindowCallbacks& cb);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;                       // SDL_GLContext
    bool ok_ = false;
    bool sdl_started_ = false;
    std::string error_;
    bool mouse_down_ = false;
    bool in_background_ = false;
    bool quit_sent_ = false;
};

}  // namespace platform
