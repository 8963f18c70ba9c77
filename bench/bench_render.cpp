// Sprite drawing cost in the headless 1024 x 768 framebuffer.
//
//   Ours/N    N sprites through engine::Renderer (one drawQuads each, one
//             texture, so batching merges them), endFrame, glFinish
//   Raw/N     the same quads drawn with plain GL: one buffer upload of
//             prebuilt vertices and one glDrawElements, glFinish
//   Scene/N   one frame of N engine::Sprite nodes, each turning: the
//             director's update and draw, glFinish
//
// Times are wall-clock: glFinish waits for the rasteriser threads. Run with
// LIBGL_ALWAYS_SOFTWARE=1 to measure llvmpipe.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/Image.h"
#include "engine/Layer.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "platform/gles/GlesRenderer.h"
#include "platform/headless/HeadlessGL.h"

namespace {

// Draws one generated 32 x 32 disc at the same pseudo-random places in three ways, so that times
// for equal N can be set side by side. Positions supplies the places to all three; Ours and Raw
// also share corners for their vertices, while Scene loads the disc from a PNG that main writes to
// a temporary folder beforehand. Ours and Scene draw through g_renderer, which main sets before
// the benchmarks run, and Raw sets up its own program, buffers and state in the same context.
constexpr int kWidth = 1024, kHeight = 768;
constexpr int kBall = 32;   // sprite size, design units = pixels here

platform::HeadlessGL* g_gl = nullptr;
platform::GlesRenderer* g_renderer = nullptr;

// ---------------------------------------------------------------- the sprites

std::vector<uint8_t> ballPixels() {
    std::vector<uint8_t> px;
    for (int y = 0; y < kBall; ++y)
        for (int x = 0; x < kBall; ++x) {
            // 15.5 is the middle of the pixel indices 0 to 31.
            float dx = static_cast<float>(x) - 15.5f, dy = static_cast<float>(y) - 15.5f;
            // Pixel (0, 15) lies at a squared distance of 240.5, below 256, and is inside. The
            // corner (0, 0) at 480.5 is outside and becomes transparent.
            bool in = dx * dx + dy * dy < 16 * 16;
            // Four bytes a pixel, red to alpha. The ramps reach 31 x 8 = 248, so they fit a byte.
            px.insert(px.end(), {255, static_cast<uint8_t>(x * 8), static_cast<uint8_t>(y * 8),
                                 static_cast<uint8_t>(in ? 255 : 0)});
        }
    return px;
}

// Lower-left corners for n sprites. The seed is fixed, so equal n gives equal places, and a
// smaller set is the beginning of a larger one.
struct Positions {
    std::vector<engine::Vec2> at;
    explicit Positions(size_t n) {
        uint32_t s = 12345;
        auto next = [&s] { return (s = s * 1664525u + 1013904223u) >> 8; };
        for (size_t i = 0; i < n; ++i)
            at.push_back({static_cast<float>(next() % (kWidth - kBall)),
                          static_cast<float>(next() % (kHeight - kBall))});
    }
};

// Writes four vertices to v: lower left, lower right, upper left, upper right. The index pattern
// in Raw depends on this order.
void corners(engine::Vec2 p, engine::Vertex* v) {
    float x = p.x, y = p.y, s = kBall;
    // The second texture coordinate is 1 at the bottom and 0 at the top because the first image
    // row belongs at the top while y grows upwards. Full white leaves the texture's colours as
    // they are.
    v[0] = {x, y, 0, 1, 255, 255, 255, 255};
    v[1] = {x + s, y, 1, 1, 255, 255, 255, 255};
    v[2] = {x, y + s, 0, 0, 255, 255, 255, 255};
    v[3] = {x + s, y + s, 1, 0, 255, 255, 255, 255};
}

// ---------------------------------------------------------------- ours

void Ours(benchmark::State& state) {
    auto n = static_cast<size_t>(state.range(0));
    Positions pos(n);
    // Made directly from pixels and not through the cache, so this function holds the reference
    // and gives it up with release at the end.
    engine::Texture* tex = new engine::Texture("ball", kBall, kBall, ballPixels());
    for (auto _ : state) {
        g_renderer->beginFrame({kWidth, kHeight});
        for (const engine::Vec2& p : pos.at) {
            engine::Vertex v[4];
            corners(p, v);
            g_renderer->drawQuads(tex, engine::Blend::Alpha, v, 1);
        }
        // The frame has to be ended before the wait, so that quads still held for batching are
        // part of the measured work.
        g_renderer->endFrame();
        glFinish();
    }
    // Taken from the last frame drawn, to show how far the quads were merged.
    state.counters["draw_calls"] = static_cast<double>(g_renderer->stats().drawCalls);
    // Gives a rate in sprites per second: iterations times sprites per frame.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
    tex->release();
}

// ---------------------------------------------------------------- raw GL

GLuint compile(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    return s;
}

void Raw(benchmark::State& state) {
    auto n = static_cast<size_t>(state.range(0));
    Positions pos(n);
    std::vector<engine::Vertex> verts(n * 4);
    for (size_t i = 0; i < n; ++i) corners(pos.at[i], &verts[i * 4]);
    std::vector<GLushort> idx;
    for (size_t q = 0; q < n; ++q) {
        // Quad 0 uses 0, 1, 2 and 2, 1, 3. Indices are 16 bits wide, so one draw can address 16384
        // quads; the largest run, 10000, ends at index 39999.
        auto b = static_cast<GLushort>(q * 4);
        idx.insert(idx.end(), {b, static_cast<GLushort>(b + 1), static_cast<GLushort>(b + 2),
                               static_cast<GLushort>(b + 2), static_cast<GLushort>(b + 1),
                               static_cast<GLushort>(b + 3)});
    }

    GLuint prog = glCreateProgram();
    glAttachShader(prog, compile(GL_VERTEX_SHADER, R"(
attribute vec2 a_pos; attribute vec2 a_uv; attribute vec4 a_colour;
uniform vec4 u_proj; varying vec2 v_uv; varying vec4 v_colour;
void main() { gl_Position = vec4(a_pos * u_proj.xy + u_proj.zw, 0.0, 1.0); v_uv = a_uv; v_colour = a_colour; })"));
    glAttachShader(prog, compile(GL_FRAGMENT_SHADER, R"(
precision mediump float; uniform sampler2D u_tex; varying vec2 v_uv; varying vec4 v_colour;
void main() { gl_FragColor = v_colour * texture2D(u_tex, v_uv); })"));
    // Locations must be bound before linking to take effect. They match the numbers given to
    // glVertexAttribPointer below.
    glBindAttribLocation(prog, 0, "a_pos");
    glBindAttribLocation(prog, 1, "a_uv");
    glBindAttribLocation(prog, 2, "a_colour");
    glLinkProgram(prog);
    GLuint tex = 0, vbo = 0, ibo = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    std::vector<uint8_t> px = ballPixels();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kBall, kBall, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 2), idx.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glUseProgram(prog);
    // Scale and offset from pixels to clip space: x = 0 gives -1 and x = 1024 gives 1024 x 2 /
    // 1024 - 1 = 1.
    const float proj[4] = {2.0f / kWidth, 2.0f / kHeight, -1, -1};
    // glUniform4fv writes to the program in use, so glUseProgram has to come first.
    glUniform4fv(glGetUniformLocation(prog, "u_proj"), 1, proj);
    // The context is shared with the renderer, so the state this drawing depends on is set here
    // and not assumed.
    glViewport(0, 0, kWidth, kHeight);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: half-transparent over opaque gives 0.5 +
    // 1 x 0.5 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
    const auto stride = static_cast<GLsizei>(sizeof(engine::Vertex));

    for (auto _ : state) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(engine::Vertex)),
                     verts.data(), GL_STREAM_DRAW);
        // The offsets follow the layout of engine::Vertex: two floats of position, two of texture
        // coordinates, then four colour bytes that are scaled to 0 to 1.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(16));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * 6), GL_UNSIGNED_SHORT, nullptr);
        glFinish();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    glDeleteTextures(1, &tex);
    glDeleteProgram(prog);
}

// ---------------------------------------------------------------- the scene graph


void Scene(benchmark::State& state) {
    auto n = static_cast<size_t>(state.range(0));
    Positions pos(n);
    engine::Director& d = engine::director();
    d.reset();
    d.setView(g_gl);
    d.setRenderer(g_renderer);
    // One design unit equals one pixel here, so the sprites come out the same size as in the other
    // two benchmarks.
    d.setDesignResolution(kWidth, kHeight);
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    scene->addChild(layer);
    for (const engine::Vec2& p : pos.at) {
        engine::Sprite* s = engine::Sprite::create("ball.png");
        // Positions holds lower-left corners, while a sprite is placed by its centre, hence the
        // half size: 100 becomes 116.
        s->setPosition(p.x + kBall / 2, p.y + kBall / 2);
        // The endless turn changes every sprite's transform in each frame, so the scene cannot get
        // by on results from the frame before.
        s->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 90)));
        layer->addChild(s);
    }
    d.runWithScene(scene);
    d.update(0);   // settle the scene in before measuring
    for (auto _ : state) {
        d.update(1.0 / 60);
        d.draw();
        glFinish();
    }
    state.counters["draw_calls"] = static_cast<double>(g_renderer->stats().drawCalls);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
    // The scene is dropped before the director lets go of the renderer and view, which main
    // destroys later.
    d.reset();
    d.setRenderer(nullptr);
    d.setView(nullptr);
}

}  // namespace

BENCHMARK(Ours)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(Raw)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(Scene)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    auto gl = std::make_unique<platform::HeadlessGL>(kWidth, kHeight);
    if (!gl->ok()) {
        std::fprintf(stderr, "bench_render: no GL context: %s\n", gl->error().c_str());
        return 1;
    }
    auto renderer = std::make_unique<platform::GlesRenderer>(*gl);
    g_gl = gl.get();
    g_renderer = renderer.get();

    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "velmora_bench_resources";
    fs::create_directories(dir);
    std::vector<uint8_t> px = ballPixels();
    // The file must exist before Scene runs, because its sprites ask for ball.png under the
    // resource root set next.
    engine::writePng((dir / "ball.png").c_str(), kBall, kBall, px.data());
    engine::setResourceRoot(dir.string());

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    engine::TextureCache::instance().clear();   // while the renderer can still delete them
    // The renderer was built on the context, so it goes first.
    renderer.reset();
    gl.reset();
    fs::remove_all(dir);
    return 0;
}
