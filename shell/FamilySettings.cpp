/*
 * Holds the family settings in force and limits the game's music and effects volumes by them.
 * Loading starts from the platform's defaults, lays the marked stored values over them, then the
 * launch overrides. Later changes go through setFamilySetting, which validates, traces and passes
 * them on to the audio or the play timer. The game's own volume requests are kept uncapped, so a
 * changed setting can work out the audible level afresh.
 */
#include "shell/FamilySettings.h"

#include <algorithm>
#include <cmath>

#include "engine/Audio.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Observer.h"
#include "shell/PlayTimer.h"

namespace {

// One bit per key, at its index in kFamilyKeys; reordering that table would attach saved bits to
// other keys.
const char* const kSetMarker = "family_set";

FamilyPlatform platform = FamilyPlatform::Desktop;
FamilySettings current;
std::vector<std::pair<std::string, float>> overrides;

// The game's last volume requests, before the parents' caps; < 0 until the
// game first asks, so a setting read at launch touches no audio.
float music_asked = -1;
float effects_asked = -1;
// What last reached the audio, so that a setting which changes nothing
// audible (the cap over music that is off) says nothing.
float music_applied = -1;
float effects_applied = -1;

float get(const FamilySettings& s, const std::string& key) {
    if (key == "gate") return s.gate ? 1.f : 0.f;
    if (key == "music") return s.music ? 1.f : 0.f;
    if (key == "effects") return s.effects ? 1.f : 0.f;
    if (key == "volume") return s.volume;
    if (key == "motion") return static_cast<float>(s.motion);
    if (key == "timer") return static_cast<float>(s.timer);
    if (key == "assist") return s.assist ? 1.f : 0.f;
    if (key == "hints") return s.hints ? 1.f : 0.f;
    return 0;
}

// A key not listed here changes nothing; both callers validate first.
void put(FamilySettings& s, const std::string& key, float v) {
    bool on = v != 0;
    if (key == "gate") s.gate = on;
    else if (key == "music") s.music = on;
    else if (key == "effects") s.effects = on;
    else if (key == "volume") s.volume = v;
    else if (key == "motion") s.motion = on ? 1 : 0;
    else if (key == "timer") s.timer = static_cast<int>(std::lround(v));
    else if (key == "assist") s.assist = on;
    else if (key == "hints") s.hints = on;
}

// The store's integer for a value, and back.
int toStored(const std::string& key, float v) {
    // Volume is stored in hundredths: 0.35 becomes 35 and reads back as 0.35, while 0.333 comes
    // back as 0.33.
    return key == "volume" ? static_cast<int>(std::lround(v * 100)) : static_cast<int>(std::lround(v));
}
float fromStored(const std::string& key, int stored) {
    return key == "volume" ? static_cast<float>(stored) / 100 : static_cast<float>(stored);
}

std::string storeKey(const std::string& key) { return "family_" + key; }

void trace(const std::string& key, float value, const char* source) {
    engine::observer().gameEvent("family", {{"key", key}, {"value", static_cast<double>(value)},
                                            {"source", std::string(source ? source : "")}});
}

// A parent's change survives a relaunch: the key, then its bit in the marker.
void store(const std::string& key, float value) {
    engine::KeyValueStore& kv = engine::store();
    // The value goes in before its marker bit. Stopped between the two, a first save is ignored at
    // the next load; the other order could mark a key whose value was never written.
    kv.setInteger(storeKey(key), toStored(key, value));
    kv.flush();
    int bit = 1 << familyKeyIndex(key);
    int marker = kv.getInteger(kSetMarker);
    if ((marker & bit) == 0) {
        kv.setInteger(kSetMarker, marker | bit);
        kv.flush();
    }
}

// The volume setting is a ceiling, not a factor: with 0.5 set, a request for 0.8 gives 0.5 and one
// for 0.3 stays 0.3.
float capped(float asked, bool on) {
    if (!on) return 0;
    return std::min(asked, current.volume);
}

// The game's own requests always reach the audio, as they always did; a
// setting's change only when it changes what is heard.
void applyMusic(bool asked_now) {
    if (music_asked < 0) return;
    float v = capped(music_asked, current.music);
    // With music off, moving the volume from 0.5 to 0.8 gives 0 both times, so nothing is sent.
    if (!asked_now && v == music_applied) return;
    music_applied = v;
    engine::audio().setMusicVolume(v);
}
void applyEffects(bool asked_now) {
    if (effects_asked < 0) return;
    float v = capped(effects_asked, current.effects);
    if (!asked_now && v == effects_applied) return;
    effects_applied = v;
    engine::audio().setEffectsVolume(v);
}

}  // namespace

// ---------------------------------------------------------------- keys and values
const FamilySettings& familySettings() { return current; }

float familySetting(const std::string& key) { return get(current, key); }

void setFamilySetting(const std::string& key, float value, const char* source) {
    std::string why;
    if (!validFamilySetting(key, value, &why)) {
        engine::logWarning("family settings: %s; %g ignored", why.c_str(), static_cast<double>(value));
        return;
    }
    // Validation lets a volume stray 1e-6 past either end; this brings it back into range.
    if (key == "volume") value = std::clamp(value, kFamilyMinVolume, 1.0f);
    put(current, key, value);
    // Traces the value read back, as the settings now hold it.
    trace(key, get(current, key), source);
    if (source && std::string(source) == "corner") store(key, get(current, key));
    if (key == "music" || key == "volume") applyMusic(false);
    if (key == "effects" || key == "volume") applyEffects(false);
    if (key == "timer") shell::restartPlayTimer();
}

// ---------------------------------------------------------------- launch
FamilySettings familyDefaults(FamilyPlatform p) {
    FamilySettings s;
    s.gate = p == FamilyPlatform::Phone || p == FamilyPlatform::Web;
    return s;
}

// Replaces every current value, so calling it after loadFamilySettings would discard what was
// loaded.
void setFamilyPlatform(FamilyPlatform p) {
    platform = p;
    current = familyDefaults(p);
}

void setFamilyOverrides(std::vector<std::pair<std::string, float>> settings) { overrides = std::move(settings); }

void loadFamilySettings() {
    current = familyDefaults(platform);
    engine::KeyValueStore& kv = engine::store();
    int marker = kv.getInteger(kSetMarker);
    for (int i = 0; i < kFamilyKeyCount; ++i) {
        const std::string key = kFamilyKeys[i];
        int stored = kv.getInteger(storeKey(key));
        // A stored 0 may be a switch turned off or a key never saved; the bit tells them apart,
        // and without it the default stays.
        if (marker & (1 << i)) {
            float v = fromStored(key, stored);
            std::string why;
            if (validFamilySetting(key, v, &why))
                put(current, key, v);
            else
                engine::logWarning("family settings: stored %s is %d: %s; the default stays",
                                   storeKey(key).c_str(), stored, why.c_str());
        }
        trace(key, get(current, key), "store");
    }
    // Applied last so that an override beats the stored value; its source is not "corner", so it
    // is not saved.
    for (const auto& [key, value] : overrides) setFamilySetting(key, value, "option");
    shell::restartPlayTimer();
}

void resetFamilySettings() {
    current = familyDefaults(platform);
    overrides.clear();
    // Back to "not asked yet": setting changes leave the audio alone until the game next requests
    // a volume. The platform is kept.
    music_asked = effects_asked = -1;
    music_applied = effects_applied = -1;
}

// ---------------------------------------------------------------- audio
void setGameMusicVolume(float v) {
    music_asked = v;
    applyMusic(true);
}

void setGameEffectsVolume(float v) {
    effects_asked = v;
    applyEffects(true);
}
