#include "levels/house_front/Home_Decoration.h"

#include "shell/GameState.h"

bool Home_Decoration::initScreen() {
    build({SPRITE_ROW(bg, "Home_BG.jpg", {512, 384})});
    addSettingsPanel(setting_panel_HD);
    return true;
}
