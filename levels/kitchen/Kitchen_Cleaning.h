// Level 4, the kitchen: mend the sink pipe, then clean the room tool by tool.
#pragma once

#include "shell/ScreenFrame.h"

namespace engine {
class Sprite;
}  // namespace engine

class Kitchen_Cleaning : public Screen<Kitchen_Cleaning> {
public:
    Kitchen_Cleaning() : Screen(kPlayScreen, "Kitchen_Cleaning") {}

    engine::Sprite* bg = nullptr;               // "Kitchen_Cleaning_Bg.jpg"

protected:
    bool initScreen() override;
    void backAction() override;                 // radial wipe to the level screen
};
