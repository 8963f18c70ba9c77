// Level 1, the house front: seven parts of the scene restyled by tapping.
#pragma once

#include "shell/PlayScreen.h"

class Home_Decoration : public Screen<Home_Decoration, PlayScreen> {
public:
    Home_Decoration() : Screen("Home_Decoration") {}

    engine::Sprite* bg = nullptr;               // "Home_BG.jpg"

protected:
    bool initScreen() override;
};
