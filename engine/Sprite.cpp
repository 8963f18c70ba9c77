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

void Sprite::draw(Renderer& r, const Affine& world, uint8_t opacity) {
    if (opacity == 0 || (!texture_ && !isPlaceholder())) return;
    Size size = contentSize();
    float w = size.width, h = size.height;
    float u0 = flip_x_ ? 1.f : 0.f, u1 = flip_x_ ? 0.f : 1.f;
    Vec2 p[4] = {world.apply({0, 0}), world.apply({w, 0}), world.apply({0, h}), world.apply({w, h})};
    Color3B c = color_;
    if (!texture_) {   // tinted like the image would have been
        c.r = static_cast<uint8_t>(c.r * kPlaceholderColour.r / 255);
        c.g = static_cast<uint8_t>(c.g * kPlaceholderColour.g / 255);
        c.b = static_cast<uint8_t>(c.b * kPlaceholderColour.b / 255);
    }
    // Straight into the renderer's batch where it offers room.
    Vertex local[4];
    Vertex* slot = r.quadSlot(texture_, blend_, 1);
    Vertex* v = slot ? slot : local;
    v[0] = {p[0].x, p[0].y, u0, 1, c.r, c.g, c.b, opacity};
    v[1] = {p[1].x, p[1].y, u1, 1, c.r, c.g, c.b, opacity};
    v[2] = {p[2].x, p[2].y, u0, 0, c.r, c.g, c.b, opacity};
    v[3] = {p[3].x, p[3].y, u1, 0, c.r, c.g, c.b, opacity};
    if (!slot) r.drawQuads(texture_, blend_, local, 1);
}

}  // namespace engine
