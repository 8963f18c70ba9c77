#include "levels/animal_farm/Animal_Farm_Cleaning.h"

#include "shell/GameState.h"

bool Animal_Farm_Cleaning::initScreen() {
    build({SPRITE_ROW(bg, "Animal_bg.jpg", {512, 384})});
    addSettingsPanel(setting_panel_Animal);
    return true;
}
