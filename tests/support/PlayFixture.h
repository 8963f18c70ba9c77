// Drives one play screen inside the test process, one touch event a frame
// at 1/60 s, with touches aimed at nodes by their names. Every level's unit
// cases derive from it:
//
//     class Garden : public PlayFixture {
//         void SetUp() override { g = start<Garden_Cleaning>(); }
//     };
//     TEST_F(Garden, ...) { tapNode("leaf_broom"); moveTo("leaf_pile", 156); ... }
//
// Touches land on a node's own position (its anchor point), which lies
// inside its box whatever the size of the art.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Events.h"
#include "engine/EventDispatcher.h"
#include "engine/FileSystem.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Texture.h"
#include "levels/Levels.h"
#include "menus/GameScreens.h"
#include "shell/GameState.h"

// The strokes every level's rub-step cases play on one dirt that takes 156
// moves, one fade step a move that meets it, progress kept between strokes:
//
//     class GardenRub : public Garden, public ::testing::WithParamInterface<RubStrokes> {};
//     INSTANTIATE_TEST_SUITE_P(Cases, GardenRub, rubStrokeCases(), rubStrokeName);
struct RubStrokes {
    const char* name;
    std::vector<int> moves;       // intersecting moves per stroke
    bool cleared;
    int opacity;                  // afterwards
};
inline void PrintTo(const RubStrokes& s, std::ostream* os) { *os << s.name; }
inline auto rubStrokeCases() {
    return ::testing::Values(RubStrokes{"OneLongStroke", {156}, true, 0}, RubStrokes{"OneShort", {155}, false, 100},
                             RubStrokes{"ProgressSurvivesStrokes", {100, 56}, true, 0},
                             RubStrokes{"ThreeStrokesOneShort", {50, 50, 55}, false, 100},
                             RubStrokes{"ExtraMovesAfterTheClear", {200}, true, 0});
}
inline std::string rubStrokeName(const ::testing::TestParamInfo<RubStrokes>& info) { return info.param.name; }

class PlayFixture : public ::testing::Test {
public:
    static constexpr double kFrame = 1.0 / 60;
    using Vec2 = engine::Vec2;

protected:
    class FixedView : public engine::View {
    public:
        engine::Size frameSize() const override { return {1024, 768}; }
    };

    void SetUp() override {
        engine::director().reset();
        engine::director().setDesignResolution(1024, 768);
        engine::director().setView(&view);
        engine::director().dispatcher().setEnabled(true);
        scale_view = 1.0f;
        Music = true;
        applovin_var = 0;
        const char* root = std::getenv("VELMORA_SOURCE_DIR");
        engine::setResourceRoot(resources.empty() ? std::string(root ? root : ".") + "/resources" : resources);
        engine::setAudio(&audio);
        engine::seedRandom(seed);
        registerGameScreens();
        registerLevels();
        sink = engine::addLogSink([this](engine::LogPriority, const std::string&, const std::string& l) {
            logs.push_back(l);
            if (l.rfind("case", 0) == 0) ++bursts;
        });
    }
    // The images stay loaded from one case to the next, and go at the end.
    static void TearDownTestSuite() { engine::TextureCache::instance().clear(); }
    void TearDown() override {
        engine::director().reset();
        engine::director().setView(nullptr);
        engine::director().dispatcher().setEnabled(true);
        engine::setAudio(nullptr);
        engine::removeLogSink(sink);
        engine::setResourceRoot("resources");
    }

    // ------------------------------------------------------------ the screen
    // Runs T's scene and hands back its layer (null when it failed).
    template <class T>
    T* start() {
        engine::Scene* scene = T::createScene();
        engine::director().runWithScene(scene);
        screen = scene->children().empty() ? nullptr : scene->children().front();
        return dynamic_cast<T*>(screen);
    }
    // The first node with that name under the screen, depth first, or a
    // path of names ("Bathroom_decoration/mirror"); null when none.
    engine::Node* node(const std::string& path) const {
        engine::Node* at = screen;
        size_t from = 0;
        while (at && from <= path.size()) {
            size_t slash = path.find('/', from);
            std::string part = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
            at = find(at, part);
            if (slash == std::string::npos) break;
            from = slash + 1;
        }
        return at;
    }
    static engine::Node* find(engine::Node* under, const std::string& name) {
        for (engine::Node* c : under->children()) {
            if (c->name() == name) return c;
            if (engine::Node* n = find(c, name)) return n;
        }
        return nullptr;
    }
    // Where a node stands, in world (= design) units.
    static Vec2 world(const engine::Node* n) {
        return n->parent() ? n->parent()->nodeToWorldTransform().apply(n->position()) : n->position();
    }
    Vec2 at(const std::string& path) const {
        engine::Node* n = node(path);
        EXPECT_NE(n, nullptr) << "no node " << path;
        return n ? world(n) : Vec2{-5000, -5000};
    }
    static Vec2 at(const engine::Node* n) { return world(n); }

    // ------------------------------------------------------------ time
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::director().update(kFrame);
    }
    static void wait(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    static bool inputOn() { return engine::director().dispatcher().isEnabled(); }

    // ------------------------------------------------------------ touches, one event a frame
    static void send(engine::TouchPhase phase, Vec2 p) {
        engine::Touch t;
        t.location = p;
        t.view = engine::director().convertToView(p);
        engine::director().dispatcher().dispatchTouch(phase, t);
        frames(1);
    }
    static void down(Vec2 p) { send(engine::TouchPhase::Began, p); }
    static void move(Vec2 p, int times = 1) {
        for (int i = 0; i < times; ++i) send(engine::TouchPhase::Moved, p);
    }
    static void up(Vec2 p) { send(engine::TouchPhase::Ended, p); }
    static void tap(Vec2 p) {
        down(p);
        up(p);
    }
    void tapNode(const std::string& path) { tap(at(path)); }
    // Down on `from`, `moves` moves onto `to`, up there.
    void drag(Vec2 from, Vec2 to, int moves = 1) {
        down(from);
        move(to, moves);
        up(to);
    }
    void dragNode(const std::string& from, const std::string& to, int moves = 1) { drag(at(from), at(to), moves); }
    static void key(engine::KeyCode k = engine::KeyCode::Back) {
        engine::director().dispatcher().dispatchKey(k, false);
        frames(1);
    }

    // ------------------------------------------------------------ what was heard and logged
    size_t plays(const std::string& file, bool loop = false) const {
        size_t n = 0;
        for (const auto& c : audio.calls) n += c.op == "play" && c.file == file && c.loop == loop;
        return n;
    }
    size_t calls(const std::string& op) const {
        size_t n = 0;
        for (const auto& c : audio.calls) n += c.op == op;
        return n;
    }
    // The play screen's voice for a drop that missed: either of its two files.
    size_t missedDropVoices() const { return plays("ohono.mp3") + plays("TryAgain.mp3"); }
    size_t logged(const std::string& prefix) const {
        size_t n = 0;
        for (const auto& l : logs) n += l.rfind(prefix, 0) == 0;
        return n;
    }
    std::string screenName() const {
        engine::Scene* s = engine::director().screenScene();
        return s ? s->screenName() : "";
    }

    FixedView view;
    engine::RecordingAudio audio;
    std::string resources;          // empty: the source tree's resources
    unsigned seed = 11;
    int sink = 0;
    int bursts = 0;
    std::vector<std::string> logs;
    engine::Node* screen = nullptr;
};
