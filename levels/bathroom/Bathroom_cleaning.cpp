// The bathroom's room: its content, the rubbish and the five room tools
// one after the other, the four fixtures that open the close-ups (their
// rules are in Bathroom_mirror_washbasin.cpp and Bathroom_bathtub_toilet.cpp)
// and the decorating layer laid over the room at the end.
#include "levels/bathroom/Bathroom_cleaning.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Actions.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "levels/bathroom/Bathroom_decoration.h"
#include "shell/GameState.h"
#include "shell/SceneParts.h"

namespace {

constexpr int kRubbishInBin = 1;           // a piece's tag once the bin has taken it
constexpr int kRubbishFinished = 5;        // piece 1's tag once the rubbish stage has run
constexpr uint8_t kGoneOpacity = 10;       // a finished task's last dirt, sent away
constexpr int kDecorationZ = 5000;         // the decorating layer covers the whole room
constexpr float kFixtureTapDelay = 0.5f;   // a fixture's close-up opens this long after the tap

// Design coordinates, indexed by piece number. Entry 0 is padding, because the loops over pieces
// run from 1 to kRubbishCount. A larger kRubbishCount needs new rows here and in kRubbishImages,
// where a missing one would be a null pointer.
const engine::Vec2 kRubbishHomes[Bathroom_cleaning::kRubbishCount + 1] = {
    {0, 0}, {493, 145}, {574, 200}, {700, 160}, {713, 86}, {562, 69}};
const char* const kRubbishImages[Bathroom_cleaning::kRubbishCount + 1] = {
    "", "Bathroom_kachro1.png", "Bathroom_kachro2.png", "Bathroom_kachro3.png", "Bathroom_kachro4.png",
    "Bathroom_kachro4.png"};

// Where a tool's hidden tip sits while the tool is in hand.
constexpr engine::Vec2 kWebBrushTip{0, 170};
// Negative y puts this working end below the hand, where the web brush's is above it.
constexpr engine::Vec2 kWaterToolTip{0, -150};
constexpr engine::Vec2 kVacuumTip{0, -100};
constexpr engine::Vec2 kWallCleanerTip{-10, 120};

constexpr engine::Vec2 kFarAway{200000, 200000};   // a finished dirt's last place

}  // namespace

void Bathroom_cleaning::swing(engine::Node* n, engine::Vec2 a, engine::Vec2 b) {
    n->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveTo::create(1.0f, a), engine::MoveTo::create(1.0f, b)})));
}

void Bathroom_cleaning::shrinkAfter(engine::Node* n, float delay) {
    n->runAction(engine::Sequence::create({engine::Delay::create(delay), engine::ScaleTo::create(0.5f, 0.0f)}));
}

// Takes a piece number from 1 to kRubbishCount; there is no range check. onTouchEnded() uses it to
// put a dropped piece back.
engine::Vec2 Bathroom_cleaning::rubbishHome(int i) const { return design(kRubbishHomes[i]); }

// The stage's end is kept in piece 1's tag, not in a flag of its own, so this can be asked only
// after initScreen() has made the pieces.
bool Bathroom_cleaning::rubbishStageOver() const { return rubbish[1]->tag() == kRubbishFinished; }

// ================================================================ images
// The room as it opens: its content table, the rubbish among it.
screen_images::List Bathroom_cleaning::roomImages() {
    screen_images::List l;
    l.opening = {
        "Bathroom_Bg.jpg", "Bathroom_bath_area_kit.png", "Bathroom_bath_area.png", "Bathroom_bath_area_dust.png",
        "Bathroom_ariso.png", "Bathroom_ariso_dust2.png", "Bathroom_ariso_dust1.png", "Bathroom_washbasian.png",
        "Bathroom_washbasian_water_dust.png", "Bathroom_washbasian_nepkin_stand.png", "Bathroom_kabort.png",
        "Bathroom_bath_tub.png", "Bathroom_bath_tub_kit.png", "Bathroom_bath_tub_dust.png", "Bathroom_cammot.png",
        "Bathroom_cammot_dust.png", "Bathroom_cammot_water_dust.png", "Bathroom_galicho.png",
        "Bathroom_galicho_dust.png", "Bathroom_water_dust1.png", "Bathroom_water_dust2.png", "Bathroom_dustbin.png",
        "Dummy_hidden_part.png"};
    for (const std::string& f : screen_images::numbered("Bathroom_kachro%d.png", 1, 4)) l.opening.push_back(f);
    l.opening.insert(l.opening.end(), {
        "Bathroom_dustbin_upper.png", "Bathroom_spider_dust1.png", "Bathroom_spider_dust2.png",
        "Bathroom_wall_dust1.png", "Bathroom_wall_dust2.png", "Bathroom_sidepanel.png",
        "Bathroom_spider_dust_tool.png", "Bathroom_water_cleaner.png", "Bedroom_vacumcleaner_use.png",
        "Bathroom_bath_area_cleaner.png", "Bathroom_wall_cleaner.png", "Bathroom_hand_pointer.png",
        "bathroom_hand_pointer_ariso.png", "bathroom_hand_pointer_bath_tub.png",
        "bathroom_hand_pointer_toilate.png", "bathroom_hand_pointer_washbasian.png"});
    return l;
}

// The room as it opens; the close-ups and the decorating layer, each
// declared in its own file, all come later.
screen_images::List Bathroom_cleaning::images() {
    screen_images::List l = roomImages();
    for (const screen_images::List& part :
         {mirrorAndBasinImages(), tubAndToiletImages(), Bathroom_decoration::images()})
        for (const std::string& f : part.all()) l.later.push_back(f);
    return l;
}

// ================================================================ creation
bool Bathroom_cleaning::initScreen() {
    build({
        SPRITE_ROW(bg, "Bathroom_Bg.jpg", {512, 384}),
        SPRITE_ROW(bath_area_kit, "Bathroom_bath_area_kit.png", {286, 439}),
        SPRITE_ROW(bath_area, "Bathroom_bath_area.png", {310, 356}),
        SPRITE_ROW(bath_area_dust, "Bathroom_bath_area_dust.png", {277, 379}),
        SPRITE_ROW(mirror, "Bathroom_ariso.png", {554, 448}),
        SPRITE_ROW(mirror_dust2, "Bathroom_ariso_dust2.png", {553, 461}),
        SPRITE_ROW(mirror_dust1, "Bathroom_ariso_dust1.png", {545, 439}),
        SPRITE_ROW(washbasin, "Bathroom_washbasian.png", {566, 338}),
        SPRITE_ROW(washbasin_water_dust, "Bathroom_washbasian_water_dust.png", {557, 356}),
        SPRITE_ROW(napkin_stand, "Bathroom_washbasian_nepkin_stand.png", {652, 355}),
        SPRITE_ROW(cupboard, "Bathroom_kabort.png", {772, 431}),
        SPRITE_ROW(bathtub, "Bathroom_bath_tub.png", {878, 174}),
        SPRITE_ROW(bathtub_kit, "Bathroom_bath_tub_kit.png", {938, 258}),
        SPRITE_ROW(bathtub_dust, "Bathroom_bath_tub_dust.png", {875, 185}),
        SPRITE_ROW(toilet, "Bathroom_cammot.png", {135, 221}),
        SPRITE_ROW(toilet_dust, "Bathroom_cammot_dust.png", {129, 202}),
        SPRITE_ROW(toilet_water_dust, "Bathroom_cammot_water_dust.png", {176, 196}),
        SPRITE_ROW(carpet, "Bathroom_galicho.png", {547, 115}),
        SPRITE_ROW(carpet_dust, "Bathroom_galicho_dust.png", {546, 120}),
        SPRITE_ROW(puddle_1, "Bathroom_water_dust1.png", {566, 215}),
        SPRITE_ROW(puddle_2, "Bathroom_water_dust2.png", {724, 80}),
        SPRITE_ROW(dustbin, "Bathroom_dustbin.png", {356, -320}),
        SPRITE_ROW(dustbin_mouth, "Dummy_hidden_part.png", {374, 240}).hide(),
    });
    dustbin->runAction(engine::MoveTo::create(1.0f, design(356, 212)));

    // Each piece pulses between 0.8 and 1.0, which replaces the ratio scale.
    for (int i = 1; i <= kRubbishCount; ++i) {
        rubbish[i] = addSprite("rubbish_" + std::to_string(i), kRubbishImages[i], kRubbishHomes[i]);
        rubbish[i]->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::ScaleTo::create(0.5f, 0.8f), engine::ScaleTo::create(0.5f, 1.0f)})));
    }

    build({
        SPRITE_ROW(dustbin_lid, "Bathroom_dustbin_upper.png", {356, -212}),
        SPRITE_ROW(web_1, "Bathroom_spider_dust1.png", {325, 690}),
        SPRITE_ROW(web_2, "Bathroom_spider_dust2.png", {738, 683}),
        SPRITE_ROW(wall_dust_1, "Bathroom_wall_dust1.png", {101, 585}),
        SPRITE_ROW(wall_dust_2, "Bathroom_wall_dust2.png", {925, 577}),
        SPRITE_ROW(side_panel, "Bathroom_sidepanel.png", {1200, 383}),
        SPRITE_ROW(web_brush_tip, "Dummy_hidden_part.png", {1200, 383}).hide(),
        SPRITE_ROW(web_brush, "Bathroom_spider_dust_tool.png", {1200, 383}),
        SPRITE_ROW(water_tool_tip, "Dummy_hidden_part.png", {1200, 383}).hide(),
        SPRITE_ROW(water_tool, "Bathroom_water_cleaner.png", {1200, 383}),
        SPRITE_ROW(vacuum_tip, "Dummy_hidden_part.png", {250, -75}, 2).hide(),
        SPRITE_ROW(vacuum, "Bedroom_vacumcleaner_use.png", {1250, 384}, 2, 0.4f),
        SPRITE_ROW(bath_cleaner, "Bathroom_bath_area_cleaner.png", {1491, 119}, 2),
        SPRITE_ROW(wall_cleaner_tip, "Dummy_hidden_part.png", {1491, 119}, 2).hide(),
        SPRITE_ROW(wall_cleaner, "Bathroom_wall_cleaner.png", {1491, 119}, 2),
        SPRITE_ROW(hint_pointer, "Bathroom_hand_pointer.png", {1491, 119}, 2),
        SPRITE_ROW(mirror_pointer, "bathroom_hand_pointer_ariso.png", {1491, 119}, 2),
        SPRITE_ROW(bathtub_pointer, "bathroom_hand_pointer_bath_tub.png", {1491, 119}, 2),
        SPRITE_ROW(toilet_pointer, "bathroom_hand_pointer_toilate.png", {1491, 119}, 2),
        SPRITE_ROW(washbasin_pointer, "bathroom_hand_pointer_washbasian.png", {1491, 119}, 2),
    });
    dustbin_lid->runAction(engine::MoveTo::create(1.0f, design(356, 212)));

    // The four close-ups: clear full-screen containers at scale 0 that grow
    // out of the middle of the screen when opened.
    struct View {
        engine::LayerColor** member;
        const char* name;
        int z;
    };
    for (View v : {View{&mirror_view, "mirror_view", 2}, View{&washbasin_view, "washbasin_view", 3},
                   View{&bathtub_view, "bathtub_view", 3}, View{&toilet_view, "toilet_view", 3}}) {
        engine::LayerColor* layer = engine::LayerColor::create({0, 0, 0, 0}, 1024, 768);
        layer->setName(v.name);
        layer->setPosition(0, 0);
        layer->setScale(0);
        addChild(layer, v.z);
        *v.member = layer;
    }

    addSettingsPanel(setting_panel_BC, kPanelFansDown);

    // For a child who taps: the rubbish into the bin; each tool with the
    // finger where its hit area meets the dirt. The soaps, the scrubbers
    // and the spray fill in what is still invisible.
    std::vector<Carried> carried;
    for (int i = 1; i <= kRubbishCount; ++i)
        carried.push_back({"rubbish_" + std::to_string(i), {"dustbin_mouth"},
                           [this, i] { return !rubbishStageOver() && rubbish[i]->tag() != kRubbishInBin; }});
    const int fill_moves = 110;
    assistWith(std::move(carried),
               {{.tool = "web_brush", .dirts = {"web_1", "web_2"}, .finger = {0, -170}},
                {.tool = "water_tool", .dirts = {"puddle_1", "puddle_2"}, .finger = {0, 150}},
                {.tool = "vacuum", .dirts = {"carpet_dust"}, .finger = {0, 100}},
                {.tool = "bath_cleaner", .dirts = {"bath_area_dust"}},
                {.tool = "wall_cleaner", .dirts = {"wall_dust_1", "wall_dust_2"}, .finger = {10, -120}},
                {.tool = "panel_towel", .dirts = {"mirror_view_dust1"}, .follower = "towel"},
                {.tool = "basin_tool1", .dirts = {"basin_liquid1", "basin_liquid2"}, .finger = {-50, 0}, .moves = 45},
                {.tool = "basin_tool2", .dirts = {"basin_bubble"}, .moves = fill_moves, .fills = true},
                {.tool = "basin_tool3", .dirts = {"basin_bubble"}, .finger = {20, -30}},
                {.tool = "tub_tool1", .dirts = {"tub_liquid"}, .finger = {-50, 0}, .moves = fill_moves, .fills = true},
                {.tool = "tub_tool2", .dirts = {"tub_bubble"}, .moves = fill_moves, .fills = true},
                {.tool = "toilet_tool1", .dirts = {"down_liquid"}, .finger = {-50, 0}, .moves = fill_moves, .fills = true},
                {.tool = "toilet_tool2", .dirts = {"down_bubble"}, .finger = {50, 50}, .moves = fill_moves, .fills = true},
                {.tool = "toilet_tool3", .dirts = {"up_liquid"}, .finger = {-50, 0}, .moves = fill_moves, .fills = true},
                {.tool = "toilet_tool4", .dirts = {"up_liquid"}, .moves = fill_moves}});
    return true;
}

PlayScreen::Step Bathroom_cleaning::nextStep() const {
    if (decoration) return {};
    auto left = [](std::initializer_list<engine::Sprite*> dirts, int done = 0) -> const engine::Node* {
        for (engine::Sprite* d : dirts)
            if (d->opacity() > done) return d;
        return nullptr;
    };
    if (view_mode == 1) {
        for (int i = 1; i <= kRubbishCount; ++i)
            if (!rubbishStageOver() && rubbish[i]->tag() != kRubbishInBin) return {Step::Carry, rubbish[i], dustbin_mouth};
        struct ToolTask {
            int ready;
            const engine::Sprite* tool;
            const engine::Node* dirt;
        };
        for (ToolTask t : {ToolTask{web_brush_ready, web_brush, left({web_1, web_2})},
                           ToolTask{water_tool_ready, water_tool, left({puddle_1, puddle_2})},
                           ToolTask{vacuum_ready, vacuum, left({carpet_dust}, kGoneOpacity)},
                           ToolTask{bath_cleaner_ready, bath_cleaner, left({bath_area_dust}, kGoneOpacity)},
                           ToolTask{wall_cleaner_ready, wall_cleaner, left({wall_dust_1, wall_dust_2})}})
            if (t.ready == 1 && t.dirt) return {Step::Rub, t.tool, t.dirt};
        if (view_busy) return {};
        for (auto [ready, fixture] : {std::pair<int, const engine::Node*>{mirror_ready, mirror},
                                      {washbasin_ready, washbasin}, {bathtub_ready, bathtub}, {toilet_ready, toilet}})
            if (ready == 1) return {Step::Tap, nullptr, fixture};
        return {};
    }
    if (towel_ready == 1) return {Step::Rub, panel_towel, mirror_view_dust1};
    if (basin_tool1_ready == 1)
        return {Step::Rub, basin_tool1, basin_liquid1->scaleX() == 0 ? basin_liquid1 : basin_liquid2};
    if (basin_tool2_ready == 1) return {Step::Rub, basin_tool2, basin_bubble};
    if (basin_tool3_ready == 1) return {Step::Rub, basin_tool3, basin_bubble};
    if (tub_tool1_ready == 1) return {Step::Rub, tub_tool1, tub_liquid};
    if (tub_tool2_ready == 1) return {Step::Rub, tub_tool2, tub_bubble};
    if (tub_tap_ready == 1) return {Step::Tap, nullptr, tub_tap};
    if (toilet_tool1_ready == 1) return {Step::Rub, toilet_tool1, down_liquid};
    if (toilet_tool2_ready == 1) return {Step::Rub, toilet_tool2, down_bubble};
    if (flash_ready == 1) return {Step::Tap, nullptr, flash};
    if (toilet_tool3_ready == 1) return {Step::Rub, toilet_tool3, up_liquid};
    if (toilet_tool4_ready == 1) return {Step::Rub, toilet_tool4, up_liquid};
    return {};
}

// ================================================================ common steps
bool Bathroom_cleaning::pickRoomTool(engine::Sprite* tool, engine::Sprite* tip, int ready, int& held) {
    // Called for each room tool on each touch in the room, so the ready test turns down tools
    // whose turn has not come (not yet 1) or is over (2).
    if (ready != 1 || !hit(tool)) return false;
    // Lifting the finger does not reset this. It stays 1 until the task's end sets it to 2, so
    // after a pause a drag from any spot moves the tool again.
    held = 1;
    brush_sound_state = 1;
    // A tool taken while the tray is still bringing it stops there: the
    // slide would otherwise keep pulling it away from the finger.
    tool->stopAllActions();
    // The tip slides by an action of its own, so stopping the tool alone would leave the tip
    // travelling. It is null for the bath cleaner, which has none.
    if (tip) tip->stopAllActions();
    pointerAway();
    panelOut();
    return true;
}

bool Bathroom_cleaning::pickViewTool(engine::Sprite* tool, engine::Sprite* tip, int ready, int& held) {
    if (ready != 1 || !hit(tool)) return false;
    held = 1;
    brush_sound_state = 1;
    // As in the room: taken while its tray still slides in, it stops there
    // and stays in the hand.
    tool->stopAllActions();
    if (tip) tip->stopAllActions();
    return true;
}

bool Bathroom_cleaning::rub(const engine::Node* tip, engine::Sprite* dirt, int decrement, int threshold,
                            const char* loop_sound) {
    // One step of wiping per touch move: nothing happens unless the tip is on the dirt. The tip
    // may be a tool's hidden sprite or the whole tool. True tells the caller that the dirt has
    // just gone, so it can call finish().
    if (!touching(tip, dirt)) return false;
    brushLoopStart(brush_sound_state, loop_sound);
    if (!rubDown(dirt, decrement, threshold)) return false;
    // Drops whatever opacity is left when the threshold is met. The callers test for exactly 0, so
    // stopping at some faint value would leave their tasks unfinished.
    dirt->setOpacity(0);
    return true;
}

bool Bathroom_cleaning::fill(const engine::Node* tip, engine::Sprite* f) {
    // The reverse of rub(): foam or liquid that starts in place at opacity 0 is brought up by
    // rubbing over it. The popups set that starting 0.
    if (!touching(tip, f)) return false;
    brushLoopStart(brush_sound_state);
    // From 0 the values run 2, 4, up to 198 after 99 moves; the 100th gives 200, which passes the
    // limit and jumps to 255. A call on a full sprite would wrap, as 255 + 2 is 257 and is stored
    // as 1, so callers must end their step in the same move that fills it.
    auto next = static_cast<uint8_t>(f->opacity() + 2);   // 8-bit, as the sprite keeps it
    f->setOpacity(next);
    if (next <= 199) return false;
    f->setOpacity(255);
    return true;
}

void Bathroom_cleaning::finish(const engine::Node* at) {
    // The scrubbing loop has to be cut here, because lifting the finger does not end it. Where
    // another patch is left to rub, some callers set brush_sound_state back to 1 afterwards.
    stopAllEffects();
    burstAt(at);
}

void Bathroom_cleaning::panelIn(engine::Sprite* tool, engine::Sprite* tip) {
    // Tray, tool and tip share one target, so the tool arrives lying on the tray with its tip at
    // the same point. Callers set the ready flag at once, yet the tool cannot be tapped until this
    // slide brings it into sight. A null tip is skipped.
    for (engine::Node* n : {static_cast<engine::Node*>(side_panel), static_cast<engine::Node*>(tool),
                            static_cast<engine::Node*>(tip)})
        if (n) slideAfter(n, 2.0f, design(933, 383), 1.0f);
}

void Bathroom_cleaning::panelOut() {
    // The slide must be stopped first. A tool can be grabbed while the tray is still moving, and
    // the running action would pull the tray back in after the jump below.
    side_panel->stopAllActions();
    side_panel->setPosition(design(1200, 383));
}

void Bathroom_cleaning::pointerAway() { parkPointer(hint_pointer); }

void Bathroom_cleaning::hintRun(const engine::Node* tool, const engine::Node* a, const engine::Node* b) {
    // Positions are read now, not when the hand gets there. panelIn() has just been called but its
    // slide has not begun, so the tool's position is still its waiting place off the right edge
    // and the hand comes in from that side.
    engine::Vec2 t = tool->position(), pa = a->position(), pb = b->position();
    // The run lasts 5.1 s, and the last leg whisks the hand 1000 to the right, out of view. When
    // `a` and `b` are the same node, as for the bath area, the third leg covers no distance and
    // the hand rests there for 1 s.
    hint_pointer->runAction(engine::Sequence::create({
        engine::Delay::create(2.0f),
        engine::MoveTo::create(1.0f, {t.x - 20, t.y - 50}),
        engine::MoveTo::create(1.0f, {pa.x, pa.y - 50}),
        engine::MoveTo::create(1.0f, {pb.x, pb.y - 50}),
        engine::MoveTo::create(0.1f, {pb.x + 1000, pb.y - 50}),
    }));
}

void Bathroom_cleaning::closeView(engine::Node* view, float after) {
    // view_busy is freed by the last step of the sequence, not at the call. With `after` at 4.0,
    // fixtures ignore taps for 4.5 s, even though view_mode may already have gone back to 1.
    view->runAction(engine::Sequence::create({engine::Delay::create(after),
                                              engine::ScaleTo::create(kViewSeconds, 0.0f),
                                              engine::CallFunc::create([this] { view_busy = 0; })}));
}

void Bathroom_cleaning::askForView(int ready, engine::Node* fixture, void (Bathroom_cleaning::*popup)(float),
                                   const char* key) {
    // One close-up at a time: the first tap wins until its view has shut.
    if (ready != 1 || view_busy != 0 || !hit(fixture)) return;
    // Set at the tap, not when the view opens: a second tap within the half second's delay would
    // otherwise schedule another popup. By the time closeView() clears it, the fixture's ready
    // flag is 2, so each popup runs at most once and its sprites are built once.
    view_busy = 1;
    scheduleOnce([this, popup](float dt) { (this->*popup)(dt); }, key, kFixtureTapDelay);
}

// ================================================================ touch began
bool Bathroom_cleaning::onTouchBegan(const engine::Touch& /*touch*/) {
    // The room is asked first on purpose of order: the bathtub's tap sets view_mode back to 1
    // inside viewTouches(), and with the two lines swapped that same touch would go on to hit the
    // room behind the view.
    if (view_mode == 1) roomTouches();
    if (view_mode == 2) viewTouches();
    // The touch is accepted even if it hit nothing, because a tool picked up by an earlier touch
    // follows this one too.
    return true;
}

void Bathroom_cleaning::roomTouches() {
    // Rubbish: each piece touched taps and stops pulsing; the last one
    // touched is the one selected. Once the stage is over the pieces are
    // out of play.
    for (int i = 1; i <= kRubbishCount; ++i) {
        if (rubbishStageOver() || !hit(rubbish[i])) continue;
        brush_sound_state = 1;
        playTap();
        // The pulse repeats for ever, so it must be stopped by hand. The piece keeps the size it
        // had at that moment, somewhere between 0.8 and 1.0.
        rubbish[i]->stopAllActions();
        // Rewriting the whole row leaves one piece at 1. If pieces 2 and 4 overlap under the
        // finger, piece 2 is set first and then cleared when piece 4 is reached. A binned piece's
        // 2 is cleared as well, which costs nothing, since the all-in test reads tags and not
        // these states.
        for (int k = 1; k <= kRubbishCount; ++k) rubbish_state[k] = k == i ? 1 : 0;
    }
    // The room tools, each from the tray once its task is ready.
    pickRoomTool(web_brush, web_brush_tip, web_brush_ready, web_brush_held);
    // Each task's end sets its own tool to 2 and the next one to 1 together, so of these five
    // tools no more than one can be taken at a time.
    pickRoomTool(water_tool, water_tool_tip, water_tool_ready, water_tool_held);
    pickRoomTool(vacuum, vacuum_tip, vacuum_ready, vacuum_held);
    // No tip is passed, as this cleaner rubs with its own sprite.
    pickRoomTool(bath_cleaner, nullptr, bath_cleaner_ready, bath_cleaner_held);
    pickRoomTool(wall_cleaner, wall_cleaner_tip, wall_cleaner_ready, wall_cleaner_held);
    // The fixtures open their close-ups half a second after the tap.
    askForView(toilet_ready, toilet, &Bathroom_cleaning::Bathroom_toilate_popup, "Bathroom_toilate_popup");
    askForView(washbasin_ready, washbasin, &Bathroom_cleaning::Bathroom_washbasian_popup,
               "Bathroom_washbasian_popup");
    askForView(bathtub_ready, bathtub, &Bathroom_cleaning::Bathroom_bath_tub_popup, "Bathroom_bath_tub_popup");
    askForView(mirror_ready, mirror, &Bathroom_cleaning::Bathroom_ariso_popup, "Bathroom_ariso_popup");
}

// The close-ups' rules, in their order: mirror, washbasin, bathtub, toilet.
void Bathroom_cleaning::viewTouches() {
    mirrorAndBasinTouches();
    tubAndToiletTouches();
}

// ================================================================ touch moved
// Every block runs, whatever the touch began on and whether a close-up is open.
void Bathroom_cleaning::onTouchMoved(const engine::Touch& /*touch*/) {
    // Held and selected flags inside the helpers decide which blocks act, so most do nothing on a
    // given move. They also keep the helpers off sprites whose close-up has not been opened yet.
    rubbishMoves();
    roomToolMoves();
    mirrorMoves();
    washbasinMoves();
    bathtubMoves();
    toiletMoves();
    // Comes last so that a fixture finished by this very move is already counted.
    decorationGate();
}

void Bathroom_cleaning::rubbishMoves() {
    // The selected piece follows the finger; the bin takes it as soon as it
    // touches the mouth. Piece 1 sinks deeper, being the biggest.
    for (int i = 1; i <= kRubbishCount; ++i) {
        if (rubbish_state[i] != 1) continue;
        rubbish[i]->setPosition(touch_point);
        if (!touching(rubbish[i], dustbin_mouth)) continue;
        // The sound state is 1 from the moment a piece is touched, and becomes 2 when it goes in
        // or is dropped elsewhere. A piece dropped once and then dragged in without a new tap on
        // it therefore goes in without this sound.
        if (brush_sound_state == 1) {
            stopAllEffects();
            shell::playEffect("chack.mp3");
        }
        rubbish[i]->setTag(kRubbishInBin);
        // No longer 1, so the piece stops following the finger and its fall into the bin is left
        // undisturbed.
        rubbish_state[i] = 2;
        swallowIntoBin(rubbish[i], dustbin_mouth, i == 1 ? 150.0f : 100.0f, 1.0f, 2.0f);
        burstAt(dustbin_mouth);
        brush_sound_state = 2;
    }

    // All five in: the bin sinks away and the tray brings the web brush.
    // Piece 1's tag then reads 5, so this runs once.
    bool all_in = true;
    // Run on every move, since any of them may have brought the last piece in. A single piece with
    // another tag makes it false.
    for (int i = 1; i <= kRubbishCount; ++i) all_in = all_in && rubbish[i]->tag() == kRubbishInBin;
    if (!all_in) return;
    // With this tag the test above fails from now on, and rubbishStageOver() becomes true, which
    // takes the pieces out of play in roomTouches().
    rubbish[1]->setTag(kRubbishFinished);
    // The wait gives the last piece time to drop before the bin leaves. The hidden mouth goes down
    // too, so no target stays behind in the room.
    slideAfter(dustbin, 2.0f, design(356, -320), 1.0f);
    slideAfter(dustbin_lid, 2.0f, design(356, -300), 1.0f);
    slideAfter(dustbin_mouth, 2.0f, design(356, -212), 1.0f);
    panelIn(web_brush, web_brush_tip);
    web_brush_ready = 1;
    hintRun(web_brush, web_1, web_2);
}

void Bathroom_cleaning::roomToolMoves() {
    // Task 2: the web brush, head 170 above the hand, wobbling as it sweeps.
    if (web_brush_held == 1) {
        carry({web_brush, web_brush_tip, kWebBrushTip});
        // Without this flag each move would add one more endless wobble on top of those already
        // running.
        if (web_brush_wobbling == 0) {
            web_brush_wobbling = 1;
            web_brush->runAction(engine::RepeatForever::create(engine::Sequence::create(
                {engine::RotateTo::create(0.1f, -1.0f), engine::RotateTo::create(0.1f, 1.0f)})));
        }
        for (engine::Sprite* web : {web_1, web_2}) {
            if (!rub(web_brush_tip, web)) continue;
            finish(web);
            // finish() has just silenced the loop. Going back to the pick-up value lets the sound
            // start again for the other web.
            brush_sound_state = 1;
        }
        if (web_1->opacity() == 0 && web_2->opacity() == 0) {
            // Together with the held flag's 2 below, this closes the task: the test for two zeros
            // no longer holds.
            web_1->setOpacity(kGoneOpacity);
            web_1->setPosition(kFarAway);
            web_brush->setPosition(design(1200, 383));
            web_brush_tip->setPosition(design(1200, 383));
            finel_particle(0.1f);
            panelIn(water_tool, water_tool_tip);
            water_tool_ready = 1;
            web_brush_ready = 2;
            web_brush_held = 2;
        }
    }

    // Task 3: the water tool over the two puddles.
    if (water_tool_held == 1) {
        carry({water_tool, water_tool_tip, kWaterToolTip});
        // The puddles can be cleared in either order, or in the same move if the tip touches both.
        for (engine::Sprite* puddle : {puddle_1, puddle_2})
            if (rub(water_tool_tip, puddle)) finish(puddle);
        if (puddle_1->opacity() == 0 && puddle_2->opacity() == 0) {
            brush_sound_state = 2;
            puddle_2->setOpacity(kGoneOpacity);
            puddle_2->setPosition(kFarAway);
            water_tool->setPosition(design(1200, 384));
            water_tool_tip->setPosition(design(1200, 384));
            finel_particle(0.1f);
            panelIn(vacuum, vacuum_tip);
            vacuum_ready = 1;
            water_tool_ready = 2;
            water_tool_held = 2;
        }
    }

    // Task 4: the vacuum over the carpet, which then shrinks away.
    if (vacuum_held == 1) {
        carry({vacuum, vacuum_tip, kVacuumTip});
        if (rub(vacuum_tip, carpet_dust)) finish(carpet_dust);
        // There is a single patch here, so nothing has to be moved away; the flags alone keep the
        // block from running again.
        if (carpet_dust->opacity() <= kGoneOpacity) {
            vacuum_held = 2;
            vacuum_ready = 2;
            bath_cleaner_ready = 1;
            carpet->runAction(engine::ScaleTo::create(0.5f, 0.0f));
            // Tool and tip go far off to the right in 0.1 s, where the earlier tools are simply
            // set back beside the tray's waiting place.
            slide({vacuum, vacuum_tip}, design(25000, -375), 0.1f);
            panelIn(bath_cleaner, nullptr);
            hintRun(bath_cleaner, bath_area_dust, bath_area_dust);
        }
    }

    // Task 5: the bath cleaner scrubs with its own box.
    if (bath_cleaner_held == 1) {
        // With no tip to place, the sprite itself goes to the finger and is what rub() tests
        // below.
        carry({bath_cleaner, nullptr, {}});
        if (rub(bath_cleaner, bath_area_dust)) finish(bath_area_dust);
        if (bath_area_dust->opacity() <= kGoneOpacity) {
            bath_cleaner_held = 2;
            bath_cleaner_ready = 2;
            wall_cleaner_ready = 1;
            slide({bath_cleaner}, design(25000, -375), 0.1f);
            panelIn(wall_cleaner, wall_cleaner_tip);
            hintRun(wall_cleaner, wall_dust_1, wall_dust_2);
        }
    }

    // Task 6: the wall cleaner over the two patches; then the fixtures.
    if (wall_cleaner_held == 1) {
        carry({wall_cleaner, wall_cleaner_tip, kWallCleanerTip});
        if (rub(wall_cleaner_tip, wall_dust_1)) {
            finish(wall_dust_1);
            brush_sound_state = 1;
        }
        if (rub(wall_cleaner_tip, wall_dust_2)) finish(wall_dust_2);
        if (wall_dust_1->opacity() == 0 && wall_dust_2->opacity() == 0) {
            brush_sound_state = 2;
            wall_dust_2->setOpacity(kGoneOpacity);
            wall_dust_2->setPosition(kFarAway);
            wall_cleaner->setPosition(design(1200, 384));
            wall_cleaner_tip->setPosition(design(1200, 384));
            finel_particle(0.1f);
            // Each fixture gets its own hand, swinging over 20 units beside it or, for the
            // bathtub, above it. All four move at once, and each is parked when its fixture is
            // done.
            engine::Vec2 m = mirror->position(), t = bathtub->position(), w = toilet->position(),
                         b = washbasin->position();
            swing(mirror_pointer, {m.x + 130, m.y}, {m.x + 150, m.y});
            swing(bathtub_pointer, {t.x, t.y + 150}, {t.x, t.y + 130});
            swing(toilet_pointer, {w.x + 130, w.y}, {w.x + 150, w.y});
            swing(washbasin_pointer, {b.x + 130, b.y}, {b.x + 150, b.y});
            wall_cleaner_ready = 2;
            wall_cleaner_held = 2;
            // All four open up together, so the player picks the order. Until this line
            // askForView() turns their taps away.
            toilet_ready = washbasin_ready = bathtub_ready = mirror_ready = 1;
        }
    }
}

void Bathroom_cleaning::decorationGate() {
    // The layer's own pointer is tested first, so it is made once, however many moves follow.
    if (decoration || toilet_ready != 2 || mirror_ready != 2 || bathtub_ready != 2 || washbasin_ready != 2) return;
    decoration = Bathroom_decoration::create();
    // The pointer is still null if creation failed, so the next touch move tries again.
    if (!decoration) return;
    addChild(decoration, kDecorationZ);
    // Under the decoration only its own fan answers: the room's folds back
    // if it was out and stays deaf for the rest of the level, whatever
    // press came just before.
    if (settingsPanel()) settingsPanel()->setPressable(false);
}

// ================================================================ touch ended
void Bathroom_cleaning::onTouchEnded(const engine::Touch& /*touch*/) {
    // A piece let go away from the bin: a voice, and back home. It stays
    // selected, so the next drag anywhere brings it to the finger again.
    // A tool let go stays where it is, and its scrubbing keeps sounding.
    for (int i = 1; i <= kRubbishCount; ++i) {
        // At most one piece is at 1, since roomTouches() clears the others, and a binned piece is
        // at 2 and stays where it is. If no piece is selected, lifting the finger changes nothing.
        if (rubbish_state[i] != 1) continue;
        brush_sound_state = 2;
        missedDropVoice();
        rubbish[i]->setPosition(rubbishHome(i));
    }
}

// ================================================================ back key
void Bathroom_cleaning::backAction() {
    // The decorating layer hears the same key and leaves for both.
    if (decoration) return;
    PlayScreen::backAction();
}
