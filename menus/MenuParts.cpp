/*
 * Builds single-button menus and runs the pulses, fan moves and sound switching that the menu
 * screens call for. Nothing is remembered here between calls: the sound functions take their state
 * from Music and set the button's picture and both volumes to match it. A fan combines a direction
 * from fanDirection, already scaled to the window, with an array of menus whose slot 0 is not
 * used.
 */
#include "menus/MenuParts.h"

#include <vector>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "shell/FamilySettings.h"
#include "shell/GameState.h"
#include "shell/SceneParts.h"

namespace menus {

namespace {

constexpr float kFanStep = 140;                // design units between two fanned buttons
constexpr float kFanFirstSeconds = 0.5f;
constexpr float kFanStepSeconds = 0.2f;
constexpr float kMusicOnVolume = 0.3f;
constexpr float kEffectsOnVolume = 1.0f;

const char* const kSoundOn = "Setting_Sound-On.png";
const char* const kSoundOff = "Setting_Sound-Off.png";

// Both states change together, or a pressed button would still show the old picture.
void showImage(engine::MenuItemImage* item, const char* file) {
    item->setNormalImage(file);
    item->setSelectedImage(file);
}

}  // namespace

// ---------------------------------------------------------------- building
engine::MenuItemImage* addButton(engine::Node* parent, const std::string& name, const std::string& image,
                                 int tag, engine::MenuItemImage::Callback press,
                                 const std::string& menu_name, engine::Vec2 at, int z,
                                 engine::Menu** menu_out) {
    engine::MenuItemImage* item = engine::MenuItemImage::create(image, image, std::move(press));
    item->setName(name);
    item->setTag(tag);
    // With a menu to itself a button can be moved by its menu while its item is scaled, so fan and
    // pulse don't disturb each other.
    engine::Menu* menu = engine::Menu::create({item});
    menu->setName(menu_name);
    menu->setPosition(at);
    parent->addChild(menu, z);
    // For callers that need the menu later, as Setting_Playarea does for fanning and locking.
    if (menu_out) *menu_out = menu;
    return item;
}

// ---------------------------------------------------------------- sounds
// ---------------------------------------------------------------- moves
void pulse(engine::Node* node, std::initializer_list<ScaleStep> steps) {
    std::vector<engine::Action*> scales;
    // The scales are absolute, not factors of the present size, so the last step must be the
    // node's resting scale.
    for (const ScaleStep& s : steps) scales.push_back(engine::ScaleTo::create(s.seconds, s.scale));
    node->runAction(engine::Sequence::create(scales));
}

void fan(engine::Menu* const* menus, int count, engine::Vec2 dir, float sign) {
    for (int k = 1; k <= count; ++k) {
        // Menu 1 gets a step of 0 and stays put, while menu 5 travels 140 * 4 = 560 units in 0.5 +
        // 0.2 * 4 = 1.3 s. The moves are relative, so folding needs the same count and direction
        // as fanning out, with the opposite sign.
        float step = kFanStep * static_cast<float>(k - 1) * sign;
        float seconds = kFanFirstSeconds + kFanStepSeconds * static_cast<float>(k - 1);
        menus[k]->runAction(engine::EaseBackOut::create(
            engine::MoveBy::create(seconds, {dir.x * step, dir.y * step})));
    }
}

engine::Vec2 fanDirection(int mode) {
    engine::Size win = engine::director().winSize();
    // In a window 2048 wide sx is 2, so mode 4 returns {-2, 0} and one 140 unit step covers 280.
    float sx = win.width / 1024, sy = win.height / 768;
    switch (mode) {
        case 1: return {0, -sy};
        case 2: return {0, sy};
        case 3: return {sx, 0};
        // Mode 4 and every number without a case of its own.
        default: return {-sx, 0};
    }
}

// ---------------------------------------------------------------- the sound switch
void soundAtCreation(engine::MenuItemImage* sound_button) {
    engine::Audio& audio = engine::audio();
    if (Music) {
        showImage(sound_button, kSoundOn);
        setGameMusicVolume(kMusicOnVolume);
        setGameEffectsVolume(kEffectsOnVolume);
        audio.resumeMusic();
    } else {
        // The music is not paused here, which is why toggleSound can bring it back by volume
        // alone.
        setGameEffectsVolume(0);
        setGameMusicVolume(0);
        showImage(sound_button, kSoundOff);
    }
}

void toggleSound(engine::MenuItemImage* sound_button) {
    if (!Music) {
        Music = true;
        showImage(sound_button, kSoundOn);
        setGameEffectsVolume(kEffectsOnVolume);
        setGameMusicVolume(kMusicOnVolume);
        // Played once the effects volume is back up; the tap in panel_clicked comes before the
        // toggle, while that volume is still 0.
        shell::playEffect("Tap.mp3");
    } else {
        Music = false;
        showImage(sound_button, kSoundOff);
        setGameEffectsVolume(0);
        setGameMusicVolume(0);
    }
}

}  // namespace menus
