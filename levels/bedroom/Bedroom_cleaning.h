// Level 2, the bedroom: tidy up, clean with five tools, mend and dress the bed.
#pragma once

#include "shell/PlayScreen.h"

class Bedroom_cleaning : public Screen<Bedroom_cleaning, PlayScreen> {
public:
    Bedroom_cleaning() : Screen("Bedroom_cleaning") {}

    engine::Sprite* bg = nullptr;               // "Bedroom_Bg.jpg"

protected:
    bool initScreen() override;
};
