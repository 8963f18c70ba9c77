// What the launch handler takes from the rest of the game: the first scene,
// and a view when the platform has not installed one.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Scene;
class View;
}  // namespace engine

using SceneFactory = std::function<engine::Scene*()>;
using ViewFactory = std::function<engine::View*(const std::string& title)>;

// The scene the launch handler runs first; registered once at start-up.
void setFirstSceneFactory(SceneFactory factory);
bool hasFirstSceneFactory();
// The first scene, or null when nothing is registered or it failed.
engine::Scene* createFirstScene();

// Makes the view when the launch handler finds none (the result is not
// owned by the caller). Without a factory the handler uses a fixed
// 1024 x 768 view of its own.
void setViewFactory(ViewFactory factory);
engine::View* createView(const std::string& title);
