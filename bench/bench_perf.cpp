// The game's performance figures, each beside a bare baseline measured in the
// same run, printed at the end as ratios of medians (CPU time, wall time is
// too noisy on shared machines). The game thread's CPU comes first: with the
// software rasteriser its threads do most of a frame's work on both sides and
// pull the whole-process ratio towards 1, where on a phone the GPU does it.
//
//   BusyFrame             1000 turning sprites: the director's update + draw, glFinish;
//                         game thread, and /process_time the whole process
//   RawQuads              the same quads in plain GL, glFinish                (baseline)
//   BusyAndPlain          the two frames above by turns in one run, each timed on the game
//                         thread; counters game_ms, plain_ms (medians of the frames) and their
//                         ratio, taken within each repetition; pairs: the median of each game
//                         frame over the plain frame beside it. The rows above run seconds apart
//                         and the machine swings between states that double the driver's share
//                         for seconds at a time, on both sides alike: by turns both meet the same states
//   SceneOnly/0 to /3     the busy frame's scene work alone, game thread: the update and
//                         a visit to a renderer that hands out room for the quads in one array
//                         and draws nothing, sprites still / turning /
//                         turning with 64 MiB of other memory touched between frames (cold caches) /
//                         turning with 4 MiB touched (the core's caches cold, the shared one warm)
//   HostBareJni           a static float method called on kept class and method ids,
//                         the exception checked                                (baseline)
//   HostGetScaleView      the screens' banner poll with its log line, one sink keeping it
//                         (as the trace and the log file do); /Unheard: no sink takes it
//   Entry/<level>/First   the level's scene made, one update and draw, nothing cached
//   Entry/<level>/Second  the same once its images are cached (a second visit)
//   Entry/<level>/Prefetched  the same after a finished prefetch of its images
//                         (each entry row: one untimed entry first; before a timed second or
//                         prefetched one the driver frees what the visit before left; counters
//                         split the game thread's CPU: build_us, update_us, draw_us, finish_us)
//   BareDecodeUpload/<level>  read, decode and upload its images by hand, PNGs through
//                         libpng's simplified reader                   (baseline)
//                         (both count "decoded" images, minor page "faults" and the whole
//                         process's CPU, "process_ms", image workers included, an entry)
//   Process rows          the velmora program run as a child: peak memory and CPU
//   PeakGardenPlaythrough the garden played from launch, frames drawn only for its screenshots;
//                         its virtual clock runs far ahead of real time, so how much of each
//                         prefetch lands before the next screen asks for others (how full the
//                         cache gets) follows the machine's load: up to ~13 MiB between runs
//   PeakRenderAllGarden   the same drawn every frame: its prefetches finish, as on a phone, and
//                         the figure holds to about 2 %
//   PeakBareGL            the program with no images, no frame drawn   (the memory baseline)
//   PeakBareGLDrawn       the same drawing one frame: the rasteriser's code in (shown beside)
//   Frames/<level>        its whole playthrough drawn every frame: the game thread's
//                         CPU per frame (median, 99th percentile, most), from --summary
//
// Run: LIBGL_ALWAYS_SOFTWARE=1 build/<dir>/bench/bench_perf --benchmark_repetitions=5
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <png.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Allocator.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/Image.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "levels/Levels.h"
#include "menus/GameScreens.h"
#include "platform/gles/GlesRenderer.h"
#include "platform/headless/HeadlessGL.h"
#include "shell/AdmobHelper.h"
#include "shell/GameState.h"
#include "shell/Navigation.h"
#include "shell/ScreenImages.h"

#ifdef VELMORA_BENCH_CLASSES
#include <jni.h>

#include "engine/HostAccess.h"
#include "engine/Log.h"
#include "platform/android/JniHostAccess.h"
#endif

// Runs the frame, scene and level-entry benchmarks inside this process on one headless GL context,
// and the whole-program figures by spawning the velmora binary and reading its resource usage.
// main creates the context and renderer, publishes them through g_gl and g_renderer, and only then
// starts the benchmarks. Benchmarks that show a scene go through the one shared director, so they
// reset it when they are done. Ratios catches the results as they are reported and files them by
// row name, and main looks them up by those names to print the closing table.
extern "C" char** environ;

namespace {

constexpr int kWidth = 1024, kHeight = 768;
// Neither pointer owns its object. main holds both in unique_ptrs and outlives the benchmarks.
platform::HeadlessGL* g_gl = nullptr;
platform::GlesRenderer* g_renderer = nullptr;

struct ChildUse {
    double cpu = -1;     // seconds, user + system
    double peak = -1;    // MiB, the child's own high-water mark from its summary
    // The game thread's CPU a frame, ms, from the summary.
    double median = -1, p99 = -1, most = -1;
};

// The program measured: the one built beside this benchmark, or $VELMORA_BENCH_BIN.
const char* velmoraBin() {
    const char* bin = std::getenv("VELMORA_BENCH_BIN");
    return bin && *bin ? bin : VELMORA_BIN;
}

// Runs the program with a --summary of its own and reads it. Its peak memory
// comes from there: wait4's ru_maxrss of a spawned child starts from the
// parent's resident size (this benchmark's, JVM and all), not from zero.
ChildUse runChild(std::vector<std::string> args) {
    std::string summary = "/tmp/velmora_bench_summary_" + std::to_string(getpid()) + ".txt";
    std::remove(summary.c_str());
    args.insert(args.begin(), velmoraBin());
    args.insert(args.end(), {"--summary", summary});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ChildUse u;
    if (posix_spawn(&pid, velmoraBin(), &io, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        struct rusage r {};
        if (wait4(pid, &status, 0, &r) == pid)
            u.cpu = static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
                    static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
    }
    posix_spawn_file_actions_destroy(&io);
    std::ifstream in(summary);
    std::string line;
    while (std::getline(in, line)) {
        std::sscanf(line.c_str(), "game thread CPU a frame: median %lf ms, 99th percentile %lf ms, most %lf ms",
                    &u.median, &u.p99, &u.most);
        std::sscanf(line.c_str(), "peak resident memory: %lf MiB", &u.peak);
    }
    std::remove(summary.c_str());
    return u;
}

// Builds the scene of 1000 turning sprites shared by BusyFrame, SceneOnly and RawQuads, and hands
// back its layer so that the caller can reach the sprites. One frame is drawn before returning,
// which keeps first-use costs such as loading the image out of the timed loops.
void scene1000(engine::Layer*& layer) {
    engine::Director& d = engine::director();
    d.reset();
    d.setView(g_gl);
    d.setRenderer(g_renderer);
    engine::Scene* scene = engine::Scene::create();
    layer = engine::Layer::create();
    scene->addChild(layer);
    // A fixed seed puts the sprites in the same places on every run. The product wraps at 32 bits,
    // and the shift drops the low bits, which vary least in a generator of this kind.
    uint32_t s = 12345;
    auto next = [&s] { return (s = s * 1664525u + 1013904223u) >> 8; };
    for (int i = 0; i < 1000; ++i) {
        // All sprites use one image. RawQuads relies on this, since it draws everything with a
        // single texture.
        engine::Sprite* sp = engine::Sprite::create("Setting_Share.png");
        sp->setPosition(static_cast<float>(next() % 1000), static_cast<float>(next() % 750));
        sp->setScale(0.3f);
        sp->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 90)));
        layer->addChild(sp);
    }
    d.runWithScene(scene);
    d.update(0);
    d.draw();
    glFinish();
}

void BusyFrame(benchmark::State& state) {
    engine::Layer* layer = nullptr;
    scene1000(layer);
    for (auto _ : state) {
        engine::director().update(1.0 / 60);
        engine::director().draw();
        // Waiting here charges the rasterising to the frame that asked for it. Otherwise GL could
        // still be working on it when the next iteration starts.
        glFinish();
    }
    engine::director().reset();
}

void SceneOnly(benchmark::State& state) {
    // The scene graph's own share of a busy frame, without the rasteriser.
    engine::Layer* layer = nullptr;
    scene1000(layer);
    // Hands out room in one array for every frame, as the GL renderer does.
    struct Null : engine::Renderer {
        std::vector<engine::Vertex> room = std::vector<engine::Vertex>(8192);
        void beginFrame(engine::Size) override { run_ = {}; }
        engine::Vertex* openRun(const engine::Texture* t, engine::Blend b, size_t k) override {
            engine::Vertex* at = run_.start ? run_.next : room.data();
            if (at + k * 4 > room.data() + room.size()) return nullptr;
            run_ = {t, b, at, at + k * 4, room.data() + room.size()};
            return at;
        }
        void drawQuads(const engine::Texture*, engine::Blend, const engine::Vertex* q, size_t) override {
            benchmark::DoNotOptimize(q);
        }
        void pushMask(const engine::Vec2*, size_t) override {}
        void popMask() override {}
        void endFrame() override { benchmark::DoNotOptimize(room.data()); }
    } r;
    const int64_t mode = state.range(0);
    if (mode == 0)
        for (engine::Node* c : layer->children()) c->stopAllActions();
    // /2: between frames other memory goes through the caches, as the
    // rasteriser's threads' does in a real frame (they share the cores);
    // /3: only as much as the core's own caches hold, as when the rasteriser
    // ran on the game thread's core while it waited (the shared cache keeps it).
    std::vector<char> other(mode == 2 ? 64u << 20 : mode == 3 ? 4u << 20 : 0);
    for (auto _ : state) {
        if (!other.empty()) {
            state.PauseTiming();
            for (size_t i = 0; i < other.size(); i += 64) other[i] = static_cast<char>(other[i] + 1);
            benchmark::DoNotOptimize(other.data());
            state.ResumeTiming();
        }
        engine::director().update(1.0 / 60);
        r.beginFrame({kWidth, kHeight});
        engine::director().runningScene()->visit(r, engine::Affine::identity(), 255);
        r.endFrame();
    }
    engine::director().reset();
}
BENCHMARK(SceneOnly)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// The busy frame's quads in plain GL: every frame of a whole turn of its
// sprites (they turn 1.5 degrees a frame), gathered first, so that the
// rasteriser sets up the same turned triangles the busy frame gives it.
class PlainQuads {
public:
    PlainQuads() {
        struct Grab : engine::Renderer {
            std::vector<engine::Vertex> v;
            const engine::Texture* tex = nullptr;
            void beginFrame(engine::Size) override {}
            void drawQuads(const engine::Texture* t, engine::Blend, const engine::Vertex* q, size_t n) override {
                tex = t;
                v.insert(v.end(), q, q + n * 4);
            }
            void pushMask(const engine::Vec2*, size_t) override {}
            void popMask() override {}
            void endFrame() override {}
        };
        std::vector<Grab> grabbed(kTurn);
        for (Grab& g : grabbed) {
            engine::director().update(1.0 / 60);
            engine::director().runningScene()->visit(g, engine::Affine::identity(), 255);
        }
        const engine::Texture* texture = grabbed[0].tex;
        for (Grab& g : grabbed) frames_.push_back(std::move(g.v));
        tex_ = g_renderer->textureFor(*texture);
        size_t quads = frames_[0].size() / 4;
        std::vector<GLushort> idx;
        for (size_t q = 0; q < quads; ++q) {
            auto b = static_cast<GLushort>(q * 4);
            idx.insert(idx.end(), {b, static_cast<GLushort>(b + 1), static_cast<GLushort>(b + 2),
                                   static_cast<GLushort>(b + 2), static_cast<GLushort>(b + 1),
                                   static_cast<GLushort>(b + 3)});
        }
        indices_ = static_cast<GLsizei>(idx.size());
        g_renderer->beginFrame({kWidth, kHeight});
        g_renderer->drawQuads(texture, engine::Blend::Alpha, frames_[0].data(), 1);
        g_renderer->endFrame();   // leaves the textured program, buffers and attributes set
        glGenBuffers(1, &ibo_);
        glGenBuffers(1, &vbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 2), idx.data(), GL_STATIC_DRAW);
    }
    ~PlainQuads() {
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ibo_);
    }
    // Binds what the frames draw with; again after the renderer drew a frame
    // (whose end leaves the same textured program in use).
    void bind() const {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBindTexture(GL_TEXTURE_2D, tex_);
    }
    // The next frame of the turn, glFinish included.
    void frame() {
        const std::vector<engine::Vertex>& v = frames_[k_++ % kTurn];
        const auto stride = static_cast<GLsizei>(sizeof(engine::Vertex));
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(engine::Vertex)), v.data(),
                     GL_STREAM_DRAW);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(16));
        glDrawElements(GL_TRIANGLES, indices_, GL_UNSIGNED_SHORT, nullptr);
        glFinish();
    }

private:
    static constexpr int kTurn = 240;
    std::vector<std::vector<engine::Vertex>> frames_;
    GLuint tex_ = 0, ibo_ = 0, vbo_ = 0;
    GLsizei indices_ = 0;
    size_t k_ = 0;
};

void RawQuads(benchmark::State& state) {
    engine::Layer* layer = nullptr;
    scene1000(layer);
    PlainQuads plain;
    plain.bind();
    for (auto _ : state) plain.frame();
    engine::director().reset();
}

// CPU milliseconds so far of this thread (CLOCK_THREAD_CPUTIME_ID, the game
// thread's figure) or of the whole process (CLOCK_PROCESS_CPUTIME_ID: the
// image workers and the rasteriser's threads too).
double cpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
double threadCpuMs() { return cpuMs(CLOCK_THREAD_CPUTIME_ID); }

double medianOf(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t k = v.size();
    return k % 2 ? v[k / 2] : (v[k / 2 - 1] + v[k / 2]) / 2;
}

void BusyAndPlain(benchmark::State& state) {
    // The busy frame and the plain-GL frame by turns in one run, each timed
    // on the game thread: whatever state the machine or the driver is in for
    // a while (the two rows run seconds apart) both sides meet alike, and the
    // ratio of their medians is taken within each repetition.
    engine::Layer* layer = nullptr;
    scene1000(layer);
    PlainQuads plain;
    std::vector<double> game, bare;
    auto gameFrame = [&game] {
        double t = threadCpuMs();
        engine::director().update(1.0 / 60);
        engine::director().draw();
        glFinish();
        game.push_back(threadCpuMs() - t);
    };
    auto plainFrame = [&plain, &bare] {
        double t = threadCpuMs();
        plain.bind();
        plain.frame();
        bare.push_back(threadCpuMs() - t);
    };
    bool gameFirst = true;
    for (auto _ : state) {
        // Each goes first every other time, after the other's glFinish.
        if (gameFirst) gameFrame(), plainFrame();
        else plainFrame(), gameFrame();
        gameFirst = !gameFirst;
    }
    double g = medianOf(game), b = medianOf(bare);
    state.counters["game_ms"] = g;
    state.counters["plain_ms"] = b;
    state.counters["ratio"] = b > 0 ? g / b : 0;
    // Frame by frame: each game frame over the plain frame beside it, which
    // ran in the same state even when the state changed within the repetition
    // (the medians above can then come from different states).
    std::vector<double> each;
    for (size_t i = 0; i < game.size() && i < bare.size(); ++i)
        if (bare[i] > 0) each.push_back(game[i] / bare[i]);
    state.counters["pairs"] = medianOf(each);
    engine::director().reset();
}

// ---------------------------------------------------------------- host calls

#ifdef VELMORA_BENCH_CLASSES
constexpr const char* kHostClass = "com/velmora/bench/BenchHost";

// One VM for the process, started by the first host row that runs.
JNIEnv* jvm(JavaVM** vm_out = nullptr) {
    static JavaVM* vm = nullptr;
    static JNIEnv* env = nullptr;
    static bool tried = false;
    if (!tried) {
        tried = true;
        std::string classPath = "-Djava.class.path=" VELMORA_BENCH_CLASSES;
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            {const_cast<char*>("-Xmx64m"), nullptr},
            {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
            {const_cast<char*>("-XX:-UsePerfData"), nullptr},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(std::size(options));
        args.options = options;
        void* e = nullptr;
        if (JNI_CreateJavaVM(&vm, &e, &args) == JNI_OK) env = static_cast<JNIEnv*>(e);
    }
    if (vm_out) *vm_out = vm;
    return env;
}

void HostBareJni(benchmark::State& state) {
    JNIEnv* env = jvm();
    if (!env) return state.SkipWithError("no JVM");
    jclass local = env->FindClass(kHostClass);
    auto cls = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    jmethodID id = env->GetStaticMethodID(cls, "getScaleLevel", "()F");
    for (auto _ : state) {
        jfloat v = env->CallStaticFloatMethod(cls, id);
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            v = 1.0f;
        }
        benchmark::DoNotOptimize(v);
    }
    env->DeleteGlobalRef(cls);
}

void HostGetScaleView(benchmark::State& state, bool heard) {
    JavaVM* vm = nullptr;
    if (!jvm(&vm)) return state.SkipWithError("no JVM");
    platform::JniHostAccess host(vm);
    engine::setHost(&host);
    const char* was = AppActivityClassName;
    AppActivityClassName = kHostClass;
    std::string last;
    last.reserve(engine::kLogLineMax);
    // The runner's sink as it is with a trace or a log file, or with neither.
    int sink = engine::addLogSink(
        [&last](engine::LogPriority, std::string_view, std::string_view line) { last.assign(line); },
        heard ? engine::LogPriority::Debug : engine::LogPriority::Warning);
    for (auto _ : state) {
        AdmobHelper::getScale_View();
        benchmark::DoNotOptimize(scale_view);
    }
    benchmark::DoNotOptimize(last.data());
    if (heard && last.rfind("Get Scale Height ", 0) != 0) state.SkipWithError("the line was not written");
    engine::removeLogSink(sink);
    AppActivityClassName = was;
    engine::setHost(nullptr);
    scale_view = 1.0f;
}
#endif

// ---------------------------------------------------------------- level entry

const char* const kLevelNames[] = {"", "HouseFront", "Bedroom", "Bathroom", "Kitchen", "AnimalFarm", "Garden"};
const char* const kLevelScripts[] = {"", "house_front", "bedroom", "bathroom", "kitchen", "animal_farm", "garden"};
static_assert(std::size(kLevelNames) == kLevelCount + 1 && std::size(kLevelScripts) == kLevelCount + 1,
              "a name and a playthrough for every level");

// Where an entry's game-thread CPU goes, ms summed over the iterations.
struct EntryPhases {
    double build = 0, update = 0, draw = 0, finish = 0;
};

void enterLevel(int level, EntryPhases* phases = nullptr) {
    engine::Director& d = engine::director();
    double t0 = phases ? threadCpuMs() : 0;
    d.runWithScene(createLevelScene(level));
    double t1 = phases ? threadCpuMs() : 0;
    d.update(1.0 / 60);
    double t2 = phases ? threadCpuMs() : 0;
    d.draw();
    double t3 = phases ? threadCpuMs() : 0;
    glFinish();
    if (!phases) return;
    double t4 = threadCpuMs();
    phases->build += t1 - t0;
    phases->update += t2 - t1;
    phases->draw += t3 - t2;
    phases->finish += t4 - t3;
}

void leave() {
    // The scene goes first, and the wait then lets GL finish anything outstanding so that it is
    // not charged to the entry timed next.
    engine::director().reset();
    glFinish();
}

// The software driver lets go of a deleted texture only when it reuses the
// frame that drew it, at a later frame's clear. Before a prefetched or a
// second visit the game has shown other frames since the cache let the last
// level's images go (the level screen's, while its prefetch landed), so an
// empty frame here makes the driver free them before the entry is timed. A
// first visit keeps the old order: there the images the cache lets go make
// room during the new level's build, and the driver frees them at its first
// frame's clear, after the decodes, as in the game.
void settleDriver() {
    g_renderer->beginFrame({kWidth, kHeight});
    g_renderer->endFrame();
    glFinish();
}

// Minor page faults of the whole process so far (first touches of fresh memory).
double minorFaults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_minflt);
}

// The whole process's CPU so far, ms: the image workers' decoding too, which
// the game thread's figure leaves out.
double processMs() { return cpuMs(CLOCK_PROCESS_CPUTIME_ID); }

void LevelEntry(benchmark::State& state, int level, int mode) {   // mode 0 first, 1 second, 2 prefetched
    engine::Director& d = engine::director();
    d.setView(g_gl);
    d.setRenderer(g_renderer);
    engine::TextureCache& cache = engine::TextureCache::instance();
    leave();
    cache.clear();
    // One entry untimed first: what the process pays once (the driver's code
    // for this level's kinds of draws compiled, the heap grown) stays out of
    // the first timed one, which would sway a short run of a few iterations.
    enterLevel(level);
    leave();
    uint64_t decoded = 0;
    double faults = 0, process_ms = 0;
    EntryPhases phases;
    for (auto _ : state) {
        state.PauseTiming();
        leave();
        if (mode != 1) cache.clear();
        if (mode == 1 && cache.size() == 0) enterLevel(level), leave();
        if (mode != 0) settleDriver();
        if (mode == 2) {
            screen_images::prefetchLevelCard(level);
            cache.finishPrefetches(g_renderer);
        }
        uint64_t before = cache.decodes();
        double faulted = minorFaults(), started = processMs();
        state.ResumeTiming();
        enterLevel(level, &phases);
        process_ms += processMs() - started;
        faults += minorFaults() - faulted;
        decoded = cache.decodes() - before;
    }
    state.counters["decoded"] = static_cast<double>(decoded);
    state.counters["faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
    state.counters["process_ms"] = benchmark::Counter(process_ms, benchmark::Counter::kAvgIterations);
    // The game thread's share of an entry, us: the scene made and run, its
    // first update, the draw's submission, and glFinish.
    auto us = [](double ms) { return benchmark::Counter(ms * 1e3, benchmark::Counter::kAvgIterations); };
    state.counters["build_us"] = us(phases.build);
    state.counters["update_us"] = us(phases.update);
    state.counters["draw_us"] = us(phases.draw);
    state.counters["finish_us"] = us(phases.finish);
    leave();
    cache.clear();
}

// A plain program's decode: JPGs as the game decodes them, PNGs through
// libpng's simplified reader with its defaults (what the game did before it
// read plain PNGs itself), so the row stays the same yardstick.
bool bareDecode(const std::vector<uint8_t>& bytes, engine::DecodedImage& out) {
    if (bytes.size() < 8 || std::memcmp(bytes.data(), "\x89PNG\r\n\x1a\n", 8) != 0)
        return engine::decodeImage(bytes.data(), bytes.size(), out);
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) return false;
    img.format = PNG_FORMAT_RGBA;
    out.rgba.resize(PNG_IMAGE_SIZE(img));
    out.width = static_cast<int>(img.width);
    out.height = static_cast<int>(img.height);
    if (png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) return true;
    png_image_free(&img);
    return false;
}

void BareDecodeUpload(benchmark::State& state, int level) {
    // What the level shows as it opens, its settings fan included.
    const std::vector<std::string> files = screen_images::forLevel(level);
    std::vector<GLuint> ids(files.size());
    double faults = 0, process_ms = 0;
    for (auto _ : state) {
        double faulted = minorFaults(), started = processMs();
        for (size_t i = 0; i < files.size(); ++i) {
            auto bytes = engine::readResource(files[i]);
            engine::DecodedImage img;
            if (!bytes || !bareDecode(*bytes, img)) continue;
            glGenTextures(1, &ids[i]);
            glBindTexture(GL_TEXTURE_2D, ids[i]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         img.rgba.data());
        }
        glFinish();
        process_ms += processMs() - started;
        faults += minorFaults() - faulted;
        state.PauseTiming();
        glDeleteTextures(static_cast<GLsizei>(ids.size()), ids.data());
        state.ResumeTiming();
    }
    state.counters["decoded"] = static_cast<double>(files.size());
    state.counters["faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
    state.counters["process_ms"] = benchmark::Counter(process_ms, benchmark::Counter::kAvgIterations);
}

// ---------------------------------------------------------------- the program as a whole

void Process(benchmark::State& state, std::vector<std::string> args, bool peak) {
    ChildUse u;
    for (auto _ : state) {
        u = runChild(args);
        state.SetIterationTime(peak ? u.peak / 1000 : u.cpu);   // "ms" shown = MiB for memory rows
    }
    if ((peak ? u.peak : u.cpu) < 0) return state.SkipWithError("the program did not report it");
    state.counters[peak ? "peak_MiB" : "cpu_s"] = peak ? u.peak : u.cpu;
}

std::string script(int level) {
    return std::string(VELMORA_SOURCE) + "/tests/levels/" + kLevelScripts[level] + "_full.txt";
}

// The game thread's CPU a frame over a level's whole playthrough, drawn every frame.
struct FrameCpu {
    double median = -1, p99 = -1, most = -1;
};
std::map<int, FrameCpu> g_frames;

void Frames(benchmark::State& state, int level) {
    ChildUse u;
    for (auto _ : state) {
        u = runChild({"--headless", "--seed", "5", "--render", "all", "--script", script(level), "--screenshots",
                      "/tmp"});
        state.SetIterationTime(u.cpu);
    }
    if (u.p99 < 0) return state.SkipWithError("no frame figures in the summary");
    state.counters["median_ms"] = u.median;
    state.counters["p99_ms"] = u.p99;
    state.counters["most_ms"] = u.most;
    g_frames[level] = {u.median, u.p99, u.most};
}

// Collects every repetition by name for the ratio table: its median, and the
// spread of the repetitions as the noise seen.
class Ratios : public benchmark::ConsoleReporter {
public:
    std::map<std::string, std::vector<double>> runs;
    void ReportRuns(const std::vector<Run>& rs) override {
        ConsoleReporter::ReportRuns(rs);
        for (const Run& r : rs) {
            if (r.run_type == Run::RT_Aggregate || r.error_occurred) continue;
            std::string name = r.benchmark_name();
            bool manual = name.rfind("Peak", 0) == 0 || name.rfind("Cpu", 0) == 0;   // the program rows
            runs[name].push_back(manual ? r.GetAdjustedRealTime() : r.GetAdjustedCPUTime());
            for (auto& [counter, value] : r.counters) runs[name + ":" + counter].push_back(value.value);
        }
    }
    // By name, whatever Google Benchmark added after it ("/iterations:1/manual_time", ...);
    // the name exactly when there is such a row.
    const std::vector<double>* find(const std::string& n) const {
        if (auto it = runs.find(n); it != runs.end()) return &it->second;
        for (auto& [k, x] : runs)
            if (k.rfind(n + "/iterations", 0) == 0 || k.rfind(n + "/manual_time", 0) == 0) return &x;
        return nullptr;
    }
    double median(const std::string& n) const {
        const std::vector<double>* v = find(n);
        return v ? medianOf(*v) : 0;
    }
    // (most - least) / median of the repetitions, in percent.
    double spread(const std::string& n) const {
        const std::vector<double>* v = find(n);
        double m = median(n);
        if (!v || v->size() < 2 || m <= 0) return 0;
        auto [lo, hi] = std::minmax_element(v->begin(), v->end());
        return (*hi - *lo) / m * 100;
    }
};

}  // namespace

BENCHMARK(BusyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BusyFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(RawQuads)->Unit(benchmark::kMillisecond);
BENCHMARK(RawQuads)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BusyAndPlain)->Unit(benchmark::kMillisecond);
#ifdef VELMORA_BENCH_CLASSES
BENCHMARK(HostBareJni);
BENCHMARK_CAPTURE(HostGetScaleView, Heard, true);
BENCHMARK_CAPTURE(HostGetScaleView, Unheard, false);
#endif

int main(int argc, char** argv) {
    engine::setUpAllocator();   // as the game has it: the in-process rows run on the same heap
    benchmark::Initialize(&argc, argv);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    auto gl = std::make_unique<platform::HeadlessGL>(kWidth, kHeight);
    if (!gl->ok()) {
        std::fprintf(stderr, "bench_perf: no GL context: %s\n", gl->error().c_str());
        return 1;
    }
    auto renderer = std::make_unique<platform::GlesRenderer>(*gl);
    g_gl = gl.get();
    g_renderer = renderer.get();
    engine::setResourceRoot(std::string(VELMORA_SOURCE) + "/resources");
    engine::RecordingAudio audio;
    engine::setAudio(&audio);
    registerGameScreens();   // the levels' settings panel
    registerLevels();

    for (int level = 1; level <= kLevelCount; ++level) {
        std::string n = kLevelNames[level];
        const char* modes[] = {"First", "Second", "Prefetched"};
        for (int mode = 0; mode < 3; ++mode)
            benchmark::RegisterBenchmark(("Entry/" + n + "/" + modes[mode]).c_str(),
                                         [level, mode](benchmark::State& st) { LevelEntry(st, level, mode); })
                ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BareDecodeUpload/" + n).c_str(),
                                     [level](benchmark::State& st) { BareDecodeUpload(st, level); })
            ->Unit(benchmark::kMillisecond);
    }
    auto proc = [](const char* name, std::vector<std::string> args, bool peak) {
        benchmark::RegisterBenchmark(name, [args, peak](benchmark::State& s) { Process(s, args, peak); })
            ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
    };
    proc("PeakGardenPlaythrough", {"--headless", "--seed", "5", "--script", script(6), "--screenshots", "/tmp"}, true);
    proc("PeakBareGL", {"--headless", "--seconds", "0", "--resources", "/nonexistent"}, true);
    // The floor once the software rasteriser has drawn a frame: its code and
    // JIT pages come in with the first draw (a phone's GPU driver has its own).
    proc("PeakBareGLDrawn", {"--headless", "--render", "all", "--seconds", "0.0167", "--resources", "/nonexistent"},
         true);
    proc("PeakRenderAllGarden", {"--headless", "--seed", "5", "--render", "all", "--script", script(6),
                                 "--screenshots", "/tmp"}, true);
    proc("CpuStartToFirstFrame", {"--headless", "--seconds", "0.0167"}, false);
    proc("CpuBareGL", {"--headless", "--seconds", "0", "--resources", "/nonexistent"}, false);
    proc("Cpu60sUnrendered", {"--headless", "--seconds", "60"}, false);
    proc("Cpu1sUnrendered", {"--headless", "--seconds", "1"}, false);
    // Long (tens of seconds each with the software rasteriser): once, whatever the repetitions.
    for (int level = 1; level <= kLevelCount; ++level)
        benchmark::RegisterBenchmark((std::string("Frames/") + kLevelNames[level]).c_str(),
                                     [level](benchmark::State& st) { Frames(st, level); })
            ->UseManualTime()->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

    Ratios rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    auto v = [&](const std::string& n) { return rep.median(n); };
    auto row = [&](const std::string& what, const std::string& now, const std::string& base, double scale,
                   const char* goal) {
        double a = v(now) * scale, b = v(base) * scale;
        if (a == 0) return;   // not run (a filter)
        char noise[32] = "";
        if (rep.spread(now) > 0 || rep.spread(base) > 0)
            std::snprintf(noise, sizeof noise, "%3.0f%% %3.0f%%", rep.spread(now), rep.spread(base));
        std::printf("%-62s %9.3f %9.3f %7.2f  %-9s  %s\n", what.c_str(), a, b, b > 0 ? a / b : 0.0, goal, noise);
    };
    std::printf("\n%-62s %9s %9s %7s  %-9s  %s\n", "figure (medians)", "now", "baseline", "ratio", "goal",
                "noise (spread of the repetitions, now / baseline)");
    // The two rows run seconds apart, often in different states of the driver
    // (see BusyAndPlain): shown, but the goal is read off the paired row below.
    row("busy frame, 1000 turning sprites, ms game thread vs plain GL", "BusyFrame", "RawQuads", 1, "(apart)");
    // Within each repetition of the paired row: its frames' medians and their ratio.
    if (v("BusyAndPlain:ratio") > 0) {
        char noise[32] = "";
        if (rep.spread("BusyAndPlain:ratio") > 0)
            std::snprintf(noise, sizeof noise, "%3.0f%% (of the ratio)", rep.spread("BusyAndPlain:ratio"));
        std::printf("%-62s %9.3f %9.3f %7.2f  %-9s  %s\n", "  the same by turns in one run, ms game thread vs plain GL",
                    v("BusyAndPlain:game_ms"), v("BusyAndPlain:plain_ms"), v("BusyAndPlain:ratio"), "<= 1.1",
                    noise);
        // Beside the median: the worst repetition (to three places, so that
        // one near the goal reads as what it is), and the ratio frame by frame
        // (see BusyAndPlain).
        const std::vector<double>* each = rep.find("BusyAndPlain:ratio");
        const std::vector<double>* pairs = rep.find("BusyAndPlain:pairs");
        if (each && !each->empty())
            std::printf("%-62s %9s %9s %7.3f  %-9s\n", "  its worst repetition", "", "",
                        *std::max_element(each->begin(), each->end()), "(beside)");
        if (pairs && !pairs->empty())
            std::printf("%-62s %9s %9s %7.2f  %-9s  most %.2f\n", "  each game frame over the plain frame beside it",
                        "", "", medianOf(*pairs), "(beside)", *std::max_element(pairs->begin(), pairs->end()));
    }
    row("busy frame, the same, ms whole process vs plain GL", "BusyFrame/process_time", "RawQuads/process_time", 1,
        "");
    row("getScale_View + its line kept, ns vs cached-id JNI call", "HostGetScaleView/Heard", "HostBareJni", 1,
        "<= 2.0");
    row("getScale_View, no sink takes its line, ns vs JNI call", "HostGetScaleView/Unheard", "HostBareJni", 1,
        "<= 2.0");
    for (int level = 1; level <= kLevelCount; ++level) {
        std::string n = kLevelNames[level];
        row(n + " entry, first visit, ms vs bare decode + upload", "Entry/" + n + "/First", "BareDecodeUpload/" + n,
            1, "<= 1.0");
    }
    for (int level = 1; level <= kLevelCount; ++level) {
        std::string n = kLevelNames[level];
        row(n + " entry, second visit, ms vs first visit", "Entry/" + n + "/Second", "Entry/" + n + "/First", 1,
            "< 0.5 ms");
        row(n + " entry, prefetched, ms vs first visit", "Entry/" + n + "/Prefetched", "Entry/" + n + "/First", 1,
            "< 0.5 ms");
    }
    // Memory over the bare GL stack (the program with no images) against 1.2 x
    // the budget-bounded textures + 30 MiB.
    double over = v("PeakGardenPlaythrough") - v("PeakBareGL");
    double allowed = 1.2 * static_cast<double>(engine::TextureCache::kDefaultBudget) / (1 << 20) + 30;
    if (v("PeakGardenPlaythrough") > 0)
        std::printf("%-62s %9.3f %9.3f %7.2f  %-9s\n", "peak MiB over bare GL, garden playthrough, vs 1.2 x budget + 30",
                    over, allowed, over / allowed, "<= 0.9");
    // The same drawn every frame, as on a phone.
    double drawn_over = v("PeakRenderAllGarden") - v("PeakBareGL");
    if (v("PeakRenderAllGarden") > 0)
        std::printf("%-62s %9.3f %9.3f %7.2f  %-9s\n", "the same, every frame drawn (--render all)", drawn_over, allowed,
                    drawn_over / allowed, "<= 0.9");
    // Beside them, over the floor of a bare GL program that drew one frame.
    if (double drawn_floor = v("PeakBareGLDrawn"); drawn_floor > 0) {
        if (v("PeakGardenPlaythrough") > 0)
            std::printf("%-62s %9.3f %9.3f %7.2f  %-9s\n", "  the same over bare GL that drew a frame, unrendered",
                        v("PeakGardenPlaythrough") - drawn_floor, allowed,
                        (v("PeakGardenPlaythrough") - drawn_floor) / allowed, "");
        if (v("PeakRenderAllGarden") > 0)
            std::printf("%-62s %9.3f %9.3f %7.2f  %-9s\n", "  the same over bare GL that drew a frame, --render all",
                        v("PeakRenderAllGarden") - drawn_floor, allowed,
                        (v("PeakRenderAllGarden") - drawn_floor) / allowed, "");
    }
    row("peak MiB, --render all garden playthrough, vs without rendering", "PeakRenderAllGarden",
        "PeakGardenPlaythrough", 1, "~1 (flat)");
    row("start-up to first frame, s CPU, vs bare GL program", "CpuStartToFirstFrame", "CpuBareGL", 1e-3, "<= 1.3");
    if (v("Cpu60sUnrendered") > 0)
        std::printf("%-62s %9.3f %9s %7s  %-9s\n", "59 s more of virtual play unrendered (60 s less 1 s), s CPU",
                    (v("Cpu60sUnrendered") - v("Cpu1sUnrendered")) / 1000, "", "", "< 0.1 s");
    if (!g_frames.empty()) {
        std::printf("\n%-40s %9s %9s %9s   (goal: 99th percentile < 4 ms)\n",
                    "game thread CPU a frame, whole playthrough", "median", "99th", "most");
        for (auto& [level, f] : g_frames)
            std::printf("%-40s %9.2f %9.2f %9.2f\n", kLevelNames[level], f.median, f.p99, f.most);
    }
    benchmark::Shutdown();

    engine::director().reset();
    engine::director().setRenderer(nullptr);
    engine::director().setView(nullptr);
    engine::setAudio(nullptr);
    engine::TextureCache::instance().clear();
    renderer.reset();
    gl.reset();
    return 0;
}
