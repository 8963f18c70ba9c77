#include "shell/SceneParts.h"

#include "engine/Audio.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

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

}  // namespace shell
