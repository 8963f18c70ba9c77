// Level 3, the bathroom. The room first: five pieces of rubbish into the bin,
// then five tools one after the other (web brush, water tool, vacuum, bath
// cleaner, wall cleaner). Then the four fixtures, in any order, each tapped
// open into a close-up cleaned with tools of its own: the mirror, the
// washbasin, the bathtub and the toilet. With all four clean the decorating
// layer opens over the room.
//
// One class in four files, one part of the room each: the room and its
// tasks (Bathroom_cleaning.cpp), the mirror and washbasin close-ups
// (Bathroom_mirror_washbasin.cpp), the bathtub and toilet close-ups
// (Bathroom_bathtub_toilet.cpp), and the decorating layer, a class of its
// own (Bathroom_decoration.cpp).
#pragma once

#include "shell/PlayScreen.h"

namespace engine {
class LayerColor;
class ParticleSystem;
}  // namespace engine

class Bathroom_decoration;

class Bathroom_cleaning : public Screen<Bathroom_cleaning, PlayScreen> {
public:
    Bathroom_cleaning() : Screen("Bathroom_cleaning") {}
    // The room's, the four close-ups' and the decorating layer's.
    static screen_images::List images();

    static constexpr int kRubbishCount = 5;

    // ------------------------------------------------------------ the room, drawing order
    engine::Sprite* bg = nullptr;
    engine::Sprite* bath_area_kit = nullptr;     // shower pipe and head
    engine::Sprite* bath_area = nullptr;
    engine::Sprite* bath_area_dust = nullptr;    // dirt of the bath cleaner
    engine::Sprite* mirror = nullptr;            // fixture: opens the mirror view
    engine::Sprite* mirror_dust2 = nullptr;      // shown until the mirror view is done
    engine::Sprite* mirror_dust1 = nullptr;
    engine::Sprite* washbasin = nullptr;         // fixture
    engine::Sprite* washbasin_water_dust = nullptr;
    engine::Sprite* napkin_stand = nullptr;
    engine::Sprite* cupboard = nullptr;
    engine::Sprite* bathtub = nullptr;           // fixture
    engine::Sprite* bathtub_kit = nullptr;
    engine::Sprite* bathtub_dust = nullptr;
    engine::Sprite* toilet = nullptr;            // fixture
    engine::Sprite* toilet_dust = nullptr;
    engine::Sprite* toilet_water_dust = nullptr;
    engine::Sprite* carpet = nullptr;            // shrinks away once vacuumed
    engine::Sprite* carpet_dust = nullptr;       // dirt of the vacuum
    engine::Sprite* puddle_1 = nullptr;          // dirts of the water tool
    engine::Sprite* puddle_2 = nullptr;
    engine::Sprite* dustbin = nullptr;
    engine::Sprite* dustbin_mouth = nullptr;     // hidden drop target
    engine::Sprite* rubbish[kRubbishCount + 1] = {};   // [1..5], pulsing pieces
    engine::Sprite* dustbin_lid = nullptr;       // drawn over the rubbish going in
    engine::Sprite* web_1 = nullptr;             // dirts of the web brush
    engine::Sprite* web_2 = nullptr;
    engine::Sprite* wall_dust_1 = nullptr;       // dirts of the wall cleaner
    engine::Sprite* wall_dust_2 = nullptr;
    engine::Sprite* side_panel = nullptr;        // the tool tray, in from the right
    engine::Sprite* web_brush_tip = nullptr;     // hidden hit areas and their tools
    engine::Sprite* web_brush = nullptr;
    engine::Sprite* water_tool_tip = nullptr;
    engine::Sprite* water_tool = nullptr;
    engine::Sprite* vacuum_tip = nullptr;
    engine::Sprite* vacuum = nullptr;
    engine::Sprite* bath_cleaner = nullptr;      // rubs with its own box
    engine::Sprite* wall_cleaner_tip = nullptr;
    engine::Sprite* wall_cleaner = nullptr;
    engine::Sprite* hint_pointer = nullptr;      // shows the next tool and dirt
    engine::Sprite* mirror_pointer = nullptr;    // the fixture hints
    engine::Sprite* bathtub_pointer = nullptr;
    engine::Sprite* toilet_pointer = nullptr;
    engine::Sprite* washbasin_pointer = nullptr;
    engine::LayerColor* mirror_view = nullptr;   // the close-ups, scale 0 until opened
    engine::LayerColor* washbasin_view = nullptr;
    engine::LayerColor* bathtub_view = nullptr;
    engine::LayerColor* toilet_view = nullptr;

    // ------------------------------------------------------------ the mirror view
    engine::Sprite* mirror_view_bg = nullptr;
    engine::Sprite* mirror_view_mirror = nullptr;
    engine::Sprite* mirror_view_dust1 = nullptr;   // rubbed by the towel
    engine::Sprite* mirror_view_dust2 = nullptr;   // goes with dust 1
    engine::Sprite* mirror_view_panel = nullptr;
    engine::Sprite* panel_towel = nullptr;         // touched to take the towel
    engine::Sprite* towel = nullptr;               // the towel in the hand

    // ------------------------------------------------------------ the washbasin view
    engine::Sprite* basin_view_bg = nullptr;
    engine::Sprite* basin_view_basin = nullptr;
    engine::Sprite* basin_dust1 = nullptr;
    engine::Sprite* basin_dust2 = nullptr;
    engine::Sprite* basin_liquid1 = nullptr;       // soap, grows in at the soap's touch
    engine::Sprite* basin_liquid2 = nullptr;
    engine::Sprite* basin_bubble = nullptr;        // foam: scrubbed up, showered off
    engine::Sprite* basin_panel = nullptr;
    engine::Sprite* basin_tool1_tip = nullptr;
    engine::Sprite* basin_tool1 = nullptr;         // soap
    engine::Sprite* basin_tool2 = nullptr;         // scrubber
    engine::Sprite* basin_tool3 = nullptr;         // shower
    engine::Sprite* basin_tool3_tip = nullptr;
    engine::ParticleSystem* shower_particle = nullptr;   // the shower's water; null without its file

    // ------------------------------------------------------------ the bathtub view
    engine::Sprite* tub_view_bg = nullptr;
    engine::Sprite* tub_view_tub = nullptr;
    engine::Sprite* tub_dust1 = nullptr;
    engine::Sprite* tub_dust2 = nullptr;
    engine::Sprite* tub_liquid = nullptr;          // soap, filled in
    engine::Sprite* tub_water = nullptr;
    engine::Sprite* tub_water_stream = nullptr;    // hangs from its top centre
    engine::Sprite* tub_panel = nullptr;
    engine::Sprite* tub_tap = nullptr;             // touched to rinse
    engine::Sprite* tub_bubble = nullptr;          // foam, filled in
    engine::Sprite* tub_tool1_tip = nullptr;
    engine::Sprite* tub_tool1 = nullptr;           // soap
    engine::Sprite* tub_tool2 = nullptr;           // scrubber

    // ------------------------------------------------------------ the toilet view
    engine::Sprite* toilet_view_bg = nullptr;
    engine::Sprite* toilet_view_bowl = nullptr;
    engine::Sprite* down_dust1 = nullptr;          // the bowl, flushed clean
    engine::Sprite* down_dust2 = nullptr;
    engine::Sprite* down_dust3 = nullptr;
    engine::Sprite* down_water1 = nullptr;         // the flush, two frames
    engine::Sprite* down_water2 = nullptr;
    engine::Sprite* down_liquid = nullptr;
    engine::Sprite* up_liquid = nullptr;           // the seat's soap, wiped off
    engine::Sprite* down_bubble = nullptr;
    engine::Sprite* flash = nullptr;               // the flush lever
    engine::Sprite* up_dust1 = nullptr;            // the seat
    engine::Sprite* up_dust2 = nullptr;
    engine::Sprite* up_dust3 = nullptr;
    engine::Sprite* toilet_panel = nullptr;
    engine::Sprite* toilet_tool1_tip = nullptr;
    engine::Sprite* toilet_tool1 = nullptr;        // bowl soap
    engine::Sprite* toilet_tool2_tip = nullptr;
    engine::Sprite* toilet_tool2 = nullptr;        // toilet brush
    engine::Sprite* toilet_tool3_tip = nullptr;
    engine::Sprite* toilet_tool3 = nullptr;        // seat spray
    engine::Sprite* toilet_tool4 = nullptr;        // cloth

    // ------------------------------------------------------------ state: 0, 1, 2
    int view_mode = 1;                             // 1 the room, 2 a close-up is open
    int brush_sound_state = 0;                     // 1: the next drop or scrub may sound; 2: used
    int rubbish_state[kRubbishCount + 1] = {};     // [1..5]: 0 lying, 1 selected, 2 in the bin
    int web_brush_ready = 0, web_brush_held = 0;
    int water_tool_ready = 0, water_tool_held = 0;
    int vacuum_ready = 0, vacuum_held = 0;
    int bath_cleaner_ready = 0, bath_cleaner_held = 0;
    int wall_cleaner_ready = 0, wall_cleaner_held = 0;
    int toilet_ready = 0, washbasin_ready = 0, bathtub_ready = 0, mirror_ready = 0;
    int towel_ready = 0, towel_held = 0;
    int basin_tool1_ready = 0, basin_tool1_held = 0;
    int basin_tool2_ready = 0, basin_tool2_held = 0;
    int basin_tool3_ready = 0, basin_tool3_held = 0;
    int tub_tool1_ready = 0, tub_tool1_held = 0;
    int tub_tool2_ready = 0, tub_tool2_held = 0;
    int tub_tap_ready = 0;
    int toilet_tool1_ready = 0, toilet_tool1_held = 0;
    int toilet_tool2_ready = 0, toilet_tool2_held = 0;
    int flash_ready = 0;
    int toilet_tool3_ready = 0, toilet_tool3_held = 0;
    int toilet_tool4_ready = 0, toilet_tool4_held = 0;
    // One close-up at a time: 1 from the tap that asks for a view until
    // that view has shrunk away again.
    int view_busy = 0;
    int web_brush_wobbling = 0;                    // the brush's wobble runs from its first move

    // The decorating layer, made once all four fixtures are clean.
    Bathroom_decoration* decoration = nullptr;

    // ------------------------------------------------------------ the close-ups, 0.5 s after their tap
    void Bathroom_ariso_popup(float dt);
    void Bathroom_washbasian_popup(float dt);
    void Bathroom_bath_tub_popup(float dt);
    void Bathroom_toilate_popup(float dt);
    void Bathroom_toilate_tool_comeout(float dt);   // 4.5 s after the flush

protected:
    bool initScreen() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    // Under the decorating layer the back key is the layer's own.
    void backAction() override;
    // The room's tasks, then a fixture's close-up step by step; nothing
    // once the decorating layer is over the room (it has its own).
    Step nextStep() const override;

private:
    // ------------------------------------------------------------ shared by the room and the close-ups
    static constexpr float kViewSeconds = 0.5f;              // a close-up grows or shrinks this long
    static constexpr int kHintOverViews = 10;                // the hint hand drawn above the close-ups
    static constexpr engine::Vec2 kOutOfSight{2000, 2000};   // a done fixture's dirt and pointer
    // Repeats for ever: to `a` over 1 s, then to `b` over 1 s.
    static void swing(engine::Node* n, engine::Vec2 a, engine::Vec2 b);
    // Waits `delay`, then shrinks to nothing over 0.5 s.
    static void shrinkAfter(engine::Node* n, float delay);

    // Each part's images, next to its content.
    static screen_images::List roomImages();
    static screen_images::List mirrorAndBasinImages();
    static screen_images::List tubAndToiletImages();

    engine::Vec2 rubbishHome(int i) const;
    bool rubbishStageOver() const;
    // Touch began: the room, then the close-ups.
    void roomTouches();
    void viewTouches();
    void mirrorAndBasinTouches();
    void tubAndToiletTouches();
    void askForView(int ready, engine::Node* fixture, void (Bathroom_cleaning::*popup)(float), const char* key);
    // Touch moved, one block each; the close-ups' in their own files.
    void rubbishMoves();
    void roomToolMoves();
    void mirrorMoves();
    void washbasinMoves();
    void bathtubMoves();
    void toiletMoves();
    void decorationGate();

    // A room tool taken from the tray: the hint goes, the tray goes.
    bool pickRoomTool(engine::Sprite* tool, engine::Sprite* tip, int ready, int& held);
    // A close-up's tool taken from its tray (with its tip, if it has one):
    // the scrub may sound again, and a slide still bringing it stops.
    bool pickViewTool(engine::Sprite* tool, engine::Sprite* tip, int ready, int& held);
    // One rub of `dirt` under `tip`: the armed loop starts, the dirt fades,
    // and once down to the threshold it is gone with a burst. True on the
    // clearing move.
    bool rub(const engine::Node* tip, engine::Sprite* dirt, int decrement = 1, int threshold = 99,
             const char* loop_sound = "brush_fome.mp3");
    // One rub that fills `fill` in; true on the move that fills it.
    bool fill(const engine::Node* tip, engine::Sprite* fill);
    // Every effect stops and the burst plays at `at`.
    void finish(const engine::Node* at);
    void panelIn(engine::Sprite* tool, engine::Sprite* tip);
    void panelOut();
    void pointerAway();
    void hintRun(const engine::Node* tool, const engine::Node* a, const engine::Node* b);
    // The view container shrinks away; the next close-up may open once it has.
    void closeView(engine::Node* view, float after);
};
