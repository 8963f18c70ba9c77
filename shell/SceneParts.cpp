#include "shell/SceneParts.h"

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace shell {

engine::Sprite* addSprite(engine::Node* parent, const std::string& name, const std::string& image,
                          engine::Vec2 pos, int z) {
    engine::Sprite* s = engine::Sprite::create(image);
    if (!s->texture() && !image.empty())
        engine::log("image \"%s\" of %s could not be loaded: left out", image.c_str(), name.c_str());
    s->setName(name);
    s->setPosition(pos);
    parent->addChild(s, z);
    return s;
}

void playEffect(const char* file) { engine::audio().playEffect(file, false, 1.0f, 0.0f, 1.0f); }

}  // namespace shell
