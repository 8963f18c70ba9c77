// Level 5, the animal farm: clean the yard and make it ready for the horse.
#pragma once

#include "shell/ScreenFrame.h"

namespace engine {
class Sprite;
}  // namespace engine

class Animal_Farm_Cleaning : public Screen<Animal_Farm_Cleaning> {
public:
    Animal_Farm_Cleaning() : Screen(kPlayScreen, "Animal_Farm_Cleaning") {}

    engine::Sprite* bg = nullptr;               // "Animal_bg.jpg"

protected:
    bool initScreen() override;
    void backAction() override;                 // radial wipe to the level screen
};
