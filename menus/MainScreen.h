// The title screen: the house with a blinking character, the title in the
// chosen language, a pulsing play button to the level screen, the language
// button that opens the language popup, and the settings fan bottom right.
#pragma once

#include "engine/Geometry.h"
#include "shell/ScreenFrame.h"
#include "shell/ScreenImages.h"

namespace engine {
class Node;
class Sprite;
class MenuItemImage;
}  // namespace engine

class MainScreen : public Screen<MainScreen> {
public:
    MainScreen() : Screen(kMainScreen, "MainScreen") {}
    // What it shows as it opens (the title, one small image, aside).
    static screen_images::List images();

    engine::Size visible_size;                      // the engine's visible size at creation
    engine::Vec2 screen_centre;                     // half of it
    engine::Sprite* main_background = nullptr;      // "Main_screen_bg.jpg"
    engine::Sprite* main_house = nullptr;           // "mainhome.png"
    engine::Sprite* character_base = nullptr;       // "main_screen_character_1.png"
    engine::Sprite* character_blink = nullptr;      // "main_screen_character_2.png", blinks over it
    engine::Sprite* language_title = nullptr;       // "Language_title_%d.png", or null
    engine::MenuItemImage* language_button = nullptr;   // "Multi_Button.png"
    engine::Sprite* play_button = nullptr;          // "Main_scren_Play.png"
    engine::MenuItemImage* parents_button = nullptr;    // "Parents_Button.png", top left: the parents' corner

    // The title of the language stored by the popup.
    void IS_LANG_CHANGED(float dt);
    // Language button: opens the language popup on top of everything.
    void MultiLang_clicked(engine::Node* sender);
    // Lock button: the grown-up's gate (whatever the gate setting), then the parents' corner.
    void parents_clicked(engine::Node* sender);

    // Leaving: Mainscreen_setting no longer names a live panel.
    void onExit() override;

protected:
    bool initScreen() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void backAction() override;                     // the host's exit dialog

private:
    void makeTitle(int number);                     // language_title from "Language_title_<number>.png"
    void logTouch() const;
};
