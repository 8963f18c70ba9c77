// The bathroom's last phase: the clean room with six buttons along the top,
// each turning one item of the room through its five looks. The room lays
// this layer over itself once all four fixtures are clean; it never runs as
// a scene of its own in the game.
#pragma once

#include "shell/PlayScreen.h"

class Bathroom_decoration : public Screen<Bathroom_decoration, PlayScreen> {
public:
    Bathroom_decoration() : Screen("Bathroom_decoration") {}
    // Its own: the bathroom's list takes them all in as later images.
    static screen_images::List images();

    static constexpr int kButtonCount = 6;
    static constexpr int kAdvertEvery = 10;      // look taps between two full-screen adverts

    // ------------------------------------------------------------ content, drawing order
    engine::Sprite* bg = nullptr;                // drawn 1.2 times as high
    engine::Sprite* shower = nullptr;            // button 3
    engine::Sprite* commode = nullptr;           // button 6
    engine::Sprite* carpet = nullptr;            // button 1
    engine::Sprite* mirror = nullptr;            // button 2
    engine::Sprite* washbasin = nullptr;         // button 4
    engine::Sprite* bathtub = nullptr;           // button 5
    engine::Sprite* buttons[kButtonCount + 1] = {};   // [1..6], drop in along the top

    // ------------------------------------------------------------ looks: 0 at first, 1..5 after a tap
    int carpet_variant = 0;
    int mirror_variant = 0;
    int shower_variant = 0;
    int washbasin_variant = 0;
    int bathtub_variant = 0;
    int commode_variant = 0;

protected:
    bool initScreen() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    // The next button whose item still shows its first look; done once
    // every item has been restyled.
    Step nextStep() const override;
};
