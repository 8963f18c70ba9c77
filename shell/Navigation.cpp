/*
 * Connects the screens through registered factories, so that no screen has to include another.
 * enterLevelScene chooses between the level itself and Level_Waiting by the progress of its files,
 * and the waiting screen later calls createLevelScene directly. Scene changes made through
 * shell::replaceScene respect the parents' motion setting.
 */
#include "shell/Navigation.h"

#include <array>

#include "engine/Director.h"
#include "engine/Log.h"
#include "shell/FamilySettings.h"
#include "shell/LevelWaiting.h"

namespace {

// Built on first use, so registration works whatever the start-up order. Level numbers index it
// directly, which leaves slot 0 empty.
std::array<LevelSceneFactory, kLevelCount + 1>& levelFactories() {
    static std::array<LevelSceneFactory, kLevelCount + 1> table;   // [1..6]
    return table;
}

LevelFilesSource& levelFiles() {
    static LevelFilesSource source;
    return source;
}

LevelSceneFactory& levelScreenFactory() {
    static LevelSceneFactory factory;
    return factory;
}

}  // namespace

void setLevelFactory(int level, LevelSceneFactory factory) {
    if (level < 1 || level > kLevelCount) return;
    levelFactories()[static_cast<size_t>(level)] = std::move(factory);
}

void registerLevel(int level, LevelSceneFactory factory, screen_images::List images) {
    setLevelFactory(level, std::move(factory));
    screen_images::setLevel(level, std::move(images));
}

engine::Scene* createLevelScene(int level) {
    if (level < 1 || level > kLevelCount) return nullptr;
    const LevelSceneFactory& f = levelFactories()[static_cast<size_t>(level)];
    return f ? f() : nullptr;
}

void setLevelFilesSource(LevelFilesSource source) { levelFiles() = std::move(source); }

float levelFilesProgress(int level) {
    return levelFiles().progress ? levelFiles().progress(level) : 1.0f;
}

engine::Scene* enterLevelScene(int level) {
    // An unregistered level is refused here, before its files are asked for or a waiting screen is
    // made that could never open it.
    if (level < 1 || level > kLevelCount || !levelFactories()[static_cast<size_t>(level)]) return nullptr;
    if (levelFilesProgress(level) >= 1) return createLevelScene(level);
    engine::log("level %d waits for its files", level);
    if (levelFiles().want) levelFiles().want(level);
    return Level_Waiting::createScene(level);
}

void setLevelScreenFactory(LevelSceneFactory factory) { levelScreenFactory() = std::move(factory); }

void leaveToLevelScreen() {
    // The new scene is made before the running one is touched, so an empty factory or a null
    // result leaves the player where they are.
    engine::Scene* scene = levelScreenFactory() ? levelScreenFactory()() : nullptr;
    if (!scene) {
        engine::log("no level screen to go back to");
        return;
    }
    shell::replaceScene(scene, engine::Transition::Radial);
}

namespace shell {
void replaceScene(engine::Scene* scene, engine::Transition transition) {
    // Only the kind of change is altered: Radial becomes Fade, while None stays an immediate cut.
    if (familySettings().motion == 0 && transition != engine::Transition::None) transition = engine::Transition::Fade;
    engine::director().replaceScene(scene, transition);
}
}  // namespace shell
