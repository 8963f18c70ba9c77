#include "menus/GameScreens.h"

#include "menus/Loading_Screen.h"
#include "shell/FirstScene.h"

void registerGameScreens() { setFirstSceneFactory([] { return Loading_Screen::createScene(); }); }
