/*
 * Gives the shell one factory for each kind of screen, each building a new object per call, so the
 * shell needs no menu headers.
 */
#include "menus/GameScreens.h"

#include "menus/LevelScreen.h"
#include "menus/Loading_Screen.h"
#include "menus/Setting_Playarea.h"
#include "shell/FirstScene.h"
#include "shell/LevelPanel.h"
#include "shell/Navigation.h"

void registerGameScreens() {
    setFirstSceneFactory([] { return Loading_Screen::createScene(); });
    setLevelScreenFactory([] { return LevelScreen::createScene(); });
    setLevelPanelFactory([]() -> LevelPanel* { return Setting_Playarea::create(); });
}
