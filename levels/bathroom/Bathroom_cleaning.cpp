#include "levels/bathroom/Bathroom_cleaning.h"

#include "shell/GameState.h"

bool Bathroom_cleaning::initScreen() {
    build({SPRITE_ROW(bg, "Bathroom_Bg.jpg", {512, 384})});
    addSettingsPanel(setting_panel_BC, kPanelFansDown);
    return true;
}
