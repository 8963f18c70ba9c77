// The game's own tour (app/tour.txt, every level) played in a real JVM as the
// phone plays it: touches from the driver's UI thread, frames on its GL
// thread, and the host's advert methods through the activity's advert glue
// (the policy, the controller and the logging adapter the app ships) on the
// driver's clock. What the adapter was asked for is checked against where
// the game was: no advert while a child plays, none in the first minute,
// each one with the game paused and the banner hidden, every request
// child-directed and non-personalised.
#include <jni.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/Script.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/NodePath.h"
#include "engine/Random.h"
#include "engine/Layer.h"
#include "platform/android/AndroidGame.h"
#include "tests/android/JvmDriverClient.h"

namespace {

namespace fs = std::filesystem;
using jvm::Driver;

// Length of one frame on the driver's clock, and the unit "wait" is counted in: a wait of 0.5 s is
// 0.5 / (1/60) = 30 frames.
constexpr double kFrame = 1.0 / 60;
constexpr int kDown = 0, kMove = 1, kUp = 2, kCancel = 3;   // GameNative's touch actions

// The Java side's TourHost: the advert glue as the activity builds it.
class TourHost {
public:
    // The Java constructor takes the driver's own object, so that has to exist first. Nothing else
    // here may be called until this has returned true, since the other methods use cls_ and obj_
    // unchecked.
    bool create(jobject driver) {
        obj_ = jvm::Jvm::newStandIn("com.velmora.game.TourHost", cls_, "(Lcom/velmora/game/JvmDriver;)V", driver);
        return obj_ != nullptr;
    }
    void drainUi() { call("drainUi"); }
    void activityPaused() { call("activityPaused"); }
    void activityResumed() { call("activityResumed"); }
    void uninstall() { call("uninstall"); }
    // failed() is asked after the call and before its result is used, so a call that failed reads
    // as false whatever it returned.
    bool advertUp() {
        JNIEnv* env = jvm::Jvm::env;
        jboolean up = env->CallBooleanMethod(obj_, env->GetMethodID(cls_, "advertUp", "()Z"));
        return !jvm::Jvm::failed() && up == JNI_TRUE;
    }
    // TourPlayer appends whatever comes back to its record after each frame, so the checks count
    // on a line being handed over only once.
    std::vector<std::string> takeEvents() {
        JNIEnv* env = jvm::Jvm::env;
        return jvm::strings(static_cast<jobjectArray>(env->CallObjectMethod(
            obj_, env->GetMethodID(cls_, "takeEvents", "()[Ljava/lang/String;"))));
    }

private:
    // Looks the method up by name with the signature "()V", so it fits only methods without
    // arguments or result. A failure is reported under the method's name but does not stop the
    // tour.
    void call(const char* name) {
        JNIEnv* env = jvm::Jvm::env;
        env->CallVoidMethod(obj_, env->GetMethodID(cls_, name, "()V"));
        EXPECT_FALSE(jvm::Jvm::failed()) << name;
    }

    jclass cls_ = nullptr;
    jobject obj_ = nullptr;
};

// One line of the host's record: "MS WHAT REST".
struct HostEvent {
    // Milliseconds, compared below with the first minute (60000) and the gap between adverts
    // (180000).
    long ms = 0;
    std::string what, rest;
    std::string screen;   // the screen shown when it happened
    // The line as received, for failure messages and host_events.txt.
    std::string line;
};

// Empty when no scene is shown; frame() would record that as a screen of its own.
std::string screenName() {
    engine::Scene* s = engine::director().screenScene();
    return s ? s->screenName() : "";
}

bool isLevel(const std::string& screen) {
    static const std::vector<std::string> levels = {"Home_Decoration", "Bedroom_cleaning",
                                                    "Bathroom_cleaning", "Kitchen_Cleaning",
                                                    "Animal_Farm_Cleaning", "Garden_Cleaning"};
    return std::find(levels.begin(), levels.end(), screen) != levels.end();
}

// Plays a runner script on the driver, a command's input one event a frame
// as the runner sends it, the UI thread's advert work run after each frame.
class TourPlayer {
public:
    // Driver and host are kept by reference: both must outlive the player and be started before
    // the first command.
    TourPlayer(Driver& driver, TourHost& host, fs::path shots)
        : driver_(driver), host_(host), shots_(std::move(shots)) {}

    // False with `error` set when a command cannot be played.
    bool play(const app::Command& c, std::string& error) {
        // Reads arguments i and i + 1 as a point in design units. A drag is thus x y, x y, steps:
        // pt(0), pt(2), count(4).
        auto pt = [&](size_t i) {
            return engine::Vec2{static_cast<float>(c.num(i)), static_cast<float>(c.num(i + 1))};
        };
        auto count = [&](size_t i) { return static_cast<long>(std::lround(c.num(i))); };
        // Looks the node up in the screen shown when the command is played, so a script has to
        // wait for a screen before naming its nodes. The error carries the script's line number.
        auto centre = [&](const std::string& name, engine::Vec2& out) {
            engine::Node* n = engine::findByPath(engine::director().screenScene(), name);
            if (!n) {
                error = "line " + std::to_string(c.line) + ": no node named '" + name + "'";
                return false;
            }
            engine::Rect b = n->worldBoundingBox();
            out = {b.midX(), b.midY()};
            return true;
        };
        const std::string& n = c.name;
        engine::Vec2 a, b;
        // Rounded, because dividing by 1/60 may land just under a whole number and truncation
        // would then lose a frame.
        if (n == "wait") idle(std::lround(c.num(0) / kFrame));
        else if (n == "frames") idle(count(0));
        else if (n == "down") one(kDown, pt(0));
        else if (n == "move") one(kMove, pt(0));
        else if (n == "up") one(kUp, pt(0));
        else if (n == "cancel") one(kCancel, pt(0));
        else if (n == "tap") tap(pt(0));
        else if (n == "drag") drag(pt(0), pt(2), count(4));
        else if (n == "rub") rub(pt(0), count(2));
        else if (n == "tapnode") {
            if (!centre(c.args[0], a)) return false;
            tap(a);
        } else if (n == "dragnode" && c.args.size() == 4) {
            // The form with four arguments is node, x, y, steps. It has to be tested before the
            // plain "dragnode" branch, which accepts any number of arguments and would read x as a
            // node name.
            if (!centre(c.args[0], a)) return false;
            drag(a, pt(1), count(3));
        } else if (n == "dragnode") {
            // Both centres are taken before the finger goes down, so a target that moves during
            // the drag is not followed.
            if (!centre(c.args[0], a) || !centre(c.args[1], b)) return false;
            drag(a, b, count(2));
        } else if (n == "rubnode") {
            if (!centre(c.args[0], a)) return false;
            // Arguments 1 and 2 are an offset from the node's centre, not a position on the
            // screen.
            rub(a + pt(1), count(3));
        } else if (n == "key") {
            // Press and release each get a frame of their own. The command's arguments are not
            // read: whatever key is named, Back is sent.
            driver_.backKey(true);
            frame();
            driver_.backKey(false);
            frame();
        } else if (n == "background") {
            host_.activityPaused();
            frame();
        } else if (n == "foreground") {
            host_.activityResumed();
            frame();
        } else if (n == "screenshot") {
            // Drawn without moving the game on, as the runner draws its shots.
            driver_.clock(0, true);
            // Run straight on the driver and not through frame(), so a shot adds nothing to
            // frames_, scenes_ or events_.
            driver_.frames(1);
            bool ok = driver_.savePng((shots_ / c.args[0]).string());
            // Without this the game would stand still for the rest of the tour, as each later
            // frame would advance it by 0.
            driver_.clock(kFrame, false);
            if (!ok) {
                error = "line " + std::to_string(c.line) + ": screenshot not written";
                return false;
            }
        } else if (n != "dump") {
            // "dump" is accepted and does nothing; any other unknown command ends the tour here.
            error = "line " + std::to_string(c.line) + ": '" + n + "' is not played here";
            return false;
        }
        return true;
    }

    const std::vector<std::string>& scenes() const { return scenes_; }
    const std::vector<HostEvent>& events() const { return events_; }
    // The stand-in host's record: each method the game called, but the banner poll, and how often.
    const std::map<std::string, int>& hostCalls() const { return host_calls_; }
    long frames() const { return frames_; }

private:
    // Script points are design units with y up, while the driver's touches are surface pixels with
    // y down.
    static engine::Vec2 px(engine::Vec2 design) { return engine::director().convertToView(design); }

    // The one step that every command but a screenshot goes through. The order matters: the game's
    // frame first, then the advert work on the UI thread, and only then the records, so that what
    // a frame caused is booked to that same frame.
    void frame() {
        driver_.frames(1);
        ++frames_;
        host_.drainUi();
        // Entries look like "showFullAd ()V" and are cut at the space, leaving the bare method
        // name as the key.
        for (const std::string& call : jvm::takeStandInCalls())
            if (call != "getScaleLevel ()F") ++host_calls_[call.substr(0, call.find(' '))];
        std::string now = screenName();
        // Only changes are recorded, so a long stay is one entry and a later return is a new one.
        // The test counts arrivals from this.
        if (scenes_.empty() || scenes_.back() != now) scenes_.push_back(now);
        for (const std::string& line : host_.takeEvents()) {
            HostEvent e;
            std::istringstream in(line);
            in >> e.ms >> e.what;
            // Takes the remainder with its inner spaces. A line with nothing after its second word
            // leaves rest empty.
            std::getline(in >> std::ws, e.rest);
            // The screen as it is after the frame, shared by all events collected with it.
            e.screen = now;
            e.line = line;
            events_.push_back(e);
        }
    }
    void idle(long n) {
        for (long i = 0; i < n; ++i) frame();
    }
    void one(int action, engine::Vec2 at) {
        // The pointer id is always 0: the tour plays with one finger.
        driver_.touch(action, 0, px(at));
        frame();
    }
    void tap(engine::Vec2 at) {
        one(kDown, at);
        one(kUp, at);
    }
    // Moves in n equal steps, the last landing on b: from x 100 to 200 in 4 steps gives 125, 150,
    // 175, 200. With n = 0 there are no moves and the finger goes up at b directly.
    void drag(engine::Vec2 a, engine::Vec2 b, long n) {
        one(kDown, a);
        for (long k = 1; k <= n; ++k) {
            float f = static_cast<float>(k) / static_cast<float>(n);
            one(kMove, {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f});
        }
        one(kUp, b);
    }
    // Alternates 8 units left and right of the point: at x = 100 the moves go to 92, 108, 92 and
    // so on, and the finger lifts at 100.
    void rub(engine::Vec2 at, long n) {
        one(kDown, at);
        for (long k = 1; k <= n; ++k) one(kMove, {at.x + ((k - 1) % 2 ? 8.f : -8.f), at.y});
        one(kUp, at);
    }

    Driver& driver_;
    TourHost& host_;
    fs::path shots_;
    long frames_ = 0;
    std::vector<std::string> scenes_;
    std::vector<HostEvent> events_;
    std::map<std::string, int> host_calls_;
};

// Plays the whole script first and judges the collected record afterwards. A command that cannot
// be played ends the test at once, while the later checks mostly go on after a failure so that one
// run shows them all.
TEST(JvmTour, EveryLevelPlaysWithAdvertsOnlyAtTheLevelScreenAfterTheFirstMinute) {
    Driver driver;
    TourHost host;
    // The order is fixed: create() makes the Java driver that TourHost's constructor needs, and
    // start() follows once the advert glue stands.
    ASSERT_TRUE(jvm::Jvm::start() && driver.create()) << "the JVM or the game's library did not start";
    ASSERT_TRUE(host.create(driver.object()));
    ASSERT_TRUE(driver.start()) << "no headless surface";
    ASSERT_TRUE(platform::AndroidGame::instance().launched());
    engine::seedRandom(1);   // as the runner's tour test plays it
    driver.clock(kFrame, false);

    std::vector<app::Command> script;
    app::ScriptError err;
    ASSERT_TRUE(app::loadScript(VELMORA_TOUR, script, err)) << err.message;
    fs::path shots = fs::path(VELMORA_ANDROID_CLASSES).parent_path() / "shots" / "tour";
    // Shots left by an earlier run would upset the count of PNG files below.
    fs::remove_all(shots);
    fs::create_directories(shots);

    TourPlayer player(driver, host, shots);
    for (const app::Command& c : script) {
        std::string error;
        ASSERT_TRUE(player.play(c, error)) << error;
    }
    host.uninstall();

    {
        SCOPED_TRACE("the tour went round: each level and back, then home");
        const std::vector<std::string> expected = {
            "Loading_Screen", "MainScreen", "LevelScreen",
            "Home_Decoration", "LevelScreen", "Bedroom_cleaning", "LevelScreen",
            "Bathroom_cleaning", "LevelScreen", "Kitchen_Cleaning", "LevelScreen",
            "Animal_Farm_Cleaning", "LevelScreen", "Garden_Cleaning", "LevelScreen", "MainScreen"};
        EXPECT_EQ(player.scenes(), expected);
        // One file for each screenshot command; two commands sharing a file name would leave one
        // file and fail this.
        EXPECT_EQ(std::count_if(fs::directory_iterator(shots), fs::directory_iterator(),
                                [](const fs::directory_entry& f) { return f.path().extension() == ".png"; }),
                  std::count_if(script.begin(), script.end(),
                                [](const app::Command& c) { return c.name == "screenshot"; }));
    }

    std::vector<HostEvent> shows, drops;
    std::map<std::string, int> dropped;
    std::string all;
    for (const HostEvent& e : player.events()) {
        all += e.line + " [" + e.screen + "]\n";
        if (e.what == "show") shows.push_back(e);
        if (e.what == "log" && e.rest.rfind("advert dropped: ", 0) == 0) {
            drops.push_back(e);
            // The prefix "advert dropped: " is 16 characters long and the method name runs to the
            // next colon: in "advert dropped: showFullAd: ..." that colon is at 26, so 10
            // characters are taken.
            ++dropped[e.rest.substr(16, e.rest.find(':', 16) - 16)];
        }
    }
    // Kept beside the screenshots for whoever looks into a failure.
    std::ofstream(shots / "host_events.txt") << all;
    // Attaches the full event record to every failure from here on.
    SCOPED_TRACE(all);
    {
        SCOPED_TRACE("each advert call of the game reached the policy: the level screen's on each "
                     "arrival, the bathroom decorating phase's when the shared look counter reaches 10");
        const auto& calls = player.hostCalls();
        auto called = [&](const std::string& m) { return calls.count(m) ? calls.at(m) : 0; };
        // Seven on the expected route: once from the main screen and once after each of the six
        // levels.
        long arrivals = std::count(player.scenes().begin(), player.scenes().end(), "LevelScreen");
        EXPECT_EQ(called("showFullAd"), arrivals);
        // Each call must end either as a show or as a drop with a reason, so none may vanish or
        // count twice.
        EXPECT_EQ(dropped["showFullAd"] + static_cast<int>(shows.size()), called("showFullAd"));
        EXPECT_GE(called("AppLovin_FullAd"), 1) << "the tour no longer reaches the decorating advert";
        // This advert is never shown: all its calls have to be dropped, and on the grounds checked
        // below.
        EXPECT_EQ(dropped["AppLovin_FullAd"], called("AppLovin_FullAd"));
        EXPECT_EQ(shows.size() + drops.size(),
                  static_cast<size_t>(called("showFullAd") + called("AppLovin_FullAd")));
        for (const HostEvent& d : drops) {
            if (d.rest.find("AppLovin_FullAd") != std::string::npos) {
                EXPECT_EQ(d.screen, "Bathroom_cleaning") << d.line;
                EXPECT_NE(d.rest.find("interrupt"), std::string::npos) << d.line;
            }
            if (d.ms < 60000) {
                EXPECT_NE(d.rest.find("60 s"), std::string::npos) << d.line;
            }
        }
    }
    {
        SCOPED_TRACE("shown: only at the level screen, not in the first minute, 180 s apart");
        ASSERT_GE(shows.size(), 1u) << "the tour is long enough for one";
        // -1 means no advert has closed yet, so the first show is not held to the gap.
        long lastClose = -1;
        for (const HostEvent& s : shows) {
            EXPECT_EQ(s.rest, "showFullAd child=1 consent-age=1 npa=1 rating=G") << s.line;
            EXPECT_EQ(s.screen, "LevelScreen") << s.line;
            EXPECT_FALSE(isLevel(s.screen)) << s.line;
            EXPECT_GE(s.ms, 60000) << s.line;
            if (lastClose >= 0) {
                // Measured from the close of one advert to the show of the next: closed at 70000,
                // the next may come at 250000 at the earliest.
                EXPECT_GE(s.ms - lastClose, 180000) << s.line;
            }
            // Events are in the order received, so the first close at or after this show is taken
            // as its own.
            for (const HostEvent& e : player.events())
                if (e.what == "closed" && e.ms >= s.ms) {
                    lastClose = e.ms;
                    break;
                }
        }
    }
    {
        SCOPED_TRACE("around each advert: banner off and the game paused, then both back");
        std::vector<std::string> seq;
        for (const HostEvent& e : player.events())
            if (e.what == "show" || e.what == "closed" || e.what == "pause" || e.what == "resume" ||
                e.what == "banner")
                seq.push_back(e.what == "banner" ? "banner " + e.rest.substr(0, e.rest.find(' '))
                                                 : e.what);
        // The banner comes on once before any advert, then each advert adds six entries: one show
        // makes seven in all. The comparison is exact, so a banner change or pause at any other
        // time fails too.
        std::vector<std::string> expected = {"banner on"};
        for (size_t i = 0; i < shows.size(); ++i)
            expected.insert(expected.end(),
                            {"banner off", "pause", "show", "closed", "banner on", "resume"});
        EXPECT_EQ(seq, expected);
        // The game heard it as the lifecycle's pause: music and effects paused, effects
        // resumed (the screens resume the music of their own accord, so that is not counted).
        std::vector<std::string> lifecycle;
        // The reference cast throws if the game's audio is not the recording one, which fails the
        // test.
        for (const auto& c : dynamic_cast<engine::RecordingAudio&>(engine::audio()).calls)
            if (c.op == "pause_music" || c.op == "pause_all" || c.op == "resume_all") lifecycle.push_back(c.op);
        std::vector<std::string> paused;
        for (size_t i = 0; i < shows.size(); ++i) paused.insert(paused.end(), {"pause_music", "pause_all", "resume_all"});
        EXPECT_EQ(lifecycle, paused);
        EXPECT_FALSE(host.advertUp());
        EXPECT_FALSE(platform::AndroidGame::instance().inBackground());
    }
    {
        SCOPED_TRACE("every request the adapter received was child-directed");
        int received = 0;
        for (const HostEvent& e : player.events()) {
            if (e.what != "show" && e.what != "banner") continue;
            ++received;
            EXPECT_NE(e.rest.find("child=1 consent-age=1 npa=1 rating=G"), std::string::npos) << e.line;
        }
        // The first banner, then three for each advert: banner off, show, banner on. Two adverts
        // make 1 + 3 * 2 = 7.
        EXPECT_EQ(received, static_cast<int>(1 + 3 * shows.size()));
    }
}

}  // namespace
