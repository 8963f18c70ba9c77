// How screens reach each other without knowing each other: the level screen
// starts level K through a table of factories the app registers, and a level
// leaves for the level screen through leaveToLevelScreen.
#pragma once

#include <functional>

#include "shell/ScreenImages.h"

namespace engine {
class Scene;
enum class Transition;
}  // namespace engine

// How many levels there are: levels/Levels.cpp has a row for each, and the
// image lists and the level screen's cards follow it.
constexpr int kLevelCount = 6;   // 1 house front ... 6 garden

using LevelSceneFactory = std::function<engine::Scene*()>;

// Level k (1..6); registering again replaces the factory.
void setLevelFactory(int level, LevelSceneFactory factory);
// A level's factory and the images it shows, as levels/Levels.cpp hands them over.
void registerLevel(int level, LevelSceneFactory factory, screen_images::List images);
// A new scene for level k, or null when none is registered (or k is out of range).
engine::Scene* createLevelScene(int level);

// Where the files of a level may still be on their way (the web page
// downloads them while the menus play). `progress` says how far they have
// come, 0 to 1; `want` asks for them before the others. Level 0 stands
// for the menus (the loading screen waits for them). Without a source every
// file is there.
struct LevelFilesSource {
    std::function<float(int level)> progress;
    std::function<void(int level)> want;
};
void setLevelFilesSource(LevelFilesSource source);
float levelFilesProgress(int level);   // 0: the menus; 1 without a source
// A level whose files are not all in yet: asks for them first and returns
// the screen that waits for them (the loading picture with a progress bar),
// which opens the level when they are in.
engine::Scene* enterLevelScene(int level);

// The level screen, for the levels' way out.
void setLevelScreenFactory(LevelSceneFactory factory);
// Replaces the running scene with a new level screen, radial clockwise wipe.
// Logs and stays when no level screen is registered.
void leaveToLevelScreen();

namespace shell {
// Replaces the running scene with `transition`; with the parents' calm
// motion (motion 0) every wipe becomes a fade.
void replaceScene(engine::Scene* scene, engine::Transition transition);
}  // namespace shell
