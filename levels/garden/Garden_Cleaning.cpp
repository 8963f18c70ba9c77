#include "levels/garden/Garden_Cleaning.h"

#include <cstdint>
#include <string>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "levels/common/LevelHelpers.h"
#include "menus/LevelScreen.h"
#include "menus/Setting_Playarea.h"
#include "shell/GameState.h"

namespace {

// A dirt fades by one per rubbing move and vanishes once it is down to 99:
// 156 moves from 255.
constexpr int kRubDecrement = 1;
constexpr int kRubThreshold = 99;
constexpr uint8_t kFlagPlanted = 250;     // the flag's opacity once it stands on its shadow
constexpr int kRubbishInBin = 1;          // a piece's tag once the bin has taken it
constexpr int kRubbishFinished = 2;       // piece 1's tag once the rubbish task has run
constexpr float kToolTipBelow = 100;      // a tool's hit marker, this far below the tool

const engine::Vec2 kRubbishHomes[Garden_Cleaning::kRubbishCount + 1] = {
    {0, 0}, {319, 65}, {312, 206}, {488, 53}, {646, 189}, {430, 305}};

bool hits(const engine::Node* n, engine::Vec2 p) { return n->boundingBox().containsPoint(p); }
bool touches(const engine::Node* a, const engine::Node* b) {
    return a->boundingBox().intersectsRect(b->boundingBox());
}

// The tool follows the finger, its hit marker 100 below it.
void carry(engine::Node* tool, engine::Node* tip, engine::Vec2 p) {
    tool->setPosition(p);
    tip->setPosition(p.x, p.y - kToolTipBelow);
}

// Waits, then moves: how the bin leaves once the rubbish is in.
void leaveAfter(engine::Node* n, float delay, engine::Vec2 to, float seconds) {
    n->runAction(engine::Sequence::create({engine::Delay::create(delay), engine::MoveTo::create(seconds, to)}));
}

}  // namespace

engine::Vec2 Garden_Cleaning::rubbishHome(int i) const {
    return design(kRubbishHomes[i].x, kRubbishHomes[i].y);
}

// The bin has taken the piece: tag 1, or 2 on piece 1 once the task has run.
bool Garden_Cleaning::inBin(int i) const {
    return rubbish[i]->tag() == kRubbishInBin || rubbish[i]->tag() == kRubbishFinished;
}

// ================================================================ creation
bool Garden_Cleaning::initScreen() {
    using level::addSprite;
    const float rx = ratio_x, ry = ratio_y;

    bg = addSprite(this, "bg", "Garden_bg.jpg", design(512, 384), rx, ry);
    bg_toy = addSprite(this, "bg_toy", "Garden_bg_toy.png", design(488, 238), rx, ry);
    bench = addSprite(this, "bench", "Garden_tuteli_banch.png", design(895, 98), rx, ry);
    dustbin = addSprite(this, "dustbin", "Garden_Dustbin.png", design(-118, 128), rx, ry);
    dustbin->runAction(engine::MoveTo::create(1.0f, design(118, 128)));

    Item_Create(0.1f);

    dustbin_lid = addSprite(this, "dustbin_lid", "Garden_Dustbin_Up.png", design(-118, 128), rx, ry);
    dustbin_lid->runAction(engine::MoveTo::create(1.0f, design(140, 128)));
    dustbin_mouth = addSprite(this, "dustbin_mouth", "Dummy_hidden_part.png", {-142, 264}, rx, ry);
    dustbin_mouth->setVisible(false);
    dustbin_mouth->runAction(engine::MoveTo::create(1.0f, {135, 290}));
    hint_pointer = addSprite(this, "hint_pointer", "Down_Pointer.png", {-142, 264}, rx, ry);
    level::bob(hint_pointer, design(150, 255), design(150, 275));

    side_panel = addSprite(this, "side_panel", "Garden_toy_Sidepanel.png", {-170, 384}, rx, ry);
    leaf_broom = addSprite(this, "leaf_broom", "Garden_Broom_leaf.png", {-170, 384}, rx, ry);
    leaf_broom_tip = addSprite(this, "leaf_broom_tip", "Down_Pointer.png", {-170, 384}, rx, ry);
    leaf_broom_tip->setVisible(false);
    dust_broom = addSprite(this, "dust_broom", "Garden_Broom_dust.png", {-170, 384}, rx, ry);
    dust_broom_tip = addSprite(this, "dust_broom_tip", "Down_Pointer.png", {-170, 384}, rx, ry);
    dust_broom_tip->setVisible(false);
    water_tool = addSprite(this, "water_tool", "Animal_water_clean_tool.png", design(-418, 384), 0.5f * rx,
                           0.5f * ry, 1);
    water_tool_tip = addSprite(this, "water_tool_tip", "Down_Pointer.png", design(-418, 384), rx, ry, 1);
    water_tool_tip->setVisible(false);

    // The broom may be taken as soon as the panel brings it.
    leaf_broom_ready = 1;

    setting_panel_GC = Setting_Playarea::create();
    if (setting_panel_GC) addChild(setting_panel_GC, 100);
    return true;
}

void Garden_Cleaning::Item_Create(float /*dt*/) {
    using level::addSprite;
    const float rx = ratio_x, ry = ratio_y;

    puddle_1 = addSprite(this, "puddle_1", "Animal_Water1.png", design(694, 226), rx, ry);
    puddle_2 = addSprite(this, "puddle_2", "Animal_Water2.png", design(288, 148), rx, ry);
    leaf_pile = addSprite(this, "leaf_pile", "Garden_leaf_dust.png", design(678, 292), rx, ry);
    dust_heap = addSprite(this, "dust_heap", "Garden_Dhul_dust.png", design(484, 198), rx, ry);

    // Each piece pulses between 0.8 and 1.0, which replaces the ratio scale.
    for (int i = 1; i <= kRubbishCount; ++i) {
        std::string n = std::to_string(i);
        rubbish[i] = addSprite(this, "rubbish_" + n, "Garden_into_Dustbin_dust_" + n + ".png", {2000, 2000},
                               rx, ry);
        rubbish[i]->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::ScaleTo::create(0.5f, 0.8f), engine::ScaleTo::create(0.5f, 1.0f)})));
    }
    for (int i = 1; i <= kRubbishCount; ++i) rubbish[i]->setPosition(rubbishHome(i));

    tree = addSprite(this, "tree", "Garden_tree.png", design(835, 175), rx, ry);
    tree->setRotation(-90);
    flag_shadow = addSprite(this, "flag_shadow", "Garden_flag_shadow.png", design(454, 635), rx, ry);
    flag_shadow->setVisible(false);
    flag = addSprite(this, "flag", "Garden_flag_floor.png", design(-357, 300), rx, ry);
}

// ================================================================ touch began
// Every check runs; one touch may act on several things.
bool Garden_Cleaning::onTouchBegan(const engine::Touch& /*touch*/) {
    const engine::Vec2 p = touch_point;

    // Rubbish: the touched piece is selected, every other one let go. A
    // piece the bin has taken still sits inside it until it is sent away,
    // but it cannot be picked out again.
    for (int i = 1; i <= kRubbishCount; ++i) {
        if (inBin(i) || !hits(rubbish[i], p)) continue;
        level::playTap();
        for (int k = 1; k <= kRubbishCount; ++k) rubbish_state[k] = k == i ? 1 : 0;
    }
    // A touched piece also sends the hint away (and taps a second time).
    for (int i = 1; i <= kRubbishCount; ++i) {
        if (inBin(i) || !hits(rubbish[i], p)) continue;
        level::playTap();
        level::parkPointer(hint_pointer);
    }
    // The three tools: picked up from the panel, which slides away.
    struct Pick {
        int ready;
        engine::Sprite* tool;
        int& held;
    };
    for (Pick t : {Pick{leaf_broom_ready, leaf_broom, leaf_broom_held},
                   Pick{dust_broom_ready, dust_broom, dust_broom_held},
                   Pick{water_tool_ready, water_tool, water_tool_held}}) {
        if (t.ready != 1 || !hits(t.tool, p)) continue;
        level::playTap();
        level::slide({side_panel}, design(-400, 384), 0.5f);
        level::parkPointer(hint_pointer);
        t.held = 1;
    }
    // The flag stands up in the hand.
    if (flag_ready == 1 && hits(flag, p)) {
        level::playTap();
        flag_held = 1;
        flag->setImage("Garden_flag.png");
    }
    // The tree stands up at one touch.
    if (tree_ready == 1 && hits(tree, p)) {
        level::playTap();
        tree_lifted = 1;
        tree->setRotation(0);
        tree->setPosition(960, 300);
        level::parkPointer(hint_pointer);
    }
    // The bench is mended and opens (or closes) the settings panel.
    if (bench_ready == 1 && hits(bench, p)) {
        level::playTap();
        bench->setImage("Garden_full_banch.png");
        if (setting_panel_GC) setting_panel_GC->panel_clicked(setting_panel_GC->settings_button);
    }
    return true;
}

// ================================================================ touch moved
void Garden_Cleaning::onTouchMoved(const engine::Touch& /*touch*/) {
    const engine::Vec2 p = touch_point;

    // The selected piece follows the finger; the bin takes it as soon as it
    // touches the mouth.
    for (int i = 1; i <= kRubbishCount; ++i) {
        if (rubbish_state[i] != 1) continue;
        rubbish[i]->setPosition(p);
        if (!touches(rubbish[i], dustbin_mouth)) continue;
        rubbish[i]->setTag(kRubbishInBin);
        rubbish_state[i] = 2;
        level::swallowIntoBin(rubbish[i], dustbin_mouth, 0.5f, 1.0f);
        level::burstAt(*this, rubbish[i]);
    }

    // All five in: the bin leaves and the leaf broom comes. Piece 1's tag
    // then reads 2, so this runs once.
    bool all_in = true;
    for (int i = 1; i <= kRubbishCount; ++i) all_in = all_in && rubbish[i]->tag() == kRubbishInBin;
    if (all_in) {
        leaf_broom_ready = 1;
        rubbish[1]->setTag(kRubbishFinished);
        level::bobOver(hint_pointer, leaf_pile, 50, 100);
        leaveAfter(dustbin, 1.0f, design(-118, 128), 0.1f);
        leaveAfter(dustbin_lid, 1.0f, design(-140, 128), 0.1f);
        leaveAfter(dustbin_mouth, 1.0f, {-135, 290}, 0.1f);
        level::slide({side_panel}, design(100, 384), 0.5f);
        level::slide({leaf_broom, leaf_broom_tip}, design(100, 400), 0.5f);
    }

    // Leaf broom over the leaf pile; then the dust broom comes.
    if (leaf_broom_held == 1) {
        carry(leaf_broom, leaf_broom_tip, p);
        if (touches(leaf_broom_tip, leaf_pile)) {
            rub(leaf_pile);
            if (leaf_pile->opacity() == 0) {
                leaf_broom_ready = 2;
                leaf_broom_held = 2;
                dust_broom_ready = 1;
                level::bobOver(hint_pointer, dust_heap, 50, 100);
                level::slide({leaf_broom, leaf_broom_tip}, design(-100, 400), 0.5f);
                level::slide({side_panel}, design(100, 384), 0.5f);
                level::slide({dust_broom, dust_broom_tip}, design(100, 400), 0.5f);
            }
        }
    }

    // Dust broom over the dust heap; then the water tool comes.
    if (dust_broom_held == 1) {
        carry(dust_broom, dust_broom_tip, p);
        if (touches(dust_broom_tip, dust_heap)) {
            rub(dust_heap);
            if (dust_heap->opacity() == 0) {
                dust_broom_ready = 2;
                dust_broom_held = 2;
                water_tool_ready = 1;
                level::bobOver(hint_pointer, puddle_1, 50, 100);
                level::slide({dust_broom, dust_broom_tip}, design(-100, 400), 0.5f);
                level::slide({side_panel}, design(100, 384), 0.5f);
                level::slide({water_tool, water_tool_tip}, design(100, 400), 0.5f);
            }
        }
    }

    // Water tool over either puddle; both dry brings out the flag. The hint
    // stays parked for the flag.
    if (water_tool_held == 1) {
        carry(water_tool, water_tool_tip, p);
        if (touches(water_tool_tip, puddle_1)) rub(puddle_1);
        if (touches(water_tool_tip, puddle_2)) rub(puddle_2);
        if (puddle_2->opacity() == 0 && puddle_1->opacity() == 0) {
            water_tool_ready = 2;
            water_tool_held = 2;
            level::slide({side_panel}, design(-100, 384), 0.5f);
            level::slide({water_tool, water_tool_tip}, design(-100, 400), 0.5f);
            flag_shadow->setVisible(true);
            flag->setPosition(design(357, 300));
            flag_ready = 1;
        }
    }

    if (flag_held == 1) flag->setPosition(p);
}

// One rub of a tool tip: the armed scrubbing loop starts, and the dirt fades
// by one; at 99 it vanishes with a reward burst and arms the loop again.
void Garden_Cleaning::rub(engine::Sprite* dirt) {
    level::brushLoopStart(brush_sound_state);
    if (level::rubDown(dirt, kRubDecrement, kRubThreshold)) {
        dirt->setOpacity(0);
        level::finishAt(*this, dirt, brush_sound_state);
    }
}

// ================================================================ touch ended
void Garden_Cleaning::onTouchEnded(const engine::Touch& /*touch*/) {
    // A piece let go away from the bin: a voice, and back home. It stays
    // selected, so the next drag anywhere brings it to the finger again.
    for (int i = 1; i <= kRubbishCount; ++i) {
        if (rubbish_state[i] != 1) continue;
        level::missedDropVoice();
        rubbish[i]->setPosition(rubbishHome(i));
    }
    // A tool let go stays where it is; its scrubbing stops.
    for (int held : {water_tool_held, dust_broom_held, leaf_broom_held}) {
        if (held != 1) continue;
        brush_sound_state = 2;
        engine::audio().stopAllEffects();
    }
    // The flag lies down again, unless it is over its shadow: then it is planted.
    if (flag_held == 1) {
        flag->setImage("Garden_flag_floor.png");
        if (touches(flag, flag_shadow)) {
            if (brush_sound_state == 1) {
                engine::audio().stopAllEffects();
                level::playEffect("touch.mp3");
            }
            flag_held = 2;
            flag->setImage("Garden_flag.png");
            flag->setPosition(flag_shadow->position());
            flag->setOpacity(kFlagPlanted);
        }
        if (flag->opacity() == kFlagPlanted) {
            brush_sound_state = 2;
            flag_ready = 2;
            tree_ready = 1;
            engine::Vec2 t = tree->position();
            hint_pointer->runAction(engine::Sequence::create(
                {engine::MoveTo::create(0.5f, {t.x, t.y + 80}), engine::MoveTo::create(0.5f, {t.x, t.y + 120})}));
        }
    }
    // The touch that stood the tree up makes the bench ready.
    if (tree_lifted == 1) {
        bench_ready = 1;
        tree_ready = 2;
    }
}

// ================================================================ back key
void Garden_Cleaning::backAction() {
    engine::director().replaceScene(LevelScreen::createScene(), engine::Transition::Radial);
}
