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

constexpr int kLevelCount = 6;   // 1 house front ... 6 garden

using LevelSceneFactory = std::function<engine::Scene*()>;

// Level k (1..6); registering again replaces the factory.
void setLevelFactory(int level, LevelSceneFactory factory);
// A level's factory and the images it shows, as levels/Levels.cpp hands them over.
void registerLevel(int level, LevelSceneFactory factory, screen_images::List images);
// A new scene for level k, or null when none is registered (or k is out of range).
engine::Scene* createLevelScene(int level);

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
