/*
 * Opens an SDL window with a GL ES 2 context and turns SDL's event queue into calls on the
 * caller's WindowCallbacks. The constructor works in stages and stops at the first failure,
 * leaving the reason in error_ and ok_ false. After that, pollEvents drains the queue through
 * handle, which keeps three flags between events: a held left button, being in the background, and
 * quit already reported. These flags make presses, background changes and quit reach the game as
 * matched or single reports, even when SDL sends overlapping events.
 */
#include "platform/desktop/DesktopWindow.h"

#include <SDL.h>

namespace platform {

using engine::TouchPhase;

DesktopWindow::DesktopWindow(const std::string& title, int width, int height,
                             const engine::GLContextAttrs& attrs) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("SDL video cannot start: ") + SDL_GetError();
        return;
    }
    sdl_started_ = true;

    // The attributes must be set before the window is created: SDL uses them to choose the
    // window's pixel format and then the context's version.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencil);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error_ = std::string("SDL window cannot open: ") + SDL_GetError();
        return;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error_ = std::string("GL ES 2 context cannot start: ") + SDL_GetError();
        return;
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    // The swap interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(1);   // vsync; where it is refused the runner sleeps out each frame
    ok_ = true;
}

DesktopWindow::~DesktopWindow() {
    // The context goes before the window it was created for. Both checks matter because a
    // constructor that stopped early leaves one or both null.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    // SDL's video stays up for the life of the process (a later window reuses
    // it): shutting it down unloads the GL driver, which leaves the driver's
    // own allocations unreachable, and leak checkers report them as ours.
}

engine::Size DesktopWindow::frameSize() const {
    if (!window_) return {};
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void DesktopWindow::swap() {
    if (ok_) SDL_GL_SwapWindow(window_);
}

void DesktopWindow::pollEvents(const WindowCallbacks& cb) {
    if (!sdl_started_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, cb);
}

// Scales each axis by drawable size over window size. With an 800x600 window and a 1600x1200
// drawable both scales are 2, so (100, 50) becomes (200, 100). A window side of zero gives scale
// 1, which avoids dividing by zero.
engine::Vec2 DesktopWindow::toPixels(int x, int y) const {
    // On high-density screens the window is measured in points, the drawable in pixels.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    engine::Size px = frameSize();
    float sx = ww > 0 ? px.width / static_cast<float>(ww) : 1;
    float sy = wh > 0 ? px.height / static_cast<float>(wh) : 1;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

// Minimising and the system's own background event both lead here, so the flag lets only the first
// of them through until goForeground clears it.
void DesktopWindow::goBackground(const WindowCallbacks& cb) {
    if (in_background_) return;
    in_background_ = true;
    if (cb.background) cb.background();
}

void DesktopWindow::goForeground(const WindowCallbacks& cb) {
    if (!in_background_) return;   // a restore from maximised is no return from the background
    in_background_ = false;
    if (cb.foreground) cb.foreground();
}

void DesktopWindow::handle(const SDL_Event& e, const WindowCallbacks& cb) {
    auto touch = [&](TouchPhase phase, int x, int y) {
        if (!cb.touch) return;
        engine::Touch t;
        t.id = 0;
        t.view = toPixels(x, y);
        cb.touch(phase, t);
    };
    auto key = [&](SDL_Keycode k, bool pressed) {
        if (!cb.key) return;
        // Keys other than these three are still reported, as Other, so the game can notice that
        // something was pressed.
        bool back = k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK;
        cb.key(back ? engine::KeyCode::Back : engine::KeyCode::Other, pressed);
    };

    // Closing the window also brings SDL_QUIT: the game hears it once.
    auto quit = [&] {
        if (quit_sent_) return;
        quit_sent_ = true;
        if (cb.quit) cb.quit();
    };

    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // mouse_down_ ties a touch together: Began sets it, motion counts only while it is
            // set, and a release without a reported press is dropped.
            if (e.button.button == SDL_BUTTON_LEFT && !mouse_down_) {
                mouse_down_ = true;
                touch(TouchPhase::Began, e.button.x, e.button.y);
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouse_down_) touch(TouchPhase::Moved, e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && mouse_down_) {
                mouse_down_ = false;
                touch(TouchPhase::Ended, e.button.x, e.button.y);
            }
            break;
        case SDL_KEYDOWN:
            // Holding a key makes SDL send repeated key-downs; dropping them gives one press for
            // each release.
            if (!e.key.repeat) key(e.key.keysym.sym, true);
            break;
        case SDL_KEYUP:
            key(e.key.keysym.sym, false);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED: goBackground(cb); break;
                case SDL_WINDOWEVENT_RESTORED: goForeground(cb); break;
                case SDL_WINDOWEVENT_CLOSE: quit(); break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // A press that loses its window never gets its release.
                    if (mouse_down_) {
                        // Cleared here so that a release arriving later cannot send Ended after
                        // Cancelled.
                        mouse_down_ = false;
                        int x = 0, y = 0;
                        // The focus event carries no pointer position, so the last known one is
                        // asked from SDL.
                        SDL_GetMouseState(&x, &y);
                        touch(TouchPhase::Cancelled, x, y);
                    }
                    break;
                default: break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND: goBackground(cb); break;
        case SDL_APP_WILLENTERFOREGROUND: goForeground(cb); break;
        case SDL_APP_LOWMEMORY:
            if (cb.lowMemory) cb.lowMemory();
            break;
        case SDL_QUIT: quit(); break;
        default: break;
    }
}

}  // namespace platform
