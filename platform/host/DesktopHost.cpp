/*
 * Plays the phone's activity for the engine by matching lookups against a fixed table and
 * recording the calls made. A successful lookup gives a FoundMethod that holds the method's index
 * in the table, and its calls come back through record. That index ties together the table, the
 * counters and the call log. The log keeps recent calls only, while the counters run on until
 * clearCalls.
 */
#include "platform/host/DesktopHost.h"

#include <algorithm>
#include <cstring>

namespace platform {

// Built on the first call and unchanged afterwards, so indices and name pointers stay valid for
// the whole run. Lookups compare names exactly, so the odd spellings are part of the contract, and
// "showLeaderBoard" and "showLeaderboard" are two methods.
const std::vector<DesktopHost::Method>& DesktopHost::methods() {
    static const std::vector<Method> kMethods = {
        {"game1_link", "()V"},
        {"game2_link", "()V"},
        {"game3_link", "()V"},
        {"game4_link", "()V"},
        {"isDataConnection", "()V"},
        {"hideAd", "()V"},
        {"showAd", "()V"},
        {"showFullAd", "()V"},
        {"getScaleLevel", "()F"},
        {"setHintEnable", "()V"},
        {"callRewardedVideo", "()V"},
        {"Prealod_fullad", "()V"},
        {"shareApp", "()V"},
        {"rateUs", "()V"},
        {"MORE_GAME_BUTTON", "()V"},
        {"game_desc", "()V"},
        {"playphone_showLederBoard", "()V"},
        {"playphone_submitscore", "()V"},
        {"extiDialog", "()V"},
        {"showChartboost_FULLAD", "()V"},
        {"showChartboost_MOREAPP", "()V"},
        {"showChartboost_VIDEOADD", "()V"},
        {"Adcolony_V4V_Video", "()V"},
        {"APPNEXT_VIDEO_AD", "()V"},
        {"AppLovin_FullAd", "()V"},
        {"viewBoard", "()V"},
        {"displayVideoAds", "()V"},
        {"showLeaderBoard", "()V"},
        {"shareTwitter", "()V"},
        {"shareFb", "()V"},
        {"isSignedIn", "()V"},
        {"gameServicesSignIn", "()V"},
        {"gameServicesSignOut", "()V"},
        {"Submit_Score", "(J)V"},
        {"unlockAchievement", "()V"},
        {"incrementAchievement", "()V"},
        {"showAchievements", "()V"},
        {"showLeaderboard", "()V"},
    };
    return kMethods;
}

// A found method: its calls are recorded by the host.
class DesktopHost::FoundMethod : public engine::HostMethod {
public:
    // Holds a reference to the host, so it must not be used after the host is gone.
    FoundMethod(DesktopHost& host, size_t index) : host_(host), index_(index) {}

    void callVoid() override { host_.record(index_, 0); }
    // Answers the banner scale whatever the index; "getScaleLevel" is the one entry in the table
    // with a float signature.
    float callFloat() override {
        host_.record(index_, 0);
        return host_.scaleNow();
    }
    void callVoidLong(int64_t v) override { host_.record(index_, v); }

private:
    DesktopHost& host_;
    size_t index_;
};

// Notes one call in the log, the method's counter and the total.
void DesktopHost::record(size_t method, int64_t arg) {
    const Method& m = methods()[method];
    // The oldest call makes room: after 257 calls the log holds calls 2 to 257, while total_ says
    // 257.
    if (calls_.size() == kKeptCalls) calls_.pop_front();
    calls_.push_back({m.name, m.signature, arg});
    ++counts_[method];
    ++total_;
    // Told last, so an observer that asks the host finds this call already counted.
    if (on_call_) on_call_(m.name);
}

void DesktopHost::clearCalls() {
    calls_.clear();
    // Zeroed in place, not emptied, since record indexes it by method without checking the size.
    std::fill(counts_.begin(), counts_.end(), 0);
    total_ = 0;
}

DesktopHost::DesktopHost(Mode mode, std::function<double()> clock, float banner_scale,
                         double banner_after)
    : mode_(mode), clock_(std::move(clock)), banner_scale_(banner_scale),
      banner_after_(banner_after), counts_(methods().size(), 0) {}

std::unique_ptr<engine::HostMethod> DesktopHost::lookupStatic(const char* classPath,
                                                              const char* method,
                                                              const char* signature) {
    const std::vector<Method>& all = methods();
    // The table's size means not found, and it stays so in Mode::None, for a null argument or for
    // another class path. The null tests come before strcmp, which cannot take null.
    size_t found = all.size();
    if (mode_ == Mode::Full && classPath && method && signature &&
        std::strcmp(classPath, kClassPath) == 0) {
        for (size_t i = 0; i < all.size(); ++i) {
            if (std::strcmp(all[i].name, method) == 0 && std::strcmp(all[i].signature, signature) == 0) {
                found = i;
                break;
            }
        }
    }
    bool ok = found < all.size();
    // The observer hears of failed lookups too, with null arguments turned into empty strings.
    if (on_lookup_) on_lookup_(method ? method : "", signature ? signature : "", ok);
    if (!ok) return nullptr;
    // Each lookup makes a new object, but two for the same method share one counter through the
    // index.
    return std::make_unique<FoundMethod>(*this, found);
}

size_t DesktopHost::callCount(const std::string& method) const {
    // Methods that share a name (none today) are counted together.
    size_t n = 0;
    const std::vector<Method>& all = methods();
    for (size_t i = 0; i < all.size(); ++i)
        if (method == all[i].name) n += counts_[i];
    return n;
}

// Without a clock the time stays 0. With banner_after 5 and banner_scale 0.9, the answer is 1.0 at
// 4.9 seconds and 0.9 from 5.0 on; with the default banner_after of 0 the banner scale holds from
// the start.
float DesktopHost::scaleNow() const {
    double now = clock_ ? clock_() : 0.0;
    return now >= banner_after_ ? banner_scale_ : 1.0f;
}

}  // namespace platform
