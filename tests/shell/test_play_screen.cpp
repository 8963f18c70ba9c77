// The play-screen base as the levels lean on it: the content table, the
// settings panel and its pointer, the loops stopped on leaving, the burst's
// input lock, the rub step's byte arithmetic, the tool stage, and content
// that cannot be made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "shell/GameState.h"
#include "shell/LevelPanel.h"
#include "shell/Navigation.h"
#include "shell/PlayScreen.h"
#include "shell/SceneParts.h"

namespace {

constexpr double kFrame = 1.0 / 60;
using engine::Vec2;

// A settings fan with nothing but counters.
class Test_Panel : public Screen<Test_Panel, LevelPanel> {
public:
    Test_Panel() : Screen(kPanel, "Test_Panel") {}
    // Counts the presses that reach the panel, so a test can tell that the level's pressSettings()
    // was passed on to it.
    int presses = 0;
    bool pressable = true;
    void pressSettings() override { ++presses; }
    void setPressable(bool p) override { pressable = p; }
};

// A level of three rows, a tool and a dirt; `fan` picks the panel's corner.
class Test_Level : public Screen<Test_Level, PlayScreen> {
public:
    Test_Level() : Screen("Test_Level") {}
    // createScene() takes no arguments, so the corner is chosen through this static before the
    // scene is made; initScreen() reads it, and SetUp puts it back for the next case.
    static int fan;
    // These pointers are filled by the rows in initScreen(), and each sprite also takes its
    // member's name as its node name.
    engine::Sprite* bg = nullptr;
    engine::Sprite* brush = nullptr;
    engine::Sprite* brush_tip = nullptr;
    engine::Sprite* stain = nullptr;
    // The tool's state: brush_held turns 1 once the tool is taken, brush_sound_state goes from 1
    // (armed) to 2 when the rubbing loop starts, and cleared adds up the results of rubStep().
    int brush_ready = 1, brush_held = 0, brush_sound_state = 1, cleared = 0;

    using PlayScreen::burstAt;
    using PlayScreen::loopEffect;
    using PlayScreen::lockInputFor;
    using PlayScreen::rubDown;
    using PlayScreen::pressSettings;
    using PlayScreen::countDecorationTap;

protected:
    bool initScreen() override {
        // A row gives member, image and position, then optionally z and scale. The tip is hidden
        // because it serves as a hit area, but it keeps its bounding box.
        build({
            SPRITE_ROW(bg, "Garden_bg.jpg", {512, 384}),
            SPRITE_ROW(stain, "Garden_leaf_dust.png", {600, 300}, 2),
            SPRITE_ROW(brush, "Garden_Broom_leaf.png", {100, 400}, 3, 0.5f),
            SPRITE_ROW(brush_tip, "Down_Pointer.png", {100, 300}, 3).hide(),
        });
        // Sets the global setting_panel_GC. The level returns true whether or not a panel could be
        // made, so a failed panel doesn't stop the screen.
        addSettingsPanel(setting_panel_GC, fan);
        return true;
    }
    bool onTouchBegan(const engine::Touch&) override {
        takeTool(brush, brush_ready, brush_held);
        return true;
    }
    void onTouchMoved(const engine::Touch&) override {
        // Moves made before the tool is taken must neither drag it nor rub the dirt.
        if (brush_held != 1) return;
        // The carry comes first because the rub works from where the tip is now. A touch at (600,
        // 400) puts the tip at (600, 300), right on the stain.
        carry({brush, brush_tip, {0, -100}});
        cleared += rubStep(brush_tip, stain, 1, 99, brush_sound_state);
    }
};
int Test_Level::fan = PlayScreen::kPanelFansLeft;

class FixedView : public engine::View {
public:
    engine::Size frameSize() const override { return {1024, 768}; }
};

class PlayBase : public ::testing::Test {
protected:
    // The images stay loaded from one case to the next, and go at the end.
    static void TearDownTestSuite() { engine::TextureCache::instance().clear(); }
    void SetUp() override {
        engine::director().reset();
        engine::director().setDesignResolution(1024, 768);
        engine::director().setView(&view);
        // Input is a global switch that a burst or a lock turns off, so it is turned on again
        // before each case and after it.
        engine::director().dispatcher().setEnabled(true);
        // The tests load real images, so the resource root comes from the environment, or from the
        // working directory when the variable is not set.
        const char* root = std::getenv("VELMORA_SOURCE_DIR");
        engine::setResourceRoot(std::string(root ? root : ".") + "/resources");
        engine::setAudio(&audio);
        // A fixed seed gives each case the same run of random numbers, whichever cases ran before
        // it.
        engine::seedRandom(3);
        // These globals outlive a screen, so a value left by one case would otherwise carry over
        // into the next.
        scale_view = 1.0f;
        setting_panel_open_mode = 0;
        Test_Level::fan = PlayScreen::kPanelFansLeft;
        setLevelPanelFactory([]() -> LevelPanel* { return Test_Panel::create(); });
        setLevelScreenFactory([] { return engine::Scene::create(); });
        sink = engine::addLogSink(
            [this](engine::LogPriority, const std::string&, const std::string& l) { logs.push_back(l); });
    }
    void TearDown() override {
        engine::director().reset();
        engine::director().setView(nullptr);
        engine::director().dispatcher().setEnabled(true);
        engine::setAudio(nullptr);
        engine::removeLogSink(sink);
        engine::setResourceRoot("resources");
        setLevelPanelFactory(nullptr);
        setLevelScreenFactory(nullptr);
    }
    Test_Level* begin() {
        // Cases that loop call begin() several times. A scene still running is dropped by a reset,
        // after which the resolution, the view and the input switch are set up again.
        if (engine::director().runningScene()) {
            engine::director().reset();
            engine::director().setDesignResolution(1024, 768);
            engine::director().setView(&view);
            engine::director().dispatcher().setEnabled(true);
        }
        engine::Scene* scene = Test_Level::createScene();
        engine::director().runWithScene(scene);
        // One update lets the director bring the scene in before a test touches it.
        frames(1);
        // The level is the scene's first child; the cast gives null if something else stands
        // there.
        return dynamic_cast<Test_Level*>(scene->children().front());
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::director().update(kFrame);
    }
    static void send(engine::TouchPhase phase, Vec2 p) {
        engine::Touch t;
        t.location = p;
        // The touch carries both coordinate systems, so the view position is derived from the
        // design position to keep the two in agreement.
        t.view = engine::director().convertToView(p);
        engine::director().dispatcher().dispatchTouch(phase, t);
        frames(1);
    }
    static bool inputOn() { return engine::director().dispatcher().isEnabled(); }
    size_t count(const std::string& op) const {
        size_t n = 0;
        // The comparison adds 0 or 1. It is an exact match, so counting "stop" leaves out
        // "stop_all".
        for (const auto& c : audio.calls) n += c.op == op;
        return n;
    }

    FixedView view;
    engine::RecordingAudio audio;
    int sink = 0;
    std::vector<std::string> logs;
};

TEST_F(PlayBase, TheContentTableNamesEachSpriteAfterItsMemberInTableOrder) {
    Test_Level* l = begin();
    std::vector<std::string> names;
    for (const engine::Node* n : l->children()) names.push_back(n->name());
    // Drawing order: z first, then the order of the table; the panel on top.
    EXPECT_EQ(names, (std::vector<std::string>{"bg", "stain", "brush", "brush_tip", "Test_Panel"}));
    EXPECT_EQ(l->brush->position(), (Vec2{100, 400}));
    EXPECT_FLOAT_EQ(l->brush->scaleX(), 0.5f);
    EXPECT_EQ(l->brush->localZOrder(), 3);
    EXPECT_FALSE(l->brush_tip->isVisible()) << "a hit area is hidden";
    EXPECT_GT(l->brush_tip->boundingBox().size.width, 0) << "and keeps its box";
    EXPECT_EQ(l->childByName("Test_Panel")->localZOrder(), 100);
}

TEST_F(PlayBase, ThePanelSitsInTheCornerOfItsFanAndItsPointerGoesWithTheScreen) {
    struct Case {
        int fan;
        Vec2 place;
    };
    for (Case c : {Case{PlayScreen::kPanelFansLeft, {0, 0}}, Case{PlayScreen::kPanelFansDown, {-890, 0}},
                   Case{PlayScreen::kPanelFansUp, {0, -720}}, Case{PlayScreen::kPanelFansRight, {-880, 0}}}) {
        Test_Level::fan = c.fan;
        // Both branches of the check below come to c.fan, so starting from 4 shows that building
        // the level replaces the mode left by an earlier panel.
        setting_panel_open_mode = 4;   // what the panel itself leaves
        Test_Level* l = begin();
        ASSERT_NE(setting_panel_GC, nullptr);
        EXPECT_EQ(setting_panel_GC->position(), c.place) << "fan " << c.fan;
        EXPECT_EQ(setting_panel_open_mode, 4 == c.fan ? 4 : c.fan);
        l->pressSettings();
        EXPECT_EQ(dynamic_cast<Test_Panel*>(setting_panel_GC)->presses, 1);

        engine::director().replaceScene(engine::Scene::create(), engine::Transition::Radial);
        // Two frames are far too few to finish the transition, so the pointer has to be cleared
        // when the screen starts to leave, not when it is destroyed.
        frames(2);
        EXPECT_EQ(setting_panel_GC, nullptr) << "cleared as soon as the screen leaves";
        frames(70);
    }
}

TEST_F(PlayBase, APanelThatCannotBeMadeIsLoggedAndTheLevelGoesOn) {
    // Replaces the factory from SetUp with one that fails; TearDown removes it again.
    setLevelPanelFactory([]() -> LevelPanel* { return nullptr; });
    Test_Level* l = begin();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(setting_panel_GC, nullptr);
    l->pressSettings();   // nothing to press, nothing breaks
    size_t lines = 0;
    for (const auto& s : logs) lines += s.find("settings panel could not be made") != std::string::npos;
    // Counted after the press, so this also shows that pressing a missing panel adds no second
    // line.
    EXPECT_EQ(lines, 1u);
    send(engine::TouchPhase::Began, l->brush->position());
    EXPECT_EQ(l->brush_held, 1) << "the level still plays";
}

TEST_F(PlayBase, AMissingImageLeavesANamedSpriteAndOneLogLine) {
    engine::Node parent;
    engine::Sprite* s = shell::addSprite(&parent, "ghost", "No_Such_Image.png", {5, 6});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name(), "ghost");
    EXPECT_EQ(s->position(), (Vec2{5, 6}));
    size_t lines = 0;
    // Searches for the file name alone, which leaves the wording of the message free to change.
    for (const auto& l : logs) lines += l.find("No_Such_Image.png") != std::string::npos;
    EXPECT_EQ(lines, 1u);
}

TEST_F(PlayBase, LeavingStopsTheLoopsTheScreenStartedByAnyRoute) {
    for (int route = 0; route < 2; ++route) {
        Test_Level* l = begin();
        unsigned id = l->loopEffect("brush_fome.mp3");
        // The recorded calls pile up over both rounds, so the test compares with the count before
        // leaving instead of expecting a total of one.
        size_t stops = count("stop");
        if (route == 0) engine::director().dispatcher().dispatchKey(engine::KeyCode::Back, false);
        else leaveToLevelScreen();
        frames(2);
        ASSERT_EQ(count("stop"), stops + 1) << "route " << route;
        bool stopped_that_one = false;
        // A recorded stop carries the sound's id in its float value, which is why the id is cast
        // before comparing. This proves that the loop started here was stopped, not just some
        // sound.
        for (const auto& c : audio.calls) stopped_that_one |= c.op == "stop" && c.value == static_cast<float>(id);
        EXPECT_TRUE(stopped_that_one) << "route " << route;
        frames(70);
    }
}

TEST_F(PlayBase, ABurstDuringALongerLockKeepsTheLocksFirstEnd) {
    Test_Level* l = begin();
    l->lockInputFor(0.8f);
    frames(6);                 // 0.1 s on
    l->burstAt(l->stain);      // its own lock would end 0.7 s from here
    EXPECT_FALSE(inputOn());
    frames(41);                // 0.783 s after the first lock
    EXPECT_FALSE(inputOn());
    // With these two, 49 frames have run, about 0.817 s, just past the end of the 0.8 s lock; the
    // check before stood at 47 frames.
    frames(2);                 // 0.8 s
    EXPECT_TRUE(inputOn());
    // The burst leaves its centre in particle_x and particle_y, here the stain's position.
    EXPECT_EQ(l->particle_x, 600);
    EXPECT_EQ(l->particle_y, 300);
}

TEST_F(PlayBase, TheRubStepWrapsAsAByteAndClearsAtTheThreshold) {
    struct Case {
        uint8_t from;
        int decrement, threshold;
        uint8_t to;
        bool cleared;
    };
    // The threshold itself counts as cleared: 100 - 1 = 99 is enough. 3 - 5 wraps to 254 and so is
    // not cleared, while an opacity of 0 stays 0 and doesn't report a clearing again.
    for (Case c : {Case{255, 1, 99, 254, false}, Case{100, 1, 99, 99, true}, Case{0, 1, 99, 0, false},
                   Case{3, 5, 99, 254, false}, Case{120, 25, 99, 95, true}}) {
        engine::Node dirt;
        dirt.setOpacity(c.from);
        // rubDown() leaves the reduced opacity, such as 99 or 95, in place even when it reports a
        // clearing; the drop to 0 shows up in the full rub step tested below.
        EXPECT_EQ(Test_Level::rubDown(&dirt, c.decrement, c.threshold), c.cleared) << int(c.from);
        EXPECT_EQ(dirt.opacity(), c.to) << int(c.from);
    }
}

TEST_F(PlayBase, AToolInHandRubsThroughItsTipAndTheReleaseStopsNoSound) {
    Test_Level* l = begin();
    send(engine::TouchPhase::Began, l->brush->position());
    ASSERT_EQ(l->brush_held, 1);
    // The touch is 100 above the stain to make up for the tip's offset of -100.
    const Vec2 over{l->stain->position().x, l->stain->position().y + 100};
    send(engine::TouchPhase::Moved, over);
    EXPECT_EQ(l->brush_tip->position(), l->stain->position()) << "the tip rides 100 below";
    EXPECT_EQ(l->stain->opacity(), 254);
    EXPECT_EQ(l->brush_sound_state, 2) << "the armed loop started";
    // Both kinds of stop are added up, since the release must cause neither.
    size_t stops = count("stop_all") + count("stop");
    send(engine::TouchPhase::Ended, over);
    EXPECT_EQ(count("stop_all") + count("stop"), stops) << "letting go is the level's business";
    EXPECT_EQ(l->brush_held, 1) << "still in hand";

    // 155 more moves, across a second stroke: cleared on the 156th.
    send(engine::TouchPhase::Began, {900, 700});
    // The opacity falls by 1 a move from 255. With the one from the first stroke these make 155
    // moves and leave 100, one above the threshold; the next move reaches 99 and clears.
    for (int i = 0; i < 154; ++i) send(engine::TouchPhase::Moved, over);
    EXPECT_EQ(l->cleared, 0);
    send(engine::TouchPhase::Moved, over);
    EXPECT_EQ(l->cleared, 1);
    // The finishing step takes the stain from 99 straight to 0, so no faint remainder stays on the
    // screen.
    EXPECT_EQ(l->stain->opacity(), 0);
    EXPECT_FALSE(inputOn()) << "the finish bursts and locks";
}

}  // namespace

namespace {

// The advert counter of the two decorating screens, from where either left
// it: it asks only when it stands exactly at the screen's threshold, so a
// count above it climbs on and never asks.
TEST_F(PlayBase, TheDecorationAdvertCounterAsksOnlyAtItsThreshold) {
    struct Case {
        int from, threshold;
        bool advert;
        int after;
    };
    // At the threshold the advert is asked for and the count restarts at 1, not 0, so the tap that
    // triggered it is counted. From 9 against 8 it just goes on to 10.
    for (Case c : {Case{0, 8, false, 1}, Case{7, 8, false, 8}, Case{8, 8, true, 1}, Case{9, 8, false, 10},
                   Case{10, 8, false, 11}, Case{11, 8, false, 12}, Case{9, 10, false, 10}, Case{10, 10, true, 1},
                   Case{11, 10, false, 12}, Case{40, 10, false, 41}}) {
        applovin_var = c.from;
        // Adverts are counted from the log, so lines from the previous case have to go first.
        logs.clear();
        Test_Level::countDecorationTap(c.threshold);
        EXPECT_EQ(applovin_var, c.after) << c.from << " against " << c.threshold;
        size_t adverts = 0;
        for (const auto& l : logs) adverts += l == "AppLovin_FullAd CALLED";
        EXPECT_EQ(adverts, c.advert ? 1u : 0u) << c.from << " against " << c.threshold;
    }
    // SetUp doesn't reset this global, so the case puts it back to zero itself.
    applovin_var = 0;
}

}  // namespace
