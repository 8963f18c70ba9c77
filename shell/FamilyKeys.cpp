// The family settings' keys and the values each takes: nothing but the
// standard library, so the runner's option parser (and its fuzz target)
// can check a --family value without the game.
#include <cmath>

#include "shell/FamilySettings.h"

int familyKeyIndex(const std::string& key) {
    for (int i = 0; i < kFamilyKeyCount; ++i)
        if (key == kFamilyKeys[i]) return i;
    return -1;
}

bool isFamilySwitch(const std::string& key) {
    return key == "gate" || key == "music" || key == "effects" || key == "motion" || key == "assist" ||
           key == "hints";
}

bool validFamilySetting(const std::string& key, float v, std::string* why) {
    auto no = [why](std::string text) {
        if (why) *why = std::move(text);
        return false;
    };
    if (familyKeyIndex(key) < 0)
        return no("unknown setting '" + key + "' (gate, music, effects, volume, motion, timer, assist, hints)");
    if (!std::isfinite(v)) return no(key + " wants a number");
    if (isFamilySwitch(key) && v != 0 && v != 1) return no(key + " wants 0 or 1");
    if (key == "volume" && (v < kFamilyMinVolume - 1e-6f || v > 1.0f + 1e-6f))
        return no("volume wants a number from 0.2 to 1.0");
    if (key == "timer" && (v < 0 || v > kFamilyMaxTimer || v != std::floor(v)))
        return no("timer wants whole minutes from 0 to 600");
    return true;
}

