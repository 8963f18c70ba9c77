// Level 3, the bathroom: the room, four close-up views, then decorating.
#pragma once

#include "shell/PlayScreen.h"

class Bathroom_cleaning : public Screen<Bathroom_cleaning, PlayScreen> {
public:
    Bathroom_cleaning() : Screen("Bathroom_cleaning") {}

    engine::Sprite* bg = nullptr;               // "Bathroom_Bg.jpg"

protected:
    bool initScreen() override;
};
