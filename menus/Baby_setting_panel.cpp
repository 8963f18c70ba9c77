/*
 * Builds five menu buttons stacked on one spot and answers their presses through one shared
 * callback. Each button's tag is both its index in button_menus and the case that panel_clicked
 * runs. A press first locks all five menus and starts the timer that unlocks them, then does its
 * action. The settings button moves the fan out or back; the others pulse and pass their work to
 * shell or menu helpers.
 */
#include "menus/Baby_setting_panel.h"

#include <string>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "menus/MenuParts.h"
#include "shell/SceneParts.h"
#include "shell/AdmobHelper.h"
#include "shell/GameState.h"
#include "shell/ParentalGate.h"

namespace {

constexpr int kButtons = 5;
constexpr int kMenuZ = 100;
constexpr float kLockSeconds = 1;          // presses ignored this long after a press

// Tags must run from 1 to kButtons without gaps, since the enable and disable loops use them as
// indices; slot 0 of button_menus stays null.
enum Tag { kSettings = 1, kRate = 2, kSound = 3, kMore = 4, kShare = 5 };

// The press pulse of rate, sound and more games.
void bounce(engine::Node* button) { menus::pulse(button, {{0.3f, 0.5f}, {0.3f, 1.2f}, {0.2f, 1.0f}}); }

}  // namespace

// ================================================================ creation
screen_images::List Baby_setting_panel::images() {
    // Sound-Off sits in the second list, apart from the opening images, since the button is built
    // with the Sound-On picture.
    return {{"Setting_More.png", "Setting_Rate-Us.png", "Setting_Setting.png", "Setting_Share.png",
             "Setting_Sound-On.png"},
            {"Setting_Sound-Off.png"}};
}

bool Baby_setting_panel::initScreen() {
    button_count = kButtons;
    fan_mode = 4;

    engine::Size win = engine::director().winSize();
    // Scales the design point 100, 100 from 1024 x 768 to the window: a width of 2048 gives x 200.
    const engine::Vec2 stack{100 * win.width / 1024, 100 * win.height / 768};
    auto press = [this](engine::Node* sender) { panel_clicked(sender); };
    auto add = [&](engine::MenuItemImage*& item, const char* name, const char* image, int tag) {
        engine::Menu* menu = nullptr;
        item = menus::addButton(this, name, image, tag, press, "button_menus_" + std::to_string(tag), stack,
                                kMenuZ, &menu);
        button_menus[tag] = menu;
    };
    // Stacked on one spot, the settings button on top.
    add(rate_button, "rate_button", "Setting_Rate-Us.png", kRate);
    add(sound_button, "sound_button", "Setting_Sound-On.png", kSound);
    add(share_button, "share_button", "Setting_Share.png", kShare);
    add(more_button, "more_button", "Setting_More.png", kMore);
    add(settings_button, "settings_button", "Setting_Setting.png", kSettings);

    menus::soundAtCreation(sound_button);
    return true;
}

// ================================================================ presses
void Baby_setting_panel::panel_clicked(engine::Node* sender) {
    int tag = sender->tag();
    panel_desable(0);
    // Without this timer the menus would stay disabled after the first press.
    scheduleOnce([this](float dt) { panel_enable(dt); }, "panel_enable", kLockSeconds);
    shell::playEffect("Tap.mp3");

    switch (tag) {
        case kSettings: {
            // The settings button stays upright here.
            float sign = panel_open ? -1.0f : 1.0f;
            // The sign is taken before the flip: the first press finds panel_open false, so it
            // fans with +1 and leaves the flag true.
            panel_open = !panel_open;
            menus::fan(button_menus, button_count, menus::fanDirection(fan_mode), sign);
            break;
        }
        case kRate:
            bounce(rate_button);
            engine::log("RATE US");
            // The rating call goes in as a callback, so throughGate decides whether and when it
            // runs.
            shell::throughGate("rateUs", [] { AdmobHelper::rateUs(); });
            break;
        case kSound:
            bounce(sound_button);
            menus::toggleSound(sound_button);
            break;
        case kMore:
            bounce(more_button);
            engine::log("More_games");
            shell::throughGate("MORE_GAME_BUTTON", [] { AdmobHelper::moreGames(); });
            break;
        case kShare:
            shell::playEffect("Tap.mp3");
            menus::pulse(share_button, {{0.2f, 0.5f}, {0.2f, 1.0f}});
            shell::throughGate("shareApp", [] { AdmobHelper::shareApp(); });
            break;
        default:
            break;
    }
}

void Baby_setting_panel::panel_desable(float /*dt*/) {
    for (int k = 1; k <= button_count; ++k) button_menus[k]->setEnabled(false);
}

void Baby_setting_panel::panel_enable(float /*dt*/) {
    for (int k = 1; k <= button_count; ++k) button_menus[k]->setEnabled(true);
}
