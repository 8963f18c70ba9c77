/*
 * Runs the game on the host's GL thread and feeds it with work from other threads. Events wait in
 * a queue under the mutex, and the game thread drains them before it steps the engine, so handlers
 * run between steps or at once when posted there. A surface must be created before it is sized:
 * the first sizing that finds an application launches it, and until then frames handle events but
 * neither update nor draw. The launched and background flags decide which events reach the
 * application.
 */
#include "platform/android/AndroidGame.h"

#include <algorithm>
#include <utility>

#include "engine/Application.h"
#include "engine/Device.h"
#include "engine/EventDispatcher.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Texture.h"
#include "platform/gles/GlesRenderer.h"

namespace platform {

// The first caller on whatever thread makes the game; C++ has other callers wait until it exists.
AndroidGame& AndroidGame::instance() {
    // Never destroyed: the VM may still call in while the process exits.
    static AndroidGame* game = new AndroidGame();
    return *game;
}

void AndroidGame::init(const std::string& resources, const std::string& storePath,
                       const std::string& language) {
    // Held through the whole set-up, so a second caller at the same moment returns only once the
    // store is in place.
    std::lock_guard<std::mutex> lock(mutex_);
    if (initialised_) return;
    initialised_ = true;
    engine::setResourceRoot(resources);
    engine::setDeviceLanguage(language);
    store_ = storePath.empty() ? std::make_unique<engine::MemoryStore>()
                               : engine::openSqliteStore(storePath);
    // The engine gets a bare pointer; store_ keeps the ownership.
    engine::setStore(store_.get());
}

std::thread::id AndroidGame::gameThread() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return game_thread_;
}

// Takes mutex_ through gameThread(), so it must not be called with the lock held. Before the first
// surface the stored id matches no running thread, and the answer is false.
bool AndroidGame::onGameThread() const { return gameThread() == std::this_thread::get_id(); }

// ---------------------------------------------------------------- GL thread

void AndroidGame::surfaceCreated() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        game_thread_ = std::this_thread::get_id();
    }
    engine::Director& director = engine::director();
    ++contexts_;
    if (renderer_) {
        // The old context is gone and took every GL name with it: the
        // engine's one path for a lost context, as on every platform.
        director.contextLost();
        director.contextRestored(renderer_.get());
    } else {
        renderer_ = std::make_unique<GlesRenderer>(view_);
        director.setRenderer(renderer_->ok() ? renderer_.get() : nullptr);
    }
    director.setView(&view_);
    last_frame_ = std::chrono::steady_clock::now();
}

void AndroidGame::surfaceChanged(int width, int height) {
    view_.size_ = {static_cast<float>(std::max(width, 0)), static_cast<float>(std::max(height, 0))};
    engine::director().setView(&view_);
    // Drained before the launch on purpose: touches and back keys from before it are dropped,
    // while an early Pause sets background_, which launch() reads.
    drain();
    // With no application launched_ stays false, and the next size change tries again.
    if (!launched_) launch();
}

void AndroidGame::launch() {
    engine::Application* app = engine::Application::instance();
    if (!app) {
        engine::log("android: surface ready but no application; was the native entry called?");
        return;
    }
    // Set before the callback, so an event it posts on this thread is handled as in a running
    // game.
    launched_ = true;
    app->applicationDidFinishLaunching();
    // Sent to the background before the first surface: go there now.
    if (background_) app->applicationDidEnterBackground();
    last_frame_ = std::chrono::steady_clock::now();
}

double AndroidGame::stepSeconds() {
    auto now = std::chrono::steady_clock::now();
    double real = std::chrono::duration<double>(now - last_frame_).count();
    // Moved on under a fixed step too, so that going back to the clock measures one frame and not
    // the whole fixed stretch.
    last_frame_ = now;
    if (fixed_step_ >= 0) return fixed_step_;
    // A frame after 0.016 s steps 0.016; one after a 2 s stall steps 0.25.
    return std::clamp(real, 0.0, kMaxFrameSeconds);
}

void AndroidGame::drawFrame() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        game_thread_ = std::this_thread::get_id();
    }
    // Must come before stepSeconds(): a queued Resume restarts the clock, so the time away is not
    // in this frame's step.
    drain();
    double dt = stepSeconds();
    if (!launched_) return;
    engine::Director& director = engine::director();
    director.update(dt);
    if (drawing_) director.draw();
}

// ---------------------------------------------------------------- events

void AndroidGame::post(GameEvent e) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(e));
    }
    // The lock is released by now, as drain() takes the same non-recursive mutex.
    if (onGameThread()) drain();
}

void AndroidGame::postTask(std::function<void()> task) {
    GameEvent e;
    e.kind = GameEvent::Kind::Task;
    e.task = std::move(task);
    post(std::move(e));
}

void AndroidGame::drain() {
    // An event handled here may post another: it joins this same pass.
    if (draining_) return;
    draining_ = true;
    while (true) {
        std::deque<GameEvent> batch;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Taking the whole queue lets handlers run unlocked, free to post. If the batch is A,
            // B and A posts C, the order is A, B, C.
            batch.swap(queue_);
        }
        if (batch.empty()) break;
        for (const GameEvent& e : batch) handle(e);
    }
    draining_ = false;
}

void AndroidGame::handle(const GameEvent& e) {
    using Kind = GameEvent::Kind;
    engine::Application* app = engine::Application::instance();
    switch (e.kind) {
        case Kind::TouchDown:
        case Kind::TouchMove:
        case Kind::TouchUp:
        case Kind::TouchCancel:
            touch(e);
            break;
        case Kind::BackPressed:
        case Kind::BackReleased:
            if (launched_)
                engine::director().dispatcher().dispatchKey(engine::KeyCode::Back,
                                                            e.kind == Kind::BackPressed);
            break;
        case Kind::Pause:
            // A repeated Pause is ignored, as is a Resume without one, so the application sees no
            // doubled callbacks from here.
            if (background_) break;
            background_ = true;
            if (launched_ && app) app->applicationDidEnterBackground();
            break;
        case Kind::Resume:
            if (!background_) break;
            background_ = false;
            if (launched_ && app) app->applicationWillEnterForeground();
            // The time spent away is not game time.
            last_frame_ = std::chrono::steady_clock::now();
            break;
        case Kind::LowMemory:
            engine::TextureCache::instance().onLowMemory();
            break;
        case Kind::HostEvent:
            ++host_events_;
            break;
        case Kind::Task:
            if (e.task) e.task();
            break;
    }
}

void AndroidGame::touch(const GameEvent& e) {
    using Kind = GameEvent::Kind;
    if (!launched_) return;
    // One finger at a time: the first one down is followed until it is up;
    // any other is ignored, its own up included.
    if (e.kind == Kind::TouchDown) {
        // With pointer 0 down, a down of pointer 1 is dropped. After 0 lifts, moves of 1 are still
        // ignored until it goes down anew.
        if (active_pointer_ >= 0) return;
        active_pointer_ = e.pointer;
    } else if (e.pointer != active_pointer_ || active_pointer_ < 0) {
        return;
    }
    engine::TouchPhase phase = e.kind == Kind::TouchDown   ? engine::TouchPhase::Began
                               : e.kind == Kind::TouchMove ? engine::TouchPhase::Moved
                               : e.kind == Kind::TouchUp   ? engine::TouchPhase::Ended
                                                           : engine::TouchPhase::Cancelled;
    if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Cancelled)
        active_pointer_ = -1;
    engine::Touch t;
    t.id = e.pointer;
    t.view = {e.x, e.y};
    t.location = engine::director().convertToGL(t.view);
    engine::director().dispatcher().dispatchTouch(phase, t);
}

}  // namespace platform
