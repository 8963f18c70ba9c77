/*
 * Plays the bedroom as one long chain of touch steps: tidying the books, the cloth and four items,
 * then five cleaning tools, then three repairs, and last the bed linen. A touch picks things up or
 * taps them, a move carries them and fades the dirt, and a release drops them on their outlines.
 * The ready, held and state counters carry the chain: 1 means armed or in hand, 2 usually means
 * done, and a finished step sets the next one's counter to 1. Several steps also read their
 * progress back from a sprite's opacity or tag, so those values are state as well as looks. One
 * pointer is shared by all the hints.
 */
#include "levels/bedroom/Bedroom_cleaning.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "shell/GameState.h"
#include "shell/SceneParts.h"

namespace {

constexpr int kRoomZ = 2;              // every sprite of the room
constexpr int kCarriedBookZ = 3;       // book 2 in hand, and the open small door over the placed books
constexpr int kBehindDoorZ = 1;        // what a closing door hides

// A dirt fades by one per rubbing move and vanishes once it is down to 99:
// 156 moves from 255.
constexpr int kRubDecrement = 1;
constexpr int kRubThreshold = 99;

// Besides the look, this value serves as a flag: it must differ from kOutlineFilled, or the test
// for four filled outlines in onTouchEnded would pass again on each later release.
constexpr uint8_t kItemsFinished = 5;      // item 4's outline once all four are placed
constexpr uint8_t kToolUsed = 150;         // a used tool stays on the panel, faded
constexpr uint8_t kCrackTapped = 100;      // the crack's opacity as it shrinks away
// Has to lie above the 200 that the mirror step tests against, while kCrackTapped has to lie at or
// below it.
constexpr uint8_t kCrackGone = 250;
constexpr int kGlassMended = 100;          // the glass's tag once whole

constexpr float kPanelSeconds = 0.5f;
constexpr float kLinenLockSeconds = 0.8f;
constexpr float kOutOfSight = 5000000;     // the last step of a tour

const engine::Vec2 kClothOnBed{740, 350};
// Both parking places go to setPosition as they are, without design(), so they do not scale with
// the screen; kClothOnBed does pass through design().
const engine::Vec2 kParked{20000, 2000};    // where a tidying step parks the pointer
const engine::Vec2 kRepairParked{2000, 2000};

// The panel's six sprites: x, and y shown, away and gone (design units).
struct PanelPlace {
    // The away height is used while a tool is out and more cleaning follows; gone is used once,
    // after the last tool.
    float x, shown, away, gone;
};
// The row order is a contract: panelShown, panelAwayExcept and the end of the last brush step each
// build an array of sprites in this same order and pair the two by index. Row 2, for example,
// takes cloth_tool at x 385 up to y 75 and back down to -275.
constexpr PanelPlace kToolPanel[6] = {
    {512, 75, -275, -275},   // tool_panel
    {250, 75, -275, -175},   // vacuum
    {385, 75, -275, -175},   // cloth_tool
    {548, 75, -275, -175},   // cleaner_tool
    {696, 75, -275, -175},   // brush_tool
    {821, 78, -278, -178},   // brush2_tool
};
constexpr float kTipOnPanelY = 75;

// Indexed by item number from 1, so entry 0 is a filler that is not looked up.
const char* const kItemPraise[5] = {nullptr, "Good Job.mp3", "Beautiful.mp3", "Brilliant.mp3", "Amazing.mp3"};

engine::MoveTo* moveTo(float seconds, engine::Vec2 to) { return engine::MoveTo::create(seconds, to); }

// The pointer is parked by the tidying steps.
void parkForTidying(engine::Node* pointer) {
    // The bobbing runs for ever, so without this stop it would pull the pointer straight back from
    // its parking place.
    pointer->stopAllActions();
    pointer->setPosition(kParked);
}

// ...and by the repairs, which stop it after placing it.
void parkForRepairs(engine::Node* pointer) {
    pointer->setPosition(kRepairParked);
    pointer->stopAllActions();
}

}  // namespace

// ================================================================ creation
// The room as it opens; then the cloth on its hanger, the mended glass and
// the bed linen's other looks.
screen_images::List Bedroom_cleaning::images() {
    screen_images::List l;
    l.opening = {
        "Bedroom_Bg.jpg", "Bedroom_Big_cabort.png", "Bedroom_cloth_hanger.png", "Bedroom_cloth_hanger_pipe.png",
        "Bedroom_Big_cabort_closedoor.png", "Bedroom_Big_cabort_opendoor.png", "Bedroom_small_cabort.png",
        "Bedroom_book1_shadow.png", "Bedroom_book2_shadow.png", "Bedroom_small_cabort_closedoor.png",
        "Bedroom_small_cabort_opendoor.png", "Bedroom_bed.png", "Bedroom_bedsheet1.png", "Bedroom_osiku1.png",
        "Bedroom_bedchadar.png", "Bedroom_bed_dust.png", "Bedroom_beddrower.png", "Bedroom_beddrower_lemp.png",
        "Bedroom_floor_galicho.png", "Bedroom_photofrem.png", "Bedroom_ariso.png", "Bedroom_ariso_crake.png",
        "Bedroom_floor_dust.png", "Bedroom_water_dust1.png", "Bedroom_water_dust2.png", "Bedroom_wall_dust.png",
        "Bedroom_big_cabort_side_dust.png", "Bedroom_big_cabort_up_dust.png", "Bedroom_book1.png",
        "Bedroom_book2.png", "Bedroom_cabort_cloth_shadow.png", "Bedroom_bed_cloth.png",
        "Bedroom_set_item1_shadow.png", "Bedroom_set_item2_shadow.png", "Bedroom_set_item4_shadow.png",
        "Bedroom_set_item3_shadow.png", "Bedroom_set_item1.png", "Bedroom_set_item2.png", "Bedroom_set_item3.png",
        "Bedroom_set_item4.png", "Bedroom_toolpanel.png", "Bedroom_vacumcleaner.png", "Dummy_hidden_part.png",
        "Bedroom_vacumcleaner_use.png", "Bedroom_potu.png", "Bedroom_clener.png", "Bedroom_brush.png",
        "Bedroom_brush2.png", "Bedroom_use_glass_crack.png", "Bedroom_use_galicho.png", "Bedroom_bedsheet_btn.png",
        "Bedroom_osiku_btn.png", "Down_Pointer.png"};
    // Every file that a later setImage asks for belongs in one of the two lists. The linen's look
    // 1 is in the opening list, so only looks 2 to 3 of the sheet and 2 to 4 of the pillow are
    // added here; these ranges must match the wrap limits in onTouchBegan.
    l.later = {"Bedroom_cabort_cloth.png", "Bedroom_use_glass.png"};
    for (const std::string& f : screen_images::numbered("Bedroom_bedsheet%d.png", 2, 3)) l.later.push_back(f);
    for (const std::string& f : screen_images::numbered("Bedroom_osiku%d.png", 2, 4)) l.later.push_back(f);
    return l;
}

// Places everything the room will need, including what appears much later: open doors and outlines
// start hidden, the new carpet and the linen buttons start at scale 0, and the tools start below
// the screen. All rows share kRoomZ; later steps change the layer only of the books, the cloth
// with its hanger, rod and outline, and the open small door.
bool Bedroom_cleaning::initScreen() {
    build({
        SPRITE_ROW(bg, "Bedroom_Bg.jpg", {512, 384}, kRoomZ),
        SPRITE_ROW(big_cupboard, "Bedroom_Big_cabort.png", {484, 469}, kRoomZ),
        SPRITE_ROW(cloth_hanger, "Bedroom_cloth_hanger.png", {548, 583}, kRoomZ),
        SPRITE_ROW(hanger_rod, "Bedroom_cloth_hanger_pipe.png", {512, 596}, kRoomZ),
        SPRITE_ROW(big_door_closed, "Bedroom_Big_cabort_closedoor.png", {517, 460}, kRoomZ),
        SPRITE_ROW(big_door_open, "Bedroom_Big_cabort_opendoor.png", {568, 444}, kRoomZ).hide(),
        SPRITE_ROW(small_cupboard, "Bedroom_small_cabort.png", {147, 344}, kRoomZ),
        SPRITE_ROW(book1_shadow, "Bedroom_book1_shadow.png", {175, 292}, kRoomZ).hide(),
        SPRITE_ROW(book2_shadow, "Bedroom_book2_shadow.png", {167, 376}, kRoomZ).hide(),
        SPRITE_ROW(small_door_closed, "Bedroom_small_cabort_closedoor.png", {177, 345}, kRoomZ),
        SPRITE_ROW(small_door_open, "Bedroom_small_cabort_opendoor.png", {212, 332}, kRoomZ).hide(),
        SPRITE_ROW(bed, "Bedroom_bed.png", {648, 310}, kRoomZ),
        SPRITE_ROW(bedsheet, "Bedroom_bedsheet1.png", {641, 267}, kRoomZ),
        SPRITE_ROW(pillow, "Bedroom_osiku1.png", {764, 348}, kRoomZ),
        SPRITE_ROW(bed_cover, "Bedroom_bedchadar.png", {607, 288}, kRoomZ),
        SPRITE_ROW(bed_dust, "Bedroom_bed_dust.png", {564, 305}, kRoomZ),
        SPRITE_ROW(bed_drawer, "Bedroom_beddrower.png", {946, 245}, kRoomZ),
        SPRITE_ROW(lamp, "Bedroom_beddrower_lemp.png", {952, 353}, kRoomZ),
        SPRITE_ROW(old_carpet, "Bedroom_floor_galicho.png", {299, 108}, kRoomZ),
        SPRITE_ROW(photo_frame, "Bedroom_photofrem.png", {930, 521}, kRoomZ),
        SPRITE_ROW(mirror, "Bedroom_ariso.png", {107, 567}, kRoomZ),
        SPRITE_ROW(mirror_crack, "Bedroom_ariso_crake.png", {107, 567}, kRoomZ),
        SPRITE_ROW(floor_dust, "Bedroom_floor_dust.png", {858, 139}, kRoomZ),
        SPRITE_ROW(water_dust1, "Bedroom_water_dust1.png", {306, 209}, kRoomZ),
        SPRITE_ROW(water_dust2, "Bedroom_water_dust2.png", {966, 83}, kRoomZ),
        SPRITE_ROW(wall_dust, "Bedroom_wall_dust.png", {941, 697}, kRoomZ),
        SPRITE_ROW(big_side_dust, "Bedroom_big_cabort_side_dust.png", {384, 513}, kRoomZ),
        SPRITE_ROW(big_top_dust, "Bedroom_big_cabort_up_dust.png", {475, 641}, kRoomZ),
        SPRITE_ROW(book1, "Bedroom_book1.png", {520, 305}, kRoomZ),
        SPRITE_ROW(book2, "Bedroom_book2.png", {491, 119}, kRoomZ),
        SPRITE_ROW(cloth_shadow, "Bedroom_cabort_cloth_shadow.png", {546, 489}, kRoomZ).hide(),
        SPRITE_ROW(cloth, "Bedroom_bed_cloth.png", {740, 350}, kRoomZ),
        SPRITE_ROW(item1_shadow, "Bedroom_set_item1_shadow.png", {114, 474}, kRoomZ).hide(),
        SPRITE_ROW(item2_shadow, "Bedroom_set_item2_shadow.png", {56, 466}, kRoomZ).hide(),
        SPRITE_ROW(item4_shadow, "Bedroom_set_item4_shadow.png", {187, 478}, kRoomZ).hide(),
        SPRITE_ROW(item3_shadow, "Bedroom_set_item3_shadow.png", {230, 466}, kRoomZ).hide(),
        SPRITE_ROW(item1, "Bedroom_set_item1.png", {680, 82}, kRoomZ),
        SPRITE_ROW(item2, "Bedroom_set_item2.png", {910, 315}, kRoomZ),
        SPRITE_ROW(item3, "Bedroom_set_item3.png", {640, 290}, kRoomZ),
        SPRITE_ROW(item4, "Bedroom_set_item4.png", {872, 86}, kRoomZ),
        SPRITE_ROW(tool_panel, "Bedroom_toolpanel.png", {512, -275}, kRoomZ),
        SPRITE_ROW(vacuum, "Bedroom_vacumcleaner.png", {250, -275}, kRoomZ),
        SPRITE_ROW(vacuum_tip, "Dummy_hidden_part.png", {250, -275}, kRoomZ).hide(),
        SPRITE_ROW(vacuum_hand, "Bedroom_vacumcleaner_use.png", {250, -400}, kRoomZ),
        SPRITE_ROW(cloth_tool, "Bedroom_potu.png", {385, -275}, kRoomZ),
        SPRITE_ROW(cloth_tool_tip, "Dummy_hidden_part.png", {385, -175}, kRoomZ).hide(),
        SPRITE_ROW(cleaner_tool, "Bedroom_clener.png", {548, -275}, kRoomZ),
        SPRITE_ROW(cleaner_tip, "Dummy_hidden_part.png", {548, -175}, kRoomZ).hide(),
        SPRITE_ROW(brush_tool, "Bedroom_brush.png", {696, -275}, kRoomZ),
        SPRITE_ROW(brush_tip, "Dummy_hidden_part.png", {696, -175}, kRoomZ).hide(),
        SPRITE_ROW(brush2_tool, "Bedroom_brush2.png", {821, -278}, kRoomZ),
        SPRITE_ROW(brush2_tip, "Dummy_hidden_part.png", {821, -175}, kRoomZ).hide(),
        SPRITE_ROW(glass, "Bedroom_use_glass_crack.png", {773, 684}, kRoomZ),
        SPRITE_ROW(new_carpet, "Bedroom_use_galicho.png", {311, 110}, kRoomZ, 0.0f),
        SPRITE_ROW(sheet_button, "Bedroom_bedsheet_btn.png", {60, 560}, kRoomZ, 0.0f),
        SPRITE_ROW(pillow_button, "Bedroom_osiku_btn.png", {60, 360}, kRoomZ, 0.0f),
        SPRITE_ROW(hint_pointer, "Down_Pointer.png", {-491, 119}, kRoomZ),
    });
    // The pointer flies in and bobs over the small cupboard.
    bobOver(small_door_open, 0, 20, 50);

    addSettingsPanel(setting_panel_BED, kPanelFansRight);

    // Arms the first link of the chain; each later step is armed by the one before it.
    small_door_state = 1;

    helpATapper();
    return true;
}

// ================================================================ common steps
void Bedroom_cleaning::bobOver(const engine::Node* over, float dx, float a, float b) {
    // The place is read once, at the call, so the pointer keeps bobbing there even if the sprite
    // moves afterwards. The offsets are added to the actual position without design(). Nothing
    // already running on the pointer is stopped here, which is why the callers park it when a step
    // is taken up.
    engine::Vec2 p = over->position();
    hint_pointer->runAction(engine::RepeatForever::create(
        engine::Sequence::create({moveTo(1.0f, {p.x + dx, p.y + a}), moveTo(1.0f, {p.x + dx, p.y + b})})));
}

// Queues one move of a second per step, each to a height above the sprite's position at the time
// of the call. A seven-step tour thus lasts seven seconds, and its last step, with kOutOfSight as
// the height, sends the pointer far off the top. Unlike bobOver it ends by itself.
void Bedroom_cleaning::tour(std::initializer_list<std::pair<const engine::Sprite*, float>> steps) {
    std::vector<engine::Action*> moves;
    for (const auto& [over, up] : steps) moves.push_back(moveTo(1.0f, {over->position().x, over->position().y + up}));
    hint_pointer->runAction(engine::Sequence::create(moves));
}

// Moves all six sprites, used tools included. This is also what brings a carried tool back to its
// slot once its dirt is gone.
void Bedroom_cleaning::panelShown() {
    engine::Sprite* sprites[6] = {tool_panel, vacuum, cloth_tool, cleaner_tool, brush_tool, brush2_tool};
    for (int i = 0; i < 6; ++i) sprites[i]->runAction(moveTo(kPanelSeconds, design(kToolPanel[i].x, kToolPanel[i].shown)));
}

// The tool in hand must be left out, because a running move would pull against the position that
// scrub sets on every drag. The vacuum passes nullptr: its panel sprite leaves with the rest, and
// vacuum_hand is a separate sprite.
void Bedroom_cleaning::panelAwayExcept(const engine::Sprite* keep) {
    engine::Sprite* sprites[6] = {tool_panel, vacuum, cloth_tool, cleaner_tool, brush_tool, brush2_tool};
    for (int i = 0; i < 6; ++i)
        if (sprites[i] != keep) sprites[i]->runAction(moveTo(kPanelSeconds, design(kToolPanel[i].x, kToolPanel[i].away)));
}

bool Bedroom_cleaning::hitShown(const engine::Node* n) const {
    engine::Rect box = n->boundingBox();
    return box.size.width > 0 && box.size.height > 0 && hit(n);
}

// True from the touch that takes a tool until the move that finishes its dirt, across any releases
// in between. A finished tool's 2 does not count.
bool Bedroom_cleaning::toolInHand() const {
    return vacuum_held == 1 || cloth_tool_held == 1 || cleaner_held == 1 || brush_held == 1 || brush2_held == 1;
}

// ================================================================ touch began
// Every block runs; one touch may act on several things, in this order.
bool Bedroom_cleaning::onTouchBegan(const engine::Touch& /*touch*/) {
    // ---- tidying
    if (small_door_state == 1 && hit(small_door_closed)) {
        playTap();
        // The small door's states: 1 shut and waiting for a tap, 2 open for the books, 3 both
        // books in and waiting to be shut, 4 shut by a tap, 0 once that touch is released.
        small_door_state = 2;
        book1_ready = 1;
        parkForTidying(hint_pointer);
        small_door_closed->setVisible(false);
        small_door_open->setVisible(true);
        bobOver(book1, 0, 20, 50);
    }
    if (book1_ready == 1 && hit(book1)) {
        playTap();
        book1_held = 1;
        book1_shadow->setVisible(true);
        parkForTidying(hint_pointer);
    }
    if (book2_ready == 1 && hit(book2)) {
        playTap();
        // The open door was raised to this same layer when book 1 was placed, so book 2 at kRoomZ
        // would be carried underneath it.
        book2->setLocalZOrder(kCarriedBookZ);
        book2_held = 1;
        book2_shadow->setVisible(true);
        parkForTidying(hint_pointer);
    }
    if (small_door_state == 3 && hit(small_door_open)) {
        playTap();
        small_door_state = 4;
        small_door_closed->setVisible(true);
        small_door_open->setVisible(false);
        // Layer 1 puts the books below everything at kRoomZ, the cupboard and its shut door
        // included.
        book1->setLocalZOrder(kBehindDoorZ);
        book2->setLocalZOrder(kBehindDoorZ);
        parkForTidying(hint_pointer);
    }
    if (big_door_state == 1 && hit(big_door_closed)) {
        playTap();
        // The big door uses the same numbers as the small one, but 4 is its final state: the items
        // are armed in the closing tap itself, not on its release.
        big_door_state = 2;
        cloth_ready = 1;
        parkForTidying(hint_pointer);
        big_door_closed->setVisible(false);
        big_door_open->setVisible(true);
        bobOver(cloth, 0, 20, 50);
    }
    if (cloth_ready == 1 && hit(cloth)) {
        playTap();
        cloth_held = 1;
        cloth->setImage("Bedroom_cabort_cloth.png");
        cloth_shadow->setVisible(true);
        parkForTidying(hint_pointer);
    }
    if (big_door_state == 3 && hit(big_door_open)) {
        playTap();
        big_door_state = 4;
        big_door_closed->setVisible(true);
        big_door_open->setVisible(false);
        for (engine::Sprite* s : {cloth, cloth_hanger, hanger_rod, cloth_shadow}) s->setLocalZOrder(kBehindDoorZ);
        parkForTidying(hint_pointer);
        // The pulse between full size and 0.85 marks the items that can be picked; it repeats
        // until the pick stops that item's actions.
        for (engine::Sprite* item : {item1, item2, item3, item4})
            item->runAction(engine::RepeatForever::create(engine::Sequence::create(
                {engine::ScaleTo::create(0.5f, 0.85f), engine::ScaleTo::create(0.5f, 1.0f)})));
        item1_ready = item2_ready = item3_ready = item4_ready = 1;
    }
    {
        engine::Sprite* items[4] = {item1, item2, item3, item4};
        engine::Sprite* shadows[4] = {item1_shadow, item2_shadow, item3_shadow, item4_shadow};
        int* ready[4] = {&item1_ready, &item2_ready, &item3_ready, &item4_ready};
        int* held[4] = {&item1_held, &item2_held, &item3_held, &item4_held};
        for (int k = 0; k < 4; ++k) {
            if (*ready[k] != 1 || !hit(items[k])) continue;
            items[k]->stopAllActions();
            shadows[k]->setVisible(true);
            playTap();
            // Keeps a single item in hand. The reset also hits placed items: picking item 3 after
            // item 1 was placed turns item1_held from 2 to 0. That is why the test for all four
            // placed reads the outlines' opacity and not these counters.
            for (int j = 0; j < 4; ++j) *held[j] = j == k ? 1 : 0;
        }
    }

    // ---- cleaning: a tool is taken from the panel (no tap), the pointer
    // tours its dirt and the rest of the panel slides away.
    if (vacuum_ready == 1 && hit(vacuum)) {
        // Set before the first rub, as scrub hands this state to rubStep for every dirt. The other
        // four tools leave it as it is.
        brush_sound_state = 1;
        vacuum_held = 1;
        // Going to 2 at the pick, not at the end, keeps a second touch on the tool from restarting
        // the tour and the panel's slide.
        vacuum_ready = 2;
        tour({{floor_dust, 20}, {floor_dust, 50}, {floor_dust, 20}, {floor_dust, 50}, {floor_dust, 20},
              {floor_dust, 50}, {floor_dust, kOutOfSight}});
        panelAwayExcept(nullptr);
    }
    if (cloth_tool_ready == 1 && hit(cloth_tool)) {
        cloth_tool_held = 1;
        cloth_tool_ready = 2;
        tour({{water_dust1, 20}, {water_dust1, 50}, {water_dust1, 20}, {water_dust1, 50}, {water_dust1, 20},
              {water_dust2, 50}, {water_dust2, kOutOfSight}});
        panelAwayExcept(cloth_tool);
    }
    if (cleaner_ready == 1 && hit(cleaner_tool)) {
        cleaner_held = 1;
        cleaner_ready = 2;
        tour({{bed_dust, 20}, {bed_dust, 50}, {bed_dust, 20}, {bed_dust, 50}, {bed_dust, 20}, {bed_dust, 50},
              {bed_dust, kOutOfSight}});
        panelAwayExcept(cleaner_tool);
    }
    if (brush_ready == 1 && hit(brush_tool)) {
        brush_held = 1;
        brush_ready = 2;
        // This brush has two dirts to clear, so its tour moves on from the cupboard's side to the
        // wall.
        tour({{big_side_dust, 20}, {big_side_dust, 50}, {big_side_dust, 20}, {big_side_dust, 50}, {wall_dust, 20},
              {wall_dust, 50}, {wall_dust, kOutOfSight}});
        panelAwayExcept(brush_tool);
    }
    if (brush2_ready == 1 && hit(brush2_tool)) {
        brush2_held = 1;
        brush2_ready = 2;
        tour({{big_top_dust, 20}, {big_top_dust, 50}, {big_top_dust, 20}, {big_top_dust, 50}, {big_top_dust, 20},
              {big_top_dust, 50}, {big_top_dust, kOutOfSight}});
        panelAwayExcept(brush2_tool);
    }

    // ---- repairs: each arms the next in the same touch
    if (mirror_ready == 1) {
        if (hit(mirror_crack)) {
            mirror_ready = 2;
            parkForRepairs(hint_pointer);
            mirror_crack->runAction(engine::ScaleTo::create(0.5f, 0.0f));
            // This opacity is a signal for the check just below, in the same call: 100 is at most
            // 200, so the check passes, puts 250 in its place and arms the glass. The crack
            // therefore shrinks at 250, and since mirror_ready is now 2, later touches skip the
            // whole block.
            mirror_crack->setOpacity(kCrackTapped);
        }
        if (mirror_crack->opacity() <= 200) {
            mirror_crack->setOpacity(kCrackGone);
            bobOver(glass, 0, 50, 20);
            glass_ready = 1;
        }
    }
    if (glass_ready == 1) {
        if (hit(glass)) {
            glass_ready = 2;
            parkForRepairs(hint_pointer);
            glass->setImage("Bedroom_use_glass.png");
            glass->setTag(kGlassMended);
        }
        // The tag is set only by the tap on the glass, so the carpet is armed in that touch and no
        // earlier. With glass_ready at 2 the block does not run again.
        if (glass->tag() == kGlassMended) {
            carpet_ready = 1;
            bobOver(old_carpet, 0, 50, 20);
        }
    }
    if (carpet_ready == 1) {
        if (hit(old_carpet)) {
            old_carpet->runAction(engine::ScaleTo::create(0.5f, 0.0f));
            // The delay equals the old carpet's shrinking time, so the new one starts to grow just
            // as the old one is gone.
            new_carpet->runAction(
                engine::Sequence::create({engine::Delay::create(0.5f), engine::ScaleTo::create(0.5f, 1.0f)}));
            // The tag is set at once, ahead of the animation, so the linen buttons begin to grow
            // in this same touch while the new carpet is still waiting.
            new_carpet->setTag(kCarpetNew);
        }
        // The room is finished: from now on every touch grows the two
        // bed-linen buttons (again) and parks the pointer.
        if (new_carpet->tag() == kCarpetNew) {
            parkForRepairs(hint_pointer);
            sheet_button->runAction(engine::ScaleTo::create(0.5f, 1.0f));
            pillow_button->runAction(engine::ScaleTo::create(0.5f, 1.0f));
        }
    }

    // ---- bed linen: a tap takes its own 0.8 s lock, then the burst's
    // (which keeps the longer one). A button still at scale 0 has no box
    // to hit, not even the single point it shrank to.
    struct Linen {
        engine::Sprite* button;
        engine::Sprite* target;
        // A reference, so that counting up in the loop's copy of the row changes the class's own
        // counter.
        int& index;
        const char* pattern;
        // One less than the number of looks: 2 for the three sheets, 3 for the four pillows.
        int wraps_above;   // the index goes back to 0 above this
    };
    for (Linen l : {Linen{sheet_button, bedsheet, sheet_index, "Bedroom_bedsheet", 2},
                    Linen{pillow_button, pillow, pillow_index, "Bedroom_osiku", 3}}) {
        if (!hitShown(l.button)) continue;
        lockInputFor(kLinenLockSeconds);
        shell::playEffect("texture_change.mp3");
        l.button->runAction(
            engine::Sequence::create({engine::ScaleTo::create(0.5f, 0.8f), engine::ScaleTo::create(0.5f, 1.0f)}));
        ++l.index;
        l.target->setImage(std::string(l.pattern) + std::to_string(l.index) + ".png");
        burstAt(l.target);
        // The wrap has to come after the image name is built. For the sheet, index 3 first shows
        // Bedroom_bedsheet3.png and then drops to 0, so the next tap counts to 1 and shows
        // Bedroom_bedsheet1.png. Wrapping earlier would ask for a look numbered 0.
        if (l.index > l.wraps_above) l.index = 0;
    }
    return true;
}

// ================================================================ touch moved
void Bedroom_cleaning::onTouchMoved(const engine::Touch& /*touch*/) {
    // ---- tidying: whatever is in hand follows every drag, wherever it starts.
    if (book1_held == 1) book1->setPosition(touch_point);
    if (book2_held == 1) book2->setPosition(touch_point);
    if (cloth_held == 1) {
        // A missed first drop puts the bed look back while the cloth stays in hand, so the drag
        // has to restore the hanger look.
        cloth->setImage("Bedroom_cabort_cloth.png");
        cloth->setPosition(touch_point);
    }
    if (item1_held == 1) item1->setPosition(touch_point);
    if (item2_held == 1) item2->setPosition(touch_point);
    if (item3_held == 1) item3->setPosition(touch_point);
    if (item4_held == 1) item4->setPosition(touch_point);

    // ---- cleaning
    if (vacuum_held == 1 && scrub(vacuumTask(), {floor_dust}, floor_dust) && floor_dust->opacity() <= kDirtDone) {
        // Reached only on a move where the tip touches the floor dust and the dust has already
        // faded to kDirtDone. In that condition scrub must come before the opacity check, since
        // scrub is also what moves the tool.
        vacuum_held = 2;
        cloth_tool_ready = 1;
        vacuum_hand->runAction(moveTo(0.1f, design(250, -400)));
        vacuum_tip->runAction(moveTo(0.5f, design(250, -375)));
        panelShown();
        vacuum->setOpacity(kToolUsed);
    }
    if (cloth_tool_held == 1) {
        scrub(clothTask(), {water_dust1, water_dust2}, nullptr);
        // Both stains must be down, in whichever order they were rubbed. The check does not depend
        // on what scrub returned, so the first move that finds them both faded ends the step.
        if (water_dust1->opacity() <= kDirtDone && water_dust2->opacity() <= kDirtDone) {
            cloth_tool_held = 2;
            cleaner_ready = 1;
            cloth_tool_tip->runAction(moveTo(0.5f, design(385, -75)));
            panelShown();
            cloth_tool->setOpacity(kToolUsed);
        }
    }
    if (cleaner_held == 1) {
        scrub(cleanerTask(), {bed_dust}, nullptr);
        if (bed_dust->opacity() <= kDirtDone) {
            cleaner_held = 2;
            brush_ready = 1;
            cleaner_tip->runAction(moveTo(0.5f, design(385, -75)));
            panelShown();
            cleaner_tool->setOpacity(kToolUsed);
        }
    }
    if (brush_held == 1) {
        scrub(brushTask(), {big_side_dust, wall_dust}, nullptr);
        if (big_side_dust->opacity() <= kDirtDone && wall_dust->opacity() <= kDirtDone) {
            brush_held = 2;
            brush2_ready = 1;
            brush_tip->runAction(moveTo(0.5f, design(385, -75)));
            panelShown();
            brush_tool->setOpacity(kToolUsed);
        }
    }
    if (brush2_held == 1) {
        scrub(brush2Task(), {big_top_dust}, nullptr);
        if (big_top_dust->opacity() <= kDirtDone) {
            brush2_held = 2;
            // Hands over from cleaning to the repairs, which react to taps alone.
            mirror_ready = 1;
            brush2_tip->runAction(moveTo(0.5f, design(385, -75)));
            // The panel comes up once more and leaves for good.
            engine::Sprite* sprites[6] = {tool_panel, vacuum, cloth_tool, cleaner_tool, brush_tool, brush2_tool};
            // A sequence plays the two moves one after the other, half a second each. Calling
            // panelShown and then starting a second move would set both running on the same sprite
            // at once.
            for (int i = 0; i < 6; ++i)
                sprites[i]->runAction(engine::Sequence::create({moveTo(kPanelSeconds, design(kToolPanel[i].x, kToolPanel[i].shown)),
                                                                moveTo(kPanelSeconds, design(kToolPanel[i].x, kToolPanel[i].gone))}));
            brush2_tool->setOpacity(kToolUsed);
            bobOver(mirror_crack, 0, 50, 20);
        }
    }
}

// Carries a tool for one move and rubs every listed dirt with its tip. The result says whether the
// tip is on done_when_touching, which should be one of the listed dirts; with nullptr it stays
// false, and those callers look at the opacity themselves.
bool Bedroom_cleaning::scrub(const Task& t, std::initializer_list<engine::Sprite*> dirts,
                             const engine::Sprite* done_when_touching) {
    // Both sprites are placed before the loop, because the touching test and rubStep have to see
    // the tip where the finger is now. The tip is a hidden sprite set off from the finger by the
    // tool's own offset.
    t.follower->setPosition(touch_point);
    t.tip->setPosition(touch_point + t.tip_offset);
    bool touched = false;
    for (engine::Sprite* dirt : dirts) {
        if (dirt == done_when_touching && touching(t.tip, dirt)) touched = true;
        rubStep(t.tip, dirt, kRubDecrement, kRubThreshold, brush_sound_state);
    }
    return touched;
}

// ================================================================ touch ended
void Bedroom_cleaning::onTouchEnded(const engine::Touch& /*touch*/) {
    // A release away from the outline changes nothing: the book lies where it was let go, still
    // counts as held, and follows the next drag. The same holds for book 2.
    if (book1_held == 1 && touching(book1, book1_shadow)) {
        book1->setPosition(book1_shadow->position());
        book1_shadow->setOpacity(kOutlineFilled);
        // Lifts the open door over the book just placed, which stays at kRoomZ.
        small_door_open->setLocalZOrder(kCarriedBookZ);
        book1_held = 2;
        book1_ready = 2;
        book2_ready = 1;
        burstAt(book1);
        bobOver(book2, 0, 20, 50);
    }
    if (book2_held == 1 && touching(book2, book2_shadow)) {
        // Back from the carrying layer, so that the open door covers this book too.
        book2->setLocalZOrder(kRoomZ);
        book2->setPosition(book2_shadow->position());
        book2_shadow->setOpacity(kOutlineFilled);
        small_door_open->setLocalZOrder(kCarriedBookZ);
        book2_held = 2;
        book2_ready = 2;
        book1_ready = 1;
        burstAt(book2);
        if (book2_shadow->opacity() == kOutlineFilled) {
            small_door_state = 3;
            bobOver(small_door_open, 30, 120, 150);
        }
    }
    if (small_door_state == 4) {
        // Waiting for the release keeps the tap that shuts the small door from also opening the
        // big one, whose test comes later in the same onTouchBegan. The 0 makes this happen once;
        // left at 4, each release would set the big door back to 1.
        small_door_state = 0;
        big_door_state = 1;
        bobOver(big_door_closed, 30, 120, 150);
    }
    // While the cloth may be picked, every release puts it back on the bed,
    // the first release of the carried cloth included.
    if (cloth_ready == 1) {
        cloth->setImage("Bedroom_bed_cloth.png");
        cloth->setPosition(design(kClothOnBed));
    }
    if (cloth_held == 1) {
        // The block above has just moved the cloth back to the bed on its first release, so that
        // release is tested from there. With the counter now at 0, later releases are tested where
        // the cloth was let go, and a miss leaves it in hand.
        cloth_ready = 0;
        if (touching(cloth, cloth_shadow)) {
            cloth->setImage("Bedroom_cabort_cloth.png");
            cloth->setPosition(cloth_shadow->position());
            cloth_shadow->setOpacity(kOutlineFilled);
            cloth_held = 2;
            // Neither 0 nor 1, so the cloth can no longer be picked, nor put back on the bed by a
            // release.
            cloth_ready = 2;
            burstAt(cloth);
            if (cloth_shadow->opacity() == kOutlineFilled) {
                big_door_state = 3;
                bobOver(big_door_open, 30, 120, 150);
            }
        }
    }
    // An item let go is taken only half of the time; otherwise "oh no" and
    // it stays in hand.
    {
        engine::Sprite* items[4] = {item1, item2, item3, item4};
        engine::Sprite* shadows[4] = {item1_shadow, item2_shadow, item3_shadow, item4_shadow};
        int* held[4] = {&item1_held, &item2_held, &item3_held, &item4_held};
        for (int k = 0; k < 4; ++k) {
            if (*held[k] != 1) continue;
            // The lowest random bit gives 1 or 2. The draw comes before the position test, so a
            // release right on the outline can fail too, and a plain tap on an item also draws.
            // After a 2, a miss passes without a sound and the item stays in hand.
            uint32_t r = (engine::random32() & 1u) + 1;
            if (r == 1) {
                shell::playEffect("ohono.mp3");
                continue;
            }
            if (!touching(items[k], shadows[k])) continue;
            // k counts from 0 and the praise from 1: item 1 gets "Good Job.mp3" and item 4
            // "Amazing.mp3".
            shell::playEffect(kItemPraise[k + 1]);
            *held[k] = 2;
            items[k]->setPosition(shadows[k]->position());
            shadows[k]->setOpacity(kOutlineFilled);
        }
    }
    if (item1_shadow->opacity() == kOutlineFilled && item2_shadow->opacity() == kOutlineFilled &&
        item3_shadow->opacity() == kOutlineFilled && item4_shadow->opacity() == kOutlineFilled) {
        // Breaks the condition that has just been met, so this runs a single time. Otherwise each
        // release during the cleaning would arm the vacuum again and call the panel back up.
        item4_shadow->setOpacity(kItemsFinished);
        item1_ready = item2_ready = item3_ready = item4_ready = 2;
        // Only the vacuum is armed. The other tools rise with the panel but ignore touches until
        // the tool before them has finished.
        vacuum_ready = 1;
        panelShown();
        // The hidden tips go straight to their tools' columns, while the visible sprites take half
        // a second to slide up. The x values repeat those in kToolPanel and must change with them.
        vacuum_tip->setPosition(design(250, kTipOnPanelY));
        cloth_tool_tip->setPosition(design(385, kTipOnPanelY));
        cleaner_tip->setPosition(design(548, kTipOnPanelY));
        brush_tip->setPosition(design(696, kTipOnPanelY));
        brush2_tip->setPosition(design(821, kTipOnPanelY));
    }
    // A tool let go keeps its scrubbing loop: it stops when the next dirt
    // is finished.
}
