// Level 4, the kitchen: mend the sink pipe, then clean the room tool by tool.
#pragma once

#include "shell/PlayScreen.h"

class Kitchen_Cleaning : public Screen<Kitchen_Cleaning, PlayScreen> {
public:
    Kitchen_Cleaning() : Screen("Kitchen_Cleaning") {}

    engine::Sprite* bg = nullptr;               // "Kitchen_Cleaning_Bg.jpg"

protected:
    bool initScreen() override;
};
