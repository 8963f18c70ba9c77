// The settings fan every play screen shows in a corner: one settings button
// that turns half a turn and fans out home, sound, more games and share.
#pragma once

#include "engine/Menu.h"
#include "shell/LevelPanel.h"
#include "shell/ScreenImages.h"


class Setting_Playarea : public Screen<Setting_Playarea, LevelPanel> {
public:
    Setting_Playarea() : Screen(kPanel, "Setting_Playarea") {}
    static engine::Scene* scene() { return createScene(); }
    // Folded, with the sound on; the other sound image when it is switched.
    static screen_images::List images();

    int button_count = 0;                               // 5 once created
    bool panel_open = false;                            // the fan is out
    engine::MenuItemImage* settings_button = nullptr;   // tag 1
    engine::MenuItemImage* home_menu_button = nullptr;  // tag 2
    engine::MenuItemImage* sound_button = nullptr;      // tag 3
    engine::MenuItemImage* more_button = nullptr;       // tag 4
    engine::MenuItemImage* share_button = nullptr;      // tag 5
    engine::Menu* button_menus[6] = {};                 // [1..5]: settings, home, sound, more, share

    // Press callback of all five buttons; the sender's tag picks the action.
    // Play screens also call it with settings_button to open or close the fan.
    void panel_clicked(engine::Node* sender);
    void panel_desable(float dt);                       // all five menus ignore presses
    void panel_enable(float dt);
    void goto_levelScreen(float dt);                    // radial wipe to the level screen

    void pressSettings() override { panel_clicked(settings_button); }
    // Unpressable is kept until it is lifted: the one-second re-enable after
    // a press cannot undo it, a fan that is out folds back at once, without
    // a sound, and presses (the screen's own included) are ignored.
    void setPressable(bool pressable) override;

    bool kept_unpressable = false;                      // set by setPressable(false)

protected:
    bool initScreen() override;
};
