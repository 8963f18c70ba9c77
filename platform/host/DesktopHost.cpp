#include "platform/host/DesktopHost.h"

#include <cstring>

namespace platform {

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

// A found method: remembers its calls in the host's list.
class DesktopHost::FoundMethod : public engine::HostMethod {
public:
    FoundMethod(DesktopHost& host, const Method& m) : host_(host), method_(m) {}

    void callVoid() override { record(0); }
    float callFloat() override {
        record(0);
        return host_.scaleNow();
    }
    void callVoidLong(int64_t v) override { record(v); }

private:
    void record(int64_t arg) { host_.calls_.push_back({method_.name, method_.signature, arg}); }

    DesktopHost& host_;
    const Method& method_;
};

DesktopHost::DesktopHost(Mode mode, std::function<double()> clock, float banner_scale,
                         double banner_after)
    : mode_(mode), clock_(std::move(clock)), banner_scale_(banner_scale),
      banner_after_(banner_after) {}

std::unique_ptr<engine::HostMethod> DesktopHost::lookupStatic(const char* classPath,
                                                              const char* method,
                                                              const char* signature) {
    const Method* found = nullptr;
    if (mode_ == Mode::Full && classPath && method && signature &&
        std::strcmp(classPath, kClassPath) == 0) {
        for (const Method& m : methods()) {
            if (std::strcmp(m.name, method) == 0 && std::strcmp(m.signature, signature) == 0) {
                found = &m;
                break;
            }
        }
    }
    if (on_lookup_) on_lookup_(method ? method : "", signature ? signature : "", found != nullptr);
    if (!found) return nullptr;
    return std::make_unique<FoundMethod>(*this, *found);
}

size_t DesktopHost::callCount(const std::string& method) const {
    size_t n = 0;
    for (const Call& c : calls_)
        if (c.method == method) ++n;
    return n;
}

float DesktopHost::scaleNow() const {
    double now = clock_ ? clock_() : 0.0;
    return now >= banner_after_ ? banner_scale_ : 1.0f;
}

}  // namespace platform
