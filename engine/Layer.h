// Containers that fill the screen: Layer, the coloured LayerColor, and Scene.
#pragma once

#include "engine/Events.h"
#include "engine/Node.h"

namespace engine {

// Full design-size container; its position names its bottom-left corner and
// its anchor is only the pivot of scale and rotation.
class Layer : public Node {
public:
    static Layer* create() { return makeRef<Layer>(); }
    bool init() override;
    const char* className() const override { return "Layer"; }

    // The layer's own key handling: when on, onKeyReleased hears every key.
    void setKeypadEnabled(bool on);
    bool isKeypadEnabled() const { return keypad_ != nullptr; }
    virtual void onKeyReleased(KeyCode) {}

private:
    KeyListener* keypad_ = nullptr;   // owned by the dispatcher
};

class LayerColor : public Layer {
public:
    static LayerColor* create(Color4B c);                       // design size
    static LayerColor* create(Color4B c, float w, float h);
    bool init() override { return init({0, 0, 0, 0}); }
    bool init(Color4B c);
    bool init(Color4B c, float w, float h);
    const char* className() const override { return "LayerColor"; }
    void setColor(Color3B c) { color_ = c; }
    Color3B color() const { return color_; }
    void draw(Renderer& r, const Affine& world, uint8_t opacity) override;

private:
    Color3B color_{0, 0, 0};
};

class Scene : public Node {
public:
    static Scene* create() { return makeRef<Scene>(); }
    bool init() override;
    const char* className() const override { return "Scene"; }
    // Name of the screen inside: the front-most named child at z 0, else "Scene".
    std::string screenName() const;
};

}  // namespace engine
