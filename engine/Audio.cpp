/*
 * Routes audio requests to one current backend and supplies the default one, which makes no sound
 * but logs each request in calls and tracks volumes and the music state. Callers reach it through
 * audio(), so a backend can be swapped at run time.
 */
#include "engine/Audio.h"

namespace engine {

namespace {
RecordingAudio default_audio;
Audio* current = &default_audio;
}  // namespace

Audio& audio() { return *current; }
void setAudio(Audio* a) { current = a ? a : &default_audio; }

void RecordingAudio::playMusic(const std::string& file, bool loop) {
    music_ = file;
    music_paused_ = false;
    calls.push_back({"play_music", file, loop, 0});
}
void RecordingAudio::pauseMusic() {
    music_paused_ = true;
    calls.push_back({"pause_music", {}, false, 0});
}
void RecordingAudio::resumeMusic() {
    music_paused_ = false;
    calls.push_back({"resume_music", {}, false, 0});
}
void RecordingAudio::setMusicVolume(float v) {
    music_volume_ = v;
    calls.push_back({"music_volume", {}, false, v});
}
unsigned RecordingAudio::playEffect(const std::string& file, bool loop, float, float, float gain) {
    // Pitch and pan are not recorded; value holds the gain.
    calls.push_back({"play", file, loop, gain});
    // Ids start at 1, which leaves 0 to mean that nothing plays.
    return next_id_++;
}
void RecordingAudio::stopEffect(unsigned id) {
    // The id travels in the call's float value.
    calls.push_back({"stop", {}, false, static_cast<float>(id)});
}
void RecordingAudio::setEffectsVolume(float v) {
    effects_volume_ = v;
    calls.push_back({"effects_volume", {}, false, v});
}
void RecordingAudio::stopAllEffects() { calls.push_back({"stop_all", {}, false, 0}); }
void RecordingAudio::pauseAllEffects() { calls.push_back({"pause_all", {}, false, 0}); }
void RecordingAudio::resumeAllEffects() { calls.push_back({"resume_all", {}, false, 0}); }

}  // namespace engine
