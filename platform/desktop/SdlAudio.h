// engine::Audio on SDL2_mixer: MP3 music and effects for the desktop build.
// No SDL header is included here.
//
// - music: one track at a time, looped or once; volume 0..1 -> 0..128
// - effects: decoded once per file name (through engine::resourcePath) and
//   cached; 32 channels; the effect volume applies to every channel, times the
//   gain of the effect playing there; pan -1 (left) .. 1 (right)
// - pitch is ignored: the game always plays at pitch 1
// - without an audio device (no sound card, CI) every call does nothing and
//   playEffect returns 0; one warning says so. The device is tried once, when
//   the object is made: on failure SDL's audio is closed again at once (left
//   up, it keeps probing for a sound card) and never asked again
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Audio.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace platform {

class SdlAudio : public engine::Audio {
public:
    static constexpr int kChannels = 32;

    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool ok() const { return ok_; }                  // the device is open

    // ------------------------------------------------------------ music
    void playMusic(const std::string& file, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float v) override;
    float musicVolume() const override { return music_volume_; }

    // ------------------------------------------------------------ effects
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;
    void stopEffect(unsigned id) override;            // a finished or unknown id is ignored
    void setEffectsVolume(float v) override;
    float effectsVolume() const override { return effects_volume_; }
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

    size_t cachedEffects() const { return chunks_.size(); }   // files tried, loaded or not

private:
    bool open();
    Mix_Chunk* chunk(const std::string& file);        // null for a missing or broken file
    void applyVolume(int channel);

    bool ok_ = false;
    bool mix_started_ = false;
    _Mix_Music* music_ = nullptr;
    float music_volume_ = 1, effects_volume_ = 1;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<unsigned> channel_id_;                // id of the effect last started on each channel
    std::vector<float> channel_gain_;
    unsigned next_id_ = 1;
};

}  // namespace platform
