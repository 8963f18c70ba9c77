/*
 * Sets up the screen-filling containers and draws the coloured one. Layer and Scene pivot on their
 * centre while their position still names the bottom-left corner. LayerColor runs Layer's init
 * first and then replaces the size and opacity it left. Key handling lives in a listener
 * registered on demand, whose pointer doubles as the on/off state.
 */
#include "engine/Layer.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace engine {

bool Layer::init() {
    setIgnoreAnchorForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(director().winSize());
    return true;
}

void Layer::setKeypadEnabled(bool on) {
    // Without this return a second "on" would register another listener and lose the pointer to
    // the first.
    if (on == isKeypadEnabled()) return;
    if (on) {
        keypad_ = KeyListener::create();
        keypad_->onReleased = [this](KeyCode k) { onKeyReleased(k); };
        addKeyListener(keypad_);
    } else {
        director().dispatcher().remove(keypad_);
        keypad_ = nullptr;
    }
}

LayerColor* LayerColor::create(Color4B c) {
    Size s = director().winSize();
    return create(c, s.width, s.height);
}

LayerColor* LayerColor::create(Color4B c, float w, float h) { return makeRef<LayerColor>(c, w, h); }

bool LayerColor::init(Color4B c) {
    Size s = director().winSize();
    return init(c, s.width, s.height);
}

bool LayerColor::init(Color4B c, float w, float h) {
    Layer::init();
    color_ = {c.r, c.g, c.b};
    // The alpha becomes the node's opacity, so draw gets it already combined with the parent's.
    opacity_ = c.a;
    cascade_opacity_ = false;   // a clear layer is a container: its children show as they are
    setContentSize({w, h});
    return true;
}

void LayerColor::draw(Renderer& r, const Affine& world, uint8_t opacity) {
    if (opacity == 0) return;
    Size size = contentSize();
    float w = size.width, h = size.height;
    Vec2 p[4] = {world.apply({0, 0}), world.apply({w, 0}), world.apply({0, h}), world.apply({w, h})};
    Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {p[i].x, p[i].y, 0, 0, color_.r, color_.g, color_.b, opacity};
    r.drawQuads(nullptr, Blend::Alpha, v, 1);
}

bool Scene::init() {
    setIgnoreAnchorForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(director().winSize());
    return true;
}

std::string Scene::screenName() const {
    // children_ is sorted back to front, so walking it backwards meets the front-most first: "A"
    // and "B" at z 0 and "C" at z 5 give "B".
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
        if ((*it)->localZOrder() == 0 && !(*it)->name().empty()) return (*it)->name();
    return "Scene";
}

}  // namespace engine
