/*
 * Fills the time between opening a level and having its files by polling levelFilesProgress from a
 * scheduled callback. createScene sets the level number on a layer whose sprites and bar are
 * already built, and check_files then moves the bar. At full progress the level's own scene
 * replaces this one; the back action leaves for the level screen instead.
 */
#include "shell/LevelWaiting.h"

#include <algorithm>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "shell/Navigation.h"
#include "shell/SceneParts.h"

namespace {

constexpr float kBarWidth = 520, kBarHeight = 28, kBarY = 200;
constexpr float kFrameSeconds = 0.5f;     // the loading screen's four-frame cycle

}  // namespace

const FrameKind Level_Waiting::kWaitingScreen{
    .ratios = FrameKind::Ratios::None, .touch = FrameKind::Touch::LogOnly, .back = FrameKind::Back::Listener,
    .scale_delay = 0, .rewards = false, .top_anchor = true, .enables_input = true};

engine::Scene* Level_Waiting::createScene(int level) {
    engine::Scene* scene = engine::Scene::create();
    if (Level_Waiting* layer = create()) {
        layer->level = level;
        // Starts the bar at the progress already made, so it doesn't sit at the zero set by
        // initScreen until the first check.
        layer->progress_fill->setScaleX(std::clamp(levelFilesProgress(level), 0.0f, 1.0f));
        scene->addChild(layer, 0);
    }
    return scene;
}

bool Level_Waiting::initScreen() {
    loading_background = shell::addSprite(this, "loading_background", "Loading_Background.jpg", {512, 384});
    loading_animation = shell::addSprite(this, "loading_animation", "Loading-1.png", {512, 112.5f});
    loading_animation->runAction(engine::RepeatForever::create(engine::Animate::create(
        {"Loading-1.png", "Loading-2.png", "Loading-3.png", "Loading-4.png"}, kFrameSeconds)));

    // The track is 4 units larger than the fill on each side: 528 x 36 at (248, 182) around 520 x
    // 28 at (252, 186).
    progress_track = engine::LayerColor::create({20, 40, 60, 200}, kBarWidth + 8, kBarHeight + 8);
    progress_track->setName("progress_track");
    progress_track->setPosition(512 - kBarWidth / 2 - 4, kBarY - kBarHeight / 2 - 4);
    addChild(progress_track, 1);
    progress_fill = engine::LayerColor::create({120, 200, 80, 255}, kBarWidth, kBarHeight);
    progress_fill->setName("progress_fill");
    progress_fill->setAnchorPoint({0, 0});
    progress_fill->setPosition(512 - kBarWidth / 2, kBarY - kBarHeight / 2);
    progress_fill->setScaleX(0);
    addChild(progress_fill, 2);

    schedule([this](float dt) { check_files(dt); }, "check_files");
    return true;
}

void Level_Waiting::check_files(float /*dt*/) {
    // The number is still 0 until createScene sets it, and to levelFilesProgress 0 would mean the
    // menus.
    if (level == 0) return;
    float part = std::clamp(levelFilesProgress(level), 0.0f, 1.0f);
    progress_fill->setScaleX(part);
    // The level comes once the fade into this screen is over.
    if (part < 1 || engine::director().inTransition()) return;
    // Stopped before the level is made, so later frames of the fade out can't create a second one.
    unschedule("check_files");
    engine::Scene* scene = createLevelScene(level);
    if (scene) shell::replaceScene(scene, engine::Transition::Fade);
}

void Level_Waiting::backAction() { leaveToLevelScreen(); }
