// A node that draws one image at its content size.
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Renderer.h"

namespace engine {

class Texture;

class Sprite : public Node {
public:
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

    void draw(Renderer& r, const Affine& world, uint8_t opacity) override;

protected:
    // What draw reads first: they fill the rest of the node's third cache
    // line, beside the cached transform, so a frame's walk reads no fourth.
    Texture* texture_ = nullptr;   // retained
    bool flip_x_ = false;
    Color3B color_;
    Blend blend_ = Blend::Alpha;
    std::string file_;
};

}  // namespace engine
