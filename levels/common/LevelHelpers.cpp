/*
 * Stateless helpers that act at once on the nodes, screen and engine audio they are given, or
 * queue engine actions that play on after the call returns. The scrubbing latch belongs to the
 * caller and comes in by reference: finishAt sets it to 1, and the next brushLoopStart turns it to
 * 2, so repeated moves don't restart the loop. Rubbing only fades a dirt and reports the result.
 */
#include "levels/common/LevelHelpers.h"

#include <cstdint>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "shell/ScreenFrame.h"

namespace level {

engine::Sprite* addSprite(engine::Node* parent, const std::string& name, const std::string& image,
                          engine::Vec2 pos, float sx, float sy, int z) {
    engine::Sprite* s = engine::Sprite::create(image);
    s->setName(name);
    s->setPosition(pos);
    s->setScale(sx, sy);
    parent->addChild(s, z);
    return s;
}

void playEffect(const char* file) { engine::audio().playEffect(file, false, 1.0f, 0.0f, 1.0f); }

void playTap() { playEffect("Tap.mp3"); }

void missedDropVoice() { playEffect(engine::random32() % 2 == 0 ? "ohono.mp3" : "TryAgain.mp3"); }

void brushLoopStart(int& brush_sound_state, const char* loop_sound) {
    if (brush_sound_state != 1) return;
    brush_sound_state = 2;
    engine::audio().stopAllEffects();
    engine::audio().playEffect(loop_sound, true, 1.0f, 0.0f, 1.0f);
}

bool rubDown(engine::Node* dirt, int decrement, int threshold) {
    // Without this, a cleared dirt at 0 would wrap to 255 with a decrement of 1 and show again.
    if (dirt->opacity() == 0) return false;
    auto next = static_cast<uint8_t>(dirt->opacity() - decrement);   // 8-bit, as the sprite keeps it
    dirt->setOpacity(next);
    // With threshold 99, a step from 100 to 99 returns true but leaves the dirt visible; until the
    // caller changes its opacity, further rubs report true again.
    return next <= threshold;
}

void burstAt(ScreenFrame& screen, const engine::Node* at) {
    screen.particle_x = static_cast<int>(at->position().x);
    screen.particle_y = static_cast<int>(at->position().y);
    screen.finel_particle(0.1f);
}

void finishAt(ScreenFrame& screen, const engine::Node* at, int& brush_sound_state) {
    engine::audio().stopAllEffects();
    brush_sound_state = 1;
    burstAt(screen, at);
}

void swallowIntoBin(engine::Node* piece, const engine::Node* mouth, float sink_seconds, float away_after) {
    engine::Vec2 m = mouth->position();
    piece->runAction(engine::Spawn::create({engine::ScaleTo::create(sink_seconds, 0.0f),
                                            engine::MoveTo::create(sink_seconds, {m.x, m.y - 100})}));
    // Runs beside the sink, so away_after counts from the call: with 0.5 and 1.0 the shrunken
    // piece waits half a second.
    piece->runAction(engine::Sequence::create(
        {engine::Delay::create(away_after), engine::MoveTo::create(0.5f, {m.x, m.y - 1000000})}));
}

void slide(std::initializer_list<engine::Node*> nodes, engine::Vec2 to, float seconds) {
    for (engine::Node* n : nodes) n->runAction(engine::MoveTo::create(seconds, to));
}

void bob(engine::Node* pointer, engine::Vec2 low, engine::Vec2 high) {
    pointer->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveTo::create(0.1f, low), engine::MoveTo::create(0.5f, high)})));
}

void bobOver(engine::Node* pointer, const engine::Node* target, float low, float high) {
    // Read once, so the pointer doesn't follow a target that moves later.
    engine::Vec2 p = target->position();
    bob(pointer, {p.x, p.y + low}, {p.x, p.y + high});
}

void parkPointer(engine::Node* pointer) {
    // Must come first, or an endless bob would pull the pointer back.
    pointer->stopAllActions();
    pointer->setPosition(2000, 2000);
}

}  // namespace level
