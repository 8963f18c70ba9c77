// The two smallest pieces every screen uses: a named sprite and a sound effect.
#pragma once

#include <functional>
#include <string>

#include "engine/Geometry.h"

namespace engine {
class Node;
class ParticleSystem;
class Sprite;
}  // namespace engine

namespace shell {

// A sprite from `image`, named `name` (scripts find it by that name), at
// `pos`, added to `parent` at z-order `z`. Never null: an image that cannot
// be loaded leaves a placeholder sprite of its listed size (engine/Sprite.h),
// logged once.
engine::Sprite* addSprite(engine::Node* parent, const std::string& name, const std::string& image,
                          engine::Vec2 pos, int z = 0);

// A sound effect played once: pitch 1, pan 0, gain 1.
void playEffect(const char* file);

// A particle effect from `file` (null when it cannot be made). With the
// parents' calm motion (motion 0) it is smaller and slower, and nothing in
// it glares: half the particles at 0.6 of their size, half their speed,
// living half as long again, blended plainly instead of additively.
engine::ParticleSystem* makeParticles(const std::string& file);

// Every touch and the back key go to `layer` while it is up: nothing under it
// reacts. A touch that goes down and comes up on the same control taps it;
// `at` names the control under a point in world space (-1 for none). `back`,
// when given, runs as the back key is let go.
void takeEveryInput(engine::Node* layer, std::function<int(engine::Vec2)> at, std::function<void(int)> tapped,
                    std::function<void()> back = nullptr);

}  // namespace shell
