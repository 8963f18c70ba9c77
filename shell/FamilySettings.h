// The parents' settings: read from the store at launch, each change written
// at once. With every key at its default the game plays as it always played.
//
// The store keeps them as integers of our own, all beginning "family_":
// "family_gate", "family_music", "family_effects", "family_motion",
// "family_assist", "family_hints" (0/1), "family_volume" (hundredths, 20 to
// 100), "family_timer" (minutes). A key the store has never been given reads
// 0, so "family_set" holds one bit a key (in the order of kFamilyKeys) for the
// keys a parent has set; the others take the platform's default.
#pragma once

#include <string>
#include <utility>
#include <vector>

// Parents' settings: read from the store at launch, each change written at once.
struct FamilySettings {
    bool gate = false;     // grown-up's gate before rate / share / more games
    bool music = true;
    bool effects = true;
    float volume = 1.0f;   // cap on effects and music, 0.2 .. 1.0
    int motion = 1;        // 1 normal, 0 reduced
    int timer = 0;         // minutes of play, 0 off
    bool assist = false;   // taps instead of drags
    bool hints = false;    // the idle hint hand
};
const FamilySettings& familySettings();          // the values in force
void setFamilySetting(const std::string& key, float value, const char* source); // "store", "option", "corner"; traces a `family` event

// ---------------------------------------------------------------- keys and values
// Every key, in the order they are read, traced and shown in the corner.
inline constexpr const char* kFamilyKeys[] = {"gate", "music", "effects", "volume",
                                              "motion", "timer", "assist", "hints"};
inline constexpr int kFamilyKeyCount = 8;
static_assert(sizeof kFamilyKeys / sizeof kFamilyKeys[0] == kFamilyKeyCount);
inline constexpr float kFamilyMinVolume = 0.2f;
inline constexpr int kFamilyMaxTimer = 600;      // minutes

// Whether `value` is one `key` takes; false with `why` naming what is wrong
// (an unknown key, or the values it wants).
bool validFamilySetting(const std::string& key, float value, std::string* why = nullptr);
float familySetting(const std::string& key);     // the value in force (0 for an unknown key)
int familyKeyIndex(const std::string& key);      // its place in kFamilyKeys, -1 when unknown
bool isFamilySwitch(const std::string& key);     // a 0/1 key

// ---------------------------------------------------------------- launch
// Where the game runs decides the defaults: the phone and the web start with
// the gate on; the desktop window and headless runs with every key as the
// game has always played (gate off).
enum class FamilyPlatform { Phone, Web, Desktop, Headless };
void setFamilyPlatform(FamilyPlatform p);        // before launch; Desktop when never called
FamilySettings familyDefaults(FamilyPlatform p);

// Settings for this run only, over the store's (the runner's --family);
// applied at launch right after the store is read, never written.
void setFamilyOverrides(std::vector<std::pair<std::string, float>> settings);

// At launch: the platform's defaults, then the stored keys, then the
// overrides; one `family` event a key as it is read.
void loadFamilySettings();

// Back to the platform's defaults with no overrides, nothing traced (tests).
void resetFamilySettings();

// ---------------------------------------------------------------- audio
// The game's own volume requests go through these: the parents' maximum caps
// them, and music or effects off holds that one at 0. A setting changed later
// re-applies the last request at once.
void setGameMusicVolume(float v);
void setGameEffectsVolume(float v);
