// The garden level: seven tasks that unlock one after the other. Rubbish into
// the bin, the leaf pile with the leaf broom, the dust heap with the dust
// broom, the two puddles with the water tool, the flag onto its shadow, the
// fallen tree stood up, and the broken bench mended, which opens the
// settings panel.
#pragma once

#include "shell/PlayScreen.h"

class Garden_Cleaning : public Screen<Garden_Cleaning, PlayScreen> {
public:
    Garden_Cleaning() : Screen("Garden_Cleaning") {}
    static screen_images::List images();

    static constexpr int kRubbishCount = 5;

    // ------------------------------------------------------------ scene content, drawing order
    engine::Sprite* bg = nullptr;
    engine::Sprite* bg_toy = nullptr;            // toys on the lawn
    engine::Sprite* bench = nullptr;             // broken, then mended
    engine::Sprite* dustbin = nullptr;
    engine::Sprite* puddle_1 = nullptr;          // dirt of the water task
    engine::Sprite* puddle_2 = nullptr;
    engine::Sprite* leaf_pile = nullptr;         // dirt of the leaf broom
    engine::Sprite* dust_heap = nullptr;         // dirt of the dust broom
    engine::Sprite* rubbish[kRubbishCount + 1] = {};   // [1..5], pulsing pieces
    engine::Sprite* tree = nullptr;              // fallen: rotation -90
    engine::Sprite* flag_shadow = nullptr;       // where the flag goes; hidden until the flag task
    engine::Sprite* flag = nullptr;              // opacity 250 once planted
    engine::Sprite* dustbin_lid = nullptr;       // drawn over the rubbish going in
    engine::Sprite* dustbin_mouth = nullptr;     // invisible drop target
    engine::Sprite* hint_pointer = nullptr;      // bounces over the next target
    engine::Sprite* side_panel = nullptr;        // tool panel, slides in from the left
    engine::Sprite* leaf_broom = nullptr;
    engine::Sprite* leaf_broom_tip = nullptr;    // hidden hit marker, 100 below the broom
    engine::Sprite* dust_broom = nullptr;
    engine::Sprite* dust_broom_tip = nullptr;
    engine::Sprite* water_tool = nullptr;
    engine::Sprite* water_tool_tip = nullptr;

    // ------------------------------------------------------------ task state: 0, 1, 2
    int rubbish_state[kRubbishCount + 1] = {};   // [1..5]: 0 lying, 1 selected, 2 in the bin
    int leaf_broom_ready = 0;
    int leaf_broom_held = 0;
    int dust_broom_ready = 0;
    int dust_broom_held = 0;
    int water_tool_ready = 0;
    int water_tool_held = 0;
    int flag_ready = 0;
    int flag_held = 0;
    int tree_ready = 0;
    int tree_lifted = 0;                         // stays 1 once touched
    int bench_ready = 0;                         // stays 1 once the tree is done
    int brush_sound_state = 0;                   // 1: the scrubbing loop may start; 2: used or stopped

    // Rows 5 to 16 of the scene: the dirt, the rubbish, the tree and the flag.
    void Item_Create(float dt);

protected:
    bool initScreen() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    Step nextStep() const override;

private:
    engine::Vec2 rubbishHome(int i) const;
    bool inBin(int i) const;
    // The tool in hand follows the finger and rubs the dirts its tip is
    // over; true once every one of them is clean.
    bool scrubWith(const Tool& t, std::initializer_list<engine::Sprite*> dirts);
    // A finished tool leaves, the panel comes back with the next one, and
    // the hint moves over the next dirt.
    void handOver(const Tool& done, const Tool& next, const engine::Node* next_dirt);
};
