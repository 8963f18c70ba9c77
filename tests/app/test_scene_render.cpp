// A fixed scene and the four transitions at their half-way frame, drawn
// headless through the real renderer and compared with stored images.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "../support/Golden.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/Image.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "platform/gles/GlesRenderer.h"
#include "platform/headless/HeadlessGL.h"

using namespace engine;

namespace {

constexpr int kW = 256, kH = 192;

void writeTexture(const std::string& name, int w, int h, auto pixel) {
    std::vector<uint8_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color4B c = pixel(x, y);
            px.insert(px.end(), {c.r, c.g, c.b, c.a});
        }
    writePng(resourcePath(name).c_str(), w, h, px.data());
}

class SceneRender : public ::testing::Test {
protected:
    void SetUp() override {
        gl_ = std::make_unique<platform::HeadlessGL>(kW, kH);
        if (!gl_->ok()) GTEST_SKIP() << "no EGL here: " << gl_->error();
        renderer_ = std::make_unique<platform::GlesRenderer>(*gl_);
        director().reset();
        director().setDesignResolution(1024, 768);
        director().setView(gl_.get());
        director().setRenderer(renderer_.get());
        auto dir = std::filesystem::temp_directory_path() / ("velmora_scene_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        setResourceRoot(dir.string());
        TextureCache::instance().clear();
        // Quadrants: red, green / blue, yellow (top row first).
        writeTexture("quadrants.png", 40, 24, [](int x, int y) {
            if (y < 12) return x < 20 ? Color4B{230, 40, 40, 255} : Color4B{40, 200, 60, 255};
            return x < 20 ? Color4B{40, 60, 230, 255} : Color4B{240, 220, 40, 255};
        });
        writeTexture("disc.png", 32, 32, [](int x, int y) {
            float dx = static_cast<float>(x) - 15.5f, dy = static_cast<float>(y) - 15.5f;
            return dx * dx + dy * dy < 15.5f * 15.5f ? Color4B{255, 255, 255, 255} : Color4B{0, 0, 0, 0};
        });
    }
    void TearDown() override {
        director().reset();
        director().setRenderer(nullptr);
        director().setView(nullptr);
        TextureCache::instance().clear();
        renderer_.reset();
        gl_.reset();
    }
    void check(const std::string& name) {
        director().draw();
        golden::expectMatches(std::string(VELMORA_TEST_GOLDEN_DIR) + "/" + name + ".png",
                              VELMORA_TEST_OUTPUT_DIR, name, kW, kH, renderer_->readPixels(kW, kH));
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) director().update(1.0 / 60);
    }
    static Sprite* sprite(Node* parent, const char* file, float x, float y) {
        Sprite* s = Sprite::create(file);
        s->setPosition(x, y);
        parent->addChild(s);
        return s;
    }
    // A scene of one colour with a disc: what each transition moves between.
    static Scene* plain(Color4B colour, float disc_x) {
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(colour));
        Sprite* d = sprite(scene, "disc.png", disc_x, 384);
        d->setScale(6);
        return scene;
    }

    std::unique_ptr<platform::HeadlessGL> gl_;
    std::unique_ptr<platform::GlesRenderer> renderer_;
};

TEST_F(SceneRender, SpritesOpacityRotationAndAColourLayer) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create({30, 90, 60, 255}));
    scene->addChild(LayerColor::create({255, 255, 255, 90}, 300, 200));   // a translucent panel, bottom left
    Sprite* big = sprite(scene, "quadrants.png", 300, 560);
    big->setScale(8);
    Sprite* half = sprite(scene, "quadrants.png", 520, 470);
    half->setScale(6);
    half->setOpacity(128);
    Sprite* turned = sprite(scene, "quadrants.png", 780, 220);
    turned->setScale(6);
    turned->setRotation(30);   // clockwise
    // A child inherits its parent's scale, turn and fading.
    Node* holder = Node::create();
    holder->setPosition(820, 600);
    holder->setScale(2);
    holder->setOpacity(200);
    scene->addChild(holder);
    Sprite* inner = sprite(holder, "disc.png", 0, 0);
    inner->setColor({255, 160, 0});
    inner->setScale(2);
    // An image that cannot be loaded: a plain box of the square placeholder
    // size (nothing lists it), tinted like the image would be.
    Sprite* missing = sprite(scene, "no_such_image.png", 940, 80);
    missing->setScale(0.6f);
    missing->setColor({255, 200, 200});
    director().runWithScene(scene);
    frames(1);
    check("scene");
}

TEST_F(SceneRender, TransitionsAtHalfWay) {
    struct Case {
        Transition kind;
        const char* name;
        int frames;   // the frame that starts a transition is its first: 30 of 60 is half-way
    };
    const Case cases[] = {{Transition::Fade, "transition_fade_half", 30},   // all black
                          {Transition::Fade, "transition_fade_late", 45},   // the new scene fading in
                          {Transition::Radial, "transition_radial", 30},
                          {Transition::InsideOut, "transition_inside_out", 30},
                          {Transition::OutsideIn, "transition_outside_in", 30}};
    for (auto [kind, name, count] : cases) {
        SCOPED_TRACE(name);
        director().reset();
        director().runWithScene(plain({200, 60, 50, 255}, 300));
        frames(1);
        director().replaceScene(plain({40, 80, 200, 255}, 724), kind);
        frames(count);
        check(name);
    }
}

}  // namespace
