// Scene replacement, transitions and the view mapping.
#include "EngineFixture.h"
#include "engine/Actions.h"
#include "engine/Events.h"
#include "engine/Observer.h"
#include "engine/Renderer.h"

using namespace engine;
using testing_support::EngineTest;

namespace {
// Notes what the director reports, as "name/transition" strings and on/off flags, so a test can
// check order as well as content. It is handed to setObserver by address, so a test must call
// setObserver(nullptr) before its Watch leaves scope.
struct Watch : EngineObserver {
    std::vector<std::string> scenes;
    std::vector<bool> inputs;
    void sceneRequested(const std::string& s, const char* t) override { scenes.push_back(s + "/" + t); }
    void inputSwitched(bool on) override { inputs.push_back(on); }
};

// A scene with a named screen layer that counts its own timer and destruction.
struct Screen : Layer {
    // Screens now in existence, counted by constructor and destructor. Comparing it with 1 or 2
    // shows whether a replaced scene was really destroyed, which the running scene pointer alone
    // cannot tell.
    static int alive;
    Screen() { ++alive; }
    ~Screen() override { --alive; }
};
int Screen::alive = 0;

// Builds a scene with one named layer, one touch listener and, if ticks is given, one timer.
// Counts of 1 in the tests rest on this. The timer writes through ticks, so the int must outlive
// the layer.
Scene* screenScene(const std::string& name, int* ticks = nullptr) {
    auto* scene = Scene::create();
    auto* layer = makeRef<Screen>();
    layer->setName(name);
    scene->addChild(layer);
    if (ticks) layer->schedule([ticks](float) { ++*ticks; }, "tick");
    auto* l = TouchListener::create();
    l->onBegan = [](const Touch&) { return true; };
    layer->addTouchListener(l);
    return scene;
}
}  // namespace

// The request only queues the scene: right after it both screens exist. The swap comes before the
// timers of the next frame, so the old count stays at 3 while the new one reaches 1.
TEST_F(EngineTest, ReplacementTakesEffectNextFrameAndReleasesTheOldScene) {
    Watch w;
    setObserver(&w);
    int old_ticks = 0, new_ticks = 0;
    director().runWithScene(screenScene("First", &old_ticks));
    frames(3);
    Scene* next = screenScene("Second", &new_ticks);
    director().replaceScene(next);
    EXPECT_NE(director().runningScene(), next);
    EXPECT_EQ(Screen::alive, 2);
    frames(1);
    EXPECT_EQ(director().runningScene(), next);
    EXPECT_EQ(Screen::alive, 1);              // the old screen is gone
    EXPECT_EQ(old_ticks, 3);
    EXPECT_EQ(new_ticks, 1);                  // the new one ran its first frame
    EXPECT_EQ(director().scheduler().count(), 1u);
    EXPECT_EQ(director().dispatcher().listenerCount(), 1u);
    // The first scene is reported too, with "none" as its transition, just like a plain
    // replacement.
    EXPECT_EQ(w.scenes, (std::vector<std::string>{"First/none", "Second/none"}));
    setObserver(nullptr);
}

TEST_F(EngineTest, TransitionsLastOneSecondWithInputOff) {
    for (Transition kind : {Transition::Fade, Transition::Radial, Transition::InsideOut, Transition::OutsideIn}) {
        SCOPED_TRACE(transitionName(kind));
        // The round before left its second scene running. Without this reset that screen would
        // still count in Screen::alive and the check for 1 below would fail.
        director().reset();
        Watch w;
        setObserver(&w);
        int old_ticks = 0, new_ticks = 0;
        director().runWithScene(screenScene("First", &old_ticks));
        frames(1);
        Scene* next = screenScene("Second", &new_ticks);
        director().replaceScene(next, kind);
        frames(1);
        EXPECT_TRUE(director().inTransition());
        EXPECT_FALSE(director().dispatcher().isEnabled());
        // During a transition this already gives the incoming scene.
        EXPECT_EQ(director().screenScene(), next);
        // Both scenes draw during the transition.
        NullRenderer r;
        director().setRenderer(&r);
        director().draw();
        // The renderer lives only for this round, so it is detached before it goes out of scope.
        director().setRenderer(nullptr);
        // With the frame above this makes 59 of the 60 frames, so the transition must still be
        // running.
        frames(58);
        EXPECT_TRUE(director().inTransition());
        frames(1);   // the 60th frame of the transition ends it
        EXPECT_FALSE(director().inTransition());
        EXPECT_TRUE(director().dispatcher().isEnabled());
        EXPECT_EQ(director().runningScene(), next);
        EXPECT_EQ(old_ticks, 1);    // the old scene stood still
        EXPECT_EQ(new_ticks, 60);   // the new one ran throughout
        EXPECT_EQ(Screen::alive, 1);
        // Exactly one switch off and one switch on, with no repeats in between.
        EXPECT_EQ(w.inputs, (std::vector<bool>{false, true}));
        EXPECT_EQ(w.scenes.back(), std::string("Second/") + transitionName(kind));
        setObserver(nullptr);
    }
}

// Paused frames must not count: 31 before the pause and 28 after it make 59, still in transition,
// and one more makes 60. The 500 frames between would have ended it many times over.
TEST_F(EngineTest, BackgroundDuringATransitionResumesIt) {
    director().runWithScene(screenScene("First"));
    frames(1);
    director().replaceScene(screenScene("Second"), Transition::Fade);
    frames(31);
    director().pause();
    frames(500);
    EXPECT_TRUE(director().inTransition());
    director().resume();
    frames(28);   // the frame that starts a transition is its first
    EXPECT_TRUE(director().inTransition());
    frames(1);
    EXPECT_FALSE(director().inTransition());
}

// One frame after the plain request the third scene runs alone: both earlier screens are
// destroyed, and the input that the transition had switched off is on again.
TEST_F(EngineTest, ReplacementDuringATransitionFinishesItFirst) {
    director().runWithScene(screenScene("First"));
    frames(1);
    director().replaceScene(screenScene("Second"), Transition::Radial);
    frames(10);
    Scene* third = screenScene("Third");
    director().replaceScene(third);
    frames(1);
    EXPECT_EQ(director().runningScene(), third);
    EXPECT_EQ(Screen::alive, 1);
    EXPECT_TRUE(director().dispatcher().isEnabled());
}

// The window is twice the 1024 x 768 design size and its y runs downwards. So (1024, 0) gives x =
// 1024 / 2 = 512 and y = 768 - 0 / 2 = 768, and the design origin lands on the window's bottom
// edge, 1536.
TEST_F(EngineTest, ViewPointsMapOntoTheDesignSpace) {
    struct FakeView : View {
        Size frameSize() const override { return {2048, 1536}; }
    } view;
    director().setView(&view);
    Vec2 gl = director().convertToGL({1024, 0});   // top middle of the window
    EXPECT_EQ(gl, Vec2(512, 768));
    EXPECT_EQ(director().convertToView({0, 0}), Vec2(0, 1536));
    director().setView(nullptr);
}
