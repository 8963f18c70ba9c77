// Runs the scene, the clock, the transitions and the main loop.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Action.h"
#include "engine/EventDispatcher.h"
#include "engine/Geometry.h"
#include "engine/Scheduler.h"

namespace engine {

class Node;
class Scene;
class Renderer;
class TransitionScene;

enum class Transition { None, Fade, Radial, InsideOut, OutsideIn };
const char* transitionName(Transition t);   // "none", "fade", "radial", "inside_out", "outside_in"

// The surface the platform gives: its size in pixels. Installed through
// Director::setView before the first scene runs.
//
// The game asks for its design space stretched over the whole surface, as a
// phone shows it. A view that keeps the aspect (our own platforms: the
// desktop window, headless pictures, the web page) instead shows the design
// space as large as fits, centred, with plain bands of kBorderColour round it;
// the game's sizes are the same either way and touches are mapped to match.
class View {
public:
    virtual ~View() = default;
    virtual Size frameSize() const = 0;       // pixels
    virtual bool keepsAspect() const { return false; }
};

// The calm colour of the bands beside a picture that keeps its aspect.
inline constexpr uint8_t kBorderColour[3] = {38, 44, 56};

// Where the design space is drawn in a frame of `frame` pixels: the whole
// frame, or (keeping the aspect) the largest centred rectangle of the
// design's shape, in whole pixels. Origin bottom left.
Rect pictureRect(Size frame, Size design, bool keepAspect);

class Director {
public:
    static constexpr double kTransitionSeconds = 1.0;

    static Director& instance();

    // ------------------------------------------------------------ platform hooks
    void setView(View* v) { view_ = v; }
    View* view() const { return view_; }
    void setRenderer(Renderer* r) { renderer_ = r; }
    Renderer* renderer() const { return renderer_; }

    // ------------------------------------------------------------ display
    // The design space is stretched over the whole frame, x and y
    // independently (or kept in shape, when the view asks: see View).
    void setDesignResolution(float w, float h) { design_ = {w, h}; }
    Size winSize() const { return design_; }                 // design units
    Size visibleSize() const { return design_; }             // stretch-to-fill shows it all
    Vec2 visibleOrigin() const { return {0, 0}; }
    Size frameSize() const;                                  // the view's pixels
    Rect pictureRect() const;                                // where the design space is drawn, pixels
    Vec2 convertToGL(Vec2 view) const;                       // pixels, y down -> design, y up
    Vec2 convertToView(Vec2 gl) const;
    void setFrameInterval(double s) { interval_ = s; }
    double frameInterval() const { return interval_; }
    void setShowStats(bool on) { stats_ = on; }
    bool showsStats() const { return stats_; }

    // ------------------------------------------------------------ scenes
    void runWithScene(Scene* s);
    // Takes effect at the start of the next frame; the old scene is released
    // with its children, timers, actions and listeners.
    void replaceScene(Scene* s, Transition t = Transition::None);
    Scene* runningScene() const;                             // a transition while one runs
    Scene* screenScene() const;                              // the scene being shown or brought in
    bool inTransition() const;

    // ------------------------------------------------------------ main loop
    void pause();                                            // background: nothing advances
    void resume();
    bool isPaused() const { return paused_; }
    // One frame: swap a pending scene, run timers and actions for dt.
    void update(double dt);
    // Draws the running scene through the renderer, if there is one.
    void draw();

    // ------------------------------------------------------------ the GL context
    // The platform's GL context is gone with every object made in it: the
    // renderer and every texture forget their GL names, and nothing is drawn
    // until contextRestored. The game itself plays on.
    void contextLost();
    // A new context is current: `r` (the renderer that drew before, or a new
    // one; null for none) makes its own objects again, and every texture in
    // use is uploaded again, decoded again from its file where its pixels
    // were given up. The next frame looks as the last one before the loss.
    void contextRestored(Renderer* r);
    bool contextIsLost() const { return context_lost_; }
    double gameTime() const { return game_time_; }           // seconds the loop has run
    uint64_t frames() const { return frames_; }

    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actions() { return actions_; }
    EventDispatcher& dispatcher() { return dispatcher_; }

    // Drops every scene, timer and listener (tests and shutdown).
    void reset();

private:
    Director() = default;
    void swapScene();

    View* view_ = nullptr;
    Renderer* renderer_ = nullptr;
    Size design_{1024, 768};
    double interval_ = 1.0 / 60;
    bool stats_ = false;
    bool paused_ = false;
    double game_time_ = 0;
    uint64_t frames_ = 0;
    Scene* running_ = nullptr;        // retained
    Scene* next_ = nullptr;           // retained
    Transition next_transition_ = Transition::None;
    bool trim_textures_ = false;
    bool context_lost_ = false;
    Scheduler scheduler_;
    ActionManager actions_;
    EventDispatcher dispatcher_;
};

inline Director& director() { return Director::instance(); }

}  // namespace engine
