// The common screen frame driven through the engine, frame by frame: the
// banner scale protocol, touch-point conversion, the input lock, the reward
// burst and the back key.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "platform/host/DesktopHost.h"
#include "shell/GameState.h"
#include "shell/ScreenFrame.h"

namespace {

using platform::DesktopHost;
constexpr double kFrame = 1.0 / 60;

// A play screen with nothing of its own but counters.
class Test_Play : public Screen<Test_Play> {
public:
    Test_Play() : Screen(kPlayScreen, "Test_Play") {}
    int began = 0, moved = 0, ended = 0, backs = 0;

protected:
    // Accepting the touch is what lets its moves and its end reach the counters below.
    bool onTouchBegan(const engine::Touch&) override {
        ++began;
        return true;
    }
    void onTouchMoved(const engine::Touch&) override { ++moved; }
    void onTouchEnded(const engine::Touch&) override { ++ended; }
    void backAction() override { ++backs; }
};

// A screen made of another frame kind, for the family's differences.
class Test_Kind : public Screen<Test_Kind> {
public:
    // The kind is read through a static pointer because create() takes no arguments. A test must
    // set next_kind before it makes the screen, and the choice stays in force for later ones.
    Test_Kind() : Screen(*next_kind, "Test_Kind") {}
    static const FrameKind* next_kind;
    int backs = 0;

protected:
    void backAction() override { ++backs; }
};
const FrameKind* Test_Kind::next_kind = &ScreenFrame::kPlayScreen;

class FixedView : public engine::View {
public:
    engine::Size frameSize() const override { return {1024, 768}; }
};

// Runs a screen against a simulated host, recorded audio and an empty resources folder of its own,
// so that a particle file exists only where a test writes it.
class Frame : public ::testing::Test {
protected:
    void SetUp() override {
        engine::director().reset();
        engine::director().setDesignResolution(1024, 768);
        engine::director().setView(&view);
        engine::director().dispatcher().setEnabled(true);
        scale_view = 1.0f;
        AppActivityClassName = DesktopHost::kClassPath;
        // The host answers at once, but with 1.0, which the screen treats as a factor not yet
        // known. Tests that need a squeeze replace this host.
        useHost(DesktopHost::Mode::Full, 1.0f, 0.0);
        engine::setAudio(&audio);
        sink = engine::addLogSink(
            [this](engine::LogPriority, const std::string&, const std::string& l) { lines.push_back(l); });
        engine::seedRandom(7);
        // The test's name is part of the folder's, so two tests of this fixture running at the
        // same time do not delete each other's files.
        resources = std::filesystem::temp_directory_path() /
                    ("velmora_frame_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                     "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(resources);
        engine::setResourceRoot(resources.string());
    }
    void TearDown() override {
        engine::director().reset();
        engine::director().setView(nullptr);
        engine::director().dispatcher().setEnabled(true);
        // The engine holds a plain pointer to the host, which goes with the fixture, so it is
        // taken back here.
        engine::setHost(nullptr);
        engine::setAudio(nullptr);
        engine::removeLogSink(sink);
        scale_view = 1.0f;
        std::filesystem::remove_all(resources);
        engine::setResourceRoot("resources");
    }

    void useHost(DesktopHost::Mode mode, float scale, double after) {
        // The host's clock is the director's game time, so a delay of 2.0 passes after 120
        // simulated frames, however long the test really takes.
        host = std::make_unique<DesktopHost>(mode, [] { return engine::director().gameTime(); }, scale, after);
        engine::setHost(host.get());
    }
    template <class T>
    T* run() {
        // The screen is looked up among the scene's children by name. The result is null if the
        // child is missing or of another type.
        engine::Scene* scene = T::createScene();
        engine::director().runWithScene(scene);
        return dynamic_cast<T*>(scene->childByName(scene->screenName()));
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::director().update(kFrame);
    }
    // Writes the smallest files the bursts are loaded from. The short duration of 0.2 s lets old
    // bursts run out during a test.
    void writeParticles() {
        for (const char* f : {"like.plist", "ToolCompleteParticle.plist", "dress.plist"}) {
            std::ofstream(resources / f) << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                                            "<key>texture</key><string>spark.png</string>"
                                            "<key>duration</key><real>0.2</real></dict></plist>";
        }
    }
    // Compares whole lines, unlike logged(), which looks only at how a line begins.
    size_t count(const std::string& line) const {
        size_t n = 0;
        for (const auto& l : lines) n += l == line;
        return n;
    }
    bool logged(const std::string& prefix) const {
        for (const auto& l : lines)
            if (l.rfind(prefix, 0) == 0) return true;
        return false;
    }
    // A touch at a point of the screen in design units (y up).
    static engine::Touch touchAt(float x, float y) {
        engine::Touch t;
        t.location = {x, y};
        t.view = engine::director().convertToView({x, y});
        return t;
    }

    FixedView view;
    std::unique_ptr<DesktopHost> host;
    engine::RecordingAudio audio;
    int sink = 0;
    std::vector<std::string> lines;
    std::filesystem::path resources;
};

// ---------------------------------------------------------------- scale protocol

TEST_F(Frame, FactorReportedAtOnceSqueezesTheScreenOverOneSecondKeepingItsTop) {
    useHost(DesktopHost::Mode::Full, 0.9f, 0.0);
    Test_Play* screen = run<Test_Play>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->name(), "Test_Play");
    EXPECT_STREQ(screen->className(), "Test_Play");
    frames(4);   // wait, poll once, see the factor, start the squeeze
    EXPECT_EQ(host->callCount("getScaleLevel"), 1u);
    // The exact list shows that each step of the protocol is logged once and in this order.
    EXPECT_EQ(lines, (std::vector<std::string>{"Get Scale Height 0.900000", "continues call= 0.900000",
                                               "not zero call= 0.900000", "trelin_VIEW_SCALE= 0.900000"}));
    frames(30);
    // About half a second into the squeeze, so the scale must lie strictly between its two ends.
    // This fails if it jumps there at once.
    EXPECT_GT(screen->scaleY(), 0.9f);
    EXPECT_LT(screen->scaleY(), 1.0f);
    frames(40);
    EXPECT_FLOAT_EQ(screen->scaleY(), 0.9f);
    EXPECT_FLOAT_EQ(screen->scaleX(), 1.0f);
    engine::Rect box = screen->worldBoundingBox();
    EXPECT_FLOAT_EQ(box.maxY(), 768);
    // The top edge stays at 768 while the height shrinks to 0.9 * 768 = 691.2, which leaves 76.8
    // free at the bottom.
    EXPECT_NEAR(box.minY(), 76.8f, 1e-3);
    EXPECT_FLOAT_EQ(box.minX(), 0);
    EXPECT_FLOAT_EQ(box.maxX(), 1024);
    EXPECT_EQ(host->callCount("getScaleLevel"), 1u);
}

// One host call a frame while the factor is unknown, none once it is known.
TEST_F(Frame, HostIsPolledOnceAFrameUntilItKnowsTheFactor) {
    struct Case {
        const char* name;
        DesktopHost::Mode mode;
        float scale;
        double after;
        float settled;
    };
    // Only the first case ends with a squeeze. A host that answers 1.0, one without the method,
    // and answers below one half all leave the screen at full size and keep the polling going.
    const Case cases[] = {
        {"after 2 s", DesktopHost::Mode::Full, 0.9f, 2.0, 0.9f},
        {"never", DesktopHost::Mode::Full, 1.0f, 0.0, 1.0f},
        {"no method", DesktopHost::Mode::None, 0.9f, 0.0, 1.0f},
        {"absurd 1e-30", DesktopHost::Mode::Full, 1e-30f, 0.0, 1.0f},
        {"under half after 1 s", DesktopHost::Mode::Full, 0.49f, 1.0, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::director().reset();
        scale_view = 1.0f;
        lines.clear();
        useHost(c.mode, c.scale, c.after);
        size_t looked = 0;
        // Counts attempts to find the method, so polls are seen even in the case where the host
        // does not have it.
        host->setLookupObserver([&](const char* m, const char*, bool) { looked += std::string(m) == "getScaleLevel"; });
        Test_Play* screen = run<Test_Play>();
        frames(2);   // delay_5_second, then the first poll
        // 300 frames are 5 s, well past the longest delay in the table.
        for (int f = 0; f < 300; ++f) {
            size_t before = looked;
            // Read before the frame runs: the frame in which the factor becomes known still makes
            // its one call, and the next makes none.
            bool known = scale_view != 1.0f;
            frames(1);
            ASSERT_EQ(looked - before, known ? 0u : 1u) << "frame " << f;
        }
        EXPECT_FLOAT_EQ(screen->scaleY(), c.settled);
        // Logged for each kind of answer, usable or not, so it depends on the method being there
        // and not on the value.
        EXPECT_EQ(logged("Get Scale Height"), c.mode == DesktopHost::Mode::Full);
        EXPECT_EQ(logged("not zero call="), c.settled != 1.0f);
        if (c.settled == 1.0f) {
            // Each poll that leaves the factor at 1 logs this line, so the number of lines equals
            // the number of lookups.
            EXPECT_EQ(count("continues call= 1.000000"), looked);
        }
        // An answer too small to use is named once, however often it comes.
        size_t ignored = 0;
        for (const auto& l : lines) ignored += l.find("from the host ignored") != std::string::npos;
        // Only 1e-30 and 0.49 are below the limit of one half. The second is first given after 1 s
        // and then repeated in each frame, yet it is logged once.
        EXPECT_EQ(ignored, c.mode == DesktopHost::Mode::Full && c.scale < 0.5f ? 1u : 0u);
    }
}

TEST_F(Frame, FactorAlreadyKnownSqueezesANewScreenWithoutAskingTheHost) {
    // Set before the screen is made, as if an earlier screen had already learned it from the host.
    scale_view = 0.9f;
    Test_Play* screen = run<Test_Play>();
    // Three frames to get going and 60 for the squeeze itself.
    frames(3 + 60);
    EXPECT_FLOAT_EQ(screen->scaleY(), 0.9f);
    EXPECT_EQ(host->callCount("getScaleLevel"), 0u);
    // The lines about asking the host are absent, because no poll took place.
    EXPECT_EQ(lines, (std::vector<std::string>{"not zero call= 0.900000", "trelin_VIEW_SCALE= 0.900000"}));
}

// The squeeze waits for the screen's own y scale to be exactly 1.
TEST_F(Frame, SqueezeWaitsWhileTheScreenIsScaledByOtherMeans) {
    scale_view = 0.9f;
    Test_Play* screen = run<Test_Play>();
    screen->setScaleY(0.5f);
    // Two seconds, twice the length of a squeeze, so one that had not waited would have shown.
    frames(120);
    EXPECT_FLOAT_EQ(screen->scaleY(), 0.5f);
    // The waiting is a scheduled task that keeps looking at the scale. It is removed only once the
    // squeeze has been started.
    EXPECT_TRUE(screen->isScheduled("view_scale"));
    EXPECT_FALSE(logged("trelin_VIEW_SCALE"));
    screen->setScaleY(1.0f);
    frames(62);
    EXPECT_FALSE(screen->isScheduled("view_scale"));
    EXPECT_FLOAT_EQ(screen->scaleY(), 0.9f);
}

TEST_F(Frame, ScreenInsideAScreenIsSqueezedTwice) {
    scale_view = 0.9f;
    Test_Play* outer = run<Test_Play>();
    Test_Kind::next_kind = &ScreenFrame::kPopup;
    Test_Kind* inner = Test_Kind::create();
    outer->addChild(inner, 5000);
    frames(3 + 61);
    EXPECT_FLOAT_EQ(inner->scaleY(), 0.9f);
    engine::Rect box = inner->worldBoundingBox();
    // Both screens apply the factor to themselves, so the inner one is drawn at 0.9 * 0.9 = 0.81
    // of its height, about 622 units. Its top edge still stays at 768.
    EXPECT_NEAR(box.size.height, 768 * 0.81f, 1e-2);
    EXPECT_FLOAT_EQ(box.maxY(), 768);
}

TEST_F(Frame, LoadingScreenStartsPollingAfterFiveSecondsAndPanelsNever) {
    Test_Kind::next_kind = &ScreenFrame::kLoadingScreen;
    run<Test_Kind>();
    // 299 frames are just under 5 s. Three more take it past that point.
    frames(299);
    EXPECT_EQ(host->callCount("getScaleLevel"), 0u);
    frames(3);
    EXPECT_GE(host->callCount("getScaleLevel"), 1u);

    engine::director().reset();
    host->clearCalls();
    Test_Kind::next_kind = &ScreenFrame::kPanel;
    run<Test_Kind>();
    // 400 frames are more than 6 s, so a panel that merely started as late as the loading screen
    // would be caught.
    frames(400);
    EXPECT_EQ(host->callCount("getScaleLevel"), 0u);
}

// ---------------------------------------------------------------- ratios and touches

TEST_F(Frame, RatiosFollowTheirKind) {
    struct Case {
        const FrameKind* kind;
        float w, h, rx, ry;
    };
    // A play screen divides by 1024 x 768 whatever the shape. A loading screen swaps the two when
    // the design is taller than wide, so 600 x 800 gives 600 / 768 and 800 / 1024. The level
    // screen leaves both ratios at 0.
    const Case cases[] = {
        {&ScreenFrame::kPlayScreen, 1024, 768, 1, 1},
        {&ScreenFrame::kPlayScreen, 600, 800, 600.0f / 1024, 800.0f / 768},
        {&ScreenFrame::kLoadingScreen, 2048, 1536, 2, 2},
        {&ScreenFrame::kLoadingScreen, 600, 800, 600.0f / 768, 800.0f / 1024},
        {&ScreenFrame::kLevelScreen, 600, 800, 0, 0},
    };
    for (const Case& c : cases) {
        // The size has to be in place before create(), because the ratios are read right after it,
        // with no scene run.
        engine::director().setDesignResolution(c.w, c.h);
        Test_Kind::next_kind = c.kind;
        Test_Kind* s = Test_Kind::create();
        ASSERT_NE(s, nullptr);
        EXPECT_FLOAT_EQ(s->ratio_x, c.rx) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(s->ratio_y, c.ry) << c.w << "x" << c.h;
    }
}

TEST_F(Frame, TouchPointIsInTheScreensOwnUnitsWhileSqueezed) {
    scale_view = 0.9f;
    Test_Play* screen = run<Test_Play>();
    frames(3 + 61);
    ASSERT_FLOAT_EQ(screen->scaleY(), 0.9f);
    // Layer point (100, 200) is drawn at y = 768 + 0.9 * (200 - 768).
    auto& d = engine::director().dispatcher();
    // Going back from the drawn point: 768 + (256.8 - 768) / 0.9 = 200, the layer's own y.
    d.dispatchTouch(engine::TouchPhase::Began, touchAt(100, 256.8f));
    EXPECT_NEAR(screen->touch_point.x, 100, 1e-3);
    EXPECT_NEAR(screen->touch_point.y, 200, 1e-3);
    // The top edge is the fixed point of the squeeze, so 768 is the same in both units.
    d.dispatchTouch(engine::TouchPhase::Moved, touchAt(400, 768));
    EXPECT_NEAR(screen->touch_point.y, 768, 1e-3);
    d.dispatchTouch(engine::TouchPhase::Cancelled, touchAt(10, 10));
    // The point of the last move is kept, and the cancel is not passed on as an end of the touch
    // either.
    EXPECT_NEAR(screen->touch_point.x, 400, 1e-3) << "a cancel moved the touch point";
    EXPECT_EQ(count("touch cancelled"), 1u);
    EXPECT_EQ(screen->began, 1);
    EXPECT_EQ(screen->moved, 1);
    EXPECT_EQ(screen->ended, 0);
}

// ---------------------------------------------------------------- input lock and rewards

TEST_F(Frame, RewardBurstLocksInputForSevenTenthsOfASecond) {
    writeParticles();
    Test_Play* screen = run<Test_Play>();
    frames(1);
    // The burst appears at particle_x and particle_y, so both are set before the call.
    screen->particle_x = 300;
    screen->particle_y = 420;
    screen->finel_particle(0.1f);
    auto& d = engine::director().dispatcher();
    EXPECT_FALSE(d.isEnabled());
    ASSERT_NE(screen->reward_particle, nullptr);
    EXPECT_EQ(screen->reward_particle->parent(), screen);
    EXPECT_EQ(screen->reward_particle->localZOrder(), 5);
    EXPECT_EQ(screen->reward_particle->position(), engine::Vec2(300, 420));
    EXPECT_FLOAT_EQ(screen->reward_particle->scaleX(), screen->ratio_x);

    // Touches and the back key go nowhere while locked.
    d.dispatchTouch(engine::TouchPhase::Began, touchAt(10, 10));
    d.dispatchKey(engine::KeyCode::Back, true);
    d.dispatchKey(engine::KeyCode::Back, false);
    EXPECT_EQ(screen->began, 0);
    EXPECT_EQ(screen->backs, 0);

    // 41 frames are 0.683 s, still inside the lock of 0.7 s. With two more it is 0.717 s and the
    // lock is over.
    frames(41);
    EXPECT_FALSE(d.isEnabled());
    frames(2);
    EXPECT_TRUE(d.isEnabled());
    d.dispatchKey(engine::KeyCode::Back, true);
    d.dispatchKey(engine::KeyCode::Back, false);
    // Exactly one: the key pressed during the lock was dropped, not kept for later.
    EXPECT_EQ(screen->backs, 1);
}

TEST_F(Frame, RewardBurstDrawsParticleThenVoiceCoveringEveryChoice) {
    writeParticles();
    Test_Play* screen = run<Test_Play>();
    frames(1);
    const std::map<std::string, std::string> caseOf = {
        {"like.plist", "case1"}, {"ToolCompleteParticle.plist", "case2"}, {"dress.plist", "case3"}};
    std::set<std::string> particles, voices;
    for (int i = 0; i < 400; ++i) {
        engine::seedRandom(1000 + i);
        // The test draws the same two numbers as the burst will, in the same order: first the
        // particle, 1 to 3, then the voice, 1 to 18. Seeding again afterwards lets the screen
        // repeat the sequence. One more draw in between, or the two swapped, would break the
        // match.
        uint32_t r = engine::random32() % 3 + 1;
        uint32_t v = engine::random32() % 18 + 1;
        engine::seedRandom(1000 + i);
        lines.clear();
        audio.calls.clear();
        screen->finel_particle(0.1f);
        ASSERT_NE(screen->reward_particle, nullptr);
        const std::string& file = screen->reward_particle->file();
        particles.insert(file);
        // Ties the file to its log line, and allows no other line besides.
        ASSERT_EQ(lines, std::vector<std::string>{caseOf.at(file)});
        EXPECT_EQ(lines[0], "case" + std::to_string(r));
        ASSERT_EQ(audio.calls.size(), 1u);
        EXPECT_EQ(audio.calls[0].op, "play");
        EXPECT_FALSE(audio.calls[0].loop);
        voices.insert(audio.calls[0].file);
        static const char* const kVoices[18] = {
            "Amazing.mp3", "Beautiful.mp3", "Brilliant.mp3", "Excillant.mp3", "Fantastic.mp3",
            "Genius.mp3", "Good Job.mp3", "Good One.mp3", "Great.mp3", "Intelligent.mp3",
            "Love Ir.mp3", "Lovely.mp3", "Owsam.mp3", "Pritty.mp3", "Superb.mp3",
            "Thats Great.mp3", "Too Good.mp3", "Well Done.mp3"};
        // The draw starts at 1 and the array at 0, hence the minus one.
        EXPECT_EQ(audio.calls[0].file, kVoices[v - 1]);
        if (i % 20 == 0) frames(1);   // let some bursts run out
    }
    // Over the 400 seeds each particle and each voice has to come up at least once.
    EXPECT_EQ(particles.size(), 3u);
    EXPECT_EQ(voices.size(), 18u);
}

TEST_F(Frame, MissingParticleFileStillLocksAndUnlocksInputAndPlaysNothing) {
    Test_Play* screen = run<Test_Play>();
    frames(1);
    // Taken before the burst, to show that a failed load adds no child to the screen.
    size_t children = screen->children().size();
    screen->finel_particle(0.1f);
    EXPECT_EQ(screen->reward_particle, nullptr);
    EXPECT_EQ(screen->children().size(), children);
    // The voice belongs to the burst: with no particle there is no sound either.
    EXPECT_TRUE(audio.calls.empty());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FALSE(engine::director().dispatcher().isEnabled());
    // The unlocking does not depend on the particle, so a missing file cannot leave the player
    // without input.
    frames(43);
    EXPECT_TRUE(engine::director().dispatcher().isEnabled());
}

// ---------------------------------------------------------------- back key

TEST_F(Frame, BackKeyReachesTheScreenThroughItsKindOfHandling) {
    struct Case {
        const FrameKind* kind;
        int backs;
    };
    const Case cases[] = {
        {&ScreenFrame::kPlayScreen, 1},    // Enable_Keyback
        {&ScreenFrame::kLoadingScreen, 1}, // the layer's keypad
        {&ScreenFrame::kPopup, 0},
    };
    for (const Case& c : cases) {
        engine::director().reset();
        Test_Kind::next_kind = c.kind;
        Test_Kind* screen = run<Test_Kind>();
        frames(1);
        auto& d = engine::director().dispatcher();
        // Another key pressed and released must count for nothing, so the back key below is the
        // only cause of a count.
        d.dispatchKey(engine::KeyCode::Other, true);
        d.dispatchKey(engine::KeyCode::Other, false);
        d.dispatchKey(engine::KeyCode::Back, true);
        EXPECT_EQ(screen->backs, 0) << "acted on the press, not the release";
        d.dispatchKey(engine::KeyCode::Back, false);
        // A popup ignores the key altogether, while the other two kinds act on it once, on the
        // release.
        EXPECT_EQ(screen->backs, c.backs);
    }
}

TEST_F(Frame, LoadingKindLogsMovesAndEndsAndSwitchesInputOn) {
    // Switched off first, to show that making and running the loading screen turns it on, before a
    // single frame has passed.
    engine::director().dispatcher().setEnabled(false);
    Test_Kind::next_kind = &ScreenFrame::kLoadingScreen;
    run<Test_Kind>();
    EXPECT_TRUE(engine::director().dispatcher().isEnabled());
    frames(1);
    auto& d = engine::director().dispatcher();
    d.dispatchTouch(engine::TouchPhase::Began, touchAt(10, 20));
    d.dispatchTouch(engine::TouchPhase::Moved, touchAt(30, 40));
    d.dispatchTouch(engine::TouchPhase::Ended, touchAt(50, 60));
    // The touch that begins at (10, 20) leaves no line. Only the move and the end are logged, in
    // design units with y pointing up.
    EXPECT_EQ(lines, (std::vector<std::string>{"x= 30.000000  y = 40.000000", "x= 50.000000  y = 60.000000"}));
}

}  // namespace
