// The animal farm's last part: once the water has run, the fruit panel
// opens, five fruits go into the box one after the other, and the horse
// walks in and opens the settings fan. The yard is in Animal_Farm_Cleaning.cpp.
#include <cstdint>
#include <string>

#include "engine/Actions.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "levels/animal_farm/Animal_Farm_Cleaning.h"
#include "shell/SceneParts.h"

namespace {

constexpr uint8_t kDelivered = 250;   // a fruit in the box
constexpr engine::Vec2 kParked{2000, 2000};

// The fruit panel: where each fruit sits, and for the five the horse eats,
// the order they are taken in and where they lie in the box (layer units).
const engine::Vec2 kFruitAt[Animal_Farm_Cleaning::kFruitCount + 1] = {
    {0, 0}, {396, 532}, {512, 548}, {552, 441}, {656, 436}, {377, 369}, {475, 371}, {427, 250}, {579, 263}};
constexpr int kFeedOrder[] = {2, 3, 6, 7, 8};
const engine::Vec2 kDeliveredAt[Animal_Farm_Cleaning::kFruitCount + 1] = {
    {0, 0}, {0, 0}, {750, 130}, {850, 150}, {0, 0}, {0, 0}, {850, 150}, {800, 130}, {790, 160}};

// Once over 0.5 s to 80 above the target, then to 120 above it.
engine::Action* pointOnceAt(engine::Vec2 p) {
    return engine::Sequence::create(
        {engine::MoveTo::create(0.5f, {p.x, p.y + 80}), engine::MoveTo::create(0.5f, {p.x, p.y + 120})});
}

}  // namespace

void Animal_Farm_Cleaning::fruitAssist(std::vector<Carried>& carried) {
    for (int k : kFeedOrder)
        carried.push_back({"fruit_" + std::to_string(k), {"fruit_box_tip"}, [this, k] { return fruit_ready[k] == 1; }});
}

// The next fruit in its turn; done once the horse has had all five.
PlayScreen::Step Animal_Farm_Cleaning::fruitStep() const {
    for (int k : kFeedOrder)
        if (fruit_ready[k] == 1) return {Step::Carry, fruit[k], fruit_box_tip};
    if (fruit_ready[2] == 3) return {Step::Done};
    return {};
}

// The fruit panel and its eight fruits, and the horse's parts.
screen_images::List Animal_Farm_Cleaning::fruitAndHorseImages() {
    screen_images::List l;
    l.later = {"Animal_Frite_Panel.png"};
    for (const std::string& f : screen_images::numbered("Animal_Fruite_%d.png", 1, kFruitCount)) l.later.push_back(f);
    l.later.insert(l.later.end(), {"Animal_horse_leg_left.png", "Animal_horse.png", "Animal_horse_eyes_white.png",
                                   "Animal_horse_eyes.png", "Animal_horse_nad.png", "Animal_horse_kesvadi.png",
                                   "Animal_horse_leg_right.png", "Animal_horse_tail.png"});
    return l;
}

// ================================================================ the fruit
void Animal_Farm_Cleaning::Fruite_Panel_Item_Create(float /*dt*/) {
    brush_sound_state = 2;
    fruit_panel = addSprite("fruit_panel", "Animal_Frite_Panel.png", {512, 384}, 1, 0);
    fruit_panel->setScale(0);
    fruit_panel->runAction(engine::ScaleTo::create(0.5f, 1.0f));
    for (int k = 1; k <= kFruitCount; ++k) {
        fruit[k] = addSprite("fruit_" + std::to_string(k), "Animal_Fruite_" + std::to_string(k) + ".png", {0, 0}, 3);
        fruit[k]->setPosition(kParked);
        fruit[k]->setScale(0);
    }
    for (int k = 1; k <= kFruitCount; ++k) {
        fruit[k]->setPosition(design(kFruitAt[k]));
        fruit[k]->runAction(engine::Sequence::create(
            {engine::Delay::create(0.5f * static_cast<float>(k)), engine::ScaleTo::create(0.5f, 1.0f)}));
    }
    // Fruits draw over the box and under its front.
    fruit_box->setLocalZOrder(2);
    fruit_box_tip->setLocalZOrder(2);
    fruit_box_lid->setLocalZOrder(4);
    scheduleOnce([this](float dt) { Fruite_Panel_Item_variable(dt); }, "Fruite_Panel_Item_variable", 4.0f);
}

void Animal_Farm_Cleaning::Fruite_Panel_Item_variable(float /*dt*/) {
    fruit_ready[2] = 1;
    hint_pointer->runAction(pointOnceAt(fruit[2]->position()));
}

// ================================================================ the horse
void Animal_Farm_Cleaning::Horse_method(float /*dt*/) {
    finel_particle(1.0f);

    horse_layer = engine::LayerColor::create({0, 0, 0, 0}, 1024, 768);
    horse_layer->setName("horse_layer");
    horse_layer->setPosition(-1000, 0);
    horse_layer->setAnchorPoint({0.5f, 0});
    horse_layer->runAction(engine::MoveTo::create(1.0f, design(0, 0)));
    horse_layer->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(1.0f, 0.98f), engine::ScaleTo::create(1.0f, 1.0f)})));
    addChild(horse_layer, 0);

    build({
        SPRITE_ROW(horse_leg_left, "Animal_horse_leg_left.png", {423, 109}, 0),
        SPRITE_ROW(horse, "Animal_horse.png", {512, 220}, 1),
        SPRITE_ROW(horse_eyes_white, "Animal_horse_eyes_white.png", {612, 355}, 1),
        SPRITE_ROW(horse_eyes, "Animal_horse_eyes.png", {612, 351}, 1),
        SPRITE_ROW(horse_nad, "Animal_horse_nad.png", {542, 360}, 1),
        SPRITE_ROW(horse_kesvadi, "Animal_horse_kesvadi.png", {552, 313}, 1),
        SPRITE_ROW(horse_leg_right, "Animal_horse_leg_right.png", {514, 186}, 1),
        SPRITE_ROW(horse_tail, "Animal_horse_tail.png", {363, 242}, 1),
    }, horse_layer);
    horse_nad->setAnchorPoint({0, 0.9f});
    horse_leg_right->setAnchorPoint({0, 0.9f});
    horse_tail->setAnchorPoint({1, 0.9f});
    horse_leg_right->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::RotateTo::create(1.0f, -5), engine::RotateTo::create(1.0f, 5)})));
    horse_tail->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::RotateTo::create(1.0f, 5), engine::RotateTo::create(1.0f, -5)})));

    pressSettings();
}


// ================================================================ the fruit's touches
// The last checks of the yard's touch handlers.

// Touch began: only the next fruit in the order may be taken.
void Animal_Farm_Cleaning::fruitTouchBegan() {
    for (int k : kFeedOrder) {
        if (fruit_ready[k] != 1 || !hit(fruit[k])) continue;
        brush_sound_state = 1;
        playTap();
        fruit_held[k] = 1;
        parkPointer(hint_pointer);
    }
}

// Touch moved: a fruit in hand follows the finger.
void Animal_Farm_Cleaning::fruitMoves() {
    for (int k : kFeedOrder)
        if (fruit_held[k] == 1) fruit[k]->setPosition(touch_point);
}

// Touch ended: the fruit in hand goes into the box over its drop target,
// else it stays in hand where it was let go. The last one brings the horse.
void Animal_Farm_Cleaning::fruitTouchEnded() {
    for (int n = 0; n < 5; ++n) {
        const int k = kFeedOrder[n];
        if (fruit_held[k] != 1) continue;
        if (touching(fruit[k], fruit_box_tip)) {
            if (brush_sound_state == 1) {
                stopAllEffects();
                shell::playEffect("touch.mp3");
            }
            fruit_held[k] = 2;
            fruit[k]->setPosition(kDeliveredAt[k]);
            fruit[k]->setOpacity(kDelivered);
        }
        if (fruit[k]->opacity() == kDelivered) {
            brush_sound_state = 2;
            fruit_ready[k] = 2;
            if (k != 8) {
                const int next = kFeedOrder[n + 1];
                fruit_ready[next] = 1;
                hint_pointer->runAction(pointOnceAt(fruit[next]->position()));
            }
        }
        if (k != 8) continue;
        bool fed = true;
        for (int f : kFeedOrder) fed = fed && fruit_ready[f] == 2;
        if (!fed) continue;
        brush_sound_state = 2;
        fruit_ready[2] = 3;
        for (engine::Node* n2 : {static_cast<engine::Node*>(fruit_panel), static_cast<engine::Node*>(fruit[1]),
                                 static_cast<engine::Node*>(fruit[4]), static_cast<engine::Node*>(fruit[5])})
            n2->runAction(engine::ScaleTo::create(0.5f, 0.0f));
        scheduleOnce([this](float dt) { Horse_method(dt); }, "Horse_method", 1.0f);
    }
}
