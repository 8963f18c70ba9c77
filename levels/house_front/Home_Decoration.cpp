/*
 * Builds a house-front scene and gives each tapped button's item its next look. The kLooks table
 * ties a button to an item, a picture name pattern and a counter; image listing and touch handling
 * both walk it. initScreen fills the sprite pointers that touches and nextStep use later, so it
 * has to run first. The counters are the shared state: a tap hands one to lookTap, and nextStep
 * reads them to pick the button to suggest.
 */
#include "levels/house_front/Home_Decoration.h"

#include <string>

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "shell/GameState.h"

namespace {

constexpr float kFloorHigher = 1.2f;     // the floor is drawn 1.2 times as high

// Where button k sits, design units (no button 5).
const engine::Vec2 kButtonPlaces[Home_Decoration::kButtonCount + 1] = {
    {}, {48, 48}, {139, 42}, {123, 121}, {44, 137}, {}, {887, 42}, {907, 121}, {986, 137}};

// What each button turns, in the order the buttons are tested: the item and
// the pattern its five looks are named by.
struct Look {
    // Index into touch_buttons, so it must never be 5, whose slot stays null.
    int button;
    // A member pointer, not a sprite: the table is constant and exists before any screen does, so
    // the item is looked up through this at the tap.
    engine::Sprite* Home_Decoration::*item;
    const char* pattern;
    int Home_Decoration::*counter;
};
constexpr Look kLooks[] = {
    {1, &Home_Decoration::floor_item, "HomeView_Floor_%d.png", &Home_Decoration::floor_variant},
    {2, &Home_Decoration::net_item, "HomeView_Net_%d.png", &Home_Decoration::net_variant},
    {3, &Home_Decoration::house_item, "HomeView_Home_%d.png", &Home_Decoration::house_variant},
    {4, &Home_Decoration::door_item, "HomeView_Door_%d.png", &Home_Decoration::door_variant},
    {6, &Home_Decoration::lamp_item, "HomeView_Leamp_%d.png", &Home_Decoration::lamp_variant},
    {7, &Home_Decoration::bench_item, "HomeView_Banch_%d.png", &Home_Decoration::bench_variant},
    {8, &Home_Decoration::tree_item, "HomeView_Tree_%d.png", &Home_Decoration::tree_variant},
};

}  // namespace

// ================================================================ creation
// The scene as it opens (look 1 of every item), and looks 2 to 5 of each.
screen_images::List Home_Decoration::images() {
    screen_images::List l;
    l.opening = {"Home_BG.jpg",         "HomeView_Floor_1.png", "HomeView_Door_1.png",  "HomeView_Home_1.png",
                 "HomeView_Tree_1.png", "HomeView_Net_1.png",   "HomeView_Banch_1.png", "HomeView_Leamp_1.png",
                 "Home_ButtonFrem.png"};
    for (int k = 1; k <= kButtonCount; ++k)
        if (k != 5) l.opening.push_back("Touch_btn_" + std::to_string(k) + ".png");
    // Seven rows with looks 2 to 5 give 28 names, kept apart from the opening pictures because no
    // item shows them until it is tapped.
    for (const Look& look : kLooks)
        for (const std::string& f : screen_images::numbered(look.pattern, 2, 5)) l.later.push_back(f);
    return l;
}

// The order of these calls follows the drawing order: background, items and frame, then the
// buttons on top.
bool Home_Decoration::initScreen() {
    build({SPRITE_ROW(bg, "Home_BG.jpg", {512, 384})});
    Item_Create(0.1f);
    Touch_btn_Create(0.1f);
    addSettingsPanel(setting_panel_HD);
    return true;
}

void Home_Decoration::Item_Create(float /*dt*/) {
    build({
        SPRITE_ROW(floor_item, "HomeView_Floor_1.png", {512, 157}),
        SPRITE_ROW(door_item, "HomeView_Door_1.png", {298, 504}),
        SPRITE_ROW(house_item, "HomeView_Home_1.png", {735, 497}),
        SPRITE_ROW(tree_item, "HomeView_Tree_1.png", {540, 418}),
        SPRITE_ROW(net_item, "HomeView_Net_1.png", {511, 275}),
        SPRITE_ROW(bench_item, "HomeView_Banch_1.png", {436, 217}),
        SPRITE_ROW(lamp_item, "HomeView_Leamp_1.png", {850, 350}),
        SPRITE_ROW(button_frame, "Home_ButtonFrem.png", {512, 384}),
    });
    // Must follow build, which sets floor_item. The call sets the whole vertical scale, so ratio_y
    // has to be part of the product.
    floor_item->setScaleY(ratio_y * kFloorHigher);
}

void Home_Decoration::Touch_btn_Create(float /*dt*/) {
    for (int k = 1; k <= kButtonCount; ++k) {
        if (k == 5) continue;
        std::string n = std::to_string(k);
        touch_buttons[k] = addSprite("touch_buttons_" + n, "Touch_btn_" + n + ".png", {2000, 2000});
        touch_buttons[k]->setPosition(design(kButtonPlaces[k]));
    }
}

// ================================================================ touch began
// Every button is tested, in the order 1, 2, 3, 4, 6, 7, 8: where two boxes
// overlap both act.
bool Home_Decoration::onTouchBegan(const engine::Touch& /*touch*/) {
    for (const Look& l : kLooks)
        if (hit(touch_buttons[l.button])) lookTap(this->*l.item, l.pattern, this->*l.counter, kAdvertEvery);
    return true;
}

// A counter of 1 means the item still has its opening look. With floor_variant 2 and net_variant
// 1, the answer is button 2. Five taps on one button bring its counter round to 1 again, so that
// button can be suggested again after Done.
PlayScreen::Step Home_Decoration::nextStep() const {
    struct Button {
        int k;
        int variant;
    };
    for (Button b : {Button{1, floor_variant}, Button{2, net_variant}, Button{3, house_variant},
                     Button{4, door_variant}, Button{6, lamp_variant}, Button{7, bench_variant},
                     Button{8, tree_variant}})
        if (b.variant == 1) return {Step::Tap, nullptr, touch_buttons[b.k]};
    return {Step::Done};
}

// Only logs the position; the restyling has already happened when the touch began.
void Home_Decoration::onTouchEnded(const engine::Touch& /*touch*/) {
    engine::log("X=%3.0f y=%3.0f", static_cast<double>(touch_point.x), static_cast<double>(touch_point.y));
}
