// Level 1, the house front: seven parts of the scene (floor, net, house,
// door, lamp, bench, tree) restyled by tapping the buttons in the two bottom
// corners, each through five looks. Nothing to finish: the child leaves by
// the back key or the settings fan's home button.
#pragma once

#include "shell/PlayScreen.h"

class Home_Decoration : public Screen<Home_Decoration, PlayScreen> {
public:
    Home_Decoration() : Screen("Home_Decoration") {}
    static screen_images::List images();

    static constexpr int kButtonCount = 8;        // buttons 1-4 and 6-8; there is no 5
    static constexpr int kAdvertEvery = 8;        // look taps between two full-screen adverts

    // ------------------------------------------------------------ scene content, drawing order
    engine::Sprite* bg = nullptr;                 // "Home_BG.jpg"
    engine::Sprite* floor_item = nullptr;         // 1.2 high
    engine::Sprite* door_item = nullptr;
    engine::Sprite* house_item = nullptr;
    engine::Sprite* tree_item = nullptr;
    engine::Sprite* net_item = nullptr;
    engine::Sprite* bench_item = nullptr;
    engine::Sprite* lamp_item = nullptr;
    engine::Sprite* button_frame = nullptr;       // frames the two button corners
    engine::Sprite* touch_buttons[kButtonCount + 1] = {};   // [1..4, 6..8]

    // ------------------------------------------------------------ the look each item shows
    // Counted on each tap: the look shown is the counter after the tap; after
    // look 5 it wraps to 0, so the next tap shows look 1 again.
    int floor_variant = 1;
    int door_variant = 1;
    int house_variant = 1;
    int tree_variant = 1;
    int net_variant = 1;
    int bench_variant = 1;
    int lamp_variant = 1;

    void Item_Create(float dt);                   // the seven items and the frame
    void Touch_btn_Create(float dt);              // the seven buttons

protected:
    bool initScreen() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    // The next button whose item still shows its first look; done once
    // every item has been restyled.
    Step nextStep() const override;
};
