// Hands the menus to the shell: the first scene the launch handler runs,
// the level screen the levels go back to, and the in-level settings fan.
#pragma once

// Registers the loading screen, the level screen and the settings fan, and
// the image lists of the menus and the fan.
void registerGameScreens();
