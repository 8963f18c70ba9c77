// The SDL window with its GL ES 2 context. Needs an X display (run the tests
// under `xvfb-run -a` to have one); skipped without one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Renderer.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/gles/GlesRenderer.h"

// Under the leak checker: the desktop bus library SDL opens for its X11
// backend loses a buffer of its own on every run; nothing of ours is hidden.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

using engine::KeyCode;
using engine::TouchPhase;

// Each test gets a fresh 320 x 240 window that outlives its body, so a renderer made inside a test
// is destroyed before the window it draws into.
class DesktopWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP and FAIL both return from SetUp and keep the test body from running, so the
        // bodies use window_ without checking it.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY; run under xvfb-run -a";
        window_ = std::make_unique<platform::DesktopWindow>("Velmora test", 320, 240);
        if (!window_->ok()) {
            // SDL video that never came up counts as a lack of the machine and skips; with video
            // running, a window that is not ok fails the test.
            if (SDL_WasInit(SDL_INIT_VIDEO) == 0) GTEST_SKIP() << window_->error();
            FAIL() << window_->error();
        }
    }
    std::unique_ptr<platform::DesktopWindow> window_;
};

TEST_F(DesktopWindowTest, RendersAFrame) {
    engine::Size px = window_->frameSize();
    EXPECT_EQ(px.width, 320);
    EXPECT_EQ(px.height, 240);
    {
        platform::GlesRenderer r(*window_);
        ASSERT_TRUE(r.ok());
        // The 1024 x 768 design space and the 320 x 240 frame are both 4:3, so a design unit is
        // 0.3125 pixel: the quad's right edge at 512 lands on pixel column 160.
        r.beginFrame({1024, 768});
        engine::Vertex v[4] = {{0, 0, 0, 1, 0, 128, 255, 255},
                               {512, 0, 1, 1, 0, 128, 255, 255},
                               {0, 768, 0, 0, 0, 128, 255, 255},
                               {512, 768, 1, 0, 0, 128, 255, 255}};
        // With no texture the vertex colour alone is drawn.
        r.drawQuads(nullptr, engine::Blend::Alpha, v, 1);
        r.endFrame();
        // Read before swap(), since the back buffer's contents are not dependable after a swap.
        std::vector<uint8_t> frame = r.readPixels(320, 240);
        // Four bytes per pixel, row 120 of 320: column 40 lies inside the quad and column 280
        // right of its edge, so only the left probe shows the blue.
        const uint8_t* left = &frame[(120 * 320 + 40) * 4];
        const uint8_t* right = &frame[(120 * 320 + 280) * 4];
        EXPECT_EQ(left[2], 255);
        EXPECT_EQ(left[1], 128);
        EXPECT_EQ(right[2], 0);
        window_->swap();
    }
}

// SDL_Event is a union, so the position must go into the member that matches the type; for motion
// the button argument is ignored.
SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode k, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.repeat = repeat;
    return e;
}

// The window id is left for the push loop to fill in, as no window is at hand here.
SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

TEST_F(DesktopWindowTest, EventsBecomeTouchesKeysAndLifecycle) {
    std::vector<std::string> heard;
    platform::WindowCallbacks cb;
    cb.touch = [&](TouchPhase p, const engine::Touch& t) {
        // Indexed by the enum's value, so the order must follow TouchPhase.
        const char* names[] = {"began", "moved", "ended", "cancelled"};
        heard.push_back(std::string("touch ") + names[static_cast<int>(p)] + " " +
                        std::to_string(t.id) + " " + std::to_string(int(t.view.x)) + "," +
                        std::to_string(int(t.view.y)));
    };
    cb.key = [&](KeyCode k, bool pressed) {
        heard.push_back(std::string(k == KeyCode::Back ? "back" : "other") +
                        (pressed ? " pressed" : " released"));
    };
    cb.background = [&] { heard.push_back("background"); };
    cb.foreground = [&] { heard.push_back("foreground"); };
    cb.quit = [&] { heard.push_back("quit"); };

    window_->pollEvents(cb);   // whatever the window system sent on opening
    heard.clear();

    // An empty expect means the event must cause no callback; a stray one would shift the later
    // entries and fail the comparison.
    struct Step {
        SDL_Event event;
        std::vector<std::string> expect;
    };
    // The order matters, as steps build on the state left by earlier ones: motion is a touch only
    // between left press and release, and a restore is a return only after going to the
    // background.
    const Step steps[] = {
        {mouse(SDL_MOUSEMOTION, 5, 5), {}},   // hovering is no touch
        {mouse(SDL_MOUSEBUTTONDOWN, 10, 20), {"touch began 0 10,20"}},
        {mouse(SDL_MOUSEMOTION, 15, 25), {"touch moved 0 15,25"}},
        {mouse(SDL_MOUSEBUTTONDOWN, 15, 25, SDL_BUTTON_RIGHT), {}},
        {mouse(SDL_MOUSEBUTTONUP, 16, 26), {"touch ended 0 16,26"}},
        {mouse(SDL_MOUSEMOTION, 30, 30), {}},
        {key(SDL_KEYDOWN, SDLK_ESCAPE), {"back pressed"}},
        {key(SDL_KEYUP, SDLK_ESCAPE), {"back released"}},
        {key(SDL_KEYUP, SDLK_BACKSPACE), {"back released"}},
        {key(SDL_KEYDOWN, SDLK_a, 1), {}},   // auto-repeat
        {key(SDL_KEYUP, SDLK_a), {"other released"}},
        {windowEvent(SDL_WINDOWEVENT_RESTORED), {}},   // from maximised: not a return
        {windowEvent(SDL_WINDOWEVENT_MINIMIZED), {"background"}},
        {plain(SDL_APP_WILLENTERBACKGROUND), {}},     // already there
        {windowEvent(SDL_WINDOWEVENT_RESTORED), {"foreground"}},
        {plain(SDL_APP_WILLENTERBACKGROUND), {"background"}},
        {plain(SDL_APP_WILLENTERFOREGROUND), {"foreground"}},
        {windowEvent(SDL_WINDOWEVENT_CLOSE), {"quit"}},
        {plain(SDL_QUIT), {}},                        // the same quit, heard once
    };
    std::vector<std::string> expect;
    for (const Step& s : steps) {
        // SDL_PushEvent takes a non-const pointer, so a copy of the const step is pushed.
        SDL_Event e = s.event;
        if (e.type == SDL_WINDOWEVENT) e.window.windowID = SDL_GetWindowID(window_->sdlWindow());
        // 1 means queued; 0 means an event filter dropped it and a negative value is an error.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        expect.insert(expect.end(), s.expect.begin(), s.expect.end());
    }
    // One call has to drain the whole queue, delivering the callbacks in the order pushed.
    window_->pollEvents(cb);
    // The window system may add its own events after ours.
    ASSERT_GE(heard.size(), expect.size());
    // The size check above means this can only cut the tail, not pad with empty strings.
    heard.resize(expect.size());
    EXPECT_EQ(heard, expect);
}

}  // namespace
