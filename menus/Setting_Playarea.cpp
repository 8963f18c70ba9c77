/*
 * Stacks five single-button menus on one spot, fans them out and back from the settings button and
 * acts on presses of the rest. All presses arrive in panel_clicked, which locks every menu for a
 * second and then branches on the button's tag. The tag is also the menu's index in button_menus,
 * and so its place in the fan. panel_open tells which way the next fan goes, while
 * kept_unpressable, set through setPressable, outranks the timed unlock.
 */
#include "menus/Setting_Playarea.h"

#include <string>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "menus/LevelScreen.h"
#include "menus/MenuParts.h"
#include "shell/SceneParts.h"
#include "shell/AdmobHelper.h"
#include "shell/GameState.h"
#include "shell/ParentalGate.h"
#include "shell/Navigation.h"

namespace {

constexpr int kButtons = 5;
constexpr int kMenuZ = 100;
constexpr float kLockSeconds = 1;          // presses ignored this long after a press
constexpr float kTurnSeconds = 0.5f;
constexpr float kHomeAfter = 0.5f;

// The values must run from 1 to kButtons without gaps, since loops and menus::fan walk
// button_menus by them. kSettings has to be 1, the one place that does not move in a fan.
enum Tag { kSettings = 1, kHome = 2, kSound = 3, kMore = 4, kShare = 5 };

// Where the five buttons stand stacked, in the panel's own units.
engine::Vec2 stackPlace() {
    engine::Size win = engine::director().winSize();
    // A design point on 1024 x 768, scaled per axis: a 2048 x 1536 window gives {1900, 1420}.
    return {950 * win.width / 1024, 710 * win.height / 768};
}

}  // namespace

// ================================================================ creation
screen_images::List Setting_Playarea::images() {
    // The second list holds the one picture no button is created with; it goes up when Music is
    // off.
    return {{"Setting_Menu.png", "Setting_Sound-On.png", "Setting_Share.png", "Setting_More.png",
             "Setting_Setting.png"},
            {"Setting_Sound-Off.png"}};
}

bool Setting_Playarea::initScreen() {
    button_count = kButtons;
    // Fans to the left: at 1024 x 768 the share button, the farthest, ends at x = 950 - 560 = 390.
    setting_panel_open_mode = 4;

    engine::Size win = engine::director().winSize();
    const float s = (win.width / 1024 + win.height / 768) / 2;
    const engine::Vec2 stack = stackPlace();
    auto press = [this](engine::Node* sender) { panel_clicked(sender); };
    auto add = [&](engine::MenuItemImage*& item, const char* name, const char* image, int tag) {
        engine::Menu* menu = nullptr;
        item = menus::addButton(this, name, image, tag, press, "button_menus_" + std::to_string(tag), stack,
                                kMenuZ, &menu);
        item->setScale(s);
        button_menus[tag] = menu;
    };
    // Stacked on one spot, the settings button on top.
    add(home_menu_button, "home_menu_button", "Setting_Menu.png", kHome);
    add(sound_button, "sound_button", "Setting_Sound-On.png", kSound);
    add(share_button, "share_button", "Setting_Share.png", kShare);
    add(more_button, "more_button", "Setting_More.png", kMore);
    // All five menus share kMenuZ, so it is being added last that puts this one on top.
    add(settings_button, "settings_button", "Setting_Setting.png", kSettings);

    // Needs the finished sound_button, whose picture it replaces if Music is off.
    menus::soundAtCreation(sound_button);
    return true;
}

// ================================================================ presses
void Setting_Playarea::panel_clicked(engine::Node* sender) {
    if (kept_unpressable) return;
    int tag = sender->tag();
    // Locked before anything else happens, so a second press can't start another fan or scene
    // change within the second.
    panel_desable(0);
    scheduleOnce([this](float dt) { panel_enable(dt); }, "panel_enable", kLockSeconds);
    shell::playEffect("Tap.mp3");

    engine::Size win = engine::director().winSize();
    const float s = (win.width / 1024 + win.height / 768) / 2;
    switch (tag) {
        case kSettings: {
            // Read before the flip: a closed panel gives +1 and opens, an open one gives -1 and
            // folds. The same sign turns the settings button back by the 180 degrees it went out.
            float sign = panel_open ? -1.0f : 1.0f;
            panel_open = !panel_open;
            settings_button->runAction(engine::Sequence::create(
                {engine::Delay::create(0), engine::RotateBy::create(kTurnSeconds, 180 * sign)}));
            menus::fan(button_menus, button_count, menus::fanDirection(setting_panel_open_mode), sign);
            break;
        }
        case kHome:
            menus::pulse(home_menu_button, {{0.2f, 0.9f * s}, {0.2f, s}});
            // The pulse takes 0.4 s, so it finishes before the scene changes at 0.5 s, and the 1 s
            // lock is still on by then.
            scheduleOnce([this](float dt) { goto_levelScreen(dt); }, "goto_levelScreen", kHomeAfter);
            break;
        case kSound:
            menus::pulse(sound_button, {{0.2f, 0.9f * s}, {0.2f, s}});
            menus::toggleSound(sound_button);
            break;
        case kMore:
            // The third step goes from s to s, so the button just rests for the final 0.2 s.
            menus::pulse(more_button, {{0.3f, 0.5f * s}, {0.3f, s}, {0.2f, s}});
            engine::log("More_games");
            // The callback captures nothing, so it does not depend on this panel still existing
            // when the gate runs it.
            shell::throughGate("MORE_GAME_BUTTON", [] { AdmobHelper::moreGames(); });
            break;
        case kShare:
            menus::pulse(share_button, {{0.2f, 0.5f * s}, {0.2f, s}});
            engine::log("SHARE IT");
            shell::throughGate("shareApp", [] { AdmobHelper::shareApp(); });
            break;
        default:
            break;
    }
}

void Setting_Playarea::panel_desable(float /*dt*/) {
    for (int k = 1; k <= button_count; ++k) button_menus[k]->setEnabled(false);
}

void Setting_Playarea::panel_enable(float /*dt*/) {
    // A timed unlock may still be pending when setPressable(false) is called, and must not undo
    // it.
    if (kept_unpressable) return;   // only setPressable(true) lifts that
    for (int k = 1; k <= button_count; ++k) button_menus[k]->setEnabled(true);
}

void Setting_Playarea::setPressable(bool pressable) {
    // Set before panel_enable is called, which would otherwise see the old flag and return without
    // enabling. Enabling this way also ends a running press lock early.
    kept_unpressable = !pressable;
    if (pressable) {
        panel_enable(0);
        return;
    }
    panel_desable(0);
    if (!panel_open) return;
    // Folded back in place, quietly: nothing may be left fanned out where
    // no one can see it.
    panel_open = false;
    // Moves and turns in progress are stopped first, or they would go on changing the values reset
    // below.
    settings_button->stopAllActions();
    settings_button->setRotation(0);
    for (int k = 1; k <= button_count; ++k) {
        button_menus[k]->stopAllActions();
        // Placed outright instead of by a fan with sign -1: that move is relative and would miss
        // the stack if the fan was cut off halfway.
        button_menus[k]->setPosition(stackPlace());
    }
}

void Setting_Playarea::goto_levelScreen(float /*dt*/) {
    shell::replaceScene(LevelScreen::createScene(), engine::Transition::Radial);
}
