// The game runner: starts the game through its application object, feeds it
// a script one event a frame, and writes the trace and screenshots.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Script.h"
#include "app/Trace.h"
#include "engine/Geometry.h"

namespace engine {
class Node;
class Application;
class Renderer;
class View;
class Audio;
class KeyValueStore;
class RecordingAudio;
enum class TouchPhase;
}  // namespace engine

namespace platform {
class HeadlessGL;
class GlesRenderer;
class DesktopBackend;
class DesktopHost;
class HostNote;
}  // namespace platform

namespace app {

class Console;

// Something that adds commands while a headless run goes and looks at every
// frame: the random-input test drives the game through this.
class Driver {
public:
    virtual ~Driver() = default;
    // Every command so far has run: append more to `script`, or return false
    // to end the run.
    virtual bool more(std::vector<Command>& script) = 0;
    // After each frame; false stops the run with status 1 and `why` printed.
    virtual bool frameDone(std::string& why) = 0;
};

// --list-images: writes the image list `what` names ("1".."6", "menus",
// "panel") to `out`, one file a line; the exit status.
int listImages(const std::string& what, FILE* out);

class Runner {
public:
    explicit Runner(Options o);
    ~Runner();
    int run();                                  // the exit status
    void setDriver(Driver* d) { driver_ = d; }   // headless runs only; not owned
    const platform::DesktopHost* host() const { return host_.get(); }

    // Lookup by name or path "A/B", front-most match; null when none.
    static engine::Node* findNode(const std::string& name);
    static std::string dumpTree(const engine::Node* n);   // JSON of a subtree

private:
    bool setup();
    void launch();
    int loopHeadless();
    int loopDesktop();
    // Starts a command: instant ones run now, input ones queue one step a frame.
    bool start(const Command& c);
    void frame(double dt);                      // one update (and draw when asked)
    void draw();                                // the game's frame, and the window's note over it
    void endLogFrame();
    void touch(engine::TouchPhase phase, engine::Vec2 design);
    bool screenshot(const std::string& file);
    void loseContext();                         // the GL context goes and a new one comes
    bool fail(const Command& c, const std::string& what);
    void finish(double wall_seconds);           // contact sheet and summary
    double now() const;                         // seconds since launch

    Options opt_;
    std::vector<Command> script_;
    size_t next_ = 0;
    // The running command's input: act(k) on its k-th frame, `frames` in all.
    struct Steps {
        std::function<void(long)> act;
        long frames = 0;
        long done = 0;
        bool busy() const { return done < frames; }
    };
    Steps steps_;
    std::string error_;
    uint64_t frames_ = 0;
    double wall_start_ = 0;

    std::unique_ptr<Trace> trace_;
    std::unique_ptr<engine::KeyValueStore> store_;
    std::unique_ptr<engine::KeyValueStore> traced_store_;
    std::unique_ptr<engine::RecordingAudio> recording_;
    std::unique_ptr<engine::Audio> sdl_audio_;
    std::unique_ptr<engine::Audio> traced_audio_;
    std::unique_ptr<platform::DesktopHost> host_;
    std::unique_ptr<engine::HostAccess> traced_host_;
    std::unique_ptr<engine::EngineObserver> observer_;
    int log_sink_ = 0;
    std::unique_ptr<Console> console_;          // the terminal
    std::unique_ptr<Console> log_console_;      // the --log file
    FILE* log_file_ = nullptr;
    std::vector<std::string> shots_;            // this run's screenshots, in order
    std::vector<std::string> scenes_;           // every screen asked for, in order
    uint64_t drawn_ = 0;                        // frames drawn
    // The game thread's CPU per frame (update, draw, the driver's share on
    // this thread), counted in 10 us steps up to 100 ms, the rest in the last.
    std::vector<uint32_t> frame_cpu_ = std::vector<uint32_t>(10001);
    double frameCpuPercentile(double p) const;  // ms, 0 before any frame

    std::unique_ptr<platform::HeadlessGL> gl_;
    std::unique_ptr<platform::DesktopBackend> window_;
    std::unique_ptr<engine::View> plain_view_;
    std::unique_ptr<platform::GlesRenderer> renderer_;
    std::unique_ptr<platform::HostNote> note_;  // the window's notes of host calls
    std::unique_ptr<engine::Application> app_;
    bool quit_ = false;
    Driver* driver_ = nullptr;
};

}  // namespace app
