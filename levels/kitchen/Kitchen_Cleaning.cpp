#include "levels/kitchen/Kitchen_Cleaning.h"

#include "shell/GameState.h"

bool Kitchen_Cleaning::initScreen() {
    build({SPRITE_ROW(bg, "Kitchen_Cleaning_Bg.jpg", {512, 384})});
    addSettingsPanel(setting_panel_KC);
    return true;
}
