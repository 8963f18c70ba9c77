// The level picker: six level buttons on a strip of six pages, Next and
// Previous to page through, home back to the main screen. Every level is
// open at any time.
#pragma once

#include "shell/Navigation.h"
#include "shell/ScreenFrame.h"
#include "shell/ScreenImages.h"

namespace engine {
class LayerColor;
class ParticleSystem;
class Sprite;
}  // namespace engine

class LevelScreen : public Screen<LevelScreen> {
public:
    static constexpr int kLevelCount = ::kLevelCount;
    static constexpr int kLastPage = kLevelCount - 1;

    LevelScreen() : Screen(kLevelScreen, "LevelScreen") {}
    static screen_images::List images();

    engine::Sprite* level_background = nullptr;                 // "Level_Screen_bg.jpg"
    engine::Sprite* home_button = nullptr;                      // "Setting_Home.png"
    engine::LayerColor* level_strip = nullptr;                  // 6144 x 768, transparent
    engine::Sprite* level_buttons[kLevelCount + 1] = {};        // [1..6]: "Level_<i>.png"
    engine::Sprite* next_button = nullptr;                      // "Next-Button.png"
    engine::Sprite* previous_button = nullptr;                  // "Previous-Button.png"
    int page_index = 0;                                         // page shown, 0 = level 1
    engine::ParticleSystem* level_particle = nullptr;           // burst of a picked level

    // A page button takes presses at full opacity and is dimmed to 150 otherwise.
    static constexpr int kActive = 255;
    static constexpr int kInactive = 150;

protected:
    bool initScreen() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void backAction() override;                                 // radial wipe to the main screen

private:
    void startLevel(int i);
};
