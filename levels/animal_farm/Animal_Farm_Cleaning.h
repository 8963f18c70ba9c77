// Level 5, the animal farm: clean the yard, feed and water the horse.
#pragma once

#include "shell/PlayScreen.h"

class Animal_Farm_Cleaning : public Screen<Animal_Farm_Cleaning, PlayScreen> {
public:
    Animal_Farm_Cleaning() : Screen("Animal_Farm_Cleaning") {}

    engine::Sprite* bg = nullptr;               // "Animal_bg.jpg"

protected:
    bool initScreen() override;
};
