// The game on its Android backend inside a real JVM, driven from the Java
// side by the test driver: its GL thread runs the renderer's native methods
// on a headless surface, its UI thread sends touches, keys and low memory.
// Between driver calls the GL thread is idle, and only then does this file
// look at (or add to) game state.
//
// The cases share one game per process and run in the order written; each
// also runs on its own (ctest runs every case in a fresh process).
#include <jni.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdarg>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Texture.h"
#include "platform/android/AndroidGame.h"
#include "platform/gles/GlesRenderer.h"
#include "tests/android/JvmDriverClient.h"
#include "tests/android/JvmHarness.h"

namespace {

namespace fs = std::filesystem;
using jvm::Driver;
using jvm::kHeight;
using jvm::kWidth;
using platform::AndroidGame;

constexpr double kFrame = 1.0 / 60;

Driver g_driver;
bool g_started = false;

class GameEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // The game polls the host's banner scale every frame and logs it.
        engine::addLogSink([](engine::LogPriority, const std::string&, const std::string&) {});
        // The driver is started only if the VM is up, since its start uses the VM's env at once.
        // The fixture turns a false value into a failure of each case.
        g_started = jvm::Jvm::start() && g_driver.start();
    }
};
[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new GameEnvironment);

// Gives an empty name when no screen is up, so a comparison with a screen's name fails instead of
// following a null pointer.
std::string screen() {
    engine::Scene* s = engine::director().screenScene();
    return s ? s->screenName() : "";
}

// Searches depth first, a node before its children, and returns the first match; if two nodes
// share a name, the later one is not found. Null is accepted and gives null.
engine::Node* findNamed(engine::Node* n, const std::string& name) {
    if (!n) return nullptr;
    if (n->name() == name) return n;
    for (engine::Node* c : n->children())
        if (engine::Node* hit = findNamed(c, name)) return hit;
    return nullptr;
}

// The centre of a node of the shown screen, in surface pixels.
engine::Vec2 pixelsOf(const std::string& name) {
    engine::Node* n = findNamed(engine::director().screenScene(), name);
    EXPECT_NE(n, nullptr) << name;
    // The expectation above does not stop the function, so a missing node has to be caught here.
    // The caller then gets a default point.
    if (!n) return {};
    engine::Rect b = n->worldBoundingBox();
    // From design units to surface pixels, the form the driver's touches take. With a design space
    // of 1024 by 768, its centre (512, 384) becomes (256, 192).
    return engine::director().convertToView({b.midX(), b.midY()});
}

engine::RecordingAudio& recording() {
    // The cast is to a reference, so it throws std::bad_cast if the game runs on another kind of
    // audio.
    return dynamic_cast<engine::RecordingAudio&>(engine::audio());
}

std::vector<std::string> hostCalls() { return jvm::takeStandInCalls(); }

bool contains(const std::vector<std::string>& v, const std::string& s) {
    for (auto& x : v)
        if (x == s) return true;
    return false;
}

fs::path shotsDir() {
    // The shots folder lies beside the folder of compiled classes: for out/classes it is
    // out/shots. A trailing slash on the macro would put it inside the classes folder instead.
    fs::path dir = fs::path(VELMORA_ANDROID_CLASSES).parent_path() / "shots";
    fs::create_directories(dir);
    return dir;
}

// Reads the first three of each pixel's four bytes and ignores the fourth. Values up to 8 count as
// black. An empty buffer gives true, so a failed read cannot pass as a picture.
bool allBlack(const std::vector<uint8_t>& px) {
    for (size_t i = 0; i < px.size(); i += 4)
        if (px[i] > 8 || px[i + 1] > 8 || px[i + 2] > 8) return false;
    return true;
}

class JvmGame : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(g_started) << "the JVM, the game's library or the headless surface did not start";
        ASSERT_TRUE(AndroidGame::instance().launched());
        // Empties the record left by start-up or by an earlier case.
        hostCalls();
    }
};

// What the game's dispatch delivers, seen from a front-most node that takes
// every touch: the event and the thread it arrived on.
struct Probe {
    engine::Node* node = nullptr;
    std::vector<std::string> seen;
    std::set<std::thread::id> threads;
    engine::Vec2 firstLocation;

    void attach() {
        node = engine::Node::create();
        // The depth of 1048576 puts the probe in front of the screen's own nodes, so that it is
        // offered touches first.
        engine::director().runningScene()->addChild(node, 1 << 20, "probe");
        auto* touches = engine::TouchListener::create();
        touches->swallow = true;
        auto note = [this](const char* what, const engine::Touch& t) {
            // Set by a touch that arrives before anything else has been noted; later ones leave it
            // alone.
            if (seen.empty()) firstLocation = t.location;
            seen.push_back(std::string(what) + " " + std::to_string(t.id) + " " +
                           std::to_string(static_cast<int>(t.view.x)) + "," +
                           std::to_string(static_cast<int>(t.view.y)));
            // Written on the game thread without a lock. That works because the test reads the set
            // after the driver call has returned, when the game thread is idle.
            threads.insert(std::this_thread::get_id());
        };
        // Returning true claims the touch. Without that the probe would not be sent the moves and
        // the end that follow.
        touches->onBegan = [note](const engine::Touch& t) { note("began", t); return true; };
        touches->onMoved = [note](const engine::Touch& t) { note("moved", t); };
        touches->onEnded = [note](const engine::Touch& t) { note("ended", t); };
        touches->onCancelled = [note](const engine::Touch& t) { note("cancelled", t); };
        engine::director().dispatcher().add(touches, node);
        auto* keys = engine::KeyListener::create();
        keys->onPressed = [this](engine::KeyCode) {
            seen.push_back("back pressed");
            threads.insert(std::this_thread::get_id());
        };
        keys->onReleased = [this](engine::KeyCode) {
            seen.push_back("back released");
            threads.insert(std::this_thread::get_id());
        };
        engine::director().dispatcher().add(keys, node);
    }
    // Call it before the probe goes out of scope, because the listeners hold a pointer to it. A
    // second call does nothing.
    void detach() {
        if (node) node->removeFromParent();
        node = nullptr;
    }
};

TEST_F(JvmGame, TouchesAndKeysFromTheUiThreadArriveInOrderOnTheGameThreadOneFingerAtATime) {
    g_driver.clock(0, false);   // the game stands still: the screen stays as it is
    Probe probe;
    probe.attach();
    constexpr int kMoves = 300;
    int frames = g_driver.stream(100, 50, kMoves);
    probe.detach();

    // Finger 1 went down while finger 0 was down: none of it reaches the game.
    std::vector<std::string> expected = {"began 0 100,50"};
    for (int i = 1; i <= kMoves; ++i) {
        expected.push_back("moved 0 " + std::to_string(100 + i) + ",50");
        // The back key is sent halfway: after move 150, at x = 250, come the press and the
        // release, then move 151. This checks that keys and touches share one order.
        if (i == kMoves / 2) {
            expected.push_back("back pressed");
            expected.push_back("back released");
        }
    }
    expected.push_back("ended 0 " + std::to_string(100 + kMoves) + ",50");
    // Comparing the full list shows that no move was dropped or merged with its neighbour: 300
    // moves in, 300 out, and the end at x = 400.
    EXPECT_EQ(probe.seen, expected);
    // Surface pixels (y down) become design units (y up, twice the pixels here).
    EXPECT_FLOAT_EQ(probe.firstLocation.x, 200);
    EXPECT_FLOAT_EQ(probe.firstLocation.y, 768 - 100);

    ASSERT_EQ(probe.threads.size(), 1u) << "events arrived on more than one thread";
    EXPECT_EQ(*probe.threads.begin(), AndroidGame::instance().gameThread());
    EXPECT_NE(*probe.threads.begin(), std::this_thread::get_id());
    // At least two frames ran during the stream, so the events were delivered while the game was
    // running and not in one batch afterwards.
    EXPECT_GE(frames, 2);
}

TEST_F(JvmGame, HostEventsFromManyThreadsAreHandedToTheGameThread) {
    g_driver.clock(0, false);
    uint64_t before = AndroidGame::instance().hostEvents();
    int frames = g_driver.hostEvents(4, 500);
    // Four threads with 500 events each make 2000. The count runs for the whole process, so the
    // difference is compared, and one lost event would show.
    EXPECT_EQ(AndroidGame::instance().hostEvents() - before, 2000u);
    EXPECT_GE(frames, 1);
}

TEST_F(JvmGame, LowMemoryFromTheUiThreadDropsOnlyUnusedImagesAtTheNextFrame) {
    g_driver.clock(0, false);
    engine::TextureCache& cache = engine::TextureCache::instance();
    g_driver.frames(1);
    // The loading screen decodes the menus ahead: let that land and go, so
    // that what stays is what the screen shows.
    cache.finishPrefetches();
    cache.removeUnused();
    size_t shown = cache.size();
    // The returned image is not kept, so after this line the cache is its one holder, which makes
    // it the kind of image low memory should drop.
    ASSERT_NE(cache.get("Main_scren_Play.png"), nullptr);   // held by the cache alone
    size_t withSpare = cache.size();
    // If the shown screen already uses this image, asking for it adds no entry and there would be
    // nothing to see dropped.
    if (withSpare == shown) GTEST_SKIP() << "the shown screen already uses the spare image";

    g_driver.lowMemory();
    // The UI thread may only leave a request; the cache belongs to the game thread, so its size
    // must not change until the frame below runs.
    EXPECT_EQ(cache.size(), withSpare) << "low memory was handled off the game thread";
    g_driver.frames(1);
    EXPECT_EQ(cache.size(), shown);
}

TEST_F(JvmGame, PlaysFromTheLoadingScreenToTheLevelScreenAndBackThroughPauseAndANewSurface) {
    ASSERT_EQ(screen(), "Loading_Screen");
    ASSERT_LT(engine::director().gameTime(), 1.0);
    g_driver.clock(kFrame, false);
    g_driver.frames(11 * 60);
    ASSERT_EQ(screen(), "MainScreen");
    ASSERT_FALSE(engine::director().inTransition());

    // Play, as a finger on the phone: pixels from the UI thread.
    hostCalls();
    g_driver.tap(pixelsOf("play_button"));
    g_driver.frames(static_cast<int>(3.6 * 60));
    ASSERT_EQ(screen(), "LevelScreen");
    EXPECT_TRUE(contains(hostCalls(), "showFullAd ()V"));
    g_driver.clock(0, true);
    g_driver.frames(1);
    EXPECT_TRUE(g_driver.savePng((shotsDir() / "level_screen.png").string()));

    g_driver.backKey();
    g_driver.clock(kFrame, false);
    g_driver.frames(90);
    ASSERT_EQ(screen(), "MainScreen");

    // Background: the clock and the music stop; foreground: both go on.
    recording().calls.clear();
    g_driver.pause();
    EXPECT_TRUE(AndroidGame::instance().inBackground());
    EXPECT_TRUE(recording().musicPaused());
    double stopped = engine::director().gameTime();
    g_driver.frames(30);
    EXPECT_EQ(engine::director().gameTime(), stopped);
    g_driver.resume();
    EXPECT_FALSE(recording().musicPaused());
    g_driver.frames(30);
    EXPECT_NEAR(engine::director().gameTime(), stopped + 0.5, 1e-6);
    std::vector<std::string> ops;
    for (auto& c : recording().calls) ops.push_back(c.op);
    EXPECT_EQ(ops, (std::vector<std::string>{"pause_music", "pause_all", "resume_music",
                                             "resume_all"}));

    // The surface goes and a new context comes: the same screen, textures and all.
    g_driver.clock(0, true);
    g_driver.frames(1);
    std::vector<uint8_t> before = g_driver.pixels();
    EXPECT_TRUE(g_driver.savePng((shotsDir() / "main_before_new_surface.png").string()));
    int contexts = AndroidGame::instance().contexts();
    g_driver.destroySurface();
    ASSERT_TRUE(g_driver.createSurface());
    EXPECT_EQ(AndroidGame::instance().contexts(), contexts + 1);
    g_driver.frames(1);
    ASSERT_NE(AndroidGame::instance().renderer(), nullptr);
    // Uploaded again as the new context came, before its first frame.
    EXPECT_GT(AndroidGame::instance().renderer()->liveTextures(), 0u);
    std::vector<uint8_t> after = g_driver.pixels();
    EXPECT_TRUE(g_driver.savePng((shotsDir() / "main_after_new_surface.png").string()));
    ASSERT_EQ(before.size(), static_cast<size_t>(kWidth) * kHeight * 4);
    EXPECT_FALSE(allBlack(before));
    EXPECT_TRUE(after == before) << "the screen drew differently on the new surface";
    EXPECT_EQ(screen(), "MainScreen");
}

TEST_F(JvmGame, RealTimeDrivesFramesClampedAndTimeAwayIsNotPlayed) {
    g_driver.clock(-1, false);
    // This frame sets the starting point, so the step measured next covers the sleep and not the
    // time before this case.
    g_driver.frames(1);
    double t0 = engine::director().gameTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    g_driver.frames(1);
    double step = engine::director().gameTime() - t0;
    EXPECT_GE(step, 0.04);
    EXPECT_LE(step, platform::kMaxFrameSeconds);

    double t1 = engine::director().gameTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    g_driver.frames(1);
    // A frame 400 ms after the last one moves the game on by the limit and no further, so a long
    // stall does not make the game jump.
    EXPECT_DOUBLE_EQ(engine::director().gameTime() - t1, platform::kMaxFrameSeconds);

    g_driver.pause();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    g_driver.resume();
    // Read after resume and before the first frame, so the difference holds what that frame adds.
    // The 300 ms spent away must not be in it.
    double t2 = engine::director().gameTime();
    g_driver.frames(1);
    EXPECT_LT(engine::director().gameTime() - t2, 0.2) << "the time in the background was played";
    // Ends real time, so that frames run after this case do not move the game on.
    g_driver.clock(0, false);
}

}  // namespace
