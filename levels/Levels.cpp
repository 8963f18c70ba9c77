#include "levels/Levels.h"

#include <iterator>

#include "levels/animal_farm/Animal_Farm_Cleaning.h"
#include "levels/bathroom/Bathroom_cleaning.h"
#include "levels/bedroom/Bedroom_cleaning.h"
#include "levels/garden/Garden_Cleaning.h"
#include "levels/house_front/Home_Decoration.h"
#include "levels/kitchen/Kitchen_Cleaning.h"
#include "shell/Navigation.h"

namespace {

struct Level {
    engine::Scene* (*createScene)();
    screen_images::List (*images)();   // declared in the level's folder, next to its content
};

// One line a level, by its number on the level screen.
const Level kLevels[] = {
    {},
    {Home_Decoration::createScene, Home_Decoration::images},             // 1 house front
    {Bedroom_cleaning::createScene, Bedroom_cleaning::images},           // 2 bedroom
    {Bathroom_cleaning::createScene, Bathroom_cleaning::images},         // 3 bathroom
    {Kitchen_Cleaning::createScene, Kitchen_Cleaning::images},           // 4 kitchen
    {Animal_Farm_Cleaning::createScene, Animal_Farm_Cleaning::images},   // 5 animal farm
    {Garden_Cleaning::createScene, Garden_Cleaning::images},             // 6 garden
};
static_assert(std::size(kLevels) == kLevelCount + 1, "a row a level: kLevelCount in shell/Navigation.h says how many");

}  // namespace

void registerLevels() {
    for (int i = 1; i <= kLevelCount; ++i) registerLevel(i, kLevels[i].createScene, kLevels[i].images());
}

std::vector<std::string> levelImages(int level) {
    if (level < 1 || level > kLevelCount) return {};
    return kLevels[level].images().all();
}
