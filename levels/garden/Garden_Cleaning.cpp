#include "levels/garden/Garden_Cleaning.h"

#include <cstdint>
#include <string>

#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "shell/GameState.h"
#include "shell/SceneParts.h"

namespace {

// A dirt fades by one per rubbing move and vanishes once it is down to 99:
// 156 moves from 255.
constexpr int kRubDecrement = 1;
constexpr int kRubThreshold = 99;
constexpr uint8_t kFlagPlanted = 250;     // the flag's opacity once it stands on its shadow
constexpr int kRubbishInBin = 1;          // a piece's tag once the bin has taken it
constexpr int kRubbishFinished = 2;       // piece 1's tag once the rubbish task has run
constexpr engine::Vec2 kTipBelow{0, -100};   // a tool's hit marker, this far below the tool

const engine::Vec2 kRubbishHomes[Garden_Cleaning::kRubbishCount + 1] = {
    {0, 0}, {319, 65}, {312, 206}, {488, 53}, {646, 189}, {430, 305}};

}  // namespace

engine::Vec2 Garden_Cleaning::rubbishHome(int i) const { return design(kRubbishHomes[i]); }

// The bin has taken the piece: tag 1, or 2 on piece 1 once the task has run.
bool Garden_Cleaning::inBin(int i) const {
    return rubbish[i]->tag() == kRubbishInBin || rubbish[i]->tag() == kRubbishFinished;
}

// ================================================================ creation
// The garden as it opens, then the flag standing and the mended bench.
screen_images::List Garden_Cleaning::images() {
    screen_images::List l;
    l.opening = {"Garden_bg.jpg", "Garden_bg_toy.png", "Garden_tuteli_banch.png", "Garden_Dustbin.png",
                 "Garden_Dustbin_Up.png", "Dummy_hidden_part.png", "Down_Pointer.png", "Garden_toy_Sidepanel.png",
                 "Garden_Broom_leaf.png", "Garden_Broom_dust.png", "Animal_water_clean_tool.png",
                 "Animal_Water1.png", "Animal_Water2.png", "Garden_leaf_dust.png", "Garden_Dhul_dust.png"};
    for (const std::string& f : screen_images::numbered("Garden_into_Dustbin_dust_%d.png", 1, kRubbishCount))
        l.opening.push_back(f);
    l.opening.insert(l.opening.end(), {"Garden_tree.png", "Garden_flag_shadow.png", "Garden_flag_floor.png"});
    l.later = {"Garden_flag.png", "Garden_full_banch.png"};
    return l;
}

bool Garden_Cleaning::initScreen() {
    build({
        SPRITE_ROW(bg, "Garden_bg.jpg", {512, 384}),
        SPRITE_ROW(bg_toy, "Garden_bg_toy.png", {488, 238}),
        SPRITE_ROW(bench, "Garden_tuteli_banch.png", {895, 98}),
        SPRITE_ROW(dustbin, "Garden_Dustbin.png", {-118, 128}),
    });
    dustbin->runAction(engine::MoveTo::create(1.0f, design(118, 128)));

    Item_Create(0.1f);

    build({
        SPRITE_ROW(dustbin_lid, "Garden_Dustbin_Up.png", {-118, 128}),
        SPRITE_ROW(dustbin_mouth, "Dummy_hidden_part.png", {-142, 264}).hide(),
        SPRITE_ROW(hint_pointer, "Down_Pointer.png", {-142, 264}),
        SPRITE_ROW(side_panel, "Garden_toy_Sidepanel.png", {-170, 384}),
        SPRITE_ROW(leaf_broom, "Garden_Broom_leaf.png", {-170, 384}),
        SPRITE_ROW(leaf_broom_tip, "Down_Pointer.png", {-170, 384}).hide(),
        SPRITE_ROW(dust_broom, "Garden_Broom_dust.png", {-170, 384}),
        SPRITE_ROW(dust_broom_tip, "Down_Pointer.png", {-170, 384}).hide(),
        SPRITE_ROW(water_tool, "Animal_water_clean_tool.png", {-418, 384}, 1, 0.5f),
        SPRITE_ROW(water_tool_tip, "Down_Pointer.png", {-418, 384}, 1).hide(),
    });
    dustbin_lid->runAction(engine::MoveTo::create(1.0f, design(140, 128)));
    dustbin_mouth->runAction(engine::MoveTo::create(1.0f, {135, 290}));
    bob(hint_pointer, design(150, 255), design(150, 275));

    // The broom may be taken as soon as the panel brings it.
    leaf_broom_ready = 1;

    addSettingsPanel(setting_panel_GC);

    // For a child who taps: the rubbish and the flag are carried, the three
    // tools rub with the finger 100 above the dirt (their tips hang below).
    std::vector<Carried> carried;
    for (int i = 1; i <= kRubbishCount; ++i)
        carried.push_back({"rubbish_" + std::to_string(i), {"dustbin_mouth"}, [this, i] { return !inBin(i); }});
    carried.push_back({"flag", {"flag_shadow"}, [this] { return flag_ready == 1; }});
    assistWith(std::move(carried), {{"leaf_broom", {"leaf_pile"}, {0, 100}},
                                    {"dust_broom", {"dust_heap"}, {0, 100}},
                                    {"water_tool", {"puddle_1", "puddle_2"}, {0, 100}}});
    return true;
}

// The tasks in their order: rubbish, leaves, dust, puddles, flag, tree, bench.
PlayScreen::Step Garden_Cleaning::nextStep() const {
    for (int i = 1; i <= kRubbishCount; ++i)
        if (!inBin(i)) return {Step::Carry, rubbish[i], dustbin_mouth};
    if (leaf_broom_ready == 1) return {Step::Rub, leaf_broom, leaf_pile};
    if (dust_broom_ready == 1) return {Step::Rub, dust_broom, dust_heap};
    if (water_tool_ready == 1) return {Step::Rub, water_tool, puddle_1->opacity() > 0 ? puddle_1 : puddle_2};
    if (flag_ready == 1) return {Step::Carry, flag, flag_shadow};
    if (tree_ready == 1) return {Step::Tap, nullptr, tree};
    if (bench_ready == 1 && bench->image() != "Garden_full_banch.png") return {Step::Tap, nullptr, bench};
    if (bench_ready == 1) return {Step::Done};
    return {};
}

void Garden_Cleaning::Item_Create(float /*dt*/) {
    build({
        SPRITE_ROW(puddle_1, "Animal_Water1.png", {694, 226}),
        SPRITE_ROW(puddle_2, "Animal_Water2.png", {288, 148}),
        SPRITE_ROW(leaf_pile, "Garden_leaf_dust.png", {678, 292}),
        SPRITE_ROW(dust_heap, "Garden_Dhul_dust.png", {484, 198}),
    });

    // Each piece pulses between 0.8 and 1.0, which replaces the ratio scale.
    for (int i = 1; i <= kRubbishCount; ++i) {
        std::string n = std::to_string(i);
        rubbish[i] = addSprite("rubbish_" + n, "Garden_into_Dustbin_dust_" + n + ".png", {2000, 2000});
        rubbish[i]->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::ScaleTo::create(0.5f, 0.8f), engine::ScaleTo::create(0.5f, 1.0f)})));
    }
    for (int i = 1; i <= kRubbishCount; ++i) rubbish[i]->setPosition(rubbishHome(i));

    build({
        SPRITE_ROW(tree, "Garden_tree.png", {835, 175}),
        SPRITE_ROW(flag_shadow, "Garden_flag_shadow.png", {454, 635}).hide(),
        SPRITE_ROW(flag, "Garden_flag_floor.png", {-357, 300}),
    });
    tree->setRotation(-90);
}

// ================================================================ touch began
// Every check runs; one touch may act on several things.
bool Garden_Cleaning::onTouchBegan(const engine::Touch& /*touch*/) {
    // Rubbish: the touched piece is selected, every other one let go. A
    // piece the bin has taken still sits inside it until it is sent away,
    // but it cannot be picked out again.
    for (int i = 1; i <= kRubbishCount; ++i) {
        if (inBin(i) || !hit(rubbish[i])) continue;
        playTap();
        for (int k = 1; k <= kRubbishCount; ++k) rubbish_state[k] = k == i ? 1 : 0;
    }
    // A touched piece also sends the hint away (and taps a second time).
    for (int i = 1; i <= kRubbishCount; ++i) {
        if (inBin(i) || !hit(rubbish[i])) continue;
        playTap();
        parkPointer(hint_pointer);
    }
    // The three tools: picked up from the panel, which slides away.
    struct Pick {
        engine::Sprite* tool;
        int ready;
        int& held;
    };
    for (Pick t : {Pick{leaf_broom, leaf_broom_ready, leaf_broom_held},
                   Pick{dust_broom, dust_broom_ready, dust_broom_held},
                   Pick{water_tool, water_tool_ready, water_tool_held}}) {
        if (!takeTool(t.tool, t.ready, t.held)) continue;
        slide({side_panel}, design(-400, 384), 0.5f);
        parkPointer(hint_pointer);
    }
    // The flag stands up in the hand.
    if (flag_ready == 1 && hit(flag)) {
        playTap();
        flag_held = 1;
        flag->setImage("Garden_flag.png");
    }
    // The tree stands up at one touch.
    if (tree_ready == 1 && hit(tree)) {
        playTap();
        tree_lifted = 1;
        tree->setRotation(0);
        tree->setPosition(960, 300);
        parkPointer(hint_pointer);
    }
    // The bench is mended and opens (or closes) the settings panel.
    if (bench_ready == 1 && hit(bench)) {
        playTap();
        bench->setImage("Garden_full_banch.png");
        pressSettings();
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
        if (!touching(rubbish[i], dustbin_mouth)) continue;
        rubbish[i]->setTag(kRubbishInBin);
        rubbish_state[i] = 2;
        swallowIntoBin(rubbish[i], dustbin_mouth, 100, 0.5f, 1.0f);
        burstAt(rubbish[i]);
    }

    // All five in: the bin leaves and the leaf broom comes. Piece 1's tag
    // then reads 2, so this runs once.
    bool all_in = true;
    for (int i = 1; i <= kRubbishCount; ++i) all_in = all_in && rubbish[i]->tag() == kRubbishInBin;
    if (all_in) {
        leaf_broom_ready = 1;
        rubbish[1]->setTag(kRubbishFinished);
        bobOver(hint_pointer, leaf_pile, 50, 100);
        slideAfter(dustbin, 1.0f, design(-118, 128), 0.1f);
        slideAfter(dustbin_lid, 1.0f, design(-140, 128), 0.1f);
        slideAfter(dustbin_mouth, 1.0f, {-135, 290}, 0.1f);
        slide({side_panel}, design(100, 384), 0.5f);
        slide({leaf_broom, leaf_broom_tip}, design(100, 400), 0.5f);
    }

    const Tool leaf{leaf_broom, leaf_broom_tip, kTipBelow};
    const Tool dust{dust_broom, dust_broom_tip, kTipBelow};
    const Tool water{water_tool, water_tool_tip, kTipBelow};

    // Leaf broom over the leaf pile; then the dust broom comes.
    if (leaf_broom_held == 1 && scrubWith(leaf, {leaf_pile})) {
        leaf_broom_ready = leaf_broom_held = 2;
        dust_broom_ready = 1;
        handOver(leaf, dust, dust_heap);
    }
    // Dust broom over the dust heap; then the water tool comes.
    if (dust_broom_held == 1 && scrubWith(dust, {dust_heap})) {
        dust_broom_ready = dust_broom_held = 2;
        water_tool_ready = 1;
        handOver(dust, water, puddle_1);
    }
    // Water tool over either puddle; both dry brings out the flag. The hint
    // stays parked for the flag.
    if (water_tool_held == 1 && scrubWith(water, {puddle_1, puddle_2})) {
        water_tool_ready = water_tool_held = 2;
        slide({side_panel}, design(-100, 384), 0.5f);
        slide({water_tool, water_tool_tip}, design(-100, 400), 0.5f);
        flag_shadow->setVisible(true);
        flag->setPosition(design(357, 300));
        flag_ready = 1;
    }

    if (flag_held == 1) flag->setPosition(p);
}

bool Garden_Cleaning::scrubWith(const Tool& t, std::initializer_list<engine::Sprite*> dirts) {
    carry(t);
    bool clean = true;
    for (engine::Sprite* dirt : dirts) {
        rubStep(t.tip, dirt, kRubDecrement, kRubThreshold, brush_sound_state);
        clean = clean && dirt->opacity() == 0;
    }
    return clean;
}

void Garden_Cleaning::handOver(const Tool& done, const Tool& next, const engine::Node* next_dirt) {
    bobOver(hint_pointer, next_dirt, 50, 100);
    slide({done.tool, done.tip}, design(-100, 400), 0.5f);
    slide({side_panel}, design(100, 384), 0.5f);
    slide({next.tool, next.tip}, design(100, 400), 0.5f);
}

// ================================================================ touch ended
void Garden_Cleaning::onTouchEnded(const engine::Touch& /*touch*/) {
    // A piece let go away from the bin: a voice, and back home. It stays
    // selected, so the next drag anywhere brings it to the finger again.
    for (int i = 1; i <= kRubbishCount; ++i) {
        if (rubbish_state[i] != 1) continue;
        missedDropVoice();
        rubbish[i]->setPosition(rubbishHome(i));
    }
    // A tool let go stays where it is; its scrubbing stops.
    for (int held : {water_tool_held, dust_broom_held, leaf_broom_held}) {
        if (held != 1) continue;
        brush_sound_state = 2;
        stopAllEffects();
    }
    // The flag lies down again, unless it is over its shadow: then it is planted.
    if (flag_held == 1) {
        flag->setImage("Garden_flag_floor.png");
        if (touching(flag, flag_shadow)) {
            if (brush_sound_state == 1) {
                stopAllEffects();
                shell::playEffect("touch.mp3");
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
