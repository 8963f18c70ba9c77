// Background music and sound effects, as the game asks for them.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Audio {
public:
    virtual ~Audio() = default;
    // ------------------------------------------------------------ music
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float v) = 0;            // 0..1
    virtual float musicVolume() const = 0;
    // ------------------------------------------------------------ effects
    // Returns an id for stopEffect; 0 when nothing plays (missing file).
    virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1,
                                float pan = 0, float gain = 1) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void setEffectsVolume(float v) = 0;          // 0..1, all effects
    virtual float effectsVolume() const = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
};

// The process's audio; a recording audio until the platform installs its own.
Audio& audio();
void setAudio(Audio* a);                                 // not owned; null restores the default

// Remembers every call; what the headless runner and the tests use.
class RecordingAudio : public Audio {
public:
    struct Call {
        std::string op;        // "play_music", "pause_music", "resume_music", "music_volume",
                               // "play", "stop", "effects_volume", "stop_all", "pause_all", "resume_all"
        std::string file;
        bool loop = false;
        float value = 0;
    };
    void playMusic(const std::string& file, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float v) override;
    float musicVolume() const override { return music_volume_; }
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;
    void stopEffect(unsigned id) override;
    void setEffectsVolume(float v) override;
    float effectsVolume() const override { return effects_volume_; }
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

    std::vector<Call> calls;
    bool musicPaused() const { return music_paused_; }
    const std::string& music() const { return music_; }

private:
    std::string music_;
    bool music_paused_ = false;
    float music_volume_ = 1, effects_volume_ = 1;
    unsigned next_id_ = 1;
};

}  // namespace engine
