// The language popup over the main screen: a panel slides in over a dimmed
// background, eleven pulsing language buttons come after a second and a
// close button after two. A pick stores the language and rebuilds the main
// screen with its title.
#pragma once

#include "shell/ScreenFrame.h"

namespace engine {
class MenuItemImage;
class Node;
class Sprite;
}  // namespace engine

class LanguageSelection : public Screen<LanguageSelection> {
public:
    static constexpr int kLanguageCount = 11;
    static constexpr int kCloseTag = 420;
    static constexpr int kBackgroundTag = 1000;

    LanguageSelection() : Screen(kPopup, "LanguageSelection") {}
    static engine::Scene* scene() { return createScene(); }

    engine::MenuItemImage* dim_background = nullptr;                  // "black_bg.png", tag 1000
    engine::Sprite* popup_panel = nullptr;                            // "popup.png", in dim_background
    engine::MenuItemImage* close_button = nullptr;                    // "PopUp_Close.png", tag 420
    engine::MenuItemImage* language_buttons[kLanguageCount] = {};     // "Language_<i+1>.png", tag i

    // Press callback of every button of the popup; the tag picks the action.
    void Button_TouchMethod(engine::Node* sender);

protected:
    bool initScreen() override;
};
