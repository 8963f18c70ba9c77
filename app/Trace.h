// The run's trace: every log line, scene change, sound, host lookup, store
// call, input switch and particle, as JSON Lines.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "app/Json.h"
#include "engine/Audio.h"
#include "engine/HostAccess.h"
#include "engine/KeyValueStore.h"
#include "engine/Observer.h"

namespace app {

class Trace {
public:
    // `clock` gives the seconds since launch stamped on every event.
    Trace(std::function<double()> clock) : clock_(std::move(clock)) {}
    ~Trace();
    bool open(const std::string& path);          // "-" is standard output
    bool enabled() const { return out_ != nullptr; }
    // Writes {"t":..,"ev":ev, ...fields of `j`}.
    void event(const char* ev, const Json& j = Json());

private:
    std::function<double()> clock_;
    FILE* out_ = nullptr;
    bool owned_ = false;
};

// Wrappers that report to the trace and pass every call on.
class TracingAudio : public engine::Audio {
public:
    TracingAudio(engine::Audio& inner, Trace& t) : in_(inner), t_(t) {}
    void playMusic(const std::string& file, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float v) override;
    float musicVolume() const override { return in_.musicVolume(); }
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void setEffectsVolume(float v) override;
    float effectsVolume() const override { return in_.effectsVolume(); }
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

private:
    engine::Audio& in_;
    Trace& t_;
};

class TracingStore : public engine::KeyValueStore {
public:
    TracingStore(engine::KeyValueStore& inner, Trace& t) : in_(inner), t_(t) {}
    int getInteger(const std::string& key) override;
    void setInteger(const std::string& key, int value) override;
    void flush() override;

private:
    engine::KeyValueStore& in_;
    Trace& t_;
};

class TracingHost : public engine::HostAccess {
public:
    TracingHost(engine::HostAccess& inner, Trace& t) : in_(inner), t_(t) {}
    std::unique_ptr<engine::HostMethod> lookupStatic(const char* cls, const char* method,
                                                     const char* sig) override;

private:
    engine::HostAccess& in_;
    Trace& t_;
};

class TracingObserver : public engine::EngineObserver {
public:
    explicit TracingObserver(Trace& t) : t_(t) {}
    std::function<void(const std::string& screen)> on_scene;   // told about each scene too
    bool images = false;                                        // write the image events
    void sceneRequested(const std::string& screen, const char* transition) override;
    void inputSwitched(bool enabled) override;
    void particleCreated(const std::string& file, float x, float y, bool created) override;
    void imageAskedFor(const std::string& file, bool decoded_now, bool found) override;
    void gameEvent(const std::string& ev, const std::vector<engine::EventField>& fields) override;

private:
    Trace& t_;
};

}  // namespace app
