#include "levels/bedroom/Bedroom_cleaning.h"

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "menus/LevelScreen.h"
#include "menus/MenuParts.h"
#include "menus/Setting_Playarea.h"
#include "shell/GameState.h"

namespace {

constexpr int kPanelZ = 100;

}  // namespace

bool Bedroom_cleaning::initScreen() {
    bg = menus::addSprite(this, "bg", "Bedroom_Bg.jpg", {512 * ratio_x, 384 * ratio_y});
    bg->setScale(ratio_x, ratio_y);

    Setting_Playarea* panel = Setting_Playarea::create();
    if (!panel) return false;
    addChild(panel, kPanelZ);
    setting_panel_BED = panel;
    // The fan sits in the top-left corner here.
    panel->setPosition(-880, 0);
    setting_panel_open_mode = 3;
    return true;
}

void Bedroom_cleaning::backAction() {
    engine::director().replaceScene(LevelScreen::createScene(), engine::Transition::Radial);
}
