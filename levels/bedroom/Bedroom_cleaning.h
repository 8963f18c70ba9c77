// Level 2, the bedroom: tidy the room, clean it, mend things, change the linen.
#pragma once

#include "shell/ScreenFrame.h"

namespace engine {
class Sprite;
}  // namespace engine

class Bedroom_cleaning : public Screen<Bedroom_cleaning> {
public:
    Bedroom_cleaning() : Screen(kPlayScreen, "Bedroom_cleaning") {}

    engine::Sprite* bg = nullptr;               // "Bedroom_Bg.jpg"

protected:
    bool initScreen() override;
    void backAction() override;                 // radial wipe to the level screen
};
