/*
 * Carries out the shared steps of a level: placing sprites scaled to the screen, taking and moving
 * tools, fading dirt, and playing sounds and rewards. A rub runs from rubStep through
 * brushLoopStart and rubDown to finishAt, and the caller's latch keeps the scrubbing loop from
 * starting again at every move. The hit test and the carried tool both read touch_point, so it
 * must hold the current touch before they are used. Loop ids and the address of the panel's global
 * pointer are kept until the screen exits, when the loops are stopped and the pointer is cleared.
 */
#include "shell/PlayScreen.h"

#include <cstdint>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "shell/AdmobHelper.h"
#include "shell/GameState.h"
#include "shell/Navigation.h"
#include "shell/SceneParts.h"

namespace {

constexpr int kPanelZ = 100;
constexpr float kLookLockSeconds = 0.8f;   // a look tap keeps input off this long

// Where a panel layer goes for each fan direction, design units; the
// panel's own default (fanning left from the top right) stays at (0, 0).
engine::Vec2 panelPlace(int fan_mode) {
    switch (fan_mode) {
        case PlayScreen::kPanelFansDown: return {-890, 0};
        case PlayScreen::kPanelFansUp: return {0, -720};
        case PlayScreen::kPanelFansRight: return {-880, 0};
        default: return {0, 0};
    }
}

}  // namespace

PlayScreen::PlayScreen(const char* className) : ScreenFrame(kPlayScreen, className) {}

// Covers a screen destroyed without an exit; after onExit the slot address is already null and
// this does nothing.
PlayScreen::~PlayScreen() { forgetPanel(); }

// Leaving by any route (back key, the panel's home button, a level screen
// that starts another level) passes here as the transition begins.
void PlayScreen::onExit() {
    // Stopped one by one by id, so a one-shot effect still sounding is not cut off by leaving.
    for (unsigned id : loops_) engine::audio().stopEffect(id);
    loops_.clear();
    forgetPanel();
    ScreenFrame::onExit();
}

void PlayScreen::forgetPanel() {
    // The next screen may already have put its own panel in the same global, so it is cleared only
    // while it still names this one.
    if (panel_slot_ && *panel_slot_ == panel_) *panel_slot_ = nullptr;
    panel_slot_ = nullptr;
}

void PlayScreen::backAction() { leaveToLevelScreen(); }

// ---------------------------------------------------------------- content
void PlayScreen::build(std::initializer_list<ContentRow> rows, engine::Node* parent) {
    for (const ContentRow& r : rows) {
        engine::Sprite* s = addSprite(r.name, r.image, r.at, r.z, r.scale, parent);
        // Hiding does not take the row out of play: hit and touching look only at boxes, never at
        // visibility.
        if (r.hidden) s->setVisible(false);
        *r.member = s;
    }
}

engine::Sprite* PlayScreen::addSprite(const std::string& name, const std::string& image, engine::Vec2 at,
                                      int z, float scale, engine::Node* parent) {
    engine::Sprite* s = shell::addSprite(parent ? parent : this, name, image, design(at), z);
    s->setScale(scale * ratio_x, scale * ratio_y);
    return s;
}

// ---------------------------------------------------------------- settings panel
LevelPanel* PlayScreen::addSettingsPanel(LevelPanel*& slot, int fan_mode) {
    panel_ = createLevelPanel();
    if (!panel_) {
        engine::log("%s: the settings panel could not be made: left out", className());
        return nullptr;
    }
    addChild(panel_, kPanelZ);
    // The address of the caller's pointer is kept, not its value, so `slot` must outlive this
    // screen; a local variable would not do.
    panel_slot_ = &slot;
    slot = panel_;
    // The panel sets its own default mode while it is built, so the
    // screen's mode goes in afterwards.
    if (fan_mode != kPanelFansLeft) {
        panel_->setPosition(design(panelPlace(fan_mode)));
        setting_panel_open_mode = fan_mode;
    }
    return panel_;
}

void PlayScreen::pressSettings() {
    if (panel_) panel_->pressSettings();
}

// ---------------------------------------------------------------- sounds
void PlayScreen::playTap() { shell::playEffect("Tap.mp3"); }

void PlayScreen::missedDropVoice() {
    shell::playEffect(engine::random32() % 2 == 0 ? "ohono.mp3" : "TryAgain.mp3");
}

unsigned PlayScreen::loopEffect(const char* file) {
    unsigned id = engine::audio().playEffect(file, true, 1.0f, 0.0f, 1.0f);
    loops_.push_back(id);
    return id;
}

void PlayScreen::stopAllEffects() {
    engine::audio().stopAllEffects();
    // These ids have just been stopped; keeping them would make onExit stop them a second time.
    loops_.clear();
}

// ---------------------------------------------------------------- rewards
void PlayScreen::burstAt(const engine::Node* at) {
    // finel_particle is passed no position, so both coordinates must be set before the call.
    particle_x = static_cast<int>(at->position().x);
    particle_y = static_cast<int>(at->position().y);
    finel_particle(0.1f);
}

void PlayScreen::finishAt(const engine::Node* at, int& brush_sound_state) {
    stopAllEffects();
    brush_sound_state = 1;
    burstAt(at);
}

// ---------------------------------------------------------------- decorating
void PlayScreen::countDecorationTap(int threshold) {
    // The test comes before the count. From 0 with a threshold of 8, eight taps bring the count to
    // 8 and the ninth asks for the advert and leaves 1, so the next request comes eight taps
    // later.
    if (applovin_var == threshold) {
        applovin_var = 0;
        AdmobHelper::AppLovin_FullAd();
    }
    ++applovin_var;
}

void PlayScreen::lookTap(engine::Sprite* item, const std::string& pattern, int& counter, int advert_threshold) {
    lockInputFor(kLookLockSeconds);
    shell::playEffect("Particle_sound.mp3");
    // Raised before the name is made, so a counter of 0 gives "Floor_1.png". The looks run from 1
    // to 5, and the counter moves on even when a look cannot be loaded.
    ++counter;
    countDecorationTap(advert_threshold);
    std::string file = pattern;
    if (size_t at = file.find("%d"); at != std::string::npos) file.replace(at, 2, std::to_string(counter));
    if (engine::TextureCache::instance().get(file)) item->setImage(file);
    else engine::log("look \"%s\" could not be loaded: %s keeps its look", file.c_str(), item->name().c_str());
    burstAt(item);
    // The wrap comes last because the fifth look still needs the 5 in its file name.
    if (counter > 4) counter = 0;
}

// ---------------------------------------------------------------- hits
bool PlayScreen::hit(const engine::Node* n) const { return n->boundingBox().containsPoint(touch_point); }

// Each box is in its own parent's units, so the answer means something only for nodes whose
// parents share one coordinate space.
bool PlayScreen::touching(const engine::Node* a, const engine::Node* b) {
    return a->boundingBox().intersectsRect(b->boundingBox());
}

// ---------------------------------------------------------------- rubbing
void PlayScreen::brushLoopStart(int& brush_sound_state, const char* loop_sound) {
    if (brush_sound_state != 1) return;
    brush_sound_state = 2;
    // Must come before loopEffect, or it would silence the new loop as well.
    stopAllEffects();
    loopEffect(loop_sound);
}

bool PlayScreen::rubDown(engine::Node* dirt, int decrement, int threshold) {
    // Without this a cleared dirt would wrap back into view: 0 - 10 is 246 in eight bits.
    if (dirt->opacity() == 0) return false;
    // With a decrement of 10 and a threshold of 20, 25 becomes 15 and counts as cleared. A
    // threshold of at least `decrement` - 1 keeps any opacity above it from wrapping.
    auto next = static_cast<uint8_t>(dirt->opacity() - decrement);   // 8-bit, as the sprite keeps it
    dirt->setOpacity(next);
    return next <= threshold;
}

// Once this returns true the caller should stop calling it for that dirt: finishAt has armed the
// latch again, so the next contact alone would restart the loop.
bool PlayScreen::rubStep(const engine::Node* tip, engine::Node* dirt, int decrement, int threshold,
                         int& brush_sound_state, uint8_t cleared, const char* loop_sound) {
    if (!touching(tip, dirt)) return false;
    brushLoopStart(brush_sound_state, loop_sound);
    if (!rubDown(dirt, decrement, threshold)) return false;
    dirt->setOpacity(cleared);
    finishAt(dirt, brush_sound_state);
    return true;
}

// ---------------------------------------------------------------- tools
bool PlayScreen::takeTool(engine::Node* tool, int ready, int& held) {
    if (ready != 1 || !hit(tool)) return false;
    playTap();
    held = 1;
    return true;
}

void PlayScreen::carry(const Tool& t) {
    t.tool->setPosition(touch_point);
    if (t.tip) t.tip->setPosition(touch_point + t.tip_offset);
}

// ---------------------------------------------------------------- drops
void PlayScreen::swallowIntoBin(engine::Node* piece, const engine::Node* mouth, float sink_depth,
                                float sink_seconds, float away_after) {
    // Both actions run side by side and both move the piece, so `away_after` should be no shorter
    // than `sink_seconds`. The piece stays visible at scale 0; it is the long move off the screen
    // that makes the assist's carriedReady pass it over.
    engine::Vec2 m = mouth->position();
    piece->runAction(engine::Spawn::create({engine::ScaleTo::create(sink_seconds, 0.0f),
                                            engine::MoveTo::create(sink_seconds, {m.x, m.y - sink_depth})}));
    piece->runAction(engine::Sequence::create(
        {engine::Delay::create(away_after), engine::MoveTo::create(0.5f, {m.x, m.y - 1000000})}));
}

void PlayScreen::returnHome(engine::Node* item, engine::Vec2 home, float seconds) {
    item->runAction(engine::MoveTo::create(seconds, home));
}

// ---------------------------------------------------------------- moves
void PlayScreen::slide(std::initializer_list<engine::Node*> nodes, engine::Vec2 to, float seconds) {
    for (engine::Node* n : nodes) n->runAction(engine::MoveTo::create(seconds, to));
}

void PlayScreen::slideAfter(engine::Node* n, float delay, engine::Vec2 to, float seconds) {
    n->runAction(engine::Sequence::create({engine::Delay::create(delay), engine::MoveTo::create(seconds, to)}));
}

// ---------------------------------------------------------------- the hint pointer
void PlayScreen::bob(engine::Node* pointer, engine::Vec2 low, engine::Vec2 high) {
    // Nothing already running is stopped here, so park the pointer before it bobs somewhere else.
    pointer->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveTo::create(0.1f, low), engine::MoveTo::create(0.5f, high)})));
}

void PlayScreen::bobOver(engine::Node* pointer, const engine::Node* target, float low, float high) {
    // Read once: the pointer does not follow a target that moves later.
    engine::Vec2 p = target->position();
    bob(pointer, {p.x, p.y + low}, {p.x, p.y + high});
}

void PlayScreen::parkPointer(engine::Node* pointer) {
    // Stopped first, or the endless bob would pull the pointer back into view.
    pointer->stopAllActions();
    pointer->setPosition(2000, 2000);
}
