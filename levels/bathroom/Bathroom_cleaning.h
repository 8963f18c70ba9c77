// Level 3, the bathroom: clean the room and its four fixtures, then decorate.
#pragma once

#include "shell/ScreenFrame.h"

namespace engine {
class Sprite;
}  // namespace engine

class Bathroom_cleaning : public Screen<Bathroom_cleaning> {
public:
    Bathroom_cleaning() : Screen(kPlayScreen, "Bathroom_cleaning") {}

    engine::Sprite* bg = nullptr;               // "Bathroom_Bg.jpg"

protected:
    bool initScreen() override;
    void backAction() override;                 // radial wipe to the level screen
};
