// The host bridge inside a real JVM: the game's library is loaded by the host
// stand-in's own class loader, as an app's library is on the phone, and every
// call is checked from the Java side.
#include <jni.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "engine/HostAccess.h"
#include "engine/Log.h"
#include "platform/android/AndroidMain.h"
#include "shell/AdmobHelper.h"
#include "shell/GameState.h"
#include "shell/FirstScene.h"
#include "shell/Game_Application.h"

#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_ASAN 1
#endif
#endif

#ifdef VELMORA_ASAN
// The VM takes SIGSEGV for its own null checks and safepoints and keeps
// memory until exit: let it have its signals, and do not count its heap.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:handle_sigbus=0:allow_user_segv_handler=1:detect_leaks=0";
}
#endif

namespace {

constexpr const char* kAppActivity = "com/velmora/game/AppActivity";

// One VM per process: made once, shared by every case.
class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::string classPath = "-Djava.class.path=";   // the stand-in is not on it
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            {const_cast<char*>("-Xmx64m"), nullptr},
            {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
            {const_cast<char*>("-XX:TieredStopAtLevel=1"), nullptr},
            {const_cast<char*>("-XX:-UsePerfData"), nullptr},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(std::size(options));
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        void* e = nullptr;
        if (JNI_CreateJavaVM(&vm, &e, &args) != JNI_OK) return;
        env = static_cast<JNIEnv*>(e);
        makeStandInLoader();
        appClass = loadStandIn("com.velmora.game.AppActivity");
        if (!appClass) return;

        // System.load from the stand-in: the VM runs our JNI_OnLoad with the
        // stand-in's loader in effect, as on the phone.
        jmethodID load = env->GetStaticMethodID(appClass, "loadNative", "(Ljava/lang/String;)V");
        jstring path = env->NewStringUTF(VELMORA_ANDROID_LIBRARY);
        env->CallStaticVoidMethod(appClass, load, path);
        env->DeleteLocalRef(path);
        if (env->ExceptionCheck()) {
            env->ExceptionDescribe();
            env->ExceptionClear();
            return;
        }
        ready = true;
    }

    static JavaVM* vm;
    static JNIEnv* env;
    static jclass appClass;   // global reference
    static bool ready;

    // A class of the stand-in, as a global reference; null if it is not there.
    static jclass loadStandIn(const char* binaryName) {
        if (!loader) return nullptr;
        jclass loaderClass = env->GetObjectClass(loader);
        jmethodID loadClass =
            env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        jstring name = env->NewStringUTF(binaryName);
        jobject cls = env->CallObjectMethod(loader, loadClass, name);
        env->DeleteLocalRef(name);
        env->DeleteLocalRef(loaderClass);
        if (env->ExceptionCheck()) {
            env->ExceptionDescribe();
            env->ExceptionClear();
            return nullptr;
        }
        jclass global = static_cast<jclass>(env->NewGlobalRef(cls));
        env->DeleteLocalRef(cls);
        return global;
    }

private:
    // A URLClassLoader over the compiled stand-in, apart from the system one.
    static void makeStandInLoader() {
        jclass fileClass = env->FindClass("java/io/File");
        jobject file = env->NewObject(fileClass,
                                      env->GetMethodID(fileClass, "<init>", "(Ljava/lang/String;)V"),
                                      env->NewStringUTF(VELMORA_ANDROID_CLASSES "/"));
        jobject uri =
            env->CallObjectMethod(file, env->GetMethodID(fileClass, "toURI", "()Ljava/net/URI;"));
        jclass uriClass = env->FindClass("java/net/URI");
        jobject url =
            env->CallObjectMethod(uri, env->GetMethodID(uriClass, "toURL", "()Ljava/net/URL;"));
        jclass urlClass = env->FindClass("java/net/URL");
        jobjectArray urls = env->NewObjectArray(1, urlClass, url);
        jclass loaderClass = env->FindClass("java/net/URLClassLoader");
        jobject made = env->NewObject(
            loaderClass, env->GetMethodID(loaderClass, "<init>", "([Ljava/net/URL;)V"), urls);
        if (env->ExceptionCheck()) {
            env->ExceptionDescribe();
            env->ExceptionClear();
            return;
        }
        loader = env->NewGlobalRef(made);
    }

    static jobject loader;    // global reference
};

jobject JvmEnvironment::loader = nullptr;
JavaVM* JvmEnvironment::vm = nullptr;
JNIEnv* JvmEnvironment::env = nullptr;
jclass JvmEnvironment::appClass = nullptr;
bool JvmEnvironment::ready = false;

[[maybe_unused]] const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

class JvmBridge : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(JvmEnvironment::ready) << "the JVM or the game's library did not start";
        env = JvmEnvironment::env;
        app = JvmEnvironment::appClass;
        takeCalls();
        setThrowing("");
        setScale(1.0f);
        scale_view = 1.0f;
        AppActivityClassName = kAppActivity;
        sink = engine::addLogSink([this](engine::LogPriority p, const std::string& tag,
                                         const std::string& line) {
            lines.push_back(line);
            if (p == engine::LogPriority::Debug) debugLines.push_back(tag + ": " + line);
        });
    }
    void TearDown() override {
        if (sink) engine::removeLogSink(sink);
        AppActivityClassName = kAppActivity;
        scale_view = 1.0f;
    }

    // What the stand-in saw since the last take: "name signature [long]".
    std::vector<std::string> takeCalls() {
        jmethodID m = env->GetStaticMethodID(app, "takeCalls", "()[Ljava/lang/String;");
        auto array = static_cast<jobjectArray>(env->CallStaticObjectMethod(app, m));
        std::vector<std::string> out;
        for (jsize i = 0; i < env->GetArrayLength(array); ++i) {
            auto s = static_cast<jstring>(env->GetObjectArrayElement(array, i));
            const char* chars = env->GetStringUTFChars(s, nullptr);
            out.emplace_back(chars);
            env->ReleaseStringUTFChars(s, chars);
            env->DeleteLocalRef(s);
        }
        env->DeleteLocalRef(array);
        return out;
    }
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
    std::vector<std::string> lines;
    std::vector<std::string> debugLines;
};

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
    EXPECT_FALSE(AdmobHelper::isSignedIn());
    AdmobHelper::signIn();
    AdmobHelper::signOut();
    AdmobHelper::submitScore(5);
    AdmobHelper::submitScore(INT_MIN);
    AdmobHelper::unlockAchievement("first_room");
    AdmobHelper::incrementAchievement("tidy", 3);
    AdmobHelper::showAchievements();
    AdmobHelper::showLeaderboards();
    AdmobHelper::showLeaderboard("weekly");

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

TEST_F(JvmBridge, HostClassWithoutGetScaleLevelLeavesScaleViewAlone) {
    setScale(0.9f);   // on the class that is no longer asked
    AppActivityClassName = "com/velmora/game/NoScaleActivity";
    AdmobHelper::getScale_View();
    EXPECT_EQ(scale_view, 1.0f);
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(env->ExceptionCheck());

    // The class is still reached for the methods it has.
    AdmobHelper::exitDialog();
    AdmobHelper::showAd();
    jclass noScale = JvmEnvironment::loadStandIn("com.velmora.game.NoScaleActivity");
    ASSERT_NE(noScale, nullptr);
    jint count = env->CallStaticIntMethod(
        noScale, env->GetStaticMethodID(noScale, "takeCallCount", "()I"));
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
        EXPECT_FALSE(env->ExceptionCheck()) << c.method << c.signature;
    }
    EXPECT_NE(engine::host().lookupStatic(kAppActivity, "showAd", "()V"), nullptr);

    AppActivityClassName = "com/velmora/game/Missing";
    AdmobHelper::hideAd();
    AdmobHelper::showAdFullScreen();
    EXPECT_TRUE(AdmobHelper::isAdShowing) << "hideAd changed state without a host";
    EXPECT_EQ(lines, std::vector<std::string>{"Android full screen called"});
    EXPECT_TRUE(takeCalls().empty());
}

TEST_F(JvmBridge, HostMethodThatThrowsLeavesNoPendingException) {
    setThrowing("shareApp");
    AdmobHelper::shareApp();
    EXPECT_FALSE(env->ExceptionCheck());
    AdmobHelper::rateUs();
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"shareApp ()V", "rateUs ()V"}));

    // A scale report that throws tells nothing: the factor is still unknown.
    setScale(0.9f);
    setThrowing("getScaleLevel");
    AdmobHelper::getScale_View();
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(scale_view, 1.0f);
}

TEST_F(JvmBridge, ThreadTheVmDidNotStartFindsTheHostThroughTheAppLoader) {
    // As on the phone, a plain FindClass outside Java cannot see the app's classes.
    EXPECT_EQ(env->FindClass(kAppActivity), nullptr);
    env->ExceptionClear();
    std::thread worker([] {
        AdmobHelper::exitDialog();
        AdmobHelper::submitScore(12);
    });
    worker.join();
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"extiDialog ()V", "Submit_Score (J)V 12"}));
}

TEST_F(JvmBridge, NativeMethodOfTheHostClassIsBoundAndDoesNothing) {
    jmethodID m = env->GetStaticMethodID(app, "nativeOnHostEvent", "()V");
    ASSERT_NE(m, nullptr);
    env->CallStaticVoidMethod(app, m);
    EXPECT_FALSE(env->ExceptionCheck()) << "the native method is not exported under its JNI name";
    env->ExceptionClear();
    EXPECT_TRUE(takeCalls().empty());
}

TEST_F(JvmBridge, NativeEntryLogsUnderMainAndMakesTheApplication) {
    ASSERT_EQ(engine::Application::instance(), nullptr);
    velmora_native_init(env);
    EXPECT_EQ(debugLines, std::vector<std::string>{"main: velmora_native_init"});
    EXPECT_NE(dynamic_cast<Game_Application*>(engine::Application::instance()), nullptr);
    EXPECT_TRUE(hasFirstSceneFactory());   // the loading screen comes first
}

}  // namespace
