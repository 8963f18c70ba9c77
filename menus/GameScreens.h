// Hands the game's first screen to the launch handler.
#pragma once

// Registers the loading screen as the scene the launch handler runs first.
void registerGameScreens();
