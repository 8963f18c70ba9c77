/*
 * Defines the shared state with constant initialisers, so the values are in place before any
 * constructor or initialiser that runs code at start-up can read them.
 */
#include "shell/GameState.h"

bool Music = true;
float scale_view = 1.0f;
const char* AppActivityClassName = "com/velmora/game/AppActivity";
int applovin_var = 0;
int LanguageID = 0;
engine::KeyValueStore* set_language = nullptr;
int level_no = 0;
int setting_panel_open_mode = 0;

LevelPanel* setting_panel_Animal = nullptr;
LevelPanel* setting_panel_BC = nullptr;
LevelPanel* setting_panel_BD = nullptr;
LevelPanel* setting_panel_BED = nullptr;
LevelPanel* setting_panel_GC = nullptr;
LevelPanel* setting_panel_HD = nullptr;
LevelPanel* setting_panel_KC = nullptr;

Baby_setting_panel* Mainscreen_setting = nullptr;
