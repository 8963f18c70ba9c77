// The engine's Android backend: what the host's GL surface renderer and view
// call, through the native methods of com.velmora.game.GameNative.
//
// Threads. The GL thread (the one that calls surfaceCreated, surfaceChanged
// and drawFrame) is the game thread: all game code runs there. Touches, keys,
// lifecycle events, host callbacks and any other work posted from elsewhere
// go into one queue and are handed to the game thread, in the order they were
// posted, at the start of its next frame. Posted on the game thread itself
// (the host's GLSurfaceView.queueEvent does that), they are handled at once,
// after whatever was queued before them.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/Director.h"
#include "engine/KeyValueStore.h"

namespace platform {

class GlesRenderer;

// Longest step one frame may take: a stall (a debugger, a slow surface) is
// not played out all at once. The desktop loop clamps the same way.
constexpr double kMaxFrameSeconds = 0.25;

struct GameEvent {
    enum class Kind {
        TouchDown, TouchMove, TouchUp, TouchCancel,   // pointer, x, y in surface pixels (y down)
        BackPressed, BackReleased,
        Pause, Resume, LowMemory,
        HostEvent,                                     // the host class's native method: nothing
        Task,                                          // run `task` on the game thread
    };
    Kind kind = Kind::HostEvent;
    int pointer = 0;
    float x = 0, y = 0;
    std::function<void()> task;
};

class AndroidGame {
public:
    static AndroidGame& instance();

    // Once per process, from the host's start-up (any thread, before the GL
    // thread starts): the resources folder, the store's file ("" keeps the
    // store in memory) and the device language. Calls after the first change
    // nothing: an activity made again finds the game where it was.
    void init(const std::string& resources, const std::string& storePath,
              const std::string& language);

    // ------------------------------------------------------------ GL thread
    // A new GL context is current. A second call means the first context is
    // gone: the textures are uploaded again, nothing else is lost.
    void surfaceCreated();
    // The surface's size in pixels; the first call launches the game.
    void surfaceChanged(int width, int height);
    // One frame: the queued events, then one engine tick with the real time
    // since the last frame (at most kMaxFrameSeconds), then drawing.
    void drawFrame();

    // ------------------------------------------------------------ any thread
    void post(GameEvent e);
    void postTask(std::function<void()> task);

    // ------------------------------------------------------------ inspection and tests
    std::thread::id gameThread() const;                 // the GL thread; none before a frame
    bool launched() const { return launched_; }
    bool inBackground() const { return background_; }
    uint64_t hostEvents() const { return host_events_; }   // handled on the game thread
    int contexts() const { return contexts_; }             // GL contexts seen
    GlesRenderer* renderer() const { return renderer_.get(); }
    // A fixed step for every frame instead of the clock (0 holds the game
    // still); a negative one goes back to the clock.
    void setFixedStep(double seconds) { fixed_step_ = seconds; }
    // Whether frames draw (tests skip the frames they do not look at).
    void setDrawing(bool on) { drawing_ = on; }

private:
    class SurfaceView : public engine::View {
    public:
        engine::Size frameSize() const override { return size_; }
        engine::Size size_{0, 0};
    };

    AndroidGame() = default;
    bool onGameThread() const;
    void drain();                                       // game thread
    void handle(const GameEvent& e);                    // game thread
    void touch(const GameEvent& e);
    void launch();
    double stepSeconds();

    // Shared between threads, under mutex_.
    mutable std::mutex mutex_;
    std::deque<GameEvent> queue_;
    std::thread::id game_thread_;
    bool initialised_ = false;

    // Game thread only.
    bool draining_ = false;
    bool launched_ = false;
    bool background_ = false;
    int active_pointer_ = -1;                           // the one touch the game follows
    uint64_t host_events_ = 0;
    int contexts_ = 0;
    double fixed_step_ = -1;
    bool drawing_ = true;
    std::chrono::steady_clock::time_point last_frame_{};
    SurfaceView view_;
    std::unique_ptr<GlesRenderer> renderer_;
    std::unique_ptr<engine::KeyValueStore> store_;
};

}  // namespace platform
