/*
 * Builds a scene of seven restylable items and turns taps on corner buttons into changes of their
 * pictures. Setup lays down the background first, then the items with the frame, then the buttons,
 * and the settings panel last. From then on a touch is matched against the button sprites, and a
 * hit passes the item, its file name pattern and its counter to lookTap. The counters live in the
 * screen object, so each item keeps its own place in its looks.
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

}  // namespace

// ================================================================ creation
bool Home_Decoration::initScreen() {
    build({SPRITE_ROW(bg, "Home_BG.jpg", {512, 384})});
    Item_Create(0.1f);
    Touch_btn_Create(0.1f);
    addSettingsPanel(setting_panel_HD);
    return true;
}

// The pictures loaded here all end in _1, in step with the variant counters, which start at 1;
// change both together.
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
    // Has to follow build, since floor_item is null until then. Only the vertical scale is
    // replaced.
    floor_item->setScaleY(ratio_y * kFloorHigher);
}

void Home_Decoration::Touch_btn_Create(float /*dt*/) {
    for (int k = 1; k <= kButtonCount; ++k) {
        // Slot 5 stays null and has only an empty place in kButtonPlaces, so any loop over
        // touch_buttons must skip it.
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
    struct Look {
        int button;
        engine::Sprite* item;
        const char* pattern;
        // A reference, so although the loop copies each Look, the tap still reaches the screen's
        // own counter.
        int& counter;
    };
    for (Look l : {Look{1, floor_item, "HomeView_Floor_%d.png", floor_variant},
                   Look{2, net_item, "HomeView_Net_%d.png", net_variant},
                   Look{3, house_item, "HomeView_Home_%d.png", house_variant},
                   Look{4, door_item, "HomeView_Door_%d.png", door_variant},
                   Look{6, lamp_item, "HomeView_Leamp_%d.png", lamp_variant},
                   Look{7, bench_item, "HomeView_Banch_%d.png", bench_variant},
                   Look{8, tree_item, "HomeView_Tree_%d.png", tree_variant}}) {
        if (hit(touch_buttons[l.button])) lookTap(l.item, l.pattern, l.counter, kAdvertEvery);
    }
    return true;
}

void Home_Decoration::onTouchEnded(const engine::Touch& /*touch*/) {
    engine::log("X=%3.0f y=%3.0f", static_cast<double>(touch_point.x), static_cast<double>(touch_point.y));
}
