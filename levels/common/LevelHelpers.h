// Small pieces the cleaning levels share: making a named sprite, the tap and
// missed-drop voices, the scrubbing loop, a rub step, a finished dirt's burst,
// a piece going into a bin, slides and the hint pointer's bob. Each level
// keeps its own numbers (decrements, thresholds, times, positions) and calls
// these in the order its rules give.
#pragma once

#include <initializer_list>
#include <string>

#include "engine/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine
class ScreenFrame;

namespace level {

// ---------------------------------------------------------------- building
// A sprite from `image`, named `name` (a script finds it by that name), at
// `pos` with scale (sx, sy), added to `parent` at z-order `z`.
engine::Sprite* addSprite(engine::Node* parent, const std::string& name, const std::string& image,
                          engine::Vec2 pos, float sx, float sy, int z = 0);

// ---------------------------------------------------------------- sounds
void playEffect(const char* file);                   // once, pitch 1, pan 0, gain 1
void playTap();                                      // "Tap.mp3"
void missedDropVoice();                              // even draw "ohono.mp3", odd "TryAgain.mp3"

// ---------------------------------------------------------------- rubbing
// The scrubbing loop: when the latch is armed (1) it is used up (2), every
// effect stops and `loop_sound` starts looping.
void brushLoopStart(int& brush_sound_state, const char* loop_sound = "brush_fome.mp3");
// Takes `decrement` off a dirt's 8-bit opacity unless it is already 0; true
// when the new opacity is `threshold` or less (the dirt is cleared). The
// caller decides what a cleared dirt becomes.
bool rubDown(engine::Node* dirt, int decrement, int threshold);
// A finished dirt: every effect stops, the latch is armed again and the
// reward burst plays at `at`.
void finishAt(ScreenFrame& screen, const engine::Node* at, int& brush_sound_state);
// The reward burst at a node's position (truncated towards zero).
void burstAt(ScreenFrame& screen, const engine::Node* at);

// ---------------------------------------------------------------- moves
// A piece taken by a bin: it shrinks to nothing while it sinks 100 below the
// mouth over `sink_seconds`, and after `away_after` seconds it is sent a
// million units down over 0.5 s. Its other actions keep running.
void swallowIntoBin(engine::Node* piece, const engine::Node* mouth, float sink_seconds, float away_after);
// Move-to of every node to `to` over `seconds`.
void slide(std::initializer_list<engine::Node*> nodes, engine::Vec2 to, float seconds);
// The hint pointer bounces for ever: to `low` over 0.1 s, then to `high` over 0.5 s.
void bob(engine::Node* pointer, engine::Vec2 low, engine::Vec2 high);
// The same over a target node: `low` and `high` above its current position.
void bobOver(engine::Node* pointer, const engine::Node* target, float low, float high);
// Stops the pointer and puts it out of sight at layer (2000, 2000).
void parkPointer(engine::Node* pointer);

}  // namespace level
