#include "levels/kitchen/Kitchen_Cleaning.h"

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "menus/LevelScreen.h"
#include "menus/MenuParts.h"
#include "menus/Setting_Playarea.h"
#include "shell/GameState.h"

namespace {

constexpr int kPanelZ = 100;

}  // namespace

bool Kitchen_Cleaning::initScreen() {
    bg = menus::addSprite(this, "bg", "Kitchen_Cleaning_Bg.jpg", {512 * ratio_x, 384 * ratio_y});
    bg->setScale(ratio_x, ratio_y);

    Setting_Playarea* panel = Setting_Playarea::create();
    if (!panel) return false;
    addChild(panel, kPanelZ);
    setting_panel_KC = panel;
    return true;
}

void Kitchen_Cleaning::backAction() {
    engine::director().replaceScene(LevelScreen::createScene(), engine::Transition::Radial);
}
