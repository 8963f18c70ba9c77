// The main screen's settings fan: a settings button bottom right that fans
// rate, sound, more games and share out to the left and folds them back.
#pragma once

#include "shell/ScreenFrame.h"
#include "shell/ScreenImages.h"

namespace engine {
class Menu;
class MenuItemImage;
class Node;
}  // namespace engine

class Baby_setting_panel : public Screen<Baby_setting_panel> {
public:
    Baby_setting_panel() : Screen(kPanel, "Baby_setting_panel") {}
    static engine::Scene* scene() { return createScene(); }
    static screen_images::List images();

    int button_count = 0;                               // 5 once created
    bool panel_open = false;                            // the fan is out
    int fan_mode = 0;                                   // 4 (left) once created
    engine::MenuItemImage* settings_button = nullptr;   // tag 1
    engine::MenuItemImage* rate_button = nullptr;       // tag 2
    engine::MenuItemImage* sound_button = nullptr;      // tag 3
    engine::MenuItemImage* more_button = nullptr;       // tag 4
    engine::MenuItemImage* share_button = nullptr;      // tag 5
    engine::Menu* button_menus[6] = {};                 // [1..5]: settings, rate, sound, more, share

    // Press callback of all five buttons; the sender's tag picks the action.
    void panel_clicked(engine::Node* sender);
    void panel_desable(float dt);                       // all five menus ignore presses
    void panel_enable(float dt);

protected:
    bool initScreen() override;
};
