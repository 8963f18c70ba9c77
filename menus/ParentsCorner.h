// The parents' corner: reached from the main screen's lock button, always
// through the grown-up's gate. Every family setting is one large tile with a
// picture and its state (a switch, bars or minutes); a tap toggles a 0/1
// setting or steps a value to its next setting, stored at once. Like the
// gate it takes every touch and the back key while it is up.
#pragma once

#include <array>
#include <string>

#include "engine/Layer.h"
#include "shell/FamilySettings.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class ParentsCorner : public engine::Layer {
public:
    static constexpr int kZOrder = 9000;       // over the screen, under a gate

    static ParentsCorner* create();
    bool init() override;
    const char* className() const override { return "ParentsCorner"; }

    // What a tap on a key's tile sets it to, from `now`: a 0/1 key flips; the
    // volume steps down 1.0, 0.8 ... 0.2 and round to 1.0; the timer steps up
    // off, 10, 20, 30, 45, 60 minutes and round to off.
    static float nextValue(const std::string& key, float now);

    void tap(int k);                           // the tile of kFamilyKeys[k]
    void closeCorner();                        // close button or back key

private:
    void showState(int k);                     // the tile's switch, bars or minutes
    int controlAt(engine::Vec2 world) const;   // 0..7 a tile, 8 close, -1 none

    std::array<engine::Sprite*, kFamilyKeyCount> tiles_{};
    std::array<engine::Node*, kFamilyKeyCount> states_{};
    engine::Sprite* close_ = nullptr;
};
