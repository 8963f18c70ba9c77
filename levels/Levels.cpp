/*
 * Ties level numbers 1 to 6 to the scene classes of six levels by handing setLevelFactory one
 * factory for each.
 */
#include "levels/Levels.h"

#include "levels/animal_farm/Animal_Farm_Cleaning.h"
#include "levels/bathroom/Bathroom_cleaning.h"
#include "levels/bedroom/Bedroom_cleaning.h"
#include "levels/garden/Garden_Cleaning.h"
#include "levels/house_front/Home_Decoration.h"
#include "levels/kitchen/Kitchen_Cleaning.h"
#include "shell/Navigation.h"

// The lambdas capture nothing, and createScene() runs only when a factory is called, not when it
// is made.
void registerLevels() {
    setLevelFactory(1, [] { return Home_Decoration::createScene(); });
    setLevelFactory(2, [] { return Bedroom_cleaning::createScene(); });
    setLevelFactory(3, [] { return Bathroom_cleaning::createScene(); });
    setLevelFactory(4, [] { return Kitchen_Cleaning::createScene(); });
    setLevelFactory(5, [] { return Animal_Farm_Cleaning::createScene(); });
    setLevelFactory(6, [] { return Garden_Cleaning::createScene(); });
}
