#include "levels/bedroom/Bedroom_cleaning.h"

#include "shell/GameState.h"

bool Bedroom_cleaning::initScreen() {
    build({SPRITE_ROW(bg, "Bedroom_Bg.jpg", {512, 384})});
    addSettingsPanel(setting_panel_BED, kPanelFansRight);
    return true;
}
