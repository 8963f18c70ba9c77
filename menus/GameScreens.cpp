/*
 * Plugs the concrete menu classes into the shell through factories and image lists, so the shell
 * can build them without naming them.
 */
#include "menus/GameScreens.h"

#include "menus/Baby_setting_panel.h"
#include "menus/LevelScreen.h"
#include "menus/Loading_Screen.h"
#include "menus/MainScreen.h"
#include "menus/Setting_Playarea.h"
#include "shell/FirstScene.h"
#include "shell/LevelPanel.h"
#include "shell/Navigation.h"
#include "shell/ScreenImages.h"

void registerGameScreens() {
    setFirstSceneFactory([] { return Loading_Screen::createScene(); });
    setLevelScreenFactory([] { return LevelScreen::createScene(); });
    // The explicit return type turns the created panel into the LevelPanel pointer that the shell
    // works with.
    setLevelPanelFactory([]() -> LevelPanel* { return Setting_Playarea::create(); });
    // What the loading screen decodes ahead, and the fan every level shows.
    screen_images::setMenus(
        screen_images::join({MainScreen::images(), Baby_setting_panel::images(), LevelScreen::images()}));
    screen_images::setPanel(Setting_Playarea::images());
}
