// The application object: launch, the first-run keys, background and
// foreground.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "shell/FamilySettings.h"
#include "shell/FirstScene.h"
#include "shell/Game_Application.h"

namespace {

// Remembers every store call in order, over an in-memory store.
class RecordingStore : public engine::KeyValueStore {
public:
    int getInteger(const std::string& key) override {
        // The call is logged before it is forwarded, so ops holds reads, writes and flushes in one
        // sequence that a test can compare as a whole.
        ops.push_back("get " + key);
        return values.getInteger(key);
    }
    void setInteger(const std::string& key, int value) override {
        ops.push_back("set " + key + " " + std::to_string(value));
        values.setInteger(key, value);
    }
    // Nothing is passed on here: the in-memory values need no saving, and only the moment of the
    // flush matters to the tests.
    void flush() override { ops.push_back("flush"); }

    std::vector<std::string> ops;
    // Tests seed and inspect this directly, which leaves no entry in ops; going through getInteger
    // or setInteger would add lines to the sequence under test.
    engine::MemoryStore values;
};

class FixedView : public engine::View {
public:
    explicit FixedView(engine::Size s) : size(s) {}
    engine::Size frameSize() const override { return size; }
    // Public and not const, so a test can change the screen size between launches while the
    // director keeps the same view pointer.
    engine::Size size;
};

// The order counts, because firstRunWrites() turns this list into the exact sequence expected from
// the launch, with "temp" written first.
const char* const kFirstRunKeys[16] = {
    "temp",         "pizza_level",  "lvl",          "masala[1]",  "masala[2]",  "masala[3]",
    "vagetable[1]", "vagetable[2]", "vagetable[3]", "cutting[1]", "cutting[2]", "cutting[3]",
    "dressup[1]",   "dressup[2]",   "dressup[3]",   "dressup[4]",
};

// After the Parts' own keys the launch reads the parents' settings and
// writes none of them.
std::vector<std::string> familyReads() {
    std::vector<std::string> ops{"get family_set"};
    for (const char* key : kFamilyKeys) ops.push_back(std::string("get family_") + key);
    return ops;
}

std::vector<std::string> firstRunWrites() {
    // The expected sequence is one read of "temp", then 16 pairs of a write and its own flush,
    // then the family reads. A launch that saved once at the end would leave the same values but
    // fail the comparison.
    std::vector<std::string> ops{"get temp"};
    for (const char* key : kFirstRunKeys) {
        ops.push_back(std::string("set ") + key + " 1");
        ops.push_back("flush");
    }
    for (const std::string& op : familyReads()) ops.push_back(op);
    return ops;
}

class Launch : public ::testing::Test {
protected:
    void SetUp() override {
        // The director, store, audio and factories are global, so each case starts by clearing the
        // director and then installs its own doubles.
        engine::director().reset();
        engine::director().setView(&view);
        engine::setStore(&store);
        engine::setAudio(&audio);
        // The sink captures this fixture, so TearDown has to remove it by the number kept here
        // before the fixture is destroyed.
        sink = engine::addLogSink(
            [this](engine::LogPriority, const std::string&, const std::string& l) { lines.push_back(l); });
        setFirstSceneFactory([] {
            engine::Scene* scene = engine::Scene::create();
            engine::Layer* layer = engine::Layer::create();
            // The name goes on the layer and not on the scene; the launch test later expects the
            // running scene's screenName() to report it.
            layer->setName("First_Screen");
            scene->addChild(layer, 0);
            return scene;
        });
    }
    void TearDown() override {
        // The director is reset while the store and audio doubles are still installed; after that
        // the globals pointing into this fixture are set to null.
        engine::director().reset();
        engine::director().setView(nullptr);
        engine::setStore(nullptr);
        engine::setAudio(nullptr);
        engine::removeLogSink(sink);
        setFirstSceneFactory(nullptr);
    }

    FixedView view{{1024, 768}};
    RecordingStore store;
    engine::RecordingAudio audio;
    int sink = 0;
    std::vector<std::string> lines;
};

TEST_F(Launch, FreshStoreGetsEveryFirstRunKeyEachFlushedAndTheGameStarts) {
    // Stats and a half-second frame interval are set beforehand, so the checks below can pass only
    // if the launch itself changes both.
    engine::director().setShowStats(true);
    engine::director().setFrameInterval(0.5);
    Game_Application app;
    EXPECT_EQ(engine::Application::instance(), &app);
    EXPECT_TRUE(app.applicationDidFinishLaunching());

    EXPECT_EQ(store.ops, firstRunWrites());
    EXPECT_FALSE(engine::director().showsStats());
    EXPECT_DOUBLE_EQ(engine::director().frameInterval(), 1.0 / 60);
    EXPECT_EQ(engine::director().winSize(), engine::Size(1024, 768));
    // The music starts before the two volumes are set, and the count of three rules out further
    // sound calls during launch.
    ASSERT_EQ(audio.calls.size(), 3u);
    EXPECT_EQ(audio.calls[0].op, "play_music");
    EXPECT_EQ(audio.calls[0].file, "Sparkloop.mp3");
    EXPECT_TRUE(audio.calls[0].loop);
    EXPECT_EQ(audio.calls[1].op, "music_volume");
    EXPECT_FLOAT_EQ(audio.calls[1].value, 0.5f);
    EXPECT_EQ(audio.calls[2].op, "effects_volume");
    EXPECT_FLOAT_EQ(audio.calls[2].value, 1.0f);
    ASSERT_NE(engine::director().runningScene(), nullptr);
    EXPECT_EQ(engine::director().runningScene()->screenName(), "First_Screen");

    // The next launch finds "temp" and writes nothing.
    engine::director().reset();
    // Only the log is emptied. The stored values stay, so the second launch reads the "temp" of 1
    // that the first one wrote.
    store.ops.clear();
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    std::vector<std::string> second{"get temp"};
    for (const std::string& op : familyReads()) second.push_back(op);
    EXPECT_EQ(store.ops, second);
}

TEST_F(Launch, AnyTempOtherThanOneRewritesTheKeysButNotTheLanguage) {
    // Zero, a larger number and a negative one all count as a first run: the launch tests for
    // exactly 1, not for a value that is merely set.
    for (int temp : {0, 2, -1}) {
        SCOPED_TRACE(temp);
        engine::director().reset();
        store.values.setInteger("temp", temp);
        // Seeded through values so that ops stays clean. The language must keep its 7, while "lvl"
        // has to fall from 4 back to 1.
        store.values.setInteger("set_language", 7);
        store.values.setInteger("lvl", 4);
        store.ops.clear();
        Game_Application app;
        app.applicationDidFinishLaunching();
        // Comparing the whole sequence also shows that "set_language" is neither read nor written.
        EXPECT_EQ(store.ops, firstRunWrites());
        EXPECT_EQ(store.values.getInteger("set_language"), 7);
        for (const char* key : kFirstRunKeys) EXPECT_EQ(store.values.getInteger(key), 1) << key;
    }
}

TEST_F(Launch, ScreenSizeLogLines) {
    struct Case {
        engine::Size frame;
        std::vector<std::string> lines;
    };
    // Width and height are matched in that order: 320x568 logs two lines, but the same numbers
    // turned round, 568x320, log just the one line that 1024x768 gives.
    const Case cases[] = {
        {{320, 568}, {"iphone", "iphone1"}},
        {{640, 1136}, {"iphone1", "iphone1"}},
        {{1024, 768}, {"iphone1"}},
        {{568, 320}, {"iphone1"}},
    };
    for (const Case& c : cases) {
        engine::director().reset();
        view.size = c.frame;
        // Emptied after the reset, so the comparison covers exactly what the launch logs; an
        // additional log line in the launch would fail it.
        lines.clear();
        Game_Application app;
        app.applicationDidFinishLaunching();
        EXPECT_EQ(lines, c.lines) << c.frame.width << "x" << c.frame.height;
    }
}

TEST_F(Launch, MakesAViewWhenThePlatformGaveNone) {
    // With no view on the director, the launch has to call the view factory, handing it the window
    // title.
    engine::director().setView(nullptr);
    std::string title;
    FixedView made{{800, 600}};
    setViewFactory([&](const std::string& t) {
        title = t;
        return &made;
    });
    Game_Application app;
    app.applicationDidFinishLaunching();
    setViewFactory(nullptr);
    EXPECT_EQ(title, "Velmora");
    EXPECT_EQ(engine::director().view(), &made);
}

TEST_F(Launch, NoFirstSceneRegisteredStillLaunches) {
    setFirstSceneFactory(nullptr);
    Game_Application app;
    // A missing first scene is not a launch failure: the result is still true and the director
    // simply has no running scene.
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(engine::director().runningScene(), nullptr);
}

TEST_F(Launch, GLContextAttributesAreRgba8888Depth24Stencil8) {
    // The attributes are static and outlive an application object, so they are zeroed first;
    // otherwise values left by an earlier case could satisfy the check.
    engine::Application::setGLContextAttrs({0, 0, 0, 0, 0, 0});
    Game_Application app;
    app.initGLContextAttrs();
    engine::GLContextAttrs a = engine::Application::glContextAttrs();
    EXPECT_EQ((std::vector<int>{a.red, a.green, a.blue, a.alpha, a.depth, a.stencil}),
              (std::vector<int>{8, 8, 8, 8, 24, 8}));
}

// Background in the middle of a fade, then back: it goes on from where it
// stopped, and sound pauses and resumes with it.
TEST_F(Launch, BackgroundPausesATransitionUntilForeground) {
    Game_Application app;
    app.applicationDidFinishLaunching();
    engine::Director& d = engine::director();
    d.update(1.0 / 60);
    engine::Scene* next = engine::Scene::create();
    d.replaceScene(next, engine::Transition::Fade);
    for (int i = 0; i < 31; ++i) d.update(1.0 / 60);
    ASSERT_TRUE(d.inTransition());
    // Drops the three calls made at launch, so the indexes below count from the first pause.
    audio.calls.clear();

    app.applicationDidEnterBackground();
    ASSERT_EQ(audio.calls.size(), 2u);
    EXPECT_EQ(audio.calls[0].op, "pause_music");
    EXPECT_EQ(audio.calls[1].op, "pause_all");
    // These 600 updates are ten seconds, ten times the length of the fade. They still reach the
    // director in the background, so it must hold the transition itself rather than rely on
    // updates stopping.
    for (int i = 0; i < 600; ++i) d.update(1.0 / 60);
    EXPECT_TRUE(d.inTransition()) << "the fade ran on in the background";

    app.applicationWillEnterForeground();
    ASSERT_EQ(audio.calls.size(), 4u);
    EXPECT_EQ(audio.calls[2].op, "resume_music");
    EXPECT_EQ(audio.calls[3].op, "resume_all");
    int frames = 0;
    // The limit of 120 frames makes a transition that never resumes fail the check below instead
    // of hanging the run.
    while (d.inTransition() && frames < 120) {
        d.update(1.0 / 60);
        ++frames;
    }
    // 31 of the fade's 60 frames were done before the break.
    EXPECT_NEAR(frames, 29, 1);
    EXPECT_EQ(d.runningScene(), next);
}

TEST_F(Launch, BackgroundPausesAnActionUntilForeground) {
    Game_Application app;
    app.applicationDidFinishLaunching();
    engine::Director& d = engine::director();
    engine::Node* mover = engine::Node::create();
    d.runningScene()->addChild(mover);
    // Moving from x 0 to 600 in one second is 10 units for each update of 1/60 s, which is the
    // step expected after the return to the foreground.
    mover->runAction(engine::MoveTo::create(1.0f, {600, 0}));
    for (int i = 0; i < 31; ++i) d.update(1.0 / 60);
    float before = mover->position().x;
    app.applicationDidEnterBackground();
    for (int i = 0; i < 100; ++i) d.update(1.0 / 60);
    // Exact equality is intended: not even one of the 100 background updates may move the node.
    EXPECT_EQ(mover->position().x, before);
    app.applicationWillEnterForeground();
    d.update(1.0 / 60);
    EXPECT_NEAR(mover->position().x, before + 10, 0.5);
    // About 29 updates of the move are left at most, so 40 are enough to finish it, and it must
    // land on its target without overshooting.
    for (int i = 0; i < 40; ++i) d.update(1.0 / 60);
    EXPECT_FLOAT_EQ(mover->position().x, 600);
}

}  // namespace
