#include "levels/animal_farm/Animal_Farm_Cleaning.h"

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "menus/LevelScreen.h"
#include "menus/MenuParts.h"
#include "menus/Setting_Playarea.h"
#include "shell/GameState.h"

namespace {

constexpr int kPanelZ = 100;

}  // namespace

bool Animal_Farm_Cleaning::initScreen() {
    bg = menus::addSprite(this, "bg", "Animal_bg.jpg", {512 * ratio_x, 384 * ratio_y});
    bg->setScale(ratio_x, ratio_y);

    Setting_Playarea* panel = Setting_Playarea::create();
    if (!panel) return false;
    addChild(panel, kPanelZ);
    setting_panel_Animal = panel;
    return true;
}

void Animal_Farm_Cleaning::backAction() {
    engine::director().replaceScene(LevelScreen::createScene(), engine::Transition::Radial);
}
