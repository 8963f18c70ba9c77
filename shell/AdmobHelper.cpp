#include "shell/AdmobHelper.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <thread>

#include "engine/FixedPoint.h"
#include "engine/HostAccess.h"
#include "engine/Log.h"
#include "shell/GameState.h"

bool AdmobHelper::isAdShowing = true;

namespace {

// Looks the method up on the host activity; null when the host lacks it.
// Dropping the result releases the class reference the lookup took.
std::unique_ptr<engine::HostMethod> find(const char* method, const char* signature) {
    return engine::host().lookupStatic(AppActivityClassName, method, signature);
}

// Calls a "()V" method when the host has it; says whether it was there and
// answered (a method that threw, or is still busy, counts as not there).
bool callVoid(const char* method) {
    auto m = find(method, "()V");
    if (!m) return false;
    m->callVoid();
    return m->answered();
}

// Calls a "()V" method, then writes the log line whatever the host had.
void callVoidLogged(const char* method, const char* line) {
    callVoid(method);
    engine::log("%s", line);
}

// The host answers 1.0 until it knows its banner, then the share of the
// screen height the game may use. A banner never takes half the screen, so
// anything outside [0.5, 1] (NaN, a denormal, 1e-30 included) is read as
// "not known yet": no screen is squeezed to a line it can no longer be
// played in, and the screens keep asking.
constexpr float kSmallestScale = 0.5f;
bool usableScale(float v) { return v >= kSmallestScale && v <= 1.0f; }

// Says once that the host's answer is being ignored; a host that keeps
// sending the same value every frame gets one line, a new value another.
void noteIgnoredScale(float v) {
    static bool noted = false;
    static uint32_t last = 0;
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    if (noted && bits == last) return;
    noted = true;
    last = bits;
    engine::logWarning("Scale %g from the host ignored: below %.1f or not a share of the screen; still asking",
                static_cast<double>(v), static_cast<double>(kSmallestScale));
}

// "Get Scale Height %f" for the host's answer, handed to `take`. The host
// tells the same share frame after frame, so the thread that wrote the first
// line (the game thread) keeps it and writes the number again only when it
// changes; any other thread writes its own.
template <class Take>
void scaleLine(float v, Take take) {
    static constexpr char kSays[] = "Get Scale Height ";
    constexpr size_t kSaysLength = sizeof kSays - 1;
    struct Kept {
        std::atomic<std::thread::id> owner{};
        bool made = false;
        uint32_t bits = 0;
        size_t size = 0;
        char text[kSaysLength + engine::kFixedChars];
    };
    static Kept kept;
    auto write = [v](char* line) {
        std::memcpy(line, kSays, kSaysLength);
        char* end = engine::formatFixed(static_cast<double>(v), line + kSaysLength);
        return static_cast<size_t>(end - line);
    };
    std::thread::id self = std::this_thread::get_id();
    std::thread::id owner = kept.owner.load(std::memory_order_relaxed);
    if (owner != self && !(owner == std::thread::id() && kept.owner.compare_exchange_strong(owner, self))) {
        char line[sizeof kept.text];
        take(std::string_view(line, write(line)));
        return;
    }
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    if (!kept.made || bits != kept.bits) {
        kept.size = write(kept.text);
        kept.bits = bits;
        kept.made = true;
    }
    take(std::string_view(kept.text, kept.size));
}

}  // namespace

// ---------------------------------------------------------------- other games
void AdmobHelper::game1_link() { callVoid("game1_link"); }
void AdmobHelper::game2_link() { callVoid("game2_link"); }
void AdmobHelper::game3_link() { callVoid("game3_link"); }
void AdmobHelper::game4_link() { callVoid("game4_link"); }
void AdmobHelper::isDataConnection() { callVoid("isDataConnection"); }

// ---------------------------------------------------------------- banner and adverts
void AdmobHelper::hideAd() {
    if (callVoid("hideAd")) isAdShowing = false;
}

void AdmobHelper::showAd() {
    if (callVoid("showAd")) isAdShowing = true;
}

void AdmobHelper::showAdFullScreen() { callVoidLogged("showFullAd", "Android full screen called"); }

void AdmobHelper::getScale_View() {
    float reported;
    if (!engine::host().callStaticFloat(AppActivityClassName, "getScaleLevel", "()F", reported))
        return;   // not there or no answer: as if the host had no such method
    scale_view = usableScale(reported) ? reported : 1.0f;
    // Every frame, and only for someone who reads it.
    if (engine::logTakes(engine::LogPriority::Info)) scaleLine(reported, [](std::string_view line) {
        engine::logLine(engine::LogPriority::Info, "", line);
    });
    if (scale_view != reported) noteIgnoredScale(reported);
}

void AdmobHelper::hint_enable() { callVoidLogged("setHintEnable", "Android setHintEnable"); }
void AdmobHelper::hint_rewarded() { callVoidLogged("callRewardedVideo", "Android callRewardedVideo"); }
void AdmobHelper::Prealod_fullad() { callVoid("Prealod_fullad"); }

void AdmobHelper::SHOW_CHARTBOOST_FULLSCREEN() {
    callVoidLogged("showChartboost_FULLAD", "CHARTBOOST FULLAD CALLED");
}
void AdmobHelper::SHOW_SHARTBOOST_MOREAPP() {
    callVoidLogged("showChartboost_MOREAPP", "CHARTBOOST MOREAPP CALLED");
}
void AdmobHelper::SHOW_SHARTBOOST_VIDEO_ADD() {
    callVoidLogged("showChartboost_MOREAPP", "CHARTBOOST VIDEO_ADD CALLED");
}
void AdmobHelper::SHOW_SHARTBOOST_REWARDED_VIDEO() {
    callVoidLogged("showChartboost_VIDEOADD", "CHARTBOOST REWARDED_VIDEO CALLED");
}
void AdmobHelper::SHOW_ADCOLONY_REWARDED_VIDEO() {
    callVoidLogged("Adcolony_V4V_Video", "ADCOLONY REWARDED_VIDEO CALLED");
}
void AdmobHelper::APPNEXT_VIDEO_AD() { callVoidLogged("APPNEXT_VIDEO_AD", "APPNEXT_VIDEO_AD CALLED"); }
void AdmobHelper::AppLovin_FullAd() { callVoidLogged("AppLovin_FullAd", "AppLovin_FullAd CALLED"); }
void AdmobHelper::showVideo() { callVoidLogged("displayVideoAds", "showVideo"); }

// ---------------------------------------------------------------- sharing and pages
void AdmobHelper::shareApp() { callVoid("shareApp"); }
void AdmobHelper::rateUs() { callVoid("rateUs"); }
void AdmobHelper::moreGames() { callVoid("MORE_GAME_BUTTON"); }
void AdmobHelper::game_desc() { callVoid("game_desc"); }
void AdmobHelper::exitDialog() { callVoid("extiDialog"); }
void AdmobHelper::shareTwitter() { callVoidLogged("shareTwitter", "shareTwitter"); }
void AdmobHelper::ShareFb() { callVoidLogged("shareFb", "ShareFb"); }

// ---------------------------------------------------------------- leaderboards
void AdmobHelper::playphone_showLederBoard() { callVoid("playphone_showLederBoard"); }
void AdmobHelper::playphone_submitscore() { callVoid("playphone_submitscore"); }
void AdmobHelper::LeaderBoard() { callVoidLogged("viewBoard", "LeaderBoard CALLED"); }
void AdmobHelper::viewBoard() { callVoidLogged("showLeaderBoard", "showLeaderBoard"); }

bool AdmobHelper::isSignedIn() {
    callVoidLogged("isSignedIn", "isSignedIn");
    return false;
}

void AdmobHelper::signIn() { callVoidLogged("gameServicesSignIn", "signIn leaderboard"); }
void AdmobHelper::signOut() {
    callVoidLogged("gameServicesSignOut", "gameServicesSignOut leaderboard");
}

void AdmobHelper::submitScore(int score) {
    if (auto m = find("Submit_Score", "(J)V")) m->callVoidLong(static_cast<int64_t>(score));
    engine::log("Submit_Score leaderboard");
}

// The host's achievement and leaderboard methods take no arguments, so the
// identifiers stay on this side.
void AdmobHelper::unlockAchievement(const std::string& /*id*/) {
    callVoidLogged("unlockAchievement", "unlockAchievement leaderboard");
}
void AdmobHelper::incrementAchievement(const std::string& /*id*/, int /*steps*/) {
    callVoidLogged("incrementAchievement", "incrementAchievement leaderboard");
}
void AdmobHelper::showAchievements() {
    callVoidLogged("showAchievements", "showAchievements leaderboard");
}
void AdmobHelper::showLeaderboards() {
    callVoidLogged("showLeaderBoard", "showLeaderBoard leaderboard");
}
void AdmobHelper::showLeaderboard(const std::string& /*id*/) {
    callVoidLogged("showLeaderboard", "showLeaderboard leaderboard");
}
