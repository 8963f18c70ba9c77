/*
 * Builds the title screen and turns touches and button presses into scene changes or layers laid
 * over it. initScreen makes the settings panel first, then the pictures, the title and the
 * buttons. Play replaces the scene with LevelScreen, while the language and parents buttons add a
 * layer to this screen and leave it in place. The title number comes from the "set_language"
 * integer when that lies in 1..11, and from the device language otherwise. Mainscreen_setting
 * points at the panel, a child of this screen, so onExit clears it.
 */
#include "menus/MainScreen.h"

#include <cstdio>
#include <string>

#include "engine/Actions.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "menus/Baby_setting_panel.h"
#include "menus/LanguageSelection.h"
#include "menus/LevelScreen.h"
#include "menus/MenuParts.h"
#include "menus/ParentsCorner.h"
#include "shell/SceneParts.h"
#include "shell/AdmobHelper.h"
#include "shell/GameState.h"
#include "shell/ParentalGate.h"
#include "shell/PlayTimer.h"
#include "shell/Navigation.h"

namespace {

// The popup has to cover the two button menus at 500, and those in turn the panel at 100.
constexpr int kPanelZ = 100;
constexpr int kLanguageMenuZ = 500;
constexpr int kPopupZ = 5000;
constexpr int kParentsMenuZ = 500;
// The top-left corner: nothing of the screen's own is there, and a banner
// squeeze keeps the top edge.
constexpr engine::Vec2 kParentsAt{46, 722};
constexpr int kTitleCount = 11;
constexpr float kBlinkSeconds = 0.75f;     // on for this long, then off for as long

// The title a device language gets when nothing was picked.
int titleForDevice(const std::string& lang) {
    struct Entry {
        const char* code;
        int title;
    };
    // Codes are compared whole: "zh" gives 2, but a longer tag such as "zh-Hans" matches nothing
    // and gets 3. Titles 6 and 7 have no entry, so only a stored number can choose them.
    static const Entry kTitles[] = {{"ar", 1}, {"zh", 2}, {"en", 3}, {"fr", 4}, {"de", 5},
                                    {"ja", 8}, {"ko", 9}, {"ru", 10}, {"es", 11}};
    for (const Entry& e : kTitles)
        if (lang == e.code) return e.title;
    // The fallback is the same title as "en".
    return 3;
}

// Anything outside 1..11, 0 included, counts as no choice made and leaves the decision to the
// device language.
bool storedTitle(int value) { return value >= 1 && value <= kTitleCount; }

}  // namespace

// ================================================================ creation
screen_images::List MainScreen::images() {
    return {{"Main_screen_bg.jpg", "mainhome.png", "main_screen_character_1.png", "main_screen_character_2.png",
             "Main_scren_Play.png", "Multi_Button.png", "Parents_Button.png"},
            {}};   // the gate's and the parents' corner's pictures load when a grown-up opens them
}

void MainScreen::onExit() {
    // The parent check matters when another screen's panel has already taken over the pointer:
    // that one must survive this screen's exit.
    if (Mainscreen_setting && Mainscreen_setting->parent() == this) Mainscreen_setting = nullptr;
    Screen::onExit();
}

bool MainScreen::initScreen() {
    Baby_setting_panel* panel = Baby_setting_panel::create();
    if (panel) {
        // Set only when creation succeeded; without a panel the rest of the screen is still built.
        Mainscreen_setting = panel;
        panel->setPosition(820, -20);
        addChild(panel, kPanelZ);
    }

    visible_size = engine::director().visibleSize();
    screen_centre = {visible_size.width / 2, visible_size.height / 2};

    // Only the background follows the visible size; the other pictures stand at fixed coordinates.
    main_background = shell::addSprite(this, "main_background", "Main_screen_bg.jpg", screen_centre);
    main_house = shell::addSprite(this, "main_house", "mainhome.png", {505, 387});
    main_house->setScale(0.8f);
    character_base = shell::addSprite(this, "character_base", "main_screen_character_1.png", {150, 384});
    // Exactly on top of character_base, so showing and hiding this one sprite is the whole blink.
    character_blink = shell::addSprite(this, "character_blink", "main_screen_character_2.png", {150, 384});
    character_blink->setVisible(false);
    // Show every 0.75 s and hide every 1.5 s: when both fall due together
    // the hide, run second, wins.
    character_blink->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::Delay::create(kBlinkSeconds), engine::Show::create()})));
    // Must be started after the Show loop. At 1.5 s both fire, and a Show running last would leave
    // the picture on for good.
    character_blink->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::Delay::create(2 * kBlinkSeconds), engine::Hide::create()})));

    // IS_LANG_CHANGED reads the store again by itself, so the value here only decides which source
    // the title number comes from.
    int stored = engine::store().getInteger("set_language");
    if (storedTitle(stored))
        IS_LANG_CHANGED(0);
    else
        makeTitle(titleForDevice(engine::deviceLanguage()));
    // Null when the title's image is missing; the screen then opens without a title.
    if (language_title) {
        language_title->setPosition(790, 624);
        language_title->setScale(1.0f);
        addChild(language_title);
        // Each Spawn lasts as long as its longer part, 1 s, so a cycle takes 2 s: the tilt is
        // reached in the first half second and held for the other. After the start at 1.0 the
        // scale swings between 0.8 and 0.9.
        language_title->runAction(engine::RepeatForever::create(engine::Sequence::create({
            engine::Spawn::create({engine::ScaleTo::create(1.0f, 0.8f), engine::RotateTo::create(0.5f, -3)}),
            engine::Spawn::create({engine::ScaleTo::create(1.0f, 0.9f), engine::RotateTo::create(0.5f, 0)}),
        })));
    }

    engine::Size win = engine::director().winSize();
    language_button = menus::addButton(
        this, "language_button", "Multi_Button.png", engine::Node::kNoTag,
        [this](engine::Node* sender) { MultiLang_clicked(sender); }, "language_menu", {920.54f, 240},
        kLanguageMenuZ);
    // The mean of the two axis ratios keeps the picture's proportions: 1024 x 768 gives 1, 2048 x
    // 768 gives 1.5.
    language_button->setScale((win.width / 1024 + win.height / 768) / 2);

    // A plain sprite without a press callback, which is why onTouchBegan tests its box by hand.
    play_button = shell::addSprite(this, "play_button", "Main_scren_Play.png", {515, 220});
    play_button->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(0.7f, 0.8f), engine::ScaleTo::create(0.7f, 1.0f)})));

    parents_button = menus::addButton(
        this, "parents_button", "Parents_Button.png", engine::Node::kNoTag,
        [this](engine::Node* sender) { parents_clicked(sender); }, "parents_menu", kParentsAt, kParentsMenuZ);

    shell::restIfDue(this);
    return true;
}

void MainScreen::IS_LANG_CHANGED(float /*dt*/) {
    engine::log("lockopen");
    engine::log("ID%d", LanguageID);
    makeTitle(engine::store().getInteger("set_language"));
}

// Only creates and names the sprite; initScreen positions it, adds it and starts its motion.
void MainScreen::makeTitle(int number) {
    // Room for any int: 15 characters of prefix, at most 11 for the number, 4 for ".png" and the
    // terminator make 31.
    char file[40];
    std::snprintf(file, sizeof file, "Language_title_%d.png", number);
    engine::Sprite* title = engine::Sprite::create(file);
    // A title whose image is missing is left out altogether.
    if (!title->texture()) return;
    title->setName("language_title");
    language_title = title;
}

// ================================================================ touches
bool MainScreen::onTouchBegan(const engine::Touch& /*touch*/) {
    // The touch argument is not used; the position tested is touch_point.
    if (play_button->boundingBox().containsPoint(touch_point)) {
        shell::playEffect("play_btn.mp3");
        menus::pulse(play_button, {{0.5f, 0.7f}, {0.5f, 0.8f}});
        shell::replaceScene(LevelScreen::createScene(), engine::Transition::OutsideIn);
    }
    // True whether or not the play button was hit.
    return true;
}

void MainScreen::onTouchMoved(const engine::Touch& /*touch*/) { logTouch(); }

void MainScreen::onTouchEnded(const engine::Touch& /*touch*/) { logTouch(); }

void MainScreen::logTouch() const {
    engine::log("X=%3.0f y=%3.0f", static_cast<double>(touch_point.x), static_cast<double>(touch_point.y));
}

// ================================================================ buttons and keys
void MainScreen::MultiLang_clicked(engine::Node* /*sender*/) {
    shell::playEffect("Tap.mp3");
    if (LanguageSelection* popup = LanguageSelection::create()) addChild(popup, kPopupZ);
}

void MainScreen::parents_clicked(engine::Node* /*sender*/) {
    shell::playEffect("Tap.mp3");
    // The corner is for grown-ups: the gate stands before it even with the gate setting off.
    ParentalGate::show("corner", [this] {
        // Created inside the callback, so no corner exists until the gate runs it.
        if (ParentsCorner* corner = ParentsCorner::create()) addChild(corner, ParentsCorner::kZOrder);
    });
}

void MainScreen::backAction() {
    engine::log("You pressed back button");
    AdmobHelper::exitDialog();
}
