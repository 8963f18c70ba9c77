/*
 * Builds a scene around one layer that holds a background, a draggable box, a menu button and two
 * one-shot timers. init() wires them up, and the touch callbacks then share point_, dragging_ and
 * moves_: the start of a touch decides whether the box is held, moves carry it along, and the end
 * logs the count and resets. Touch points pass through local() before they are used.
 */
#include "app/DemoScene.h"

#include "engine/Director.h"
#include "engine/Events.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "shell/AdmobHelper.h"

namespace app {

namespace {

class DemoScreen : public engine::Layer {
public:
    const char* className() const override { return "DemoScreen"; }

    bool init() override {
        Layer::init();
        setName("DemoScreen");
        // Offset so that node space and screen space differ.
        setPosition(100, 50);

        auto* back = engine::LayerColor::create({40, 90, 160, 255}, 1024, 768);
        back->setName("demo_background");
        addChild(back, -1);

        box_ = engine::Sprite::create("Loading-1.png");
        box_->setName("demo_box");
        box_->setPosition(300, 300);
        addChild(box_, 1);

        auto* item = engine::MenuItemImage::create("Setting_Setting.png", "Setting_Setting.png",
                                                   [](engine::Node*) { engine::log("demo button"); });
        item->setName("demo_button");
        auto* menu = engine::Menu::create({item});
        menu->setName("demo_menu");
        menu->setPosition(700, 600);
        addChild(menu, 10);

        auto* l = engine::TouchListener::create();
        l->onBegan = [this](const engine::Touch& t) {
            point_ = local(t);
            engine::log("X=%3.0f y=%3.0f", point_.x, point_.y);
            // Decided once, when the touch begins: sliding onto the box later does not pick it up.
            dragging_ = box_->boundingBox().containsPoint(point_);
            return true;
        };
        l->onMoved = [this](const engine::Touch& t) {
            point_ = local(t);
            ++moves_;
            // The box's position becomes the touch point itself; the distance from where it was
            // grabbed is not kept.
            if (dragging_) box_->setPosition(point_);
        };
        l->onEnded = [this](const engine::Touch& t) {
            point_ = local(t);
            engine::log("ended x= %f  y = %f moves=%d", point_.x, point_.y, moves_);
            moves_ = 0;
            dragging_ = false;
        };
        l->onCancelled = [](const engine::Touch&) { engine::log("touch cancelled"); };
        addTouchListener(l);

        scheduleOnce([](float) { engine::log("demo timer"); }, "demo_timer", 2.0f);
        scheduleOnce([](float) { AdmobHelper::getScale_View(); }, "demo_host", 0.0f);
        return true;
    }

private:
    // The box's bounds and position are in this layer's space, so a touch goes from view to GL
    // coordinates and then into the node. Without the second step, hits would be off by the
    // layer's offset.
    engine::Vec2 local(const engine::Touch& t) const {
        return convertToNodeSpace(engine::director().convertToGL(t.locationInView()));
    }
    engine::Sprite* box_ = nullptr;
    engine::Vec2 point_;
    bool dragging_ = false;
    int moves_ = 0;
};

}  // namespace

engine::Scene* makeDemoScene() {
    auto* scene = engine::Scene::create();
    scene->addChild(engine::makeRef<DemoScreen>());
    return scene;
}

}  // namespace app
