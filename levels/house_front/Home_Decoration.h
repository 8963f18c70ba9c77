// Level 1, the front of the house: the child restyles parts of the scene.
#pragma once

#include "shell/ScreenFrame.h"

namespace engine {
class Sprite;
}  // namespace engine

class Home_Decoration : public Screen<Home_Decoration> {
public:
    Home_Decoration() : Screen(kPlayScreen, "Home_Decoration") {}

    engine::Sprite* bg = nullptr;               // "Home_BG.jpg"

protected:
    bool initScreen() override;
    void backAction() override;                 // radial wipe to the level screen
};
