/*
 * Runs the game from its options: setup() opens everything, launch() starts the first scene, one
 * of two loops feeds script steps and frames, and finish() writes the contact sheet and summary.
 * start() does some script commands at once and turns the rest into steps_, played one a frame.
 * Headless, time is the frame count; in a window it is the wall clock. Log lines and the store,
 * host and audio calls pass through to one shared trace stamped by now(). The engine is handed
 * plain pointers to objects owned here, so the destructor's order matters.
 */
#include "app/Runner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <thread>

#include "app/Console.h"
#include "app/ContactSheet.h"
#include "app/DemoScene.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileSystem.h"
#include "engine/Image.h"
#include "engine/KeyValueStore.h"
#include "engine/Layer.h"
#include "engine/NodePath.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "levels/Levels.h"
#include "menus/GameScreens.h"
#include "platform/desktop/DesktopBackend.h"
#include "platform/gles/GlesRenderer.h"
#include "platform/headless/HeadlessGL.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/HostNote.h"
#include "shell/FamilySettings.h"
#include "shell/FirstScene.h"
#include "shell/Game_Application.h"
#include "shell/ScreenImages.h"

#ifndef VELMORA_DEFAULT_RESOURCES
#define VELMORA_DEFAULT_RESOURCES "resources"
#endif

namespace fs = std::filesystem;

namespace app {

namespace {

constexpr double kStep = 1.0 / 60;
// Handed to both consoles as their hold_frames: 3600 / 60 = 60 seconds.
constexpr uint64_t kRepeatFrames = 3600;   // a minute of frames: a repeated log line shows at least this often

// The steady clock, so setting the system time during a run cannot make a frame's length jump or
// go negative.
double wallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A view of a fixed size, for runs without any GL.
class PlainView : public engine::View {
public:
    PlainView(int w, int h) : size_{static_cast<float>(w), static_cast<float>(h)} {}
    engine::Size frameSize() const override { return size_; }
    bool keepsAspect() const override { return true; }   // as the headless pictures

private:
    engine::Size size_;
};

std::string defaultResources() {
    // Next to the program first (an installed tree), then the source tree.
    std::error_code ec;
    // The link names the running program itself, whatever the current folder is. Where it cannot
    // be read, `ec` is set and the compiled-in path is used.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // For /opt/x/bin/velmora this tries /opt/x/bin/resources, then /opt/x/resources. A folder
        // counts only with a known asset in it, so an unrelated one of the same name is passed
        // over.
        for (fs::path p : {exe.parent_path() / "resources", exe.parent_path().parent_path() / "resources"})
            if (fs::is_directory(p / ".") && fs::exists(p / "Sparkloop.mp3")) return p.string();
    }
    return VELMORA_DEFAULT_RESOURCES;
}

std::string defaultStorePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A variable that is set but empty counts as unset. With neither, the data folder is made
    // under the current one.
    fs::path base = xdg && *xdg ? fs::path(xdg) : fs::path(home && *home ? home : ".") / ".local" / "share";
    fs::path dir = base / "velmora";
    std::error_code ec;
    fs::create_directories(dir, ec);
    return (dir / "store.sqlite").string();
}

std::string languageFromEnvironment() {
    // The first usable variable wins, LC_ALL before the others, and its first two letters are the
    // language: "de_DE.UTF-8" gives "de". A plain C or POSIX names no language, so the next
    // variable is tried.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && std::strlen(v) >= 2 && std::strcmp(v, "C") != 0 && std::strncmp(v, "POSIX", 5) != 0)
            return std::string(v, 2);
    }
    return "en";
}

engine::Vec2 centre(const engine::Node* n) {
    engine::Rect b = n->worldBoundingBox();
    return {b.midX(), b.midY()};
}

// Null for a node that is neither a sprite nor an image menu item. The pointer reaches into the
// node, so use it before the node can change or go.
const std::string* imageOf(const engine::Node* n) {
    if (auto* s = dynamic_cast<const engine::Sprite*>(n)) return &s->image();
    if (auto* m = dynamic_cast<const engine::MenuItemImage*>(n)) return &m->image();
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- lookup and dump

engine::Node* Runner::findNode(const std::string& name) {
    return engine::findByPath(engine::director().screenScene(), name);
}

// Each node becomes a complete JSON object, which its parent embeds as raw text in "children", so
// the depth of the recursion is that of the tree. "x" and "y" are the node's own position, while
// "box" is in world coordinates.
std::string Runner::dumpTree(const engine::Node* n) {
    engine::Rect b = n->worldBoundingBox();
    Json j;
    j.field("name", n->name())
        .field("class", n->className())
        .field("x", static_cast<double>(n->position().x), 2)
        .field("y", static_cast<double>(n->position().y), 2)
        .field("z", n->localZOrder())
        .field("scale_x", static_cast<double>(n->scaleX()), 4)
        .field("scale_y", static_cast<double>(n->scaleY()), 4)
        .field("rotation", static_cast<double>(n->rotation()), 2)
        .field("opacity", static_cast<int>(n->opacity()))
        .field("visible", n->isVisible())
        .field("tag", n->tag())
        .raw("box", "[" + Json::num(b.minX(), 2) + "," + Json::num(b.minY(), 2) + "," +
                        Json::num(b.maxX(), 2) + "," + Json::num(b.maxY(), 2) + "]");
    if (const std::string* img = imageOf(n)) j.field("image", *img);
    j.field("running_actions", static_cast<unsigned long>(n->runningActionCount()));
    std::string kids = "[";
    bool first = true;
    for (const engine::Node* c : n->children()) {
        // A menu item's own two images are part of the item, not scene content.
        if (dynamic_cast<const engine::MenuItemImage*>(n)) break;
        if (!first) kids += ",";
        kids += dumpTree(c);
        first = false;
    }
    kids += "]";
    j.raw("children", kids);
    return j.str();
}

// ---------------------------------------------------------------- set-up

int listImages(const std::string& what, FILE* out) {
    // Registers the screens and levels as launch() does, but needs no Runner, window or store.
    // Anything other than menus or panel goes through atoi, so the text must have been checked
    // before, as parseOptions does.
    registerGameScreens();
    registerLevels();
    const screen_images::List& list = what == "menus"   ? screen_images::menus()
                                      : what == "panel" ? screen_images::panel()
                                                        : screen_images::level(std::atoi(what.c_str()));
    for (const std::string& f : list.all()) std::fprintf(out, "%s\n", f.c_str());
    return 0;
}

// The trace's clock starts here, before anything is opened: seconds since launch.
Runner::Runner(Options o) : opt_(std::move(o)), wall_start_(wallSeconds()) {}

// Takes setup() apart, mostly in reverse. It also runs after a setup() that stopped early, so any
// member may still be null here.
Runner::~Runner() {
    // Scenes and textures go while the GL context they were drawn with lives.
    engine::director().reset();
    engine::director().setRenderer(nullptr);
    engine::TextureCache::instance().clear();
    note_.reset();
    renderer_.reset();
    engine::director().setView(nullptr);
    gl_.reset();
    window_.reset();
    // The engine lets go of the audio before the tracing wrapper is freed, and the wrapper goes
    // before the device it was built on.
    engine::setAudio(nullptr);
    // What the audio device says as it closes still goes to the log.
    traced_audio_.reset();
    sdl_audio_.reset();
    engine::setStore(nullptr);
    engine::setHost(nullptr);
    engine::setObserver(nullptr);
    // The sink calls both consoles, so it is removed before they go. A console writes out what it
    // holds when it is destroyed, so the log file is closed last.
    if (log_sink_) engine::removeLogSink(log_sink_);
    console_.reset();
    log_console_.reset();
    if (log_file_) std::fclose(log_file_);
}

double Runner::now() const {
    // Headless time depends on the frames run and not on the machine's speed: after 90 frames it
    // is 1.5 s, however long they took.
    if (opt_.headless) return static_cast<double>(frames_) * kStep;
    return wallSeconds() - wall_start_;
}

bool Runner::setup() {
    if (!opt_.script.empty()) {
        ScriptError err;
        // The script is read first, so a bad one stops the run before any file, store or window is
        // opened.
        if (!loadScript(opt_.script, script_, err)) {
            error_ = err.message;
            return false;
        }
    }
    engine::setResourceRoot(opt_.resources.empty() ? defaultResources() : opt_.resources);
    engine::setDeviceLanguage(opt_.lang.empty() ? languageFromEnvironment() : opt_.lang);
    engine::seedRandom(opt_.seed ? *opt_.seed
                                 : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));

    // Made even without --trace, because the wrappers below are built on a reference to it; a file
    // is opened only when one is named.
    trace_ = std::make_unique<Trace>([this] { return now(); });
    if (!opt_.trace.empty() && opt_.trace != "-") {
        std::error_code ec;
        fs::path p(opt_.trace);
        // An error here is dropped on purpose of order: if the folder is still missing, open()
        // below fails and reports it.
        if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    }
    if (!opt_.trace.empty() && !trace_->open(opt_.trace)) {
        error_ = opt_.trace + ": cannot write the trace";
        return false;
    }
    if (!opt_.log_file.empty()) {
        fs::path p(opt_.log_file);
        std::error_code ec;
        if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
        log_file_ = std::fopen(opt_.log_file.c_str(), "w");
        if (!log_file_) {
            error_ = opt_.log_file + ": cannot write the log";
            return false;
        }
    }
    // Every log line goes to the trace as it comes. The log file has them
    // all too, and the terminal warnings and errors (all with --verbose),
    // but there a line repeated frame after frame is one line with its
    // count, written when the repeats stop and at least once a minute.
    console_ = std::make_unique<Console>(stderr, opt_.verbose, kRepeatFrames);
    // This console is verbose whatever --verbose says. It only borrows the file; the destructor
    // closes it.
    if (log_file_) log_console_ = std::make_unique<Console>(log_file_, true, kRepeatFrames);
    // With no trace, no log file and a quiet terminal only warnings and errors
    // are read: the game's own lines are then not even formatted.
    bool every_line = trace_->enabled() || log_console_ || opt_.verbose;
    // Added after the consoles are made, since the sink uses console_ without a test. Lines logged
    // earlier in setup() do not reach it.
    log_sink_ = engine::addLogSink(
        [this](engine::LogPriority p, std::string_view tag, std::string_view line) {
            if (trace_->enabled()) trace_->event("log", Json().field("text", std::string(line)));
            if (log_console_) log_console_->line(p, tag, line);
            console_->line(p, tag, line);
        },
        every_line ? engine::LogPriority::Debug : engine::LogPriority::Warning);

    // Store.
    if (!opt_.store.empty() || !opt_.headless) {
        // A named store is used headless too. Without a name a headless run starts from an empty
        // one in memory and leaves the player's data alone.
        store_ = engine::openSqliteStore(opt_.store.empty() ? defaultStorePath() : opt_.store);
    } else {
        store_ = std::make_unique<engine::MemoryStore>();
    }
    traced_store_ = std::make_unique<TracingStore>(*store_, *trace_);
    engine::setStore(traced_store_.get());

    // Host.
    host_ = std::make_unique<platform::DesktopHost>(
        opt_.host_full ? platform::DesktopHost::Mode::Full : platform::DesktopHost::Mode::None,
        [this] { return now(); }, opt_.banner_scale, opt_.banner_after);
    traced_host_ = std::make_unique<TracingHost>(*host_, *trace_);
    engine::setHost(traced_host_.get());

    auto observer = std::make_unique<TracingObserver>(*trace_);
    observer->images = opt_.trace_images;
    // Every change is kept, repeats included: finish() reports both the number of changes and the
    // distinct screens.
    observer->on_scene = [this](const std::string& screen) { scenes_.push_back(screen); };
    observer_ = std::move(observer);
    engine::setObserver(observer_.get());

    // The parents' settings: desktop and headless start as the game always
    // played; --family goes over what the store holds.
    setFamilyPlatform(opt_.headless ? FamilyPlatform::Headless : FamilyPlatform::Desktop);
    setFamilyOverrides(opt_.family);

    // The application object first: it names the GL attributes.
    app_ = std::make_unique<Game_Application>();
    app_->initGLContextAttrs();

    engine::View* view = nullptr;
    if (!opt_.headless) {
        std::string why;
        window_ = platform::openDesktopBackend("Velmora", opt_.width, opt_.height,
                                               engine::Application::glContextAttrs(), why);
        if (window_) {
            view = &window_->view();
            // This may come back null; the recording audio further down then takes the device's
            // place.
            sdl_audio_ = window_->openAudio();
            note_ = std::make_unique<platform::HostNote>();
            host_->setCallObserver([this](const std::string& method) { note_->hostCalled(method, now()); });
        } else {
            engine::logWarning("velmora: no window (%s); running headless", why.c_str());
            // The option itself is changed, so now(), the choice of loop in run() and the drawing
            // rule in frame() act as if --headless had been given. The store and the family
            // platform were picked earlier and stay those of a window run.
            opt_.headless = true;
        }
    }
    // Not an else: a window that failed to open falls through to here.
    if (opt_.headless) {
        gl_ = std::make_unique<platform::HeadlessGL>(opt_.width, opt_.height);
        if (gl_->ok()) {
            view = gl_.get();
        } else {
            engine::logWarning("velmora: no GL (%s); nothing will be drawn", gl_->error().c_str());
            gl_.reset();
        }
    }
    if (view) {
        renderer_ = std::make_unique<platform::GlesRenderer>(*view);
        // Without a working renderer the view stays in place and renderer_ is null, which is what
        // screenshot() and draw() test for.
        if (renderer_->ok()) engine::director().setRenderer(renderer_.get());
        else renderer_.reset();
    } else {
        // The same size as the picture would have had, so touches can still be mapped and a script
        // can run with nothing drawn.
        plain_view_ = std::make_unique<PlainView>(opt_.width, opt_.height);
        view = plain_view_.get();
    }
    engine::director().setView(view);

    if (sdl_audio_) {
        traced_audio_ = std::make_unique<TracingAudio>(*sdl_audio_, *trace_);
    } else {
        recording_ = std::make_unique<engine::RecordingAudio>();
        traced_audio_ = std::make_unique<TracingAudio>(*recording_, *trace_);
    }
    engine::setAudio(traced_audio_.get());
    return true;
}

// A factory that is already registered wins over both choices below. The demo is chosen by the
// variable being set at all, even to an empty value. setup() has to have succeeded, since app_ is
// made there.
void Runner::launch() {
    // The game's screens, or the runner's own demo scene when VELMORA_DEMO_SCENE is set.
    if (!hasFirstSceneFactory()) {
        if (std::getenv("VELMORA_DEMO_SCENE")) setFirstSceneFactory([] { return makeDemoScene(); });
        else {
            registerGameScreens();
            registerLevels();
        }
    }
    app_->applicationDidFinishLaunching();
}

// ---------------------------------------------------------------- running

namespace {
// CPU time of the calling thread only, so sleeping and waiting on other threads or the display do
// not count.
double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The most this process has had resident, in MiB (its high-water mark; the
// kernel's wait4 figure can carry its parent's over a spawn); 0 where unknown.
double peakResidentMiB() {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    double kib = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %lf kB", &kib) == 1) break;
    std::fclose(f);
    // The file gives the figure in units of 1024 bytes: 204800 there is 200 MiB.
    return kib / 1024;
}
}  // namespace

// One headless frame: update, draw if every frame is wanted, close the log frame, then file the
// CPU time the whole took.
void Runner::frame(double dt) {
    double cpu = threadCpuSeconds();
    engine::director().update(dt);
    // Counted after the update, so during the first update the headless clock still reads 0, and
    // the drawing that follows already sees the new time.
    ++frames_;
    if (opt_.render_all || !opt_.headless) {
        draw();
        // The software driver keeps every frame it has not finished, and with
        // it each orphaned copy of the stream buffer: without a window swap to
        // pace it, wait for the frame here.
        if (gl_) gl_->finish();
    }
    endLogFrame();
    // The CPU time becomes a step of 0.01 ms: 2.5 ms is 0.0025 * 1e5 = 250. Whatever is longer
    // than the table goes into its last step, so the table's size never changes in a long run.
    auto step = static_cast<size_t>(std::max(0.0, threadCpuSeconds() - cpu) * 1e5);
    ++frame_cpu_[std::min(step, frame_cpu_.size() - 1)];
}

double Runner::frameCpuPercentile(double p) const {
    uint64_t total = 0;
    for (uint32_t n : frame_cpu_) total += n;
    if (total == 0) return 0;
    // The smallest step that at least p of the frames fit in, at its top.
    auto want = static_cast<uint64_t>(std::ceil(p * static_cast<double>(total)));
    uint64_t seen = 0;
    // The running count stops at the first step that reaches `want`. With 200 frames and p = 0.5
    // that is the 100th fastest; if it lies in step 249, the answer is that step's upper edge,
    // 2.50 ms. The minimum of 1 keeps p = 0 from stopping at an empty step.
    for (size_t i = 0; i < frame_cpu_.size(); ++i)
        if ((seen += frame_cpu_[i]) >= std::max<uint64_t>(want, 1)) return static_cast<double>(i + 1) / 100;
    return static_cast<double>(frame_cpu_.size()) / 100;
}

// Called once for every frame, with or without log lines, because the consoles measure how long to
// hold a line in these calls.
void Runner::endLogFrame() {
    console_->endFrame();
    if (log_console_) log_console_->endFrame();
}

void Runner::draw() {
    engine::director().draw();
    // Screenshots draw through here as well, so this can exceed the number of frames run.
    ++drawn_;
    // The window's host notes go over the game's frame (and its screenshots).
    if (note_ && renderer_) note_->draw(*renderer_, engine::director().winSize(), now());
}

// Takes a point in design coordinates, as scripts give it.
void Runner::touch(engine::TouchPhase phase, engine::Vec2 design) {
    engine::Touch t;
    // One id throughout, so the began, moved and ended phases of a script belong to one finger.
    t.id = 0;
    t.view = engine::director().convertToView(design);
    // What the game sees is always what the view reports, mapped back.
    t.location = engine::director().convertToGL(t.view);
    engine::director().dispatcher().dispatchTouch(phase, t);
}

bool Runner::screenshot(const std::string& file) {
    if (!renderer_) return false;
    // An absolute `file` replaces the screenshots folder, as path's / does; a relative one may
    // name a subfolder, which is created.
    fs::path path = fs::path(opt_.screenshots) / file;
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    // Headless frames are usually not drawn, so the present state is drawn now. Nothing is updated
    // and no frame is counted, so the picture shows the game as the last frame left it.
    draw();
    bool ok = false;
    if (gl_) {
        ok = gl_->savePng(path.string());
    } else {
        engine::Size f = engine::director().frameSize();
        int w = static_cast<int>(f.width), h = static_cast<int>(f.height);
        // Read straight after drawing and before any swap, since a back buffer's content is
        // undefined once swapped.
        std::vector<uint8_t> px = renderer_->readPixels(w, h);
        ok = !px.empty() && engine::writePng(path.string().c_str(), w, h, px.data());
    }
    // Only pictures really written are listed; the contact sheet and the summary work from this
    // list.
    if (ok) shots_.push_back(path.string());
    return ok;
}

void Runner::loseContext() {
    // The engine is told before the context goes, so it drops its old GL names before new ones can
    // carry the same numbers.
    engine::director().contextLost();
    // Headless the context really goes: a new EGL context, every GL name
    // fresh. A window keeps its context; the engine forgets and remakes
    // everything in it all the same.
    if (gl_ && !gl_->recreate())
        engine::logWarning("velmora: no new GL context (%s); nothing will be drawn", gl_->error().c_str());
    engine::director().contextRestored(gl_ && !gl_->ok() ? nullptr : renderer_.get());
}

// Always false, so that a command can end with `return fail(...)`. The message reads FILE:LINE:
// text.
bool Runner::fail(const Command& c, const std::string& what) {
    error_ = opt_.script + ":" + std::to_string(c.line) + ": " + what;
    return false;
}

// Starts one command; false means it failed and error_ says why. Input and waiting only fill
// steps_, which the loop then plays, while screenshot, contextlost, lowmemory and dump act here
// and take no frame. A dump after a tap therefore sees the state after the tap's last frame. Call
// it only when steps_ is not busy, as a new command overwrites the steps in place.
bool Runner::start(const Command& c) {
    trace_->event("script", Json().field("line", c.line).field("cmd", c.text));
    using engine::TouchPhase;
    using engine::Vec2;
    // The command's input, one step a frame: act(k) on its k-th frame. Made
    // as it goes, so a long wait or drag takes no more memory than a short one.
    auto queue = [this](long frames, std::function<void(long)> act) {
        steps_.act = std::move(act);
        steps_.frames = frames;
        steps_.done = 0;
    };
    auto pt = [&](size_t i) { return Vec2{static_cast<float>(c.num(i)), static_cast<float>(c.num(i + 1))}; };
    // These lambdas run on later frames, after start() has returned, so they copy the points and
    // counts and must not refer to locals.
    auto one = [&](TouchPhase p, Vec2 at) { queue(1, [this, p, at](long) { touch(p, at); }); };
    // Down on one frame and up on the next, so the game gets an update with the finger down.
    auto tapSteps = [&](Vec2 at) {
        queue(2, [this, at](long k) { touch(k == 0 ? TouchPhase::Began : TouchPhase::Ended, at); });
    };
    // n moves between a down and an up. From x = 0 to 100 with n = 4: down at 0, moves to 25, 50,
    // 75 and 100, up at 100, six frames in all. With n = 0 the second frame is already the up, so
    // the division is never reached.
    auto dragSteps = [&](Vec2 a, Vec2 b, long n) {
        queue(n + 2, [this, a, b, n](long k) {
            if (k == 0) return touch(TouchPhase::Began, a);
            if (k > n) return touch(TouchPhase::Ended, b);
            float f = static_cast<float>(k) / static_cast<float>(n);
            touch(TouchPhase::Moved, {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f});
        });
    };
    // The moves swing 8 units to the left and right of the point in turn, starting on the left;
    // down and up are at the point itself.
    auto rubSteps = [&](Vec2 at, long n) {
        queue(n + 2, [this, at, n](long k) {
            if (k == 0 || k > n) return touch(k == 0 ? TouchPhase::Began : TouchPhase::Ended, at);
            touch(TouchPhase::Moved, {at.x + ((k - 1) % 2 ? 8.f : -8.f), at.y});
        });
    };
    auto idle = [&](long frames) { queue(frames, [](long) {}); };
    auto count = [&](size_t i) { return static_cast<long>(std::lround(c.num(i))); };
    // Sets `out` and gives true, or records the error and gives false, so the caller can simply
    // return.
    auto node = [&](const std::string& name, engine::Node*& out) {
        out = findNode(name);
        return out != nullptr || fail(c, "no node named '" + name + "'");
    };

    const std::string& n = c.name;
    if (n == "wait") {
        // Rounded to whole frames: 1.5 s is 90, and 0.01 s, 0.6 of a frame, is 1.
        idle(std::lround(c.num(0) / kStep));
    } else if (n == "frames") {
        idle(count(0));
    } else if (n == "down") {
        one(TouchPhase::Began, pt(0));
    } else if (n == "move") {
        one(TouchPhase::Moved, pt(0));
    } else if (n == "up") {
        one(TouchPhase::Ended, pt(0));
    } else if (n == "cancel") {
        one(TouchPhase::Cancelled, pt(0));
    } else if (n == "tap") {
        tapSteps(pt(0));
    } else if (n == "drag") {
        dragSteps(pt(0), pt(2), count(4));
    } else if (n == "rub") {
        rubSteps(pt(0), count(2));
    } else if (n == "tapnode") {
        engine::Node* a;
        if (!node(c.args[0], a)) return false;
        // The centre is worked out once, now. The steps keep the point and not the node, so they
        // do not follow a node that moves, nor touch one that has been removed.
        tapSteps(centre(a));
    } else if (n == "dragnode") {
        engine::Node* a;
        if (!node(c.args[0], a)) return false;
        // Two forms, told apart by their number of arguments: node, x, y, frames, or node, node,
        // frames.
        if (c.args.size() == 4) {
            dragSteps(centre(a), pt(1), count(3));
        } else {
            engine::Node* b;
            if (!node(c.args[1], b)) return false;
            dragSteps(centre(a), centre(b), count(2));
        }
    } else if (n == "rubnode") {
        engine::Node* a;
        if (!node(c.args[0], a)) return false;
        // The two numbers after the name are an offset from the node's centre, not a position.
        rubSteps(centre(a) + pt(1), count(3));
    } else if (n == "key") {
        // Pressed on the first frame, released on the second.
        queue(2, [](long k) { engine::director().dispatcher().dispatchKey(engine::KeyCode::Back, k == 0); });
    } else if (n == "background") {
        queue(1, [this](long) { app_->applicationDidEnterBackground(); });
    } else if (n == "foreground") {
        queue(1, [this](long) { app_->applicationWillEnterForeground(); });
    } else if (n == "screenshot") {
        if (!screenshot(c.args[0]))
            return fail(c, "screenshot '" + c.args[0] + "' could not be written" +
                               (renderer_ ? "" : " (no GL to draw with)"));
    } else if (n == "contextlost") {
        loseContext();
    } else if (n == "lowmemory") {
        engine::TextureCache::instance().onLowMemory();
    } else if (n == "dump") {
        engine::Node* root = engine::director().screenScene();
        // Without a name the whole scene is dumped; with no scene running the tree is written as
        // null.
        if (!c.args.empty() && !node(c.args[0], root)) return false;
        trace_->event("dump", Json().raw("tree", root ? dumpTree(root) : "null"));
    }
    return true;
}

// Plays the script a frame at a time as fast as the machine allows, then the extra seconds.
// Returns 0, 2 for a command that failed, or 1 when the driver stops the run. Only this loop
// consults driver_.
int Runner::loopHeadless() {
    auto moreCommands = [this] {
        // The driver is asked for more only once the script has run out, and it may append to
        // script_. The size is tested again afterwards, so a yes without new commands does not
        // read past the end.
        return next_ < script_.size() || (driver_ && driver_->more(script_) && next_ < script_.size());
    };
    while (steps_.busy() || moreCommands()) {
        if (!steps_.busy()) {
            if (!start(script_[next_++])) return 2;
            // Back to the test without running a frame: commands that queue nothing follow one
            // another at the same game time.
            continue;
        }
        // The input goes in before the frame, so that frame's update already sees it.
        steps_.act(steps_.done++);
        frame(kStep);
        if (driver_ && !driver_->frameDone(error_)) return 1;
    }
    // With no script and no --seconds this is 12 s, or 720 frames. The script is looked at after
    // the loop, so commands added by the driver count as one.
    double extra = opt_.seconds ? *opt_.seconds : (script_.empty() ? 12.0 : 0.0);
    for (long i = 0, n = std::lround(extra / kStep); i < n; ++i) frame(kStep);
    return 0;
}

int Runner::loopDesktop() {
    platform::WindowCallbacks cb;
    cb.touch = [](engine::TouchPhase p, const engine::Touch& t) {
        engine::Touch m = t;
        // The window reports positions in view coordinates; the game's are filled in here, by the
        // same mapping that touch() uses.
        m.location = engine::director().convertToGL(t.view);
        engine::director().dispatcher().dispatchTouch(p, m);
    };
    cb.key = [](engine::KeyCode k, bool pressed) { engine::director().dispatcher().dispatchKey(k, pressed); };
    cb.background = [this] { app_->applicationDidEnterBackground(); };
    cb.foreground = [this] { app_->applicationWillEnterForeground(); };
    // Only a flag: the pass in progress is finished before the loop ends.
    cb.quit = [this] { quit_ = true; };
    cb.lowMemory = [] { engine::TextureCache::instance().onLowMemory(); };
    double last = wallSeconds();
    double end = -1;   // with --seconds: set once the script has run out
    // Frames start one director's interval apart: what the swap has not
    // waited of the interval is slept out. A swap that waits for the display
    // has used it up already; one that is only slow (a software copy on a
    // loaded machine) must not be taken for that, or the game runs at up to
    // twice the rate.
    const double interval = engine::director().frameInterval();
    double due = last;
    while (!quit_) {
        window_->pollEvents(cb);
        if (!steps_.busy() && next_ < script_.size()) {
            if (!start(script_[next_++])) return 2;
            // Round again without a frame, but through pollEvents(), so closing the window is
            // noticed between commands too.
            continue;
        }
        if (steps_.busy()) steps_.act(steps_.done++);
        double t = wallSeconds();
        // After a stall or a suspended machine the game moves on by a quarter of a second at most,
        // not by the whole gap.
        double dt = std::clamp(t - last, 0.0, 0.25);
        last = t;
        engine::director().update(dt);
        ++frames_;
        draw();
        endLogFrame();
        window_->swap();
        double after = wallSeconds();
        // `due` is when the next frame should start. At 60 frames a second a pass of 5 ms sleeps
        // about 11.7 ms. One of 20 ms does not sleep and leaves 3.3 ms to be made up by the next;
        // only a lag of more than one interval is written off.
        due += interval;
        if (due < after - interval) {
            due = after;   // the frame ran long: no catching up
        } else if (due > after) {
            std::this_thread::sleep_for(std::chrono::duration<double>(due - after));
        }
        // The seconds start counting at the first frame after the script has run out. Without
        // --seconds the loop goes on until the window is closed.
        if (opt_.seconds && next_ >= script_.size() && !steps_.busy()) {
            if (end < 0) end = t + *opt_.seconds;
            if (t >= end) break;
        }
    }
    return 0;
}

// The whole run, giving the program's exit status: 0, 2 for a failed setup or command, or 1 from
// the driver.
int Runner::run() {
    if (!setup()) {
        std::fprintf(stderr, "velmora: %s\n", error_.c_str());
        return 2;
    }
    launch();
    // Read after setup(), which turns the option on when no window could be opened.
    int status = opt_.headless ? loopHeadless() : loopDesktop();
    // Lines still held back are written before the closing message, so they do not appear after
    // it.
    console_->flush();
    if (log_console_) log_console_->flush();
    if (status != 0) {
        std::fprintf(stderr, "velmora: %s\n", error_.c_str());
        // A failed run writes neither contact sheet nor summary.
        return status;
    }
    // Counted from the Runner's construction, so it includes the time setup() took.
    finish(wallSeconds() - wall_start_);
    return 0;
}

// Trouble writing either file is only a warning; the run still ends with status 0.
void Runner::finish(double wall_seconds) {
    if (!opt_.contact_sheet.empty()) {
        std::vector<SheetEntry> entries;
        for (const std::string& file : shots_) {
            SheetEntry e;
            e.label = fs::path(file).stem().string();
            // The pictures are read back from disk, so a long run need not keep them in memory.
            // One that cannot be read leaves an empty image, which the sheet shows as a plain dark
            // red cell.
            if (auto bytes = engine::readFile(file)) engine::decodeImage(bytes->data(), bytes->size(), e.image);
            entries.push_back(std::move(e));
        }
        engine::Image sheet = makeContactSheet(entries);
        fs::path p(opt_.contact_sheet);
        std::error_code ec;
        if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
        if (sheet.width == 0)
            engine::logWarning("velmora: no screenshots, so no contact sheet");
        else if (!engine::writePng(p.string().c_str(), sheet.width, sheet.height, sheet.rgba.data()))
            engine::logWarning("velmora: %s: cannot write the contact sheet", p.string().c_str());
    }
    if (opt_.summary.empty()) return;

    // Screens in the order first seen; the settings fans and the popup are
    // layers inside them, so they show in the pictures, not here.
    std::vector<std::string> seen;
    // A search of the list so far, rather than a set, keeps the order in which the screens were
    // first seen.
    for (const std::string& s : scenes_)
        if (std::find(seen.begin(), seen.end(), s) == seen.end()) seen.push_back(s);
    std::string text = "screens visited: " + std::to_string(seen.size()) + " (" + std::to_string(scenes_.size()) +
                       " scene changes):";
    size_t width = text.size();
    for (const std::string& s : seen) {
        // Lines wrap at 96 characters, counting the heading; a new line starts at width 3 for its
        // indent. A name is never split, so a very long one may stick out.
        if (width + 1 + s.size() > 96) {
            text += "\n   ";
            width = 3;
        }
        text += " " + s;
        width += 1 + s.size();
    }
    char line[256];
    std::snprintf(line, sizeof line, "\nframes run: %llu (%llu drawn), %.1f s of game time in %.1f s wall time\n",
                  static_cast<unsigned long long>(frames_), static_cast<unsigned long long>(drawn_),
                  static_cast<double>(frames_) * kStep, wall_seconds);
    text += line;
    if (frames_ > 0) {
        std::snprintf(line, sizeof line, "game thread CPU a frame: median %.2f ms, 99th percentile %.2f ms, most %.2f ms\n",
                      frameCpuPercentile(0.5), frameCpuPercentile(0.99), frameCpuPercentile(1.0));
        text += line;
    }
    if (double peak = peakResidentMiB(); peak > 0) {
        std::snprintf(line, sizeof line, "peak resident memory: %.1f MiB\n", peak);
        text += line;
    }
    if (!shots_.empty()) {
        // The folder is that of the first picture; others may lie in subfolders that the script
        // named.
        std::snprintf(line, sizeof line, "screenshots: %zu in %s\n", shots_.size(),
                      fs::path(shots_.front()).parent_path().string().c_str());
        text += line;
    }
    if (!opt_.contact_sheet.empty()) text += "contact sheet: " + opt_.contact_sheet + "\n";

    if (opt_.summary == "-") {
        std::fputs(text.c_str(), stdout);
        std::fflush(stdout);
        return;
    }
    fs::path p(opt_.summary);
    std::error_code ec;
    // An error here is left to the fopen below, which fails if the folder is missing.
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    FILE* f = std::fopen(p.string().c_str(), "w");
    if (!f || std::fputs(text.c_str(), f) < 0) engine::logWarning("velmora: %s: cannot write the summary", p.string().c_str());
    if (f) std::fclose(f);
}

}  // namespace app
