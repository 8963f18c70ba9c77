#include "menus/LanguageSelection.h"

#include <string>

#include "engine/Actions.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "menus/MainScreen.h"
#include "menus/MenuParts.h"
#include "shell/SceneParts.h"
#include "shell/GameState.h"

namespace {

constexpr float kSlideSeconds = 1;     // the panel slides in, the close button comes in
constexpr float kButtonsAfter = 1;     // language buttons shown from then
constexpr float kCloseShownAfter = 1;  // after its move: shown from 2 s
constexpr float kPanelSlide = 500;     // the panel starts this far left of its place
constexpr float kPulseSeconds = 1;

// Where language button i sits, design units: three to a row.
const engine::Vec2 kGrid[LanguageSelection::kLanguageCount] = {
    {310, 650}, {510, 650}, {710, 650},
    {310, 510}, {510, 510}, {710, 510},
    {310, 340}, {510, 340}, {710, 340},
    {310, 180}, {510, 180},
};

// Far outside the screen: where a closed popup waits for its screen to go.
const engine::Vec2 kOutOfSight{564654592, 56456456};

}  // namespace

bool LanguageSelection::initScreen() {
    auto press = [this](engine::Node* sender) { Button_TouchMethod(sender); };
    auto at = [this](float x, float y) { return engine::Vec2{x * ratio_x, y * ratio_y}; };
    const float s = (ratio_x + ratio_y) / 2;

    dim_background = menus::addButton(this, "dim_background", "black_bg.png", kBackgroundTag, press,
                                      "dim_menu", {win_size.width / 2, win_size.height / 2}, 0);
    dim_background->setScale(ratio_x, ratio_y);

    engine::Size dim = dim_background->contentSize();
    popup_panel = shell::addSprite(dim_background, "popup_panel", "popup.png",
                                   {dim.width / 2 - kPanelSlide, dim.height / 2});
    popup_panel->runAction(engine::MoveTo::create(kSlideSeconds, {dim.width / 2, dim.height / 2}));

    engine::Menu* close_menu = nullptr;
    close_button = menus::addButton(this, "close_button", "PopUp_Close.png", kCloseTag, press, "close_menu",
                                    at(-815, 725), 0, &close_menu);
    close_button->setScale(s);
    close_menu->setVisible(false);
    close_menu->runAction(
        engine::Sequence::create({engine::MoveTo::create(kSlideSeconds, at(815, 725)),
                                  engine::Delay::create(kCloseShownAfter), engine::Show::create()}));

    for (int i = 0; i < kLanguageCount; ++i) {
        std::string n = std::to_string(i);
        engine::MenuItemImage* b =
            menus::addButton(this, "language_buttons_" + n, "Language_" + std::to_string(i + 1) + ".png", i,
                             press, "language_menus_" + n, at(kGrid[i].x, kGrid[i].y), 0);
        b->setScale(0.6f * s);
        b->setVisible(false);
        b->runAction(engine::Sequence::create({engine::Delay::create(kButtonsAfter), engine::Show::create(),
                                               engine::RepeatForever::create(engine::Sequence::create(
                                                   {engine::ScaleTo::create(kPulseSeconds, 0.6f * s),
                                                    engine::ScaleTo::create(kPulseSeconds, 0.5f * s)}))}));
        language_buttons[i] = b;
    }
    return true;
}

void LanguageSelection::Button_TouchMethod(engine::Node* sender) {
    int tag = sender->tag();
    shell::playEffect("Tap.mp3");
    if (tag == kCloseTag) {
        // Out of sight and out of reach, until the main screen goes.
        setPosition(kOutOfSight);
        return;
    }
    for (int i = 0; i < kLanguageCount; ++i) {
        if (tag != i) continue;
        LanguageID = i;
        engine::log("lang_id%d", LanguageID);
        set_language = &engine::store();
        set_language->setInteger("set_language", i + 1);
        set_language->flush();
        (void)engine::deviceLanguage();
        engine::director().replaceScene(MainScreen::createScene());
        return;
    }
    // The dim background (tag 1000) only makes the tap sound.
}
