// A node that draws one image at its content size.
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Renderer.h"

namespace engine {

class Texture;

class Sprite final : public Node {
public:
    Sprite() { is_sprite_ = true; }
    // Never null. A missing or broken image gives a sprite without texture
    // that draws a plain box of the image's listed size (PlaceholderArt.h),
    // so it keeps its place and can still be hit. No file: size 0, nothing drawn.
    static Sprite* create(const std::string& file);
    static Sprite* create() { return create(std::string()); }
    ~Sprite() override;
    bool init(const std::string& file);
    bool init() override { return init(std::string()); }
    const char* className() const override { return "Sprite"; }

    // Swaps the image; the content size follows the new image.
    void setImage(const std::string& file);
    const std::string& image() const { return file_; }       // the file asked for
    const Texture* texture() const { return texture_; }
    bool isPlaceholder() const { return !texture_ && !file_.empty(); }

    void setFlippedX(bool f) { flip_x_ = f; }
    bool isFlippedX() const { return flip_x_; }
    void setColor(Color3B c) { color_ = c; }
    Color3B color() const { return color_; }
    void setBlend(Blend b) { blend_ = b; }

    void draw(Renderer& r, const Affine& world, uint8_t opacity) override { drawQuad(r, world, opacity); }
    // The draw itself, in line for the frame's walk (Node::visit).
    [[gnu::always_inline]] inline void drawQuad(Renderer& r, const Affine& world, uint8_t opacity);

protected:
    // What draw reads first: they fill the rest of the node's third cache
    // line, beside the cached transform, so a frame's walk reads no fourth.
    Texture* texture_ = nullptr;   // retained
    bool flip_x_ = false;
    Color3B color_;
    Blend blend_ = Blend::Alpha;
    std::string file_;

private:
    static void tintAsPlaceholder(Color3B& c);   // as the image would have been tinted
};

inline void Sprite::drawQuad(Renderer& r, const Affine& world, uint8_t opacity) {
    if (opacity == 0 || (!texture_ && file_.empty())) return;
    Size size = contentSize();
    float w = size.width, h = size.height;
    float u0 = flip_x_ ? 1.f : 0.f, u1 = flip_x_ ? 0.f : 1.f;
    // The corners of (0, 0, w, h): the products with a zero coordinate are
    // left out (they change nothing but the sign of a zero).
    const Affine& m = world;
    Vec2 p[4] = {{m.tx, m.ty},
                 {m.a * w + m.tx, m.b * w + m.ty},
                 {m.c * h + m.tx, m.d * h + m.ty},
                 m.apply({w, h})};
    Color3B c = color_;
    if (!texture_) tintAsPlaceholder(c);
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
