// Transforms, boxes and z-order: every hit test of the game rests on these.
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "EngineFixture.h"
#include "engine/Node.h"
#include "engine/Log.h"
#include "engine/PlaceholderArt.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

using namespace engine;
using testing_support::EngineTest;

namespace {
void expectRect(const Rect& r, float x0, float y0, float x1, float y1) {
    EXPECT_NEAR(r.minX(), x0, 1e-3);
    EXPECT_NEAR(r.minY(), y0, 1e-3);
    EXPECT_NEAR(r.maxX(), x1, 1e-3);
    EXPECT_NEAR(r.maxY(), y1, 1e-3);
}

Node* box(float w, float h) {
    Node* n = Node::create();
    n->setContentSize({w, h});
    return n;
}
}  // namespace

TEST_F(EngineTest, BoundingBoxFollowsAnchorScaleAndRotation) {
    struct Case {
        const char* what;
        Vec2 anchor;
        float sx, sy, rot;
        float x0, y0, x1, y1;
    };
    // A 100 x 50 node at (200, 300).
    const Case cases[] = {
        {"anchor bottom-left", {0, 0}, 1, 1, 0, 200, 300, 300, 350},
        {"anchor centre", {0.5f, 0.5f}, 1, 1, 0, 150, 275, 250, 325},
        {"scaled about the anchor", {0.5f, 0.5f}, 2, 0.5f, 0, 100, 287.5f, 300, 312.5f},
        {"zero scale is a point", {0.5f, 0.5f}, 0, 0, 0, 200, 300, 200, 300},
        {"negative scale mirrors", {0, 0}, -1, 1, 0, 100, 300, 200, 350},
        {"quarter turn", {0.5f, 0.5f}, 1, 1, 90, 175, 250, 225, 350},
        {"eighth turn", {0, 0}, 1, 1, 45, 200, 300 - 70.7107f, 200 + 106.066f, 300 + 35.3553f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = box(100, 50);
        n->setPosition(200, 300);
        n->setAnchorPoint(c.anchor);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rot);
        expectRect(n->boundingBox(), c.x0, c.y0, c.x1, c.y1);
    }
}

TEST_F(EngineTest, RotationIsClockwise) {
    Node* n = box(10, 10);
    n->setRotation(90);
    // The local +x axis points down the screen after a clockwise quarter turn.
    Vec2 p = n->nodeToParentTransform().apply({10, 0});
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, -10, 1e-4);
}

// The local transform is cached until a setter changes what it is made of:
// after each change the node's transform must be exactly (bit for bit) that
// of a node built fresh with the same values.
TEST_F(EngineTest, EveryTransformChangeRebuildsTheCachedTransform) {
    struct Case {
        const char* what;
        std::function<void(Node*)> change;
    };
    const Case cases[] = {
        {"position", [](Node* n) { n->setPosition({31, -7}); }},
        {"position x, y", [](Node* n) { n->setPosition(2.5f, 9); }},
        {"anchor", [](Node* n) { n->setAnchorPoint({0, 1}); }},
        {"content size", [](Node* n) { n->setContentSize({13, 77}); }},
        {"scale", [](Node* n) { n->setScale(1.75f); }},
        {"scale x, y", [](Node* n) { n->setScale(0.5f, 3); }},
        {"scale x", [](Node* n) { n->setScaleX(-1); }},
        {"scale y", [](Node* n) { n->setScaleY(0.25f); }},
        {"rotation", [](Node* n) { n->setRotation(33.3f); }},
        {"rotation back to none", [](Node* n) { n->setRotation(0); }},
        {"anchor ignored", [](Node* n) { n->setIgnoreAnchorForPosition(true); }},
        {"the same value again", [](Node* n) { n->setRotation(n->rotation()); }},
    };
    auto same = [](const Affine& x, const Affine& y) {
        return std::memcmp(&x, &y, sizeof x) == 0;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = box(40, 20);
        n->setAnchorPoint({0.5f, 0.5f});
        n->setPosition(100, 50);
        n->setRotation(12);
        Affine before = n->nodeToParentTransform();   // now cached
        c.change(n);
        Node* fresh = box(n->contentSize().width, n->contentSize().height);
        fresh->setAnchorPoint(n->anchorPoint());
        fresh->setPosition(n->position());
        fresh->setScale(n->scaleX(), n->scaleY());
        fresh->setRotation(n->rotation());
        fresh->setIgnoreAnchorForPosition(n->ignoresAnchorForPosition());
        EXPECT_TRUE(same(n->nodeToParentTransform(), fresh->nodeToParentTransform()));
        if (std::string(c.what) != "the same value again") {
            EXPECT_FALSE(same(n->nodeToParentTransform(), before));
        }
    }
    // A sprite's new image brings its size, and its centred anchor moves the corner.
    testing_support::writeImage("wide.png", 30, 20);
    testing_support::writeImage("tall.png", 8, 64);
    Sprite* s = Sprite::create("wide.png");
    s->setPosition(100, 100);
    EXPECT_EQ(s->nodeToParentTransform().apply({0, 0}), Vec2(85, 90));
    s->setImage("tall.png");
    EXPECT_EQ(s->nodeToParentTransform().apply({0, 0}), Vec2(96, 68));
}

TEST_F(EngineTest, LayerPositionIgnoresAnchorWhichOnlyPivots) {
    Layer* layer = Layer::create();
    layer->setAnchorPoint({0.5f, 1});
    EXPECT_EQ(layer->boundingBox(), Rect(0, 0, 1024, 768));
    // A squeeze about the top middle keeps the top edge where it was.
    layer->setScale(1, 0.9f);
    expectRect(layer->boundingBox(), 0, 768 - 768 * 0.9f, 1024, 768);
}

TEST_F(EngineTest, NestedTransformsAndWorldToNodeRoundTrip) {
    Node* outer = box(400, 400);
    outer->setPosition(100, 100);
    outer->setScale(2);
    Node* inner = box(20, 20);
    inner->setPosition(10, 10);
    inner->setRotation(30);
    outer->addChild(inner);
    Vec2 world = inner->convertToWorldSpace({5, 7});
    Vec2 back = inner->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 5, 1e-3);
    EXPECT_NEAR(back.y, 7, 1e-3);
    // The box in the parent's space is unscaled by the parent...
    Rect local = inner->boundingBox();
    // ...and the world box carries the parent's scale and offset.
    Rect world_box = inner->worldBoundingBox();
    EXPECT_NEAR(world_box.size.width, local.size.width * 2, 1e-3);
    EXPECT_NEAR(world_box.minX(), 100 + local.minX() * 2, 1e-3);
}

TEST_F(EngineTest, RectTestsCountEdges) {
    Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.containsPoint({10, 10}));
    EXPECT_FALSE(r.containsPoint({10.01f, 5}));
    EXPECT_TRUE(r.intersectsRect(Rect(10, 10, 5, 5)));
    EXPECT_FALSE(r.intersectsRect(Rect(10.5f, 0, 5, 5)));
    EXPECT_TRUE(Rect(5, 5, 0, 0).intersectsRect(r));   // a zero box inside still touches
}

TEST_F(EngineTest, ZOrderSortsAndEqualZKeepsArrival) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, 0);
    parent->addChild(c, 1);
    ASSERT_EQ(parent->children(), (std::vector<Node*>{b, a, c}));
    // Moving b to z 1 puts it after the nodes already at 1.
    b->setLocalZOrder(1);
    EXPECT_EQ(parent->children(), (std::vector<Node*>{a, c, b}));
    a->setLocalZOrder(-1);
    EXPECT_EQ(parent->children(), (std::vector<Node*>{a, c, b}));
    c->setLocalZOrder(-2);
    EXPECT_EQ(parent->children(), (std::vector<Node*>{c, a, b}));
}

TEST_F(EngineTest, SpriteTakesImageSizeAndMissingImagesAreEmpty) {
    testing_support::writeImage("a.png", 30, 20);
    testing_support::writeImage("b.png", 64, 8);
    {
        std::FILE* f = std::fopen(resourcePath("broken.png").c_str(), "wb");
        std::fputs("\x89PNG not really", f);
        std::fclose(f);
    }
    Sprite* s = Sprite::create("a.png");
    EXPECT_EQ(s->contentSize(), Size(30, 20));
    s->setImage("b.png");
    EXPECT_EQ(s->contentSize(), Size(64, 8));
    EXPECT_EQ(s->image(), "b.png");
    // The cache shares one texture per file.
    EXPECT_EQ(Sprite::create("a.png")->texture(), Sprite::create("a.png")->texture());
    // No image asked for: nothing to draw and no size.
    Sprite* none = Sprite::create();
    EXPECT_EQ(none->contentSize(), Size(0, 0));
    EXPECT_FALSE(none->isPlaceholder());
}

// An image that cannot be loaded keeps the size the art's size table gives
// it (a fixed square when unlisted) and is drawn as a plain box, so a button
// made of it can still be found and pressed. Each file is logged once.
TEST_F(EngineTest, MissingArtIsAPlaceholderOfItsListedSize) {
    {
        std::FILE* f = std::fopen(resourcePath("broken_listed.png").c_str(), "wb");
        std::fputs("\x89PNG not really", f);
        std::fclose(f);
        f = std::fopen(resourcePath(kImageSizeTable).c_str(), "wb");
        std::fputs("# file\twidth\theight\n"
                   "gone_button.png\t120\t90\r\n"
                   "broken_listed.png\t40\t30\n"
                   "gone_button.png.bak\t1\t1\n"
                   "bad_row.png\t-5\t30\n"
                   "huge_row.png\t99999999\t30\n"
                   "short_row.png\t30\n",
                   f);
        std::fclose(f);
    }
    std::vector<std::string> lines;
    int sink = addLogSink([&](LogPriority, const std::string&, const std::string& l) { lines.push_back(l); });
    struct Case {
        const char* file;
        Size size;
    };
    const Case cases[] = {
        {"gone_button.png", {120, 90}},     // listed, file missing
        {"broken_listed.png", {40, 30}},    // listed, file does not decode
        {"unlisted_gone.png", {kPlaceholderSide, kPlaceholderSide}},
        {"bad_row.png", {kPlaceholderSide, kPlaceholderSide}},
        {"huge_row.png", {kPlaceholderSide, kPlaceholderSide}},
        {"short_row.png", {kPlaceholderSide, kPlaceholderSide}},
        {"../escape.png", {kPlaceholderSide, kPlaceholderSide}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        lines.clear();
        Sprite* m = Sprite::create(c.file);
        Sprite::create(c.file);   // asked for again: no second line
        EXPECT_EQ(m->texture(), nullptr);
        EXPECT_TRUE(m->isPlaceholder());
        EXPECT_EQ(m->image(), c.file);
        EXPECT_EQ(m->contentSize(), c.size);
        m->setPosition(500, 400);
        EXPECT_TRUE(m->boundingBox().containsPoint({500, 400}));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.file), std::string::npos) << lines[0];
        NullRenderer r;
        m->draw(r, Affine(), 255);
        EXPECT_EQ(r.quads, 1u);
        m->draw(r, Affine(), 0);
        EXPECT_EQ(r.quads, 1u);
    }
    // A placeholder that gets its image back takes the image's size.
    Sprite* s = Sprite::create("gone_button.png");
    testing_support::writeImage("late.png", 7, 9);
    s->setImage("late.png");
    EXPECT_FALSE(s->isPlaceholder());
    EXPECT_EQ(s->contentSize(), Size(7, 9));
    removeLogSink(sink);
}

TEST_F(EngineTest, OpacityFadesChildrenButAClearColourLayerIsOnlyAContainer) {
    struct Alphas : Renderer {
        std::vector<int> seen;   // alpha of every quad drawn
        void beginFrame(Size) override {}
        void drawQuads(const Texture*, Blend, const Vertex* v, size_t n) override {
            for (size_t i = 0; i < n; ++i) seen.push_back(v[i * 4].a);
        }
        void pushMask(const Vec2*, size_t) override {}
        void popMask() override {}
        void endFrame() override {}
    } r;
    testing_support::writeImage("dot.png", 4, 4);
    Node* faded = Node::create();
    faded->setOpacity(128);
    faded->addChild(Sprite::create("dot.png"));
    LayerColor* clear = LayerColor::create({0, 0, 0, 0}, 100, 100);
    clear->addChild(Sprite::create("dot.png"));
    LayerColor* dim = LayerColor::create({0, 0, 0, 100}, 100, 100);
    Sprite* half = Sprite::create("dot.png");
    half->setOpacity(128);
    dim->addChild(half);
    Node* root = Node::create();
    for (Node* n : {faded, static_cast<Node*>(clear), static_cast<Node*>(dim)}) root->addChild(n);
    root->visit(r, Affine::identity(), 255);
    // faded sprite; the clear layer draws nothing, its sprite full; the dim fill, its sprite at its own half.
    EXPECT_EQ(r.seen, (std::vector<int>{128, 255, 100, 128}));
}

// The frame's walk draws a sprite without children itself, in line, and
// every other node through its own visit: either way each quad must land
// where the node's own world transform puts its corners, in drawing order,
// with its opacity, colour and flip.
TEST_F(EngineTest, TheWalkDrawsEverySpriteAtItsWorldTransform) {
    struct Quads : Renderer {
        std::vector<Vertex> v;
        void beginFrame(Size) override {}
        void drawQuads(const Texture*, Blend, const Vertex* q, size_t n) override { v.insert(v.end(), q, q + n * 4); }
        void pushMask(const Vec2*, size_t) override {}
        void popMask() override {}
        void endFrame() override {}
    } r;
    testing_support::writeImage("dot.png", 8, 6);
    auto sprite = [](Node* parent, int z, Vec2 at, float turn) {
        Sprite* s = Sprite::create("dot.png");
        s->setPosition(at);
        s->setRotation(turn);
        parent->addChild(s, z);
        return s;
    };
    Node* root = Node::create();
    Node* plain = Node::create();                    // at the identity
    root->addChild(plain);
    sprite(plain, 0, {10, 20}, 0);
    sprite(plain, 0, {30, 40}, 33)->setFlippedX(true);
    sprite(plain, 0, {1, 1}, 0)->setVisible(false);
    sprite(plain, 0, {2, 2}, 0)->setOpacity(0);
    Node* moved = Node::create();                    // turned, scaled and moved
    moved->setPosition(200, 100);
    moved->setRotation(-20);
    moved->setScale(1.5f, 0.5f);
    moved->setOpacity(128);
    root->addChild(moved);
    sprite(moved, 2, {5, 5}, 10)->setColor({10, 20, 30});
    Sprite* withKids = sprite(moved, 1, {50, 0}, 45);
    sprite(withKids, -1, {3, 4}, 0);                 // drawn before its parent
    sprite(withKids, 1, {6, 7}, 90)->setOpacity(64);
    Sprite* gone = Sprite::create("gone.png");       // a placeholder's box
    gone->setPosition(70, 80);
    moved->addChild(gone, 3);
    moved->addChild(Sprite::create(), 4);            // no image: nothing drawn
    root->visit(r, Affine::identity(), 255);

    std::vector<Node*> order;
    root->collectInDrawingOrder(order);
    std::vector<Sprite*> drawn;
    for (Node* n : order) {
        auto* s = dynamic_cast<Sprite*>(n);
        if (s && n->isVisibleInTree() && n->opacity() > 0 && (s->texture() || s->isPlaceholder())) drawn.push_back(s);
    }
    ASSERT_EQ(drawn.size(), 7u);
    ASSERT_EQ(r.v.size(), drawn.size() * 4);
    for (size_t q = 0; q < drawn.size(); ++q) {
        Sprite* s = drawn[q];
        SCOPED_TRACE(q);
        Affine world = s->nodeToWorldTransform();
        Size size = s->contentSize();
        const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
        unsigned opacity = 255;
        for (Node* n = s; n; n = n->parent()) opacity = (opacity * n->opacity() + 127) / 255;
        for (int k = 0; k < 4; ++k) {
            const Vertex& v = r.v[q * 4 + k];
            Vec2 want = world.apply(corners[k]);
            EXPECT_NEAR(v.x, want.x, 1e-3);
            EXPECT_NEAR(v.y, want.y, 1e-3);
            EXPECT_EQ(v.u, (k % 2 == 1) != s->isFlippedX() ? 1.f : 0.f);
            EXPECT_EQ(v.a, opacity);
            if (s->texture()) EXPECT_EQ(v.r, s->color().r);
            else EXPECT_LT(v.r, 255);
        }
    }
}
