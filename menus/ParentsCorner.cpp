/*
 * Lays the family settings over the screen as tiles and stores every change at once. init builds
 * the pictures and hands all input to takeEveryInput, with controlAt turning a point into a
 * control number that leads to tap or closeCorner. A tap reads the setting, asks nextValue for the
 * following one, stores it and has showState redraw the tile from the stored value, so the layer
 * keeps no copy of its own. Tiles and states share the index of kFamilyKeys, and kFamilyKeyCount
 * itself stands for the close button.
 */
#include "menus/ParentsCorner.h"

#include <algorithm>
#include <cmath>

#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "shell/SceneParts.h"

namespace {

// An alpha of 215 out of 255 leaves the screen beneath faintly visible.
const engine::Color4B kDim{24, 30, 46, 215};
constexpr engine::Vec2 kPanelAt{512, 384};
constexpr engine::Vec2 kCloseAt{926, 688};
// Two columns of four tiles, in the order of kFamilyKeys, row by row.
constexpr float kColumnX[2] = {292, 732};
constexpr float kTopRowY = 545;
constexpr float kRowStep = 130;
constexpr engine::Vec2 kStateAt{344, 62};     // on the tile, its right end
constexpr float kMinuteGlyph = 0.55f;         // the timer's digits, scaled from the gate's

// Must stay in falling order with the loudest first: nextValue takes the first entry below the
// current value and wraps to entry 0. The timer's list must rise for the same reason.
const float kVolumeSteps[] = {1.0f, 0.8f, 0.6f, 0.4f, 0.2f};
const int kTimerSteps[] = {0, 10, 20, 30, 45, 60};

}  // namespace

ParentsCorner* ParentsCorner::create() { return engine::makeRef<ParentsCorner>(); }

float ParentsCorner::nextValue(const std::string& key, float now) {
    // Any value other than 0 counts as on and flips to 0.
    if (isFamilySwitch(key)) return now != 0 ? 0.0f : 1.0f;
    // The 0.001 margin absorbs float error: at 0.8001 a bare comparison would return 0.8 and the
    // tap would seem to do nothing, whereas now it gives 0.6. A value between steps, such as 0.5,
    // goes to 0.4.
    if (key == "volume") {
        // The next step below what is in force, and from the quietest back to the loudest.
        for (float v : kVolumeSteps)
            if (v < now - 1e-3f) return v;
        return kVolumeSteps[0];
    }
    // From 20 the first larger entry is 30; from 60 there is none, so the timer wraps to 0, which
    // is off.
    if (key == "timer") {
        for (int m : kTimerSteps)
            if (static_cast<float>(m) > now + 1e-3f) return static_cast<float>(m);
        return 0;
    }
    // A key without a rule keeps its value.
    return now;
}

bool ParentsCorner::init() {
    if (!Layer::init()) return false;
    setName("parents_corner");
    engine::LayerColor* dim = engine::LayerColor::create(kDim);
    dim->setName("parents_dim");
    addChild(dim, 0);
    shell::addSprite(this, "parents_panel", "Parents_Panel.png", kPanelAt, 1);
    for (int k = 0; k < kFamilyKeyCount; ++k) {
        const std::string key = kFamilyKeys[k];
        // Even k goes left and odd k right, with k / 2 as the row: k = 5 lands at x 732, y 545 - 2
        // * 130 = 285.
        engine::Vec2 at{kColumnX[k % 2], kTopRowY - kRowStep * static_cast<float>(k / 2)};
        tiles_[static_cast<size_t>(k)] =
            shell::addSprite(this, "parents_" + key, "Parents_Tile_" + key + ".png", at, 2);
        showState(k);
    }
    close_ = shell::addSprite(this, "parents_close", "Gate_Close.png", kCloseAt, 3);

    shell::takeEveryInput(
        this, [this](engine::Vec2 p) { return controlAt(p); },
        [this](int k) {
            if (k == kFamilyKeyCount) closeCorner();
            else tap(k);
        },
        [this] { closeCorner(); });
    return true;
}

void ParentsCorner::tap(int k) {
    // Also turns away the -1 that controlAt gives for a point on no control.
    if (k < 0 || k >= kFamilyKeyCount) return;
    const std::string key = kFamilyKeys[k];
    setFamilySetting(key, nextValue(key, familySetting(key)), "corner");
    showState(k);
    // After the change, so a parent who turns the effects on hears it.
    shell::playEffect("Tap.mp3");
}

void ParentsCorner::closeCorner() {
    shell::playEffect("Tap.mp3");
    // Kept last, because leaving the parent may free this layer.
    removeFromParent();
}

void ParentsCorner::showState(int k) {
    engine::Sprite* tile = tiles_[static_cast<size_t>(k)];
    // A reference to the slot, so the assignments below update states_ for the next redraw.
    engine::Node*& state = states_[static_cast<size_t>(k)];
    // The old picture goes first, or the states would pile up on the tile. The slot is still null
    // on the first call, from init.
    if (state) state->removeFromParent();
    const std::string key = kFamilyKeys[k];
    const float v = familySetting(key);
    const std::string name = "parents_" + key + "_state";
    if (key == "volume") {
        // Rounded, since 0.6 / 0.2 in floats may fall just under 3 and a plain cast would then
        // show 2 bars. The clamp keeps the file number within 1..5 even for a volume of 0.
        int bars = std::clamp(static_cast<int>(std::lround(v / 0.2f)), 1, 5);
        state = shell::addSprite(tile, name, "Parents_Level_" + std::to_string(bars) + ".png", kStateAt);
    } else if (key == "timer" && v > 0) {
        // The minutes in the gate's digits, then "min".
        state = engine::Node::create();
        state->setName(name);
        state->setPosition(kStateAt);
        tile->addChild(state);
        std::string digits = std::to_string(static_cast<int>(std::lround(v)));
        float step = 60 * kMinuteGlyph;
        // Centres the group on its node. For "45" the step is 33, so x starts at -(66 + 64) / 2 =
        // -65, the digits end at 1 and "min" is centred at 33.
        float x = -(step * static_cast<float>(digits.size()) + 64) / 2;   // digits, then "min" 64 wide
        for (char d : digits) {
            engine::Sprite* g = shell::addSprite(state, "parents_timer_digit",
                                                 std::string("Gate_Digit_") + d + ".png", {x + step / 2, 0});
            g->setScale(kMinuteGlyph);
            x += step;
        }
        shell::addSprite(state, "parents_timer_min", "Parents_Min.png", {x + 32, 0});
    } else {
        // The timer at 0 ends up here too and shows the off switch.
        state = shell::addSprite(tile, name, v != 0 ? "Parents_Switch_On.png" : "Parents_Switch_Off.png",
                                 kStateAt);
    }
}

int ParentsCorner::controlAt(engine::Vec2 world) const {
    // Tested before the tiles, so the close button would win any overlap.
    if (close_ && close_->worldBoundingBox().containsPoint(world)) return kFamilyKeyCount;
    for (int k = 0; k < kFamilyKeyCount; ++k)
        if (tiles_[static_cast<size_t>(k)]->worldBoundingBox().containsPoint(world)) return k;
    return -1;
}
