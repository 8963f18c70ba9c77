/*
 * Builds the parts screens share: named sprites, one-shot sounds, particle effects and a trap for
 * input. The family's motion setting is read anew for each effect made, so effects already created
 * keep the form they were given. The input trap keeps its state in the listeners it adds to the
 * layer, so callers have nothing to store.
 */
#include "shell/SceneParts.h"

#include <algorithm>
#include <memory>

#include "engine/Audio.h"
#include "engine/Events.h"
#include "engine/FileSystem.h"
#include "engine/Node.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "shell/FamilySettings.h"

namespace shell {

engine::Sprite* addSprite(engine::Node* parent, const std::string& name, const std::string& image,
                          engine::Vec2 pos, int z) {
    // An image that cannot be loaded is the engine's to say (once) and to
    // stand in for, with a plain box of its listed size.
    engine::Sprite* s = engine::Sprite::create(image);
    s->setName(name);
    s->setPosition(pos);
    parent->addChild(s, z);
    return s;
}

void playEffect(const char* file) { engine::audio().playEffect(file, false, 1.0f, 0.0f, 1.0f); }

engine::ParticleSystem* makeParticles(const std::string& file) {
    if (familySettings().motion != 0) return engine::ParticleSystem::create(file);
    auto data = engine::readResource(file);
    engine::ParticleDef def;
    if (!data || !engine::parseParticleDef(reinterpret_cast<const char*>(data->data()), data->size(), def))
        return engine::ParticleSystem::create(file);   // fails the same way, and says so
    // Integer halving turns 25 particles into 12 but 1 into 0; the floor of 1 keeps a one-particle
    // effect visible.
    def.maxParticles = std::max(1, def.maxParticles / 2);
    if (def.emissionRate > 0) def.emissionRate /= 2;
    for (float* size : {&def.startSize, &def.startSizeVariance, &def.endSizeVariance}) *size *= 0.6f;
    if (def.endSize >= 0) def.endSize *= 0.6f;
    for (float* v : {&def.speed, &def.speedVariance, &def.gravityX, &def.gravityY}) *v *= 0.5f;
    def.life *= 1.5f;
    def.lifeVariance *= 1.5f;
    def.blend = engine::Blend::Alpha;
    return engine::ParticleSystem::create(def, file);
}

void takeEveryInput(engine::Node* layer, std::function<int(engine::Vec2)> at, std::function<void(int)> tapped,
                    std::function<void()> back) {
    // Shared because each lambda has its own captures: a plain int copied into them would hide
    // from onEnded what onBegan stored.
    auto pressed = std::make_shared<int>(-1);   // the control the touch went down on
    engine::TouchListener* touch = engine::TouchListener::create();
    touch->swallow = true;
    touch->onBegan = [at, pressed](const engine::Touch& t) {
        *pressed = at(t.location);
        // Claimed even where `at` finds no control, so a touch on empty ground is swallowed too.
        return true;
    };
    touch->onEnded = [at, tapped = std::move(tapped), pressed](const engine::Touch& t) {
        int k = at(t.location);
        // When press and release both miss, -1 equals -1, so the k >= 0 test is what stops a false
        // tap.
        if (k >= 0 && k == *pressed) tapped(k);
    };
    touch->onCancelled = [pressed](const engine::Touch&) { *pressed = -1; };
    layer->addTouchListener(touch);
    engine::KeyListener* keys = engine::KeyListener::create();
    keys->swallow = true;
    keys->onReleased = [back = std::move(back)](engine::KeyCode k) {
        if (back && k == engine::KeyCode::Back) back();
    };
    layer->addKeyListener(keys);
}

}  // namespace shell
