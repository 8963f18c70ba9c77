// Level 2, the bedroom: tidy up, clean with five tools, mend and dress the bed.
//
// Tidying runs strictly in order: the small cupboard opens, the two books go
// onto their outlines, the small cupboard closes, the big cupboard opens, the
// cloth from the bed is hung in it, the big cupboard closes, and the four
// loose items go onto their outlines on the small cupboard. Then a tool
// panel brings the vacuum, the wiping cloth, the cleaner and the two
// brushes, one task after the other; then the mirror, the window glass and
// the carpet are mended, and two buttons change the bed sheet and the pillow
// for as long as the child likes. Nothing is stored.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "shell/PlayScreen.h"

class Bedroom_cleaning : public Screen<Bedroom_cleaning, PlayScreen> {
public:
    Bedroom_cleaning() : Screen("Bedroom_cleaning") {}
    static screen_images::List images();

    // ------------------------------------------------------------ room content, drawing order (all z 2)
    engine::Sprite* bg = nullptr;
    engine::Sprite* big_cupboard = nullptr;
    engine::Sprite* cloth_hanger = nullptr;       // inside the big cupboard
    engine::Sprite* hanger_rod = nullptr;
    engine::Sprite* big_door_closed = nullptr;    // tapped to open
    engine::Sprite* big_door_open = nullptr;      // hidden until opened; tapped to close
    engine::Sprite* small_cupboard = nullptr;
    engine::Sprite* book1_shadow = nullptr;       // hidden outlines of the books
    engine::Sprite* book2_shadow = nullptr;
    engine::Sprite* small_door_closed = nullptr;
    engine::Sprite* small_door_open = nullptr;    // hidden until opened
    engine::Sprite* bed = nullptr;
    engine::Sprite* bedsheet = nullptr;           // "Bedroom_bedsheet%d.png"
    engine::Sprite* pillow = nullptr;             // "Bedroom_osiku%d.png"
    engine::Sprite* bed_cover = nullptr;
    engine::Sprite* bed_dust = nullptr;           // dirt of the cleaner
    engine::Sprite* bed_drawer = nullptr;
    engine::Sprite* lamp = nullptr;
    engine::Sprite* old_carpet = nullptr;         // tapped away at the end
    engine::Sprite* photo_frame = nullptr;
    engine::Sprite* mirror = nullptr;
    engine::Sprite* mirror_crack = nullptr;       // tapped away
    engine::Sprite* floor_dust = nullptr;         // dirt of the vacuum
    engine::Sprite* water_dust1 = nullptr;        // dirts of the wiping cloth
    engine::Sprite* water_dust2 = nullptr;
    engine::Sprite* wall_dust = nullptr;          // dirts of the brush (with the side dust)
    engine::Sprite* big_side_dust = nullptr;
    engine::Sprite* big_top_dust = nullptr;       // dirt of the second brush
    engine::Sprite* book1 = nullptr;              // on the bed
    engine::Sprite* book2 = nullptr;              // on the floor
    engine::Sprite* cloth_shadow = nullptr;       // hidden outline in the big cupboard
    engine::Sprite* cloth = nullptr;              // on the bed, then on its hanger
    engine::Sprite* item1_shadow = nullptr;       // hidden outlines on the small cupboard
    engine::Sprite* item2_shadow = nullptr;
    engine::Sprite* item4_shadow = nullptr;
    engine::Sprite* item3_shadow = nullptr;
    engine::Sprite* item1 = nullptr;              // loose items
    engine::Sprite* item2 = nullptr;
    engine::Sprite* item3 = nullptr;
    engine::Sprite* item4 = nullptr;
    engine::Sprite* tool_panel = nullptr;         // off-screen below until the items are placed
    engine::Sprite* vacuum = nullptr;             // the vacuum's place on the panel
    engine::Sprite* vacuum_tip = nullptr;         // hidden hit areas of the tools
    engine::Sprite* vacuum_hand = nullptr;        // the vacuum as held
    engine::Sprite* cloth_tool = nullptr;
    engine::Sprite* cloth_tool_tip = nullptr;
    engine::Sprite* cleaner_tool = nullptr;
    engine::Sprite* cleaner_tip = nullptr;
    engine::Sprite* brush_tool = nullptr;
    engine::Sprite* brush_tip = nullptr;
    engine::Sprite* brush2_tool = nullptr;
    engine::Sprite* brush2_tip = nullptr;
    engine::Sprite* glass = nullptr;              // cracked window glass, tag 100 once mended
    engine::Sprite* new_carpet = nullptr;         // scale 0 until the old one goes; tag 10 then
    engine::Sprite* sheet_button = nullptr;       // scale 0 until the room is finished
    engine::Sprite* pillow_button = nullptr;
    engine::Sprite* hint_pointer = nullptr;       // bobs over the next target

    // ------------------------------------------------------------ tidying state
    int small_door_state = 0;     // 1 may open, 2 open, 3 books in, 4 just closed, 0 done
    int book1_ready = 0;
    int book1_held = 0;
    int book2_ready = 0;
    int book2_held = 0;
    int big_door_state = 0;       // 1 may open, 2 open, 3 cloth in, 4 closed
    int cloth_ready = 0;          // 1: every touch end puts the cloth back on the bed
    int cloth_held = 0;
    int item1_ready = 0;
    int item2_ready = 0;
    int item3_ready = 0;
    int item4_ready = 0;
    int item1_held = 0;
    int item2_held = 0;
    int item3_held = 0;
    int item4_held = 0;

    // ------------------------------------------------------------ cleaning, repairs, bed linen
    int vacuum_ready = 0;
    int vacuum_held = 0;
    int cloth_tool_ready = 0;
    int cloth_tool_held = 0;
    int cleaner_ready = 0;
    int cleaner_held = 0;
    int brush_ready = 0;
    int brush_held = 0;
    int brush2_ready = 0;
    int brush2_held = 0;
    int mirror_ready = 0;
    int glass_ready = 0;
    int carpet_ready = 0;         // stays 1 once armed
    int sheet_index = 0;          // bed-sheet image last shown, 1..3 (0 before the first)
    int pillow_index = 0;         // pillow image last shown, 1..4
    int brush_sound_state = 0;    // 1: the scrubbing loop may start; 2: it is playing

protected:
    bool initScreen() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    Step nextStep() const override;

private:
    static constexpr int kDirtDone = 10;           // a task counts its dirt done at 10 or less
    static constexpr uint8_t kOutlineFilled = 10;  // an outline's opacity once its thing is on it
    static constexpr int kCarpetNew = 10;          // the new carpet's tag once laid

    void helpATapper();   // what assist mode carries and rubs here

    // A cleaning tool in hand: the sprite that follows the finger, its hit
    // area and where that sits from it.
    struct Task {
        engine::Sprite* follower;
        engine::Sprite* tip;
        engine::Vec2 tip_offset;
    };
    Task vacuumTask() const { return {vacuum_hand, vacuum_tip, {80, -230}}; }
    Task clothTask() const { return {cloth_tool, cloth_tool_tip, {0, -55}}; }
    Task cleanerTask() const { return {cleaner_tool, cleaner_tip, {0, -40}}; }
    Task brushTask() const { return {brush_tool, brush_tip, {0, -40}}; }
    Task brush2Task() const { return {brush2_tool, brush2_tip, {0, -50}}; }

    // The hint pointer bobs for ever between a and b above `over` (dx to
    // the side), one second each way.
    void bobOver(const engine::Node* over, float dx, float a, float b);
    // The hint pointer runs once through points given as (sprite, height
    // above it), one second each.
    void tour(std::initializer_list<std::pair<const engine::Sprite*, float>> steps);
    // The six panel sprites slide to their shown places; or all but
    // `keep` to their away places (null: all six).
    void panelShown();
    void panelAwayExcept(const engine::Sprite* keep);
    // Held tool: it follows the finger with its hit area at its offset, and
    // rubs the dirts the hit area is over (in order). True when the hit
    // area touched `done_when_touching` on this move (the vacuum's test).
    bool scrub(const Task& t, std::initializer_list<engine::Sprite*> dirts, const engine::Sprite* done_when_touching);
    // One of the five tools is in hand.
    bool toolInHand() const;
    // Hit on a box that has an area (a button grown from scale 0 has none).
    bool hitShown(const engine::Node* n) const;
};
