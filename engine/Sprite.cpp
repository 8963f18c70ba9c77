/*
 * Keeps a sprite's file name, retained texture and content size in step, from creation through
 * each image swap, and shades the box drawn when no texture loads.
 */
#include "engine/Sprite.h"

#include "engine/PlaceholderArt.h"
#include "engine/Texture.h"

namespace engine {

Sprite* Sprite::create(const std::string& file) { return makeRef<Sprite>(file); }

Sprite::~Sprite() {
    if (texture_) texture_->release();
}

bool Sprite::init(const std::string& file) {
    setAnchorPoint({0.5f, 0.5f});
    setImage(file);
    return true;   // a missing image still makes a sprite
}

void Sprite::setImage(const std::string& file) {
    file_ = file;
    Texture* t = file.empty() ? nullptr : TextureCache::instance().get(file);
    // Retained before the old one is released: setting the same image again must not drop its last
    // reference in between.
    if (t) t->retain();
    if (texture_) texture_->release();
    texture_ = t;
    if (t) setContentSize({static_cast<float>(t->width()), static_cast<float>(t->height())});
    else setContentSize(file.empty() ? Size{} : placeholderSize(file));
}

namespace {
// The plain box drawn for an image that cannot be loaded.
constexpr Color3B kPlaceholderColour{214, 208, 200};
}  // namespace

void Sprite::tintAsPlaceholder(Color3B& c) {
    // The product is computed as int, so it cannot wrap; the division rounds down: 128 * 214 / 255
    // gives 107.
    c.r = static_cast<uint8_t>(c.r * kPlaceholderColour.r / 255);
    c.g = static_cast<uint8_t>(c.g * kPlaceholderColour.g / 255);
    c.b = static_cast<uint8_t>(c.b * kPlaceholderColour.b / 255);
}

}  // namespace engine
