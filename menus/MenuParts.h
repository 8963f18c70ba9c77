// Small pieces the menu screens and the two settings fans share: an image
// button alone in its own menu, the scale pulses, the fan
// moves and the sound switch.
#pragma once

#include <initializer_list>
#include <string>

#include "engine/Geometry.h"
#include "engine/Menu.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace menus {

// ---------------------------------------------------------------- building
// An image button (the same file for both states) alone in a menu of its own.
// The item is named `name` and carries `tag`; the menu is named `menu_name`,
// sits at `at` and is added to `parent` at `z`.
engine::MenuItemImage* addButton(engine::Node* parent, const std::string& name, const std::string& image,
                                 int tag, engine::MenuItemImage::Callback press,
                                 const std::string& menu_name, engine::Vec2 at, int z,
                                 engine::Menu** menu_out = nullptr);

// ---------------------------------------------------------------- moves
struct ScaleStep {
    float seconds;
    float scale;
};
// Scale-to steps one after another: a button's press pulse.
void pulse(engine::Node* node, std::initializer_list<ScaleStep> steps);
// Fans menus 1..count out (sign +1) or back (sign -1): menu k moves
// 140 (k - 1) design units along `dir` over 0.5 + 0.2 (k - 1) s with a
// back-out ease. `menus` is indexed from 1.
void fan(engine::Menu* const* menus, int count, engine::Vec2 dir, float sign);
// The fan direction of a mode: 1 down, 2 up, 3 right, 4 left, in layer units.
engine::Vec2 fanDirection(int mode);

// ---------------------------------------------------------------- the sound switch
// A new panel's sound button follows Music: on restores the volumes and
// resumes the music, off holds both volumes at 0.
void soundAtCreation(engine::MenuItemImage* sound_button);
// A press of the sound button flips Music; muting is by volume only.
void toggleSound(engine::MenuItemImage* sound_button);

}  // namespace menus
