// Level 5, the animal farm: the yard cleaned task by task (rubbish into the
// bin, the droppings with the scoop, cobwebs, puddles and three kinds of dust
// with their tools), the bucket, the water pipe and the fruit box put on
// their outlines, the water run into the tub, five fruits into the box, and
// the horse walks in and opens the settings fan.
#pragma once

#include <initializer_list>
#include <vector>

#include "shell/PlayScreen.h"

namespace engine {
class LayerColor;
}  // namespace engine

class Animal_Farm_Cleaning : public Screen<Animal_Farm_Cleaning, PlayScreen> {
public:
    Animal_Farm_Cleaning() : Screen("Animal_Farm_Cleaning") {}
    static screen_images::List images();

    static constexpr int kDustCount = 4;
    static constexpr int kGrassCount = 3;
    static constexpr int kCobwebCount = 4;
    static constexpr int kPooCount = 2;
    static constexpr int kFruitCount = 8;
    static constexpr int kInBin = 1;      // a piece's or dropping's tag once the bin has taken it
    static constexpr int kCarriedZ = 10;  // a dropping on the scoop

    // ------------------------------------------------------------ the yard, drawing order
    engine::Sprite* bg = nullptr;
    engine::Sprite* window_1 = nullptr;
    engine::Sprite* window_2 = nullptr;
    engine::Sprite* upper_stand = nullptr;
    engine::Sprite* table = nullptr;
    engine::Sprite* water_tub = nullptr;
    engine::Sprite* pipe_water = nullptr;          // hidden: the jet, shown when the pipe is tapped
    engine::Sprite* tub_water = nullptr;           // hidden: the water rising in the tub
    engine::Sprite* water_tub_upper = nullptr;     // the tub's front, over its water
    engine::Sprite* stand = nullptr;
    engine::Sprite* dustbin = nullptr;
    engine::Sprite* nest_stand = nullptr;
    engine::Sprite* dust[kDustCount + 1] = {};     // [1..4] dirt
    engine::Sprite* nest = nullptr;                // rubbish, pulsing
    engine::Sprite* grass[kGrassCount + 1] = {};   // [1..3] rubbish, pulsing
    engine::Sprite* cobweb[kCobwebCount + 1] = {}; // [1..4] dirt
    engine::Sprite* poo[kPooCount + 1] = {};       // [1..2] droppings; z 10 while on the scoop
    engine::Sprite* puddle_1 = nullptr;
    engine::Sprite* puddle_2 = nullptr;
    engine::Sprite* dustbin_mouth = nullptr;       // hidden drop target
    engine::Sprite* dustbin_lid = nullptr;         // z 11, over what falls in
    engine::Sprite* hint_pointer = nullptr;        // z 2

    // ------------------------------------------------------------ the tool panel and the objects
    engine::Sprite* side_panel = nullptr;
    engine::Sprite* poo_tool = nullptr;
    engine::Sprite* poo_tool_tip = nullptr;        // hidden, 100 below the scoop
    engine::Sprite* cobweb_tool = nullptr;
    engine::Sprite* cobweb_tool_tip = nullptr;     // hidden, 100 above the brush
    engine::Sprite* water_tool = nullptr;
    engine::Sprite* water_tool_tip = nullptr;      // hidden, 100 below
    engine::Sprite* broom = nullptr;
    engine::Sprite* broom_tip = nullptr;           // hidden, 100 below
    engine::Sprite* green_tool = nullptr;
    engine::Sprite* green_tool_tip = nullptr;      // hidden, 50 below
    engine::Sprite* dust_tool = nullptr;
    engine::Sprite* dust_tool_tip = nullptr;       // hidden, 100 below
    engine::Sprite* bucket_shadow = nullptr;       // opacity 10 once the bucket stands on it
    engine::Sprite* bucket = nullptr;
    engine::Sprite* water_pipe_shadow = nullptr;
    engine::Sprite* water_pipe = nullptr;
    engine::Sprite* fruit_box_shadow = nullptr;
    engine::Sprite* fruit_box = nullptr;
    engine::Sprite* fruit_box_tip = nullptr;       // hidden drop target of the fruits
    engine::Sprite* fruit_box_lid = nullptr;

    // ------------------------------------------------------------ the fruit and the horse
    engine::Sprite* fruit_panel = nullptr;
    engine::Sprite* fruit[kFruitCount + 1] = {};   // [1..8]; opacity 250 once in the box
    engine::LayerColor* horse_layer = nullptr;     // clear container of the horse's parts
    engine::Sprite* horse_leg_left = nullptr;
    engine::Sprite* horse = nullptr;
    engine::Sprite* horse_eyes_white = nullptr;
    engine::Sprite* horse_eyes = nullptr;
    engine::Sprite* horse_nad = nullptr;
    engine::Sprite* horse_kesvadi = nullptr;
    engine::Sprite* horse_leg_right = nullptr;
    engine::Sprite* horse_tail = nullptr;

    // ------------------------------------------------------------ task state: 0, 1, 2
    int brush_sound_state = 0;       // 1: the next rub, drop or placement may sound; 2: used or stopped
    int nest_state = 0;              // 0 lying, 1 selected, 2 in the bin
    int grass_state[kGrassCount + 1] = {};
    int poo_tool_ready = 0;
    int poo_tool_held = 0;
    int cobweb_tool_ready = 0;
    int cobweb_tool_held = 0;
    int water_tool_ready = 0;
    int water_tool_held = 0;
    int broom_ready = 0;
    int broom_held = 0;
    int green_tool_ready = 0;
    int green_tool_held = 0;
    int dust_tool_ready = 0;
    int dust_tool_held = 0;
    int bucket_ready = 0;
    int bucket_held = 0;
    int water_pipe_ready = 0;
    int water_pipe_held = 0;
    int fruit_box_ready = 0;
    int fruit_box_held = 0;
    int pipe_tap_state = 0;          // 1: the placed pipe may be tapped; 2: tapped
    int fruit_ready[kFruitCount + 1] = {};   // for 2, 3, 6, 7, 8; fruit 2 reads 3 once all are in
    int fruit_held[kFruitCount + 1] = {};

    // Later content, made by timers (the time argument is not used).
    void Item_Create(float dt);
    void SidePanel_Item_Create(float dt);
    void Fruite_Panel_Item_Create(float dt);
    void Fruite_Panel_Item_variable(float dt);
    void Horse_method(float dt);

protected:
    bool initScreen() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    Step nextStep() const override;

private:
    // The five fruits for a child who taps (Animal_Farm_Horse_and_Fruit.cpp):
    // each carried into the box in its turn, and the next one to carry.
    void helpATapper();   // what assist mode carries and rubs here
    void fruitAssist(std::vector<Carried>& carried);
    Step fruitStep() const;

    // A tool and where the panel holds it.
    struct Slot {
        engine::Sprite* tool;
        engine::Sprite* tip;
        engine::Vec2 at;   // design units
    };
    // One rub tool's row: its tip, its dirts in test order, its loop, and
    // which finished dirts arm the latch again.
    struct RubTool {
        Tool hand;
        int& ready;
        int& held;
        engine::Sprite* dirts[kCobwebCount];   // the first `count` are used
        int count;
        const char* loop;
        engine::Sprite* rearms_after;   // this dirt only; null: none
        bool rearms_all;
        bool fades;                     // the finished tool comes back faded
        Slot top, bottom;               // brought in on completion
        int& unlocks;
    };

    static bool inBin(const engine::Node* piece);
    engine::Vec2 grassHome(int i) const;
    void selectPiece(int& state);
    void dropIntoBin(engine::Sprite* piece, int& state);
    void panelOut();
    void partnerOut(engine::Sprite* tool, engine::Sprite* tip);
    void bringIn(std::initializer_list<Slot> slots);
    void rub(const RubTool& t, engine::Sprite* dirt);
    void scrub(const RubTool& t);
    void waterShow();

    // The horse and the fruit (Animal_Farm_Horse_and_Fruit.cpp): their
    // images, and the last checks of each touch handler.
    static screen_images::List fruitAndHorseImages();
    void fruitTouchBegan();
    void fruitMoves();
    void fruitTouchEnded();
};
