// The game runner: starts the game through its application object, feeds it
// a script one event a frame, and writes the trace and screenshots.
#pragma once

#include <deque>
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
class DesktopWindow;
class DesktopHost;
class SdlAudio;
}  // namespace platform

namespace app {

class Runner {
public:
    explicit Runner(Options o);
    ~Runner();
    int run();                                  // the exit status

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
    void touch(engine::TouchPhase phase, engine::Vec2 design);
    bool screenshot(const std::string& file);
    bool fail(const Command& c, const std::string& what);
    double now() const;                         // seconds since launch

    Options opt_;
    std::vector<Command> script_;
    size_t next_ = 0;
    std::deque<std::function<void()>> steps_;   // one per frame
    std::string error_;
    uint64_t frames_ = 0;
    double wall_start_ = 0;

    std::unique_ptr<Trace> trace_;
    std::unique_ptr<engine::KeyValueStore> store_;
    std::unique_ptr<engine::KeyValueStore> traced_store_;
    std::unique_ptr<engine::RecordingAudio> recording_;
    std::unique_ptr<platform::SdlAudio> sdl_audio_;
    std::unique_ptr<engine::Audio> traced_audio_;
    std::unique_ptr<platform::DesktopHost> host_;
    std::unique_ptr<engine::HostAccess> traced_host_;
    std::unique_ptr<engine::EngineObserver> observer_;
    int log_sink_ = 0;

    std::unique_ptr<platform::HeadlessGL> gl_;
    std::unique_ptr<platform::DesktopWindow> window_;
    std::unique_ptr<engine::View> plain_view_;
    std::unique_ptr<platform::GlesRenderer> renderer_;
    std::unique_ptr<engine::Application> app_;
    bool quit_ = false;
};

}  // namespace app
