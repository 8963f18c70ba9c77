#include "shell/Game_Application.h"

#include <cstdio>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "shell/FamilySettings.h"
#include "shell/FirstScene.h"
#include "shell/PlayTimer.h"

namespace {

constexpr float kDesignWidth = 1024;
constexpr float kDesignHeight = 768;

// Writes one key and makes it durable at once.
void storeFlushed(engine::KeyValueStore& store, const char* key) {
    store.setInteger(key, 1);
    store.flush();
}

// A fresh install (or any "temp" other than 1) gets every first-run key.
void firstRunReset() {
    engine::KeyValueStore& store = engine::store();
    // The guard that keeps later launches from writing the keys again; storing "temp" as 1 closes
    // it.
    if (store.getInteger("temp") == 1) return;
    storeFlushed(store, "temp");
    storeFlushed(store, "pizza_level");
    storeFlushed(store, "lvl");
    for (int i = 1; i <= 3; ++i) {
        // The longest name made here, such as "masala[3]", needs 10 bytes with its terminator,
        // well inside the buffer.
        char key[32];
        std::snprintf(key, sizeof key, "masala[%d]", i);
        storeFlushed(store, key);
    }
    for (const char* key : {"vagetable[1]", "vagetable[2]", "vagetable[3]", "cutting[1]",
                            "cutting[2]", "cutting[3]", "dressup[1]", "dressup[2]", "dressup[3]",
                            "dressup[4]"})
        storeFlushed(store, key);
}

}  // namespace

Game_Application::~Game_Application() = default;

void Game_Application::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.red = 8;
    attrs.green = 8;
    attrs.blue = 8;
    attrs.alpha = 8;
    attrs.depth = 24;
    attrs.stencil = 8;
    setGLContextAttrs(attrs);
}

bool Game_Application::applicationDidFinishLaunching() {
    engine::Director& director = engine::director();
    if (!director.view()) director.setView(createView("Velmora"));

    // The window as the device gives it, before the design space applies.
    engine::Size frame = director.frameSize();
    if (frame.width == 320 && frame.height == 568)
        engine::log("iphone");
    else if (frame.width == 640 && frame.height == 1136)
        engine::log("iphone1");
    engine::log("iphone1");

    firstRunReset();
    // The parents' settings (after the Parts' own keys; they only read here).
    loadFamilySettings();

    director.setShowStats(false);
    director.setFrameInterval(1.0 / 60);
    director.setDesignResolution(kDesignWidth, kDesignHeight);

    engine::Audio& audio = engine::audio();
    audio.playMusic("Sparkloop.mp3", true);
    setGameMusicVolume(0.5f);
    setGameEffectsVolume(1.0f);

    if (engine::Scene* first = createFirstScene()) director.runWithScene(first);
    return true;
}

void Game_Application::applicationDidEnterBackground() {
    engine::director().pause();
    engine::audio().pauseMusic();
    engine::audio().pauseAllEffects();
}

void Game_Application::applicationWillEnterForeground() {
    engine::director().resume();
    // A rest picture keeps the music quiet until a grown-up ends it.
    if (!shell::isResting()) engine::audio().resumeMusic();
    engine::audio().resumeAllEffects();
}
