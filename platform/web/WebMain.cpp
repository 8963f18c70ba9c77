// The game in a browser: the canvas's WebGL context, the browser's frame
// callback as the main loop, and the page's input, audio, store and host
// behind the engine's interfaces. The page's script (velmora_pre.js) turns
// mouse, touch, keys and tab visibility into the calls at the bottom.
//
// Step mode (the page opened with "?step"): the frame callback leaves the
// game alone and a test advances it itself, exactly as the headless runner
// does: velmora_step(n) runs n frames of 1/60 s each, one input event may go
// in before each frame, and nothing is drawn until velmora_draw().
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Events.h"
#include "engine/FileSystem.h"
#include "engine/KeyValueStore.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/NodePath.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "levels/Levels.h"
#include "menus/GameScreens.h"
#include "platform/gles/GlesRenderer.h"
#include "platform/web/WebAudio.h"
#include "platform/host/HostNote.h"
#include "platform/web/WebHost.h"
#include "platform/web/WebStore.h"
#include "shell/FamilySettings.h"
#include "shell/Game_Application.h"
#include "shell/Navigation.h"

namespace {

constexpr double kStep = 1.0 / 60;
constexpr const char* kCanvas = "#canvas";

EM_JS(int, js_step_mode, (), { return Module.velmora.stepMode ? 1 : 0; });
EM_JS(char*, js_language, (), {
    var l = Module.velmora.language();
    var n = lengthBytesUTF8(l) + 1;
    var p = _malloc(n);
    stringToUTF8(l, p, n);
    return p;
});
EM_JS(double, js_seed, (), { return Module.velmora.seed(); });
EM_JS(int, js_verbose, (), { return Module.velmora.verbose ? 1 : 0; });
EM_JS(void, js_first_frame, (), { Module.velmora.firstFrame(); });
EM_JS(double, js_level_progress, (int level), { return Module.velmora.levelProgress(level); });
EM_JS(void, js_want_level, (int level), { Module.velmora.wantLevel(level); });
EM_JS(void, js_console, (int priority, const char* line), {
    var text = UTF8ToString(line);
    if (priority >= 2) console.warn(text); else console.log(text);
});

// The canvas's drawing buffer, which the page sizes to the game's aspect
// (and should it not, the picture keeps its shape, banded).
class CanvasView : public engine::View {
public:
    engine::Size frameSize() const override {
        int w = 0, h = 0;
        emscripten_get_canvas_element_size(kCanvas, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }
    bool keepsAspect() const override { return true; }
};

struct Web {
    CanvasView view;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl = 0;
    std::unique_ptr<platform::GlesRenderer> renderer;
    platform::WebAudio audio;
    std::unique_ptr<platform::WebStore> store;
    platform::WebHost host;
    platform::HostNote note;             // what a phone's activity would have shown
    std::unique_ptr<Game_Application> app;
    bool step_mode = false;
    bool background = false;
    bool drawn = false;
    double last_ms = -1;
    std::string reply;                   // what velmora_node hands back
};

Web* web = nullptr;

// The note's clock: the game's own, so that in step mode it goes as a test steps.
double seconds() { return engine::director().gameTime(); }

void draw() {
    if (!web->renderer) return;
    engine::director().draw();
    web->note.draw(*web->renderer, engine::director().winSize(), seconds());
    if (!web->drawn) {
        web->drawn = true;
        js_first_frame();
    }
}

// The browser dropped the WebGL context (memory pressure, a driver reset,
// WEBGL_lose_context): the game plays on without drawing. Handled (true), the
// event's default is prevented, which asks the browser to restore it.
EM_BOOL onContextLost(int, const void*, void*) {
    engine::director().contextLost();
    return EM_TRUE;
}

// The context is back, empty: the renderer makes its objects again and every
// image in use is uploaded again.
EM_BOOL onContextRestored(int, const void*, void*) {
    if (emscripten_webgl_make_context_current(web->gl) != EMSCRIPTEN_RESULT_SUCCESS) {
        engine::logError("velmora: the WebGL context came back but cannot be used; nothing will be drawn");
        return EM_TRUE;
    }
    if (!web->renderer) web->renderer = std::make_unique<platform::GlesRenderer>(web->view);
    engine::director().contextRestored(web->renderer.get());
    if (!engine::director().renderer()) engine::logError("velmora: no drawing on the restored WebGL context");
    return EM_TRUE;
}

EM_BOOL onFrame(double now_ms, void*) {
    if (web->step_mode || web->background) {
        web->last_ms = -1;
        // A page opened upright still draws its first frame, behind the
        // turn-sideways picture, and then waits.
        if (!web->step_mode && !web->drawn) draw();
        return EM_TRUE;
    }
    double dt = web->last_ms < 0 ? kStep : std::clamp((now_ms - web->last_ms) / 1000.0, 0.0, 0.25);
    web->last_ms = now_ms;
    engine::director().update(dt);
    draw();
    return EM_TRUE;
}

void dispatch(engine::TouchPhase phase, engine::Vec2 view) {
    engine::Touch t;
    t.id = 0;
    t.view = view;
    t.location = engine::director().convertToGL(view);
    engine::director().dispatcher().dispatchTouch(phase, t);
}

engine::TouchPhase phaseOf(int p) {
    switch (p) {
        case 0: return engine::TouchPhase::Began;
        case 1: return engine::TouchPhase::Moved;
        case 2: return engine::TouchPhase::Ended;
        default: return engine::TouchPhase::Cancelled;
    }
}

// ------------------------------------------------------------ what tests read

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        if (c < 0x20) {
            char u[8];
            std::snprintf(u, sizeof u, "\\u%04x", c);
            out += u;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

}  // namespace

// ---------------------------------------------------------------- called by the page

extern "C" {

// A touch of the one finger, in canvas pixels (origin top left, y down).
EMSCRIPTEN_KEEPALIVE void velmora_pointer(int phase, float x, float y) { dispatch(phaseOf(phase), {x, y}); }

// A touch in design units, mapped through the view as the runner maps a script's.
EMSCRIPTEN_KEEPALIVE void velmora_touch(int phase, float x, float y) {
    dispatch(phaseOf(phase), engine::director().convertToView({x, y}));
}

EMSCRIPTEN_KEEPALIVE void velmora_back_key(int pressed) {
    engine::director().dispatcher().dispatchKey(engine::KeyCode::Back, pressed != 0);
}

// The tab hidden (1) or shown again (0).
EMSCRIPTEN_KEEPALIVE void velmora_background(int hidden) {
    if (!web || !web->app || web->background == (hidden != 0)) return;
    web->background = hidden != 0;
    if (web->background) web->app->applicationDidEnterBackground();
    else web->app->applicationWillEnterForeground();
}

// Step mode: n frames of exactly 1/60 s.
EMSCRIPTEN_KEEPALIVE void velmora_step(int frames) {
    for (int i = 0; i < frames; ++i) engine::director().update(kStep);
}

EMSCRIPTEN_KEEPALIVE void velmora_draw() { draw(); }

// A pack of asset files has been written into the resources folder.
EMSCRIPTEN_KEEPALIVE void velmora_files_arrived() { engine::TextureCache::instance().forgetMissing(); }

// A node as JSON (name, class, visible, opacity, tag, box in design units,
// image), or "null" when no node has that name.
EMSCRIPTEN_KEEPALIVE const char* velmora_node(const char* name) {
    engine::Node* n = engine::findByPath(engine::director().screenScene(), name ? name : "");
    if (!n) return "null";
    engine::Rect b = n->worldBoundingBox();
    char nums[256];
    std::snprintf(nums, sizeof nums,
                  "\"visible\":%s,\"opacity\":%d,\"tag\":%d,\"box\":[%.2f,%.2f,%.2f,%.2f]",
                  n->isVisible() ? "true" : "false", static_cast<int>(n->opacity()), n->tag(),
                  static_cast<double>(b.minX()), static_cast<double>(b.minY()), static_cast<double>(b.maxX()),
                  static_cast<double>(b.maxY()));
    web->reply = "{\"name\":" + quoted(n->name()) + ",\"class\":" + quoted(n->className()) + "," + nums;
    if (auto* s = dynamic_cast<engine::Sprite*>(n)) web->reply += ",\"image\":" + quoted(s->image());
    else if (auto* m = dynamic_cast<engine::MenuItemImage*>(n)) web->reply += ",\"image\":" + quoted(m->image());
    web->reply += "}";
    return web->reply.c_str();
}

// The class of the screen being shown, "" before the first.
EMSCRIPTEN_KEEPALIVE const char* velmora_screen() {
    engine::Scene* s = engine::director().screenScene();
    web->reply = s ? s->screenName() : "";
    return web->reply.c_str();
}

}  // extern "C"

// ---------------------------------------------------------------- start

int main() {
    web = new Web;   // lives as long as the page
    web->step_mode = js_step_mode() != 0;

    // The browser's console gets warnings and errors ("?verbose": every line;
    // the screens ask the host for the banner scale every frame).
    static const bool verbose = js_verbose() != 0;
    engine::addLogSink(
        [](engine::LogPriority p, std::string_view tag, std::string_view line) {
            std::string text = tag.empty() ? std::string(line) : std::string(tag) + ": " + std::string(line);
            js_console(static_cast<int>(p) >= static_cast<int>(engine::LogPriority::Warning) ? 2 : 1, text.c_str());
        },
        verbose ? engine::LogPriority::Debug : engine::LogPriority::Warning);

    engine::setResourceRoot("/resources");
    char* lang = js_language();
    engine::setDeviceLanguage(lang ? lang : "en");
    std::free(lang);
    engine::seedRandom(static_cast<uint64_t>(js_seed()));

    web->store = std::make_unique<platform::WebStore>();
    engine::setStore(web->store.get());
    web->host.setCallObserver([](const std::string& method) { web->note.hostCalled(method, seconds()); });
    engine::setHost(&web->host);
    engine::setAudio(&web->audio);

    web->app = std::make_unique<Game_Application>();
    web->app->initGLContextAttrs();
    engine::GLContextAttrs want = engine::Application::glContextAttrs();
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = EM_FALSE;                      // the page shows the frame opaque
    attrs.depth = want.depth > 0;
    attrs.stencil = want.stencil > 0;
    attrs.antialias = EM_FALSE;
    attrs.premultipliedAlpha = EM_FALSE;
    attrs.preserveDrawingBuffer = web->step_mode ? EM_TRUE : EM_FALSE;   // tests read frames back
    attrs.majorVersion = 1;
    web->gl = emscripten_webgl_create_context(kCanvas, &attrs);
    if (web->gl > 0 && emscripten_webgl_make_context_current(web->gl) == EMSCRIPTEN_RESULT_SUCCESS) {
        web->renderer = std::make_unique<platform::GlesRenderer>(web->view);
        if (!web->renderer->ok()) web->renderer.reset();
    }
    if (!web->renderer) engine::logError("velmora: no WebGL in this browser; nothing will be drawn");
    if (web->gl > 0) {
        emscripten_set_webglcontextlost_callback(kCanvas, nullptr, EM_TRUE, onContextLost);
        emscripten_set_webglcontextrestored_callback(kCanvas, nullptr, EM_TRUE, onContextRestored);
    }
    engine::director().setView(&web->view);
    if (web->renderer) engine::director().setRenderer(web->renderer.get());

    registerGameScreens();
    registerLevels();
    // In a browser, as on a phone, the gate stands before every way out.
    setFamilyPlatform(FamilyPlatform::Web);
    // The page brings each level's files while the menus play (index.html).
    setLevelFilesSource({[](int level) { return static_cast<float>(js_level_progress(level)); },
                         [](int level) { js_want_level(level); }});
    web->app->applicationDidFinishLaunching();
    if (web->step_mode) draw();
    emscripten_request_animation_frame_loop(onFrame, nullptr);
    return 0;
}
