// The host bridge against the desktop host: what is looked up, what is
// called, what is logged and what changes, with the host there and without.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/HostAccess.h"
#include "engine/Log.h"
#include "platform/host/DesktopHost.h"
#include "shell/AdmobHelper.h"
#include "shell/GameState.h"

namespace {

using platform::DesktopHost;

// Drives the AdmobHelper functions through a DesktopHost installed with engine::setHost and
// compares the recorded lookups, calls and log lines with a table. The same table is run with a
// working host and with one that finds nothing, which shows that the log lines do not depend on
// the host. The other tests cover the banner flag, the score argument and the polling of the scale
// factor. All of them share process-wide state (the installed host, scale_view, isAdShowing and
// the class path), which the fixture resets around each test.
struct Operation {
    const char* name;
    std::function<void()> run;
    const char* method;     // host method it must call
    // A JNI descriptor, with arguments in brackets and then the result: "()V" takes and returns
    // nothing, "(J)V" takes a 64-bit integer.
    const char* signature;
    const char* line;       // log line written found or not; null for none
};

// Built once, on the first call, and read by both table tests. The strings are compared exactly
// with what the helper asks for, so respelling a method such as "extiDialog" here alone makes the
// test fail. Two operations may share a host method, as viewBoard and showLeaderboards do.
// Functions that take arguments are wrapped in lambdas with fixed values.
const std::vector<Operation>& operations() {
    static const std::vector<Operation> ops = {
        {"game1_link", AdmobHelper::game1_link, "game1_link", "()V", nullptr},
        {"game2_link", AdmobHelper::game2_link, "game2_link", "()V", nullptr},
        {"game3_link", AdmobHelper::game3_link, "game3_link", "()V", nullptr},
        {"game4_link", AdmobHelper::game4_link, "game4_link", "()V", nullptr},
        {"isDataConnection", AdmobHelper::isDataConnection, "isDataConnection", "()V", nullptr},
        {"hideAd", AdmobHelper::hideAd, "hideAd", "()V", nullptr},
        {"showAd", AdmobHelper::showAd, "showAd", "()V", nullptr},
        {"showAdFullScreen", AdmobHelper::showAdFullScreen, "showFullAd", "()V", "Android full screen called"},
        {"hint_enable", AdmobHelper::hint_enable, "setHintEnable", "()V", "Android setHintEnable"},
        {"hint_rewarded", AdmobHelper::hint_rewarded, "callRewardedVideo", "()V", "Android callRewardedVideo"},
        {"Prealod_fullad", AdmobHelper::Prealod_fullad, "Prealod_fullad", "()V", nullptr},
        {"shareApp", AdmobHelper::shareApp, "shareApp", "()V", nullptr},
        {"rateUs", AdmobHelper::rateUs, "rateUs", "()V", nullptr},
        {"moreGames", AdmobHelper::moreGames, "MORE_GAME_BUTTON", "()V", nullptr},
        {"game_desc", AdmobHelper::game_desc, "game_desc", "()V", nullptr},
        {"playphone_showLederBoard", AdmobHelper::playphone_showLederBoard, "playphone_showLederBoard", "()V", nullptr},
        {"playphone_submitscore", AdmobHelper::playphone_submitscore, "playphone_submitscore", "()V", nullptr},
        {"exitDialog", AdmobHelper::exitDialog, "extiDialog", "()V", nullptr},
        {"SHOW_CHARTBOOST_FULLSCREEN", AdmobHelper::SHOW_CHARTBOOST_FULLSCREEN, "showChartboost_FULLAD", "()V", "CHARTBOOST FULLAD CALLED"},
        {"SHOW_SHARTBOOST_MOREAPP", AdmobHelper::SHOW_SHARTBOOST_MOREAPP, "showChartboost_MOREAPP", "()V", "CHARTBOOST MOREAPP CALLED"},
        {"SHOW_SHARTBOOST_VIDEO_ADD", AdmobHelper::SHOW_SHARTBOOST_VIDEO_ADD, "showChartboost_MOREAPP", "()V", "CHARTBOOST VIDEO_ADD CALLED"},
        {"SHOW_SHARTBOOST_REWARDED_VIDEO", AdmobHelper::SHOW_SHARTBOOST_REWARDED_VIDEO, "showChartboost_VIDEOADD", "()V", "CHARTBOOST REWARDED_VIDEO CALLED"},
        {"SHOW_ADCOLONY_REWARDED_VIDEO", AdmobHelper::SHOW_ADCOLONY_REWARDED_VIDEO, "Adcolony_V4V_Video", "()V", "ADCOLONY REWARDED_VIDEO CALLED"},
        {"APPNEXT_VIDEO_AD", AdmobHelper::APPNEXT_VIDEO_AD, "APPNEXT_VIDEO_AD", "()V", "APPNEXT_VIDEO_AD CALLED"},
        {"AppLovin_FullAd", AdmobHelper::AppLovin_FullAd, "AppLovin_FullAd", "()V", "AppLovin_FullAd CALLED"},
        {"LeaderBoard", AdmobHelper::LeaderBoard, "viewBoard", "()V", "LeaderBoard CALLED"},
        {"showVideo", AdmobHelper::showVideo, "displayVideoAds", "()V", "showVideo"},
        {"viewBoard", AdmobHelper::viewBoard, "showLeaderBoard", "()V", "showLeaderBoard"},
        {"shareTwitter", AdmobHelper::shareTwitter, "shareTwitter", "()V", "shareTwitter"},
        {"ShareFb", AdmobHelper::ShareFb, "shareFb", "()V", "ShareFb"},
        {"isSignedIn", [] { AdmobHelper::isSignedIn(); }, "isSignedIn", "()V", "isSignedIn"},
        {"signIn", AdmobHelper::signIn, "gameServicesSignIn", "()V", "signIn leaderboard"},
        {"signOut", AdmobHelper::signOut, "gameServicesSignOut", "()V", "gameServicesSignOut leaderboard"},
        {"submitScore", [] { AdmobHelper::submitScore(-3); }, "Submit_Score", "(J)V", "Submit_Score leaderboard"},
        {"unlockAchievement", [] { AdmobHelper::unlockAchievement("a"); }, "unlockAchievement", "()V", "unlockAchievement leaderboard"},
        {"incrementAchievement", [] { AdmobHelper::incrementAchievement("a", 2); }, "incrementAchievement", "()V", "incrementAchievement leaderboard"},
        {"showAchievements", AdmobHelper::showAchievements, "showAchievements", "()V", "showAchievements leaderboard"},
        {"showLeaderboards", AdmobHelper::showLeaderboards, "showLeaderBoard", "()V", "showLeaderBoard leaderboard"},
        {"showLeaderboard", [] { AdmobHelper::showLeaderboard("a"); }, "showLeaderboard", "()V", "showLeaderboard leaderboard"},
    };
    return ops;
}

// Puts the globals into a known state and collects all log lines of a test in lines.
class Bridge : public ::testing::Test {
protected:
    void SetUp() override {
        scale_view = 1.0f;
        // Starts as true so that a hideAd that reaches the host makes a visible change.
        AdmobHelper::isAdShowing = true;
        AppActivityClassName = DesktopHost::kClassPath;
        sink = engine::addLogSink(
            [this](engine::LogPriority, const std::string&, const std::string& l) { lines.push_back(l); });
    }
    void TearDown() override {
        // The sink's lambda holds this fixture's pointer, so it has to go before the fixture does;
        // a later log line would otherwise write into a destroyed object.
        engine::removeLogSink(sink);
        // The hosts are locals of the test bodies, so the next test must not find the pointer to
        // one still installed.
        engine::setHost(nullptr);
        scale_view = 1.0f;
        AdmobHelper::isAdShowing = true;
        AppActivityClassName = DesktopHost::kClassPath;
    }
    // Turns the table's optional line into the full list expected, so "no line" and "exactly one
    // line" are checked by the same comparison.
    std::vector<std::string> linesOf(const char* line) const {
        return line ? std::vector<std::string>{line} : std::vector<std::string>{};
    }

    // The number addLogSink returned, needed to remove the sink again.
    int sink = 0;
    // Grows over the whole test; a test that looks at single steps has to clear it before each.
    std::vector<std::string> lines;
};

TEST_F(Bridge, EachOperationCallsItsMethodAndLogsItsLine) {
    DesktopHost host(DesktopHost::Mode::Full, [] { return 0.0; });
    std::vector<std::string> lookups;
    // A lookup that fails is recorded with " missing" at its end, so it cannot equal the plain
    // method and signature expected below.
    host.setLookupObserver([&](const char* m, const char* s, bool found) {
        lookups.push_back(std::string(m) + s + (found ? "" : " missing"));
    });
    engine::setHost(&host);
    std::set<std::string> reached;
    for (const Operation& op : operations()) {
        SCOPED_TRACE(op.name);
        // Calls, lookups and lines are all emptied before the operation, so the exact comparisons
        // see only what this one caused.
        host.clearCalls();
        lookups.clear();
        lines.clear();
        op.run();
        // Has to be an ASSERT, as the next lines index the first call.
        ASSERT_EQ(host.calls().size(), 1u);
        EXPECT_EQ(host.calls()[0].method, op.method);
        EXPECT_EQ(host.calls()[0].signature, op.signature);
        // Demands a single, successful lookup: asking twice or trying another name first would
        // fail too.
        EXPECT_EQ(lookups, std::vector<std::string>{std::string(op.method) + op.signature});
        EXPECT_EQ(lines, linesOf(op.line));
        // A set, because several operations lead to the same host method and should count once.
        reached.insert(std::string(op.method) + op.signature);
    }
    // The desktop host offers what the game asks for and nothing more
    // (getScaleLevel is the one left out of the table above).
    reached.insert("getScaleLevel()F");
    std::set<std::string> offered;
    for (const DesktopHost::Method& m : DesktopHost::methods()) offered.insert(std::string(m.name) + m.signature);
    // Works in both directions: a method added to the desktop host without a table row fails here,
    // and so does a row whose method the host does not list.
    EXPECT_EQ(reached, offered);
}

// Covers two ways of having no host method: a host in Mode None, and a full host asked for under a
// class path it does not serve. The operations must then make no call yet log the same lines as
// before.
TEST_F(Bridge, WithoutTheHostNothingIsCalledAndTheLinesStillAppear) {
    for (DesktopHost::Mode mode : {DesktopHost::Mode::None, DesktopHost::Mode::Full}) {
        DesktopHost host(mode, [] { return 0.0; });
        engine::setHost(&host);
        // Mode Full on another class path finds nothing either.
        AppActivityClassName = mode == DesktopHost::Mode::Full ? "com/velmora/game/Other" : DesktopHost::kClassPath;
        for (const Operation& op : operations()) {
            SCOPED_TRACE(op.name);
            lines.clear();
            op.run();
            EXPECT_EQ(lines, linesOf(op.line));
        }
        EXPECT_TRUE(host.calls().empty());
        lines.clear();
        AdmobHelper::getScale_View();
        // Has to stay ahead of the isSignedIn() call below, which writes its own line even without
        // a host.
        EXPECT_TRUE(lines.empty()) << "a scale line without a host";
        EXPECT_EQ(scale_view, 1.0f);
        EXPECT_TRUE(AdmobHelper::isAdShowing) << "hideAd changed the flag without a host";
        EXPECT_FALSE(AdmobHelper::isSignedIn());
    }
}

// Switches between two hosts within one test. The middle step calls showAd on the empty host while
// the flag is false, so a change made without the method would show.
TEST_F(Bridge, BannerFlagChangesOnlyWhenTheHostHasTheMethod) {
    DesktopHost none(DesktopHost::Mode::None, [] { return 0.0; });
    DesktopHost full(DesktopHost::Mode::Full, [] { return 0.0; });
    engine::setHost(&full);
    AdmobHelper::hideAd();
    EXPECT_FALSE(AdmobHelper::isAdShowing);
    engine::setHost(&none);
    AdmobHelper::showAd();
    EXPECT_FALSE(AdmobHelper::isAdShowing);
    engine::setHost(&full);
    AdmobHelper::showAd();
    EXPECT_TRUE(AdmobHelper::isAdShowing);
    // Its host method is "()V" and hands nothing back, so the answer is false even with the full
    // host.
    EXPECT_FALSE(AdmobHelper::isSignedIn());
}

// The host takes a 64-bit score. A score of -1 must arrive as -1 and not as 4294967295, which a
// widening without the sign would give; the two int limits check the ends of the range.
TEST_F(Bridge, SubmitScoreWidensTheScoreWithItsSign) {
    DesktopHost host(DesktopHost::Mode::Full, [] { return 0.0; });
    engine::setHost(&host);
    for (int score : {5, 0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        host.clearCalls();
        AdmobHelper::submitScore(score);
        ASSERT_EQ(host.calls().size(), 1u);
        EXPECT_EQ(host.calls()[0].arg, static_cast<int64_t>(score));
    }
}

// Only a factor in [0.5, 1) is final; everything else leaves the screens
// polling, and an answer that is ignored says so once.
TEST_F(Bridge, ScaleFactorsOutsideHalfToOneAreNotFinal) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        // A final factor can only be the last entry, because polling stops after it and the count
        // of height lines would then fall short.
        std::vector<float> reported;   // one poll each, in order
        float expected;                // scale_view after the last
        // Counts changes of the ignored answer, not polls: four times 1e-30 gives one line, two
        // different denormals give two.
        size_t ignoredLines;
    };
    // NaN three times must give one line although NaN never equals itself, and -0.0 right after
    // 0.0 must give its own although the two compare equal, so a plain == between answers would
    // not meet this table. The memory of the last answer outlives a single case, so the order of
    // the rows matters. In the last row 1e-30 and 0.49 are ignored with a line each, 1.0 passes
    // without one and 0.8 is taken.
    const Case cases[] = {
        {"NaN", {nan, nan, nan}, 1.0f, 1},
        {"inf", {inf}, 1.0f, 1},
        {"-inf", {-inf}, 1.0f, 1},
        {"zero", {0.0f}, 1.0f, 1},
        {"minus zero", {-0.0f}, 1.0f, 1},
        {"negative", {-0.5f}, 1.0f, 1},
        {"above one", {1.5f}, 1.0f, 1},
        {"1e-30, every frame", {1e-30f, 1e-30f, 1e-30f, 1e-30f}, 1.0f, 1},
        {"denormal", {std::numeric_limits<float>::denorm_min(), 1e-40f}, 1.0f, 2},
        {"just under half", {0.49f}, 1.0f, 1},
        {"half", {0.5f}, 0.5f, 0},
        {"not known yet", {1.0f, 1.0f}, 1.0f, 0},
        {"0.9", {0.9f}, 0.9f, 0},
        {"good after bad", {1e-30f, 0.49f, 1.0f, 0.8f}, 0.8f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scale_view = 1.0f;
        lines.clear();
        for (float v : c.reported) {
            // The reported factor is fixed when the host is made, so each poll gets a new host.
            // The final 0.0 lets it answer at once.
            DesktopHost host(DesktopHost::Mode::Full, [] { return 0.0; }, v, 0.0);
            engine::setHost(&host);
            if (scale_view == 1.0f) AdmobHelper::getScale_View();   // as the screens poll
            // The host dies at the end of this round, so it is taken out first.
            engine::setHost(nullptr);
        }
        // An exact comparison: the factor must be stored as reported, without rounding or
        // clamping.
        EXPECT_EQ(scale_view, c.expected);
        size_t heights = 0, ignored = 0;
        for (const std::string& l : lines) {
            // rfind with position 0 only looks at the start of the line, so this is a prefix test.
            if (l.rfind("Get Scale Height ", 0) == 0) ++heights;
            else if (l.find("from the host ignored") != std::string::npos) ++ignored;
            else ADD_FAILURE() << "unexpected line " << l;
        }
        // Each poll writes one height line, also when its answer is then ignored.
        EXPECT_EQ(heights, c.reported.size());
        EXPECT_EQ(ignored, c.ignoredLines);
    }
}

TEST_F(Bridge, DesktopHostReportsTheBannerOnceItsTimeHasCome) {
    // The host's clock reads this variable through a reference, so the test moves time by
    // assigning to it and needs no waiting.
    double now = 0;
    DesktopHost host(DesktopHost::Mode::Full, [&] { return now; }, 0.8f, 2.0);
    engine::setHost(&host);
    // Before two seconds the answer must leave scale_view at 1, including just short of the limit
    // at 1.99. At exactly 2.0 the factor is there.
    for (double t : {0.0, 1.0, 1.99}) {
        now = t;
        AdmobHelper::getScale_View();
        EXPECT_EQ(scale_view, 1.0f) << t;
    }
    now = 2.0;
    AdmobHelper::getScale_View();
    EXPECT_FLOAT_EQ(scale_view, 0.8f);
    // Three early polls and the final one: the host is asked again each time as long as the factor
    // is not final.
    EXPECT_EQ(host.callCount("getScaleLevel"), 4u);
    // The factor is written with six decimals, so 0.8f appears as 0.800000.
    EXPECT_EQ(lines.back(), "Get Scale Height 0.800000");
}

}  // namespace
