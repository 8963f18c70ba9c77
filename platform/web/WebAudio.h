// Audio through the browser: the music in an audio element, effects through
// Web Audio, both decoded by the browser (MP3). The page's script
// (velmora_pre.js) does the playing; this forwards the engine's calls to it.
// Browsers hold sound back until the page is touched: music asked for before
// that starts at the first tap, effects before it are dropped.
#pragma once

#include "engine/Audio.h"

namespace platform {

class WebAudio : public engine::Audio {
public:
    void playMusic(const std::string& file, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float v) override;
    float musicVolume() const override { return music_volume_; }
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void setEffectsVolume(float v) override;
    float effectsVolume() const override { return effects_volume_; }
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

private:
    float music_volume_ = 1, effects_volume_ = 1;
};

}  // namespace platform
