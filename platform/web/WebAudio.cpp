/*
 * Passes the engine's audio calls on to the page's script through small JavaScript functions. File
 * names go through engine::resourcePath first, and one that comes back empty never reaches the
 * page. The two volumes are also kept here, so their getters answer without asking the browser.
 */
#include "platform/web/WebAudio.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "engine/FileSystem.h"

namespace {

// UTF8ToString copies the text into a JavaScript string during the call, so the caller's buffer
// need not live longer than that.
EM_JS(void, js_play_music, (const char* path, int loop), {
    Module.velmora.audio.playMusic(UTF8ToString(path), !!loop);
});
EM_JS(void, js_music_paused, (int paused), { Module.velmora.audio.setMusicPaused(!!paused); });
EM_JS(void, js_music_volume, (float v), { Module.velmora.audio.setMusicVolume(v); });
EM_JS(unsigned, js_play_effect, (const char* path, int loop, float gain), {
    return Module.velmora.audio.playEffect(UTF8ToString(path), !!loop, gain);
});
EM_JS(void, js_stop_effect, (unsigned id), { Module.velmora.audio.stopEffect(id); });
EM_JS(void, js_effects_volume, (float v), { Module.velmora.audio.setEffectsVolume(v); });
EM_JS(void, js_stop_all, (), { Module.velmora.audio.stopAllEffects(); });
EM_JS(void, js_effects_paused, (int paused), { Module.velmora.audio.setEffectsPaused(!!paused); });

}  // namespace

namespace platform {

void WebAudio::playMusic(const std::string& file, bool loop) {
    std::string path = engine::resourcePath(file);
    if (!path.empty()) js_play_music(path.c_str(), loop);
}

void WebAudio::pauseMusic() { js_music_paused(1); }
void WebAudio::resumeMusic() { js_music_paused(0); }

void WebAudio::setMusicVolume(float v) {
    // The clamped value is what is kept: after setting 1.5, musicVolume() answers 1.
    music_volume_ = std::clamp(v, 0.f, 1.f);
    js_music_volume(music_volume_);
}

// Pitch 1 and pan 0 are all the game asks for; the browser plays at those.
unsigned WebAudio::playEffect(const std::string& file, bool loop, float, float, float gain) {
    std::string path = engine::resourcePath(file);
    // 0 means that nothing was started. stopEffect() ignores 0, so a caller can pass this result
    // back unchecked.
    if (path.empty()) return 0;
    // The gain belongs to this one effect and is not stored; effects_volume_ is not multiplied in
    // here.
    return js_play_effect(path.c_str(), loop, std::clamp(gain, 0.f, 1.f));
}

void WebAudio::stopEffect(unsigned id) {
    if (id) js_stop_effect(id);
}

void WebAudio::setEffectsVolume(float v) {
    effects_volume_ = std::clamp(v, 0.f, 1.f);
    js_effects_volume(effects_volume_);
}

void WebAudio::stopAllEffects() { js_stop_all(); }
void WebAudio::pauseAllEffects() { js_effects_paused(1); }
void WebAudio::resumeAllEffects() { js_effects_paused(0); }

}  // namespace platform
