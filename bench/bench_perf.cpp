// The game's performance figures, each beside a bare baseline measured in the
// same run, printed at the end as ratios of medians (CPU time, wall time is
// too noisy on shared machines: the frame rows count the whole process, the
// rasteriser's threads included; the entry rows the game thread alone).
//
//   BusyFrame/1000        1000 turning sprites: the director's update + draw, glFinish
//   RawQuads/1000         the same quads in plain GL, glFinish                (baseline)
//   SceneOnly/0, /1       the busy frame's scene work alone, game thread: the update and
//                         a visit to a renderer that drops the quads, sprites still / turning
//   GardenEntryFirst      the garden scene made, one update and draw, nothing cached
//   GardenEntrySecond     the same once its images are cached (a second visit)
//   GardenEntryPrefetched the same after a finished prefetch of its images
//   BareDecodeUpload      read, decode and upload the garden's images by hand (baseline)
//   Process rows          the velmora program run as a child: peak memory and CPU
//
// Run: LIBGL_ALWAYS_SOFTWARE=1 build/<dir>/bench/bench_perf --benchmark_repetitions=3
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Actions.h"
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
#include "shell/Navigation.h"
#include "shell/ScreenImages.h"

extern "C" char** environ;

namespace {

constexpr int kWidth = 1024, kHeight = 768;
platform::HeadlessGL* g_gl = nullptr;
platform::GlesRenderer* g_renderer = nullptr;

struct ChildUse {
    double cpu = -1;     // seconds, user + system
    double peak = -1;    // MiB
};

ChildUse runChild(std::vector<std::string> args) {
    args.insert(args.begin(), VELMORA_BIN);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ChildUse u;
    if (posix_spawn(&pid, VELMORA_BIN, &io, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        struct rusage r {};
        if (wait4(pid, &status, 0, &r) == pid) {
            u.cpu = static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
                    static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
            u.peak = static_cast<double>(r.ru_maxrss) / 1024;
        }
    }
    posix_spawn_file_actions_destroy(&io);
    return u;
}

void scene1000(engine::Layer*& layer) {
    engine::Director& d = engine::director();
    d.reset();
    d.setView(g_gl);
    d.setRenderer(g_renderer);
    engine::Scene* scene = engine::Scene::create();
    layer = engine::Layer::create();
    scene->addChild(layer);
    uint32_t s = 12345;
    auto next = [&s] { return (s = s * 1664525u + 1013904223u) >> 8; };
    for (int i = 0; i < 1000; ++i) {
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
        glFinish();
    }
    engine::director().reset();
}

void SceneOnly(benchmark::State& state) {
    // The scene graph's own share of a busy frame, without the rasteriser.
    engine::Layer* layer = nullptr;
    scene1000(layer);
    struct Null : engine::Renderer {
        size_t n = 0;
        void beginFrame(engine::Size) override {}
        void drawQuads(const engine::Texture*, engine::Blend, const engine::Vertex* q, size_t k) override {
            n += k;
            benchmark::DoNotOptimize(q);
        }
        void pushMask(const engine::Vec2*, size_t) override {}
        void popMask() override {}
        void endFrame() override {}
    } r;
    if (state.range(0) == 0)
        for (engine::Node* c : layer->children()) c->stopAllActions();
    for (auto _ : state) {
        engine::director().update(1.0 / 60);
        engine::director().runningScene()->visit(r, engine::Affine::identity(), 255);
    }
    engine::director().reset();
}
BENCHMARK(SceneOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void RawQuads(benchmark::State& state) {
    // The same 1000 quads, already transformed, through the renderer's bare GL path.
    engine::Layer* layer = nullptr;
    scene1000(layer);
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
    } grab;
    engine::director().runningScene()->visit(grab, engine::Affine::identity(), 255);
    GLuint tex = g_renderer->textureFor(*grab.tex);
    std::vector<GLushort> idx;
    for (size_t q = 0; q < grab.v.size() / 4; ++q) {
        auto b = static_cast<GLushort>(q * 4);
        idx.insert(idx.end(), {b, static_cast<GLushort>(b + 1), static_cast<GLushort>(b + 2),
                               static_cast<GLushort>(b + 2), static_cast<GLushort>(b + 1),
                               static_cast<GLushort>(b + 3)});
    }
    g_renderer->beginFrame({kWidth, kHeight});
    g_renderer->drawQuads(grab.tex, engine::Blend::Alpha, grab.v.data(), 1);
    g_renderer->endFrame();   // leaves the textured program, buffers and attributes set
    GLuint ibo = 0, vbo = 0;
    glGenBuffers(1, &ibo);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 2), idx.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindTexture(GL_TEXTURE_2D, tex);
    const auto stride = static_cast<GLsizei>(sizeof(engine::Vertex));
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grab.v.size() * sizeof(engine::Vertex)), grab.v.data(),
                     GL_STREAM_DRAW);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(16));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(idx.size()), GL_UNSIGNED_SHORT, nullptr);
        glFinish();
    }
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    engine::director().reset();
}

// ---------------------------------------------------------------- level entry

void enterGarden() {
    engine::Director& d = engine::director();
    d.runWithScene(createLevelScene(6));
    d.update(1.0 / 60);
    d.draw();
    glFinish();
}

void leave() {
    engine::director().reset();
    glFinish();
}

void GardenEntry(benchmark::State& state, int mode) {   // 0 first, 1 second, 2 prefetched
    engine::Director& d = engine::director();
    d.setView(g_gl);
    d.setRenderer(g_renderer);
    engine::TextureCache& cache = engine::TextureCache::instance();
    uint64_t decoded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        leave();
        if (mode != 1) cache.clear();
        if (mode == 1 && cache.size() == 0) enterGarden(), leave();
        if (mode == 2) {
            screen_images::prefetchLevelCard(6);
            cache.finishPrefetches(g_renderer);
        }
        uint64_t before = cache.decodes();
        state.ResumeTiming();
        enterGarden();
        decoded = cache.decodes() - before;
    }
    state.counters["decoded"] = static_cast<double>(decoded);
    leave();
    cache.clear();
}

void BareDecodeUpload(benchmark::State& state) {
    const std::vector<std::string> files = screen_images::forLevel(6);
    std::vector<GLuint> ids(files.size());
    for (auto _ : state) {
        for (size_t i = 0; i < files.size(); ++i) {
            auto bytes = engine::readResource(files[i]);
            engine::DecodedImage img;
            if (!bytes || !engine::decodeImage(bytes->data(), bytes->size(), img)) continue;
            glGenTextures(1, &ids[i]);
            glBindTexture(GL_TEXTURE_2D, ids[i]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         img.rgba.data());
        }
        glFinish();
        state.PauseTiming();
        glDeleteTextures(static_cast<GLsizei>(ids.size()), ids.data());
        state.ResumeTiming();
    }
}

// ---------------------------------------------------------------- the program as a whole

void Process(benchmark::State& state, std::vector<std::string> args, bool peak) {
    ChildUse u;
    for (auto _ : state) {
        u = runChild(args);
        state.SetIterationTime(peak ? u.peak / 1000 : u.cpu);   // "ms" shown = MiB for memory rows
    }
    state.counters[peak ? "peak_MiB" : "cpu_s"] = peak ? u.peak : u.cpu;
}

std::string garden() { return std::string(VELMORA_SOURCE) + "/tests/levels/garden_full.txt"; }

// Collects the medians (or the single run) by name for the ratio table.
class Ratios : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> value;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            std::string name = r.benchmark_name();
            bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.run_type == Run::RT_Aggregate && !median) continue;
            if (median) name = name.substr(0, name.rfind("_median"));
            else if (value.count(name)) continue;   // repetitions: the median wins when it comes
            bool manual = name.rfind("Peak", 0) == 0 || name.rfind("Cpu", 0) == 0;   // the program rows
            value[name] = manual ? r.GetAdjustedRealTime() : r.GetAdjustedCPUTime();
        }
    }
};

}  // namespace

BENCHMARK(BusyFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(RawQuads)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(GardenEntry, First, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GardenEntry, Second, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GardenEntry, Prefetched, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BareDecodeUpload)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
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

    auto proc = [](const char* name, std::vector<std::string> args, bool peak) {
        benchmark::RegisterBenchmark(name, [args, peak](benchmark::State& s) { Process(s, args, peak); })
            ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
    };
    proc("PeakGardenPlaythrough", {"--headless", "--seed", "5", "--script", garden(), "--screenshots", "/tmp"}, true);
    proc("PeakBareGL", {"--headless", "--seconds", "0", "--resources", "/nonexistent"}, true);
    proc("PeakRenderAllGarden", {"--headless", "--seed", "5", "--render", "all", "--script", garden(),
                                 "--screenshots", "/tmp"}, true);
    proc("CpuStartToFirstFrame", {"--headless", "--seconds", "0.0167"}, false);
    proc("CpuBareGL", {"--headless", "--seconds", "0", "--resources", "/nonexistent"}, false);
    proc("Cpu60sUnrendered", {"--headless", "--seconds", "60"}, false);
    proc("Cpu1sUnrendered", {"--headless", "--seconds", "1"}, false);

    Ratios rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    // By name, whatever Google Benchmark added after it ("/process_time", ...).
    auto v = [&](const std::string& n) {
        // Real time is the measured time of manual rows, CPU time of the rest.
        for (auto& [k, x] : rep.value)
            if (k == n || k.rfind(n + "/", 0) == 0) return x;
        return 0.0;
    };
    auto row = [](const char* what, double now, double base, const char* goal) {
        std::printf("%-58s %10.3f %10.3f %7.2f   %s\n", what, now, base, base > 0 ? now / base : 0.0, goal);
    };
    std::printf("\n%-58s %10s %10s %7s   %s\n", "figure (medians)", "now", "baseline", "ratio", "goal");
    row("busy frame, 1000 turning sprites, ms CPU vs plain GL", v("BusyFrame"), v("RawQuads"), "<= 1.1");
    row("garden entry, first visit, ms vs bare decode + upload", v("GardenEntry/First"), v("BareDecodeUpload"),
        "<= 1.0");
    row("garden entry, second visit, ms vs first visit", v("GardenEntry/Second"), v("GardenEntry/First"), "< 2 ms");
    row("garden entry, prefetched, ms vs first visit", v("GardenEntry/Prefetched"), v("GardenEntry/First"),
        "< 2 ms");
    // Memory over the bare GL stack (the program with no images) against 1.2 x
    // the budget-bounded textures + 30 MiB.
    double over = v("PeakGardenPlaythrough") - v("PeakBareGL");
    double allowed = 1.2 * static_cast<double>(engine::TextureCache::kDefaultBudget) / (1 << 20) + 30;
    row("peak MiB over bare GL, garden playthrough, vs 1.2 x budget + 30", over, allowed, "<= 1.0");
    row("peak MiB, --render all garden playthrough, vs without rendering", v("PeakRenderAllGarden"),
        v("PeakGardenPlaythrough"), "~1 (flat)");
    row("start-up to first frame, s CPU, vs bare GL program", v("CpuStartToFirstFrame") / 1000,
        v("CpuBareGL") / 1000, "<= 1.3");
    row("59 s more of virtual play unrendered (60 s less 1 s), s CPU", (v("Cpu60sUnrendered") - v("Cpu1sUnrendered")) / 1000,
        0, "< 0.1 s");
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
