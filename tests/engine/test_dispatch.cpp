// Touch and key dispatch: priority, claims, swallowing, menus and the
// process-wide switch.
#include <cstdio>

#include "EngineFixture.h"
#include "engine/Events.h"
#include "engine/Menu.h"
#include "engine/PlaceholderArt.h"
#include "engine/Sprite.h"

using namespace engine;
using testing_support::EngineTest;

namespace {
// Fills both coordinate pairs of the touch from one design-space point. The view point comes from
// the director's own conversion, so the two agree for the 1024 x 768 design size the fixture sets
// before each test.
Touch at(float x, float y) {
    Touch t;
    t.location = {x, y};
    t.view = director().convertToView(t.location);
    return t;
}

// Puts the calls of several listeners into one log, so a test can compare the order between
// listeners as well as what each one heard. The callbacks hold a pointer to the recorder, so it
// has to stay in place for as long as touches are dispatched.
struct Recorder {
    std::vector<std::string> events;
    TouchListener* attach(Node* n, const std::string& who, bool claim, bool swallow = false) {
        auto* l = TouchListener::create();
        l->swallow = swallow;
        // The returned claim decides whether this listener hears the rest of the touch.
        l->onBegan = [this, who, claim](const Touch&) { events.push_back(who + ":began"); return claim; };
        // The x is cut to a whole number to keep the log text simple: 2.0 gives "moved 2".
        l->onMoved = [this, who](const Touch& t) { events.push_back(who + ":moved " + std::to_string(int(t.location.x))); };
        l->onEnded = [this, who](const Touch&) { events.push_back(who + ":ended"); };
        l->onCancelled = [this, who](const Touch&) { events.push_back(who + ":cancelled"); };
        n->addTouchListener(l);
        return l;
    }
};
}  // namespace

// Nodes are added front first and listeners attached back to front, so neither order can produce
// the expected log by chance. Only the z orders 10 and 1, with the parent layer after its
// children, explain it.
TEST_F(EngineTest, FrontMostNodeHearsFirstAndSwallowStopsTheRest) {
    Layer* layer = runLayer();
    Node* back = Node::create();
    Node* front = Node::create();
    layer->addChild(front, 10);
    layer->addChild(back, 1);
    Recorder r;
    r.attach(layer, "layer", true);
    r.attach(back, "back", true);
    r.attach(front, "front", false);
    auto& d = director().dispatcher();
    d.dispatchTouch(TouchPhase::Began, at(1, 1));
    d.dispatchTouch(TouchPhase::Moved, at(2, 1));
    d.dispatchTouch(TouchPhase::Ended, at(2, 1));
    // The front listener hears the start but returns false, so it gets no move or end. The other
    // two both claim without swallowing, so both follow the touch to its end.
    EXPECT_EQ(r.events, (std::vector<std::string>{"front:began", "back:began", "layer:began",
                                                  "back:moved 2", "layer:moved 2", "back:ended",
                                                  "layer:ended"}));
    r.events.clear();
    // A second listener on the same node is heard after the first. It claims and swallows, so the
    // touch stops there and neither back nor layer sees it start.
    r.attach(front, "swallower", true, true);
    d.dispatchTouch(TouchPhase::Began, at(1, 1));
    EXPECT_EQ(r.events, (std::vector<std::string>{"front:began", "swallower:began"}));
}

TEST_F(EngineTest, SwitchDropsEventsButKeepsTheClaim) {
    Layer* layer = runLayer();
    Recorder r;
    r.attach(layer, "layer", true);
    auto& d = director().dispatcher();
    d.dispatchTouch(TouchPhase::Began, at(1, 1));
    d.setEnabled(false);
    // This move is lost, not queued: after the switch is back on, the log gains only "moved 7"
    // from the touch claimed earlier.
    d.dispatchTouch(TouchPhase::Moved, at(5, 1));
    d.dispatchKey(KeyCode::Back, false);
    d.dispatchTouch(TouchPhase::Began, at(9, 9));   // a new touch while off is not seen at all
    d.setEnabled(true);
    d.dispatchTouch(TouchPhase::Moved, at(7, 1));
    EXPECT_EQ(r.events, (std::vector<std::string>{"layer:began", "layer:moved 7"}));
}

TEST_F(EngineTest, ListenersGoWithTheirNode) {
    Layer* layer = runLayer();
    Node* child = Node::create();
    layer->addChild(child);
    Recorder r;
    r.attach(child, "child", true);
    auto& d = director().dispatcher();
    d.dispatchTouch(TouchPhase::Began, at(1, 1));
    // Removal falls between the start and the move of a claimed touch. No frame runs afterwards,
    // so the removal itself must take the listener out; the child gets neither the move nor a
    // cancel.
    child->removeFromParent();
    d.dispatchTouch(TouchPhase::Moved, at(2, 1));
    d.dispatchTouch(TouchPhase::Began, at(1, 1));
    EXPECT_EQ(r.events, (std::vector<std::string>{"child:began"}));
    EXPECT_EQ(d.listenerCount(), 0u);
}

TEST_F(EngineTest, MenuTakesTouchesOnVisibleEnabledItemsOnly) {
    testing_support::writeImage("button.png", 100, 100);
    Layer* layer = runLayer();
    Recorder r;
    // Serves as the probe for swallowing: the layer lies behind the menu and claims whatever
    // reaches it, so an empty log means the menu kept the touch.
    r.attach(layer, "layer", true);
    Node* holder = Node::create();
    layer->addChild(holder, 100);
    int presses = 0;
    auto* item = MenuItemImage::create("button.png", "button.png", [&](Node* sender) {
        EXPECT_EQ(sender->tag(), 3);
        ++presses;
    });
    item->setTag(3);
    Menu* menu = Menu::create({item});
    // The item's box is centred here, so the 100 x 100 button covers x 900 to 1000 and y 660 to
    // 760. The point (960, 700) is inside and (500, 300) is well outside.
    menu->setPosition(950, 710);
    holder->addChild(menu, 100);
    auto& d = director().dispatcher();
    auto tap = [&](float x, float y, float ex, float ey) {
        d.dispatchTouch(TouchPhase::Began, at(x, y));
        d.dispatchTouch(TouchPhase::Ended, at(ex, ey));
    };
    tap(960, 700, 960, 700);   // on the button: swallowed and pressed
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(r.events.empty());
    tap(960, 700, 500, 300);   // ends away from the button: swallowed, no press
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(r.events.empty());
    item->setEnabled(false);
    tap(960, 700, 960, 700);   // a disabled item lets the touch through
    // Enabled again before the holder is hidden, so that visibility alone can be what turns the
    // next tap away.
    item->setEnabled(true);
    holder->setVisible(false);
    tap(960, 700, 960, 700);   // so does one under a hidden ancestor
    EXPECT_EQ(presses, 1);
    // Two taps passed through, each leaving a start and an end.
    EXPECT_EQ(r.events, (std::vector<std::string>{"layer:began", "layer:ended", "layer:began", "layer:ended"}));
}

// A button whose images are missing keeps its listed box and still works.
TEST_F(EngineTest, MenuItemWithMissingImagesKeepsItsBoxAndWorks) {
    {
        // The row is name, width and height, split by tabs. It must be written and closed before
        // the item is created. Neither image is written, so the 80 x 60 size can come only from
        // here.
        std::FILE* f = std::fopen(resourcePath(kImageSizeTable).c_str(), "wb");
        std::fputs("lost_button.png\t80\t60\n", f);
        std::fclose(f);
    }
    Layer* layer = runLayer();
    int presses = 0;
    auto* item = MenuItemImage::create("lost_button.png", "lost_button_pressed.png", [&](Node*) { ++presses; });
    EXPECT_EQ(item->contentSize(), Size(80, 60));
    Menu* menu = Menu::create({item});
    menu->setPosition(300, 200);
    layer->addChild(menu);
    auto& d = director().dispatcher();
    // The centre, then two opposite corners 38 across and 28 up or down from it, just within the
    // half size of 40 x 30. The later tap at x 345 is 45 from the centre and misses.
    for (Vec2 p : {Vec2{300, 200}, Vec2{338, 228}, Vec2{262, 172}}) {
        d.dispatchTouch(TouchPhase::Began, at(p.x, p.y));
        d.dispatchTouch(TouchPhase::Ended, at(p.x, p.y));
    }
    EXPECT_EQ(presses, 3);
    d.dispatchTouch(TouchPhase::Began, at(345, 200));   // outside its 80 x 60 box
    d.dispatchTouch(TouchPhase::Ended, at(345, 200));
    EXPECT_EQ(presses, 3);
}

TEST_F(EngineTest, KeypadOfALayerHearsTheBackKey) {
    struct BackLayer : Layer {
        int backs = 0;
        // The comparison adds 1 for the back key and 0 for another key.
        void onKeyReleased(KeyCode k) override { backs += k == KeyCode::Back; }
    };
    auto* scene = Scene::create();
    // Built by hand instead of with runLayer(), which makes a plain Layer that could not count
    // keys.
    auto* layer = makeRef<BackLayer>();
    scene->addChild(layer);
    director().runWithScene(scene);
    layer->setKeypadEnabled(true);
    auto& d = director().dispatcher();
    d.dispatchKey(KeyCode::Back, true);
    d.dispatchKey(KeyCode::Back, false);
    d.dispatchKey(KeyCode::Other, false);
    // Of the three events only the release of Back counts: the first is a press and the last is
    // another key.
    EXPECT_EQ(layer->backs, 1);

    // A swallowing key listener in front (a modal layer) keeps the key from those behind.
    auto* modal = Node::create();
    layer->addChild(modal, 10);
    int modal_backs = 0;
    auto* keys = KeyListener::create();
    keys->swallow = true;
    keys->onReleased = [&modal_backs](KeyCode k) { modal_backs += k == KeyCode::Back; };
    modal->addKeyListener(keys);
    d.dispatchKey(KeyCode::Back, false);
    EXPECT_EQ(modal_backs, 1);
    EXPECT_EQ(layer->backs, 1);
    // Removing the node takes its key listener along, so the next release reaches the layer again
    // and its count goes from 1 to 2.
    modal->removeFromParent();
    d.dispatchKey(KeyCode::Back, false);
    EXPECT_EQ(layer->backs, 2);
}
