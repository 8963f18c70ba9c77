// A small scene of our own for runs before the game's first screen is
// registered: a named sprite, a button, a draggable box and a timer.
#pragma once

namespace engine {
class Scene;
}

namespace app {
engine::Scene* makeDemoScene();
}
