#include "menus/Loading_Screen.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "menus/MainScreen.h"
#include "menus/MenuParts.h"
#include "shell/SceneParts.h"
#include "shell/AdmobHelper.h"
#include "shell/Navigation.h"
#include "shell/ScreenImages.h"
#include "shell/Navigation.h"

namespace {

constexpr float kGrowAfter = 3;           // the animation is invisible until then
constexpr float kGrowSeconds = 3;
constexpr float kFrameSeconds = 0.5f;     // one frame of the four-frame cycle
constexpr float kShownFor = 10;           // then the main screen

}  // namespace

bool Loading_Screen::initScreen() {
    loading_background = shell::addSprite(this, "loading_background", "Loading_Background.jpg",
                                          {win_size.width / 2, win_size.height / 2});
    loading_background->setScale(ratio_x, ratio_y);

    loading_animation = shell::addSprite(this, "loading_animation", "Loading-1.png",
                                         {win_size.width / 2, win_size.height * 150 / 1024});
    loading_animation->setScale(0);
    loading_animation->runAction(engine::Sequence::create(
        {engine::Delay::create(kGrowAfter), engine::ScaleTo::create(kGrowSeconds, (ratio_x + ratio_y) / 2)}));
    loading_animation->runAction(engine::RepeatForever::create(engine::Animate::create(
        {"Loading-1.png", "Loading-2.png", "Loading-3.png", "Loading-4.png"}, kFrameSeconds)));

    scheduleOnce([this](float dt) { Replace_scene(dt); }, "Replace_scene", kShownFor);
    // The fixed wait decodes the next two screens' images in the background.
    screen_images::prefetchMenus();

    // Input back on once more, and a key listener that does nothing: the
    // back key is heard by the layer's own keypad handling.
    unlockInput();
    engine::KeyListener* keys = engine::KeyListener::create();
    keys->onReleased = [](engine::KeyCode) {};
    addKeyListener(keys);
    return true;
}

void Loading_Screen::Replace_scene(float /*dt*/) {
    // On the web the menus' files come after the first frame: should they
    // still be on their way, the picture stays until they are in.
    if (levelFilesProgress(0) < 1) {
        if (!waiting_for_menus) {
            waiting_for_menus = true;
            engine::log("the menus wait for their files");
            schedule([this](float dt) { Replace_scene(dt); }, "wait_for_menus");
        }
        return;
    }
    if (waiting_for_menus) unschedule("wait_for_menus");
    waiting_for_menus = false;
    shell::replaceScene(MainScreen::createScene(), engine::Transition::Fade);
}

void Loading_Screen::backAction() {
    engine::log("You pressed back button");
    AdmobHelper::exitDialog();
}
