#include "levels/bathroom/Bathroom_cleaning.h"

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "menus/LevelScreen.h"
#include "menus/MenuParts.h"
#include "menus/Setting_Playarea.h"
#include "shell/GameState.h"

namespace {

constexpr int kPanelZ = 100;

}  // namespace

bool Bathroom_cleaning::initScreen() {
    bg = menus::addSprite(this, "bg", "Bathroom_Bg.jpg", {512 * ratio_x, 384 * ratio_y});
    bg->setScale(ratio_x, ratio_y);

    Setting_Playarea* panel = Setting_Playarea::create();
    if (!panel) return false;
    addChild(panel, kPanelZ);
    setting_panel_BC = panel;
    // The fan sits in the top-left corner here.
    panel->setPosition(-890, 0);
    setting_panel_open_mode = 1;
    return true;
}

void Bathroom_cleaning::backAction() {
    engine::director().replaceScene(LevelScreen::createScene(), engine::Transition::Radial);
}
