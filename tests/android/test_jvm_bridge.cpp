// The host bridge inside a real JVM: the game's library is loaded by the host
// stand-in's own class loader, as an app's library is on the phone, and every
// call is checked from the Java side.
#include <jni.h>

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "tests/android/JvmHarness.h"
#include "engine/Application.h"
#include "engine/HostAccess.h"
#include "engine/Log.h"
#include "platform/android/AndroidMain.h"
#include "shell/AdmobHelper.h"
#include "shell/GameState.h"
#include "shell/FirstScene.h"
#include "shell/Game_Application.h"

namespace {

// The slash form, as JNI names classes; loadStandIn takes the same name with dots.
constexpr const char* kAppActivity = "com/velmora/game/AppActivity";

class JvmEnvironment : public ::testing::Environment {
public:
    // The result is not looked at here: the fixture's SetUp asserts on Jvm::ready, so a VM that
    // failed to start is reported by each case.
    void SetUp() override { jvm::Jvm::start(); }
};

// The variable exists for its initializer, which registers the environment before the tests run.
// GoogleTest owns the object from then on, so it must not be deleted here.
[[maybe_unused]] const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

class JvmBridge : public ::testing::Test {
protected:
    // The VM, the host class and the game's globals outlive a case, so what an earlier one left in
    // them is put back before the log sink starts listening.
    void SetUp() override {
        ASSERT_TRUE(jvm::Jvm::ready) << "the JVM or the game's library did not start";
        env = jvm::Jvm::env;
        app = jvm::Jvm::appClass;
        // Throws away calls recorded by an earlier case, so that a later take returns this case's
        // own.
        takeCalls();
        setThrowing("");
        setScale(1.0f);
        scale_view = 1.0f;
        AppActivityClassName = kAppActivity;
        // The sink holds `this`, so it must be removed before the fixture is destroyed. It runs on
        // whichever thread logs and takes no lock: a case that logs from another thread has to
        // join it before reading the vectors.
        sink = engine::addLogSink([this](engine::LogPriority p, const std::string& tag,
                                         const std::string& line) {
            if (p == engine::LogPriority::Warning) warnings.push_back(line);
            else lines.push_back(line);
            if (p == engine::LogPriority::Debug) debugLines.push_back(tag + ": " + line);
        });
    }
    void TearDown() override {
        // TearDown also runs when the assertion in SetUp failed; sink is then still 0 and there is
        // nothing to remove.
        if (sink) engine::removeLogSink(sink);
        AppActivityClassName = kAppActivity;
        scale_view = 1.0f;
    }

    // What the stand-in saw since the last take: "name signature [long]".
    std::vector<std::string> takeCalls() { return jvm::takeStandInCalls(); }
    // The value is kept on the Java side; scale_view changes only when the game next asks for it.
    void setScale(float v) {
        env->CallStaticVoidMethod(app, env->GetStaticMethodID(app, "setScaleLevel", "(F)V"), v);
    }
    void setThrowing(const char* method) {
        jstring name = env->NewStringUTF(method);
        env->CallStaticVoidMethod(
            app, env->GetStaticMethodID(app, "setThrowingMethod", "(Ljava/lang/String;)V"), name);
        env->DeleteLocalRef(name);
    }

    JNIEnv* env = nullptr;
    jclass app = nullptr;
    int sink = 0;
    std::vector<std::string> lines;      // all but the warnings
    std::vector<std::string> warnings;
    // Debug lines with their tag, as "tag: line"; the same lines are also in `lines`, without it.
    std::vector<std::string> debugLines;
};

// Every bridge operation once, in the table's order.
void everyOperation() {
    // Plain function pointers, so an operation that takes arguments or returns a value is wrapped
    // in a lambda without captures. The throwing-host case counts these 40 entries and picks one
    // by its index, so a new or moved entry changes the numbers there.
    void (*const ops[])() = {
        AdmobHelper::game1_link, AdmobHelper::game2_link, AdmobHelper::game3_link, AdmobHelper::game4_link,
        AdmobHelper::isDataConnection, AdmobHelper::hideAd, AdmobHelper::showAd, AdmobHelper::showAdFullScreen,
        AdmobHelper::getScale_View, AdmobHelper::hint_enable, AdmobHelper::hint_rewarded,
        AdmobHelper::Prealod_fullad, AdmobHelper::shareApp, AdmobHelper::rateUs, AdmobHelper::moreGames,
        AdmobHelper::game_desc, AdmobHelper::playphone_showLederBoard, AdmobHelper::playphone_submitscore,
        AdmobHelper::exitDialog, AdmobHelper::SHOW_CHARTBOOST_FULLSCREEN, AdmobHelper::SHOW_SHARTBOOST_MOREAPP,
        AdmobHelper::SHOW_SHARTBOOST_VIDEO_ADD, AdmobHelper::SHOW_SHARTBOOST_REWARDED_VIDEO,
        AdmobHelper::SHOW_ADCOLONY_REWARDED_VIDEO, AdmobHelper::APPNEXT_VIDEO_AD, AdmobHelper::AppLovin_FullAd,
        AdmobHelper::LeaderBoard, AdmobHelper::showVideo, AdmobHelper::viewBoard, AdmobHelper::shareTwitter,
        AdmobHelper::ShareFb, [] { AdmobHelper::isSignedIn(); }, AdmobHelper::signIn, AdmobHelper::signOut,
        [] { AdmobHelper::submitScore(5); }, [] { AdmobHelper::unlockAchievement("first_room"); },
        [] { AdmobHelper::incrementAchievement("tidy", 3); }, AdmobHelper::showAchievements,
        AdmobHelper::showLeaderboards, [] { AdmobHelper::showLeaderboard("weekly"); },
    };
    for (auto op : ops) op();
}

// Compares the whole record of calls at once, so a missing, extra or swapped call fails as well as
// a wrong name or signature.
TEST_F(JvmBridge, EveryOperationReachesTheHostWithItsSignatureInOrder) {
    AdmobHelper::game1_link();
    AdmobHelper::game2_link();
    AdmobHelper::game3_link();
    AdmobHelper::game4_link();
    AdmobHelper::isDataConnection();
    AdmobHelper::hideAd();
    EXPECT_FALSE(AdmobHelper::isAdShowing);
    AdmobHelper::showAd();
    EXPECT_TRUE(AdmobHelper::isAdShowing);
    AdmobHelper::showAdFullScreen();
    AdmobHelper::getScale_View();
    AdmobHelper::hint_enable();
    AdmobHelper::hint_rewarded();
    AdmobHelper::Prealod_fullad();
    AdmobHelper::shareApp();
    AdmobHelper::rateUs();
    AdmobHelper::moreGames();
    AdmobHelper::game_desc();
    AdmobHelper::playphone_showLederBoard();
    AdmobHelper::playphone_submitscore();
    AdmobHelper::exitDialog();
    AdmobHelper::SHOW_CHARTBOOST_FULLSCREEN();
    AdmobHelper::SHOW_SHARTBOOST_MOREAPP();
    AdmobHelper::SHOW_SHARTBOOST_VIDEO_ADD();
    AdmobHelper::SHOW_SHARTBOOST_REWARDED_VIDEO();
    AdmobHelper::SHOW_ADCOLONY_REWARDED_VIDEO();
    AdmobHelper::APPNEXT_VIDEO_AD();
    AdmobHelper::AppLovin_FullAd();
    AdmobHelper::LeaderBoard();
    AdmobHelper::showVideo();
    AdmobHelper::viewBoard();
    AdmobHelper::shareTwitter();
    AdmobHelper::ShareFb();
    // The host method returns void, so the host has no way to answer true.
    EXPECT_FALSE(AdmobHelper::isSignedIn());
    AdmobHelper::signIn();
    AdmobHelper::signOut();
    AdmobHelper::submitScore(5);
    // The score is an int here and a long in Java. The smallest int shows that the sign survives
    // the widening: it must arrive as -2147483648, not as 2147483648.
    AdmobHelper::submitScore(INT_MIN);
    // The name stays on this side: the host method is recorded as ()V, without an argument. The
    // same goes for the step count of incrementAchievement and the board name of showLeaderboard.
    AdmobHelper::unlockAchievement("first_room");
    AdmobHelper::incrementAchievement("tidy", 3);
    AdmobHelper::showAchievements();
    AdmobHelper::showLeaderboards();
    AdmobHelper::showLeaderboard("weekly");

    // Java names as the host class spells them, which is not always the C++ name: exitDialog calls
    // extiDialog, showVideo calls displayVideoAds. They are found by exact text, so tidying the
    // spelling on one side alone would lose the call.
    const std::vector<std::string> expected = {
        "game1_link ()V", "game2_link ()V", "game3_link ()V", "game4_link ()V",
        "isDataConnection ()V", "hideAd ()V", "showAd ()V", "showFullAd ()V",
        "getScaleLevel ()F", "setHintEnable ()V", "callRewardedVideo ()V", "Prealod_fullad ()V",
        "shareApp ()V", "rateUs ()V", "MORE_GAME_BUTTON ()V", "game_desc ()V",
        "playphone_showLederBoard ()V", "playphone_submitscore ()V", "extiDialog ()V",
        "showChartboost_FULLAD ()V", "showChartboost_MOREAPP ()V", "showChartboost_MOREAPP ()V",
        "showChartboost_VIDEOADD ()V", "Adcolony_V4V_Video ()V", "APPNEXT_VIDEO_AD ()V",
        "AppLovin_FullAd ()V", "viewBoard ()V", "displayVideoAds ()V", "showLeaderBoard ()V",
        "shareTwitter ()V", "shareFb ()V", "isSignedIn ()V", "gameServicesSignIn ()V",
        "gameServicesSignOut ()V", "Submit_Score (J)V 5", "Submit_Score (J)V -2147483648",
        "unlockAchievement ()V", "incrementAchievement ()V", "showAchievements ()V",
        "showLeaderBoard ()V", "showLeaderboard ()V",
    };
    EXPECT_EQ(takeCalls(), expected);
    EXPECT_FALSE(env->ExceptionCheck());

    // Shorter than the list of calls, since some operations, such as the game links, showAd and
    // rateUs, write nothing.
    const std::vector<std::string> expectedLines = {
        "Android full screen called", "Get Scale Height 1.000000", "Android setHintEnable",
        "Android callRewardedVideo", "CHARTBOOST FULLAD CALLED", "CHARTBOOST MOREAPP CALLED",
        "CHARTBOOST VIDEO_ADD CALLED", "CHARTBOOST REWARDED_VIDEO CALLED",
        "ADCOLONY REWARDED_VIDEO CALLED", "APPNEXT_VIDEO_AD CALLED", "AppLovin_FullAd CALLED",
        "LeaderBoard CALLED", "showVideo", "showLeaderBoard", "shareTwitter", "ShareFb",
        "isSignedIn", "signIn leaderboard", "gameServicesSignOut leaderboard",
        "Submit_Score leaderboard", "Submit_Score leaderboard", "unlockAchievement leaderboard",
        "incrementAchievement leaderboard", "showAchievements leaderboard",
        "showLeaderBoard leaderboard", "showLeaderboard leaderboard",
    };
    EXPECT_EQ(lines, expectedLines);
}

TEST_F(JvmBridge, ScaleFactorSetOnTheJavaSideArrivesInScaleView) {
    setScale(0.9f);
    AdmobHelper::getScale_View();
    EXPECT_FLOAT_EQ(scale_view, 0.9f);
    EXPECT_EQ(lines, std::vector<std::string>{"Get Scale Height 0.900000"});
}

TEST_F(JvmBridge, EveryScaleAnswerIsWrittenAsTheHostToldItWhicheverThreadAsks) {
    // One answer after another, as frames poll: repeats, a return to an
    // earlier value and one that is ignored each write their own number.
    struct Case {
        float told;
        const char* line;
        float scale;
    };
    // The fourth row follows 0.75 and expects 1.0, so an ignored answer puts the factor back to
    // whole size and does not keep the last good one. Its number is logged all the same. In the
    // last two rows the text is rounded to six decimals while the factor must keep its full float
    // value.
    const Case cases[] = {
        {0.9f, "Get Scale Height 0.900000", 0.9f},
        {0.9f, "Get Scale Height 0.900000", 0.9f},
        {0.75f, "Get Scale Height 0.750000", 0.75f},
        {0.25f, "Get Scale Height 0.250000", 1.0f},   // not a share of the screen
        {1.0f, "Get Scale Height 1.000000", 1.0f},
        {0.9f, "Get Scale Height 0.900000", 0.9f},
        {0.8333333f, "Get Scale Height 0.833333", 0.8333333f},
        {0.5000001f, "Get Scale Height 0.500000", 0.5000001f},
    };
    for (const Case& c : cases) {
        setScale(c.told);
        // Emptied each round, so that the check below asks for exactly one new line, also when the
        // answer repeats the one before.
        lines.clear();
        AdmobHelper::getScale_View();
        EXPECT_EQ(lines, std::vector<std::string>{c.line}) << c.told;
        // Exact comparison on purpose: 0.5000001 must not come back as the 0.500000 of its log
        // line.
        EXPECT_EQ(scale_view, c.scale) << c.told;
    }

    // Another thread gets its own number, and the first one still its own after it.
    setScale(0.6f);
    lines.clear();
    std::thread other([] { AdmobHelper::getScale_View(); });
    // The join also makes it right to read `lines`, which the sink filled from that thread.
    other.join();
    EXPECT_EQ(lines, std::vector<std::string>{"Get Scale Height 0.600000"});
    setScale(0.7f);
    AdmobHelper::getScale_View();
    // The first line is still there from the other thread; this thread adds its own after it
    // instead of repeating 0.6.
    EXPECT_EQ(lines, (std::vector<std::string>{"Get Scale Height 0.600000", "Get Scale Height 0.700000"}));
    EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(JvmBridge, AnExceptionLeftPendingBeforeAHostCallIsClearedAndSaidAndTheCallIsMade) {
    jclass failure = env->FindClass("java/lang/IllegalStateException");
    ASSERT_NE(failure, nullptr);
    // The assertion returns from the lambda only, not from the test. An exception left pending
    // matters because JNI allows very few calls until it is cleared.
    auto leaveOnePending = [&](const char* message) {
        env->ThrowNew(failure, message);
        ASSERT_TRUE(env->ExceptionCheck());
    };
    // Before a method is first looked up: it is found all the same, and later too.
    leaveOnePending("left before the first");
    AdmobHelper::shareApp();
    EXPECT_FALSE(env->ExceptionCheck());
    // Nothing is pending now; this second call would be missing from the record if the first
    // lookup had been remembered as a failure.
    AdmobHelper::shareApp();

    // Before a poll or a call of a method found already.
    setScale(0.9f);
    // This poll and the rateUs after it make sure both methods have been found before the next
    // exceptions are left. Their calls stay in the record checked below, while the log line is
    // dropped.
    AdmobHelper::getScale_View();
    AdmobHelper::rateUs();
    lines.clear();
    leaveOnePending("left by the screen");
    AdmobHelper::getScale_View();
    EXPECT_FALSE(env->ExceptionCheck());
    // The factor was 0.9 before this poll already; that the host was really asked shows in the
    // second getScaleLevel entry and in the one log line.
    EXPECT_FLOAT_EQ(scale_view, 0.9f);
    leaveOnePending("left again");
    AdmobHelper::rateUs();
    EXPECT_FALSE(env->ExceptionCheck());

    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"shareApp ()V", "shareApp ()V", "getScaleLevel ()F",
                                                     "rateUs ()V", "getScaleLevel ()F", "rateUs ()V"}));
    EXPECT_EQ(lines, std::vector<std::string>{"Get Scale Height 0.900000"});
    // Three exceptions were left and three warnings are expected, each naming the exception, its
    // message and the call it was found before. The second shareApp had none pending and adds no
    // warning.
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "host: java.lang.IllegalStateException: left before the first pending before shareApp()V; cleared",
                            "host: java.lang.IllegalStateException: left by the screen pending before getScaleLevel()F; cleared",
                            "host: java.lang.IllegalStateException: left again pending before rateUs()V; cleared",
                        }));
    env->DeleteLocalRef(failure);
}

TEST_F(JvmBridge, HostClassWithoutGetScaleLevelLeavesScaleViewAlone) {
    setScale(0.9f);   // on the class that is no longer asked
    // The bridge goes by this name when it makes a call, so the change takes effect at once, even
    // for methods already found on the other class.
    AppActivityClassName = "com/velmora/game/NoScaleActivity";
    AdmobHelper::getScale_View();
    // 0.9 here would mean that the former class was still asked.
    EXPECT_EQ(scale_view, 1.0f);
    // The line reports the host's answer, so without an answer there is none.
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(env->ExceptionCheck());

    // The class is still reached for the methods it has.
    AdmobHelper::exitDialog();
    AdmobHelper::showAd();
    // The same loader gives the same class, so the counter read below is the one the bridge's
    // calls raised. The reference is a global one and is deleted at the end.
    jclass noScale = jvm::Jvm::loadStandIn("com.velmora.game.NoScaleActivity");
    ASSERT_NE(noScale, nullptr);
    jint count = env->CallStaticIntMethod(
        noScale, env->GetStaticMethodID(noScale, "takeCallCount", "()I"));
    // exitDialog and showAd; the poll found no method and so made no call.
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(takeCalls().empty()) << "a call went to the other class";
    env->DeleteGlobalRef(noScale);
}

TEST_F(JvmBridge, WhatIsNotThereIsNotFoundAndLeavesNoPendingException) {
    struct Case {
        const char* classPath;
        const char* method;
        const char* signature;
    };
    // Each row is one step away from something that exists. The return type is part of a JNI
    // signature, so asking for getScaleLevel as ()D misses the real ()F, just as (I)V misses
    // Submit_Score's (J)V.
    const Case cases[] = {
        {"com/velmora/game/Missing", "showAd", "()V"},   // no such class
        {kAppActivity, "showAdd", "()V"},                // no such method
        {kAppActivity, "showAd", "(J)V"},                // another signature
        {kAppActivity, "getScaleLevel", "()D"},
        {kAppActivity, "Submit_Score", "(I)V"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::host().lookupStatic(c.classPath, c.method, c.signature), nullptr)
            << c.classPath << " " << c.method << c.signature;
        // A failed JNI lookup leaves an exception pending, which the bridge has to clear before
        // returning null.
        EXPECT_FALSE(env->ExceptionCheck()) << c.method << c.signature;
    }
    // The real method is still found after the misses, so the nulls above do not come from a
    // lookup that always fails.
    EXPECT_NE(engine::host().lookupStatic(kAppActivity, "showAd", "()V"), nullptr);

    AppActivityClassName = "com/velmora/game/Missing";
    AdmobHelper::hideAd();
    AdmobHelper::showAdFullScreen();
    EXPECT_TRUE(AdmobHelper::isAdShowing) << "hideAd changed state without a host";
    // The log line is written whether or not the host method is there.
    EXPECT_EQ(lines, std::vector<std::string>{"Android full screen called"});
    EXPECT_TRUE(takeCalls().empty());
}

TEST_F(JvmBridge, HostMethodThatThrowsLeavesNoPendingException) {
    setThrowing("shareApp");
    AdmobHelper::shareApp();
    EXPECT_FALSE(env->ExceptionCheck());
    AdmobHelper::rateUs();
    // shareApp is in the record although it threw, so the call was made, and the one after it went
    // through as usual.
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"shareApp ()V", "rateUs ()V"}));

    // A scale report that throws tells nothing: the factor is still unknown.
    setScale(0.9f);
    setThrowing("getScaleLevel");
    AdmobHelper::getScale_View();
    EXPECT_FALSE(env->ExceptionCheck());
    // The host was set to 0.9 so that a value slipping through despite the exception would show.
    EXPECT_EQ(scale_view, 1.0f);
}

TEST_F(JvmBridge, AHostWhoseEveryMethodThrowsIsTakenAsOneWithoutThem) {
    // What the game does when the host has none of the methods...
    AppActivityClassName = "com/velmora/game/Missing";
    everyOperation();
    // Copied as the yardstick for the second run, which must log exactly the same.
    const std::vector<std::string> without = lines;
    // A method that is not there is passed over without a warning. This also means the warnings
    // counted below all come from the throwing host, as the vector is not cleared in between.
    ASSERT_TRUE(warnings.empty());
    lines.clear();

    // ... it does when each one throws, and says so once a call.
    AdmobHelper::showAd();   // found on the stand-in: the banner flag is set
    AppActivityClassName = "com/velmora/game/ThrowingActivity";
    lines.clear();
    everyOperation();
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(lines, without);
    EXPECT_EQ(scale_view, 1.0f);
    // In everyOperation hideAd comes just before showAd, which throws as well and so cannot set
    // the flag again: true at the end means that neither touched it.
    EXPECT_TRUE(AdmobHelper::isAdShowing) << "hideAd changed the banner flag though the host threw";
    jclass throwing = jvm::Jvm::loadStandIn("com.velmora.game.ThrowingActivity");
    ASSERT_NE(throwing, nullptr);
    jint calls = env->CallStaticIntMethod(throwing, env->GetStaticMethodID(throwing, "takeCallCount", "()I"));
    env->DeleteGlobalRef(throwing);
    // One call for each entry of everyOperation: a method that throws is neither skipped nor tried
    // twice.
    EXPECT_EQ(calls, 40);
    ASSERT_EQ(warnings.size(), 40u);
    // Index 8 is getScale_View, the ninth entry: four game links, then isDataConnection, hideAd,
    // showAd and showAdFullScreen come before it.
    EXPECT_EQ(warnings[8],
              "host: getScaleLevel()F threw java.lang.IllegalStateException: getScaleLevel failed; taken as not there");
    for (const std::string& w : warnings) EXPECT_NE(w.find(" threw java.lang.IllegalStateException: "), std::string::npos) << w;

    // And the host is reached as before once it stops.
    AppActivityClassName = kAppActivity;
    setScale(0.9f);
    AdmobHelper::getScale_View();
    EXPECT_FLOAT_EQ(scale_view, 0.9f);
}

TEST_F(JvmBridge, AGetScaleLevelThatBlocksIsNotAskedAgainWhileItIsOutAndItsAnswerArrives) {
    jclass slow = jvm::Jvm::loadStandIn("com.velmora.game.SlowScaleActivity");
    ASSERT_NE(slow, nullptr);
    // The counters are static in a class that lives as long as the VM, so they are started afresh.
    env->CallStaticVoidMethod(slow, env->GetStaticMethodID(slow, "reset", "()V"));
    AppActivityClassName = "com/velmora/game/SlowScaleActivity";
    // Three numbers, as the checks below read them: calls made, calls made while another was out,
    // and calls that held the polling thread.
    auto counts = [&] {
        auto a = static_cast<jintArray>(env->CallStaticObjectMethod(slow, env->GetStaticMethodID(slow, "counts", "()[I")));
        std::vector<jint> c(3);
        env->GetIntArrayRegion(a, 0, 3, c.data());
        env->DeleteLocalRef(a);
        return c;
    };
    using clock = std::chrono::steady_clock;
    // A screen polling once a frame, for a second.
    int polls = 0;
    // With 16 ms of sleep a round, a second has room for about 62 polls at most; a poller held up
    // by the host gets far fewer.
    for (auto end = clock::now() + std::chrono::seconds(1); clock::now() < end; ++polls) {
        AdmobHelper::getScale_View();
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    std::vector<jint> c = counts();
    EXPECT_EQ(c[1], 0) << "a call was made while another was still out";
    EXPECT_EQ(c[2], 1) << "only the first call, before the method was known to block, held the poller";
    // Comes to 7 in whole numbers: the first call, five more in the second, and one to spare.
    EXPECT_LE(c[0], 1 + 1000 / 200 + 1) << "asked again while waiting";
    // Were each poll to make its own call, the two counts would be equal. With 7 calls at least 15
    // polls are needed.
    EXPECT_GT(polls, 2 * c[0]) << "the poller was held by the calls";
    EXPECT_EQ(scale_view, 1.0f);
    EXPECT_FALSE(env->ExceptionCheck());
    // Stops the test here if there is no warning, as the next line reads the first one.
    ASSERT_FALSE(warnings.empty());
    // Only the start is compared, because the time that follows differs from run to run.
    EXPECT_NE(warnings[0].find("host: getScaleLevel()F took "), std::string::npos) << warnings[0];

    // The factor the host comes to know reaches the screens, late but whole.
    env->CallStaticVoidMethod(slow, env->GetStaticMethodID(slow, "setScaleLevel", "(F)V"), 0.9f);
    // Polling goes on because the answer comes from a call made earlier and is picked up by a
    // later poll. The loop ends as soon as the factor moves away from 1.0; the ten seconds only
    // keep a lost answer from hanging the test.
    for (auto end = clock::now() + std::chrono::seconds(10); scale_view == 1.0f && clock::now() < end;) {
        AdmobHelper::getScale_View();
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    EXPECT_FLOAT_EQ(scale_view, 0.9f);
    // Looked at again because the wait above went on polling and may have made further calls.
    EXPECT_EQ(counts()[1], 0);
    env->DeleteGlobalRef(slow);
}

TEST_F(JvmBridge, ThreadTheVmDidNotStartFindsTheHostThroughTheAppLoader) {
    // As on the phone, a plain FindClass outside Java cannot see the app's classes.
    EXPECT_EQ(env->FindClass(kAppActivity), nullptr);
    // The failed FindClass leaves its exception pending on this thread, and the JNI calls in
    // takeCalls must not run with it.
    env->ExceptionClear();
    // A std::thread starts without a JNIEnv, and the fixture's belongs to the main thread, so the
    // bridge has to attach the new thread to the VM itself before it can call the host.
    std::thread worker([] {
        AdmobHelper::exitDialog();
        AdmobHelper::submitScore(12);
    });
    worker.join();
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"extiDialog ()V", "Submit_Score (J)V 12"}));
}

TEST_F(JvmBridge, NativeMethodOfTheHostClassIsBoundAndDoesNothing) {
    // Finding the method proves only that Java declares it. The VM looks for the native function
    // at the first call and throws if it is not exported, hence the call and the check after it.
    jmethodID m = env->GetStaticMethodID(app, "nativeOnHostEvent", "()V");
    ASSERT_NE(m, nullptr);
    env->CallStaticVoidMethod(app, m);
    EXPECT_FALSE(env->ExceptionCheck()) << "the native method is not exported under its JNI name";
    // Needed only when the check above failed, so that takeCalls does not run with an exception
    // pending.
    env->ExceptionClear();
    EXPECT_TRUE(takeCalls().empty());
}

TEST_F(JvmBridge, NativeEntryLogsUnderMainAndMakesTheApplication) {
    // The application is a single object for the whole process, so this case can only show that
    // the entry makes it if none exists yet.
    ASSERT_EQ(engine::Application::instance(), nullptr);
    velmora_native_init(env);
    EXPECT_EQ(debugLines, std::vector<std::string>{"main: velmora_native_init"});
    // The cast of a null pointer is null too, so this fails both when there is no application and
    // when it is of another type.
    EXPECT_NE(dynamic_cast<Game_Application*>(engine::Application::instance()), nullptr);
    EXPECT_TRUE(hasFirstSceneFactory());   // the loading screen comes first
}

}  // namespace
