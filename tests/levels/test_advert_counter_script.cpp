// The advert counter the two decorating screens share, played from launch
// through the runner: it asks only when it stands exactly at the screen's
// threshold (8 in the house front, 10 in the bathroom's decorating), so a
// count carried in above a threshold climbs on and never asks again in
// that process; nothing of it is stored, so a second launch starts at 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/RunnerHarness.h"

using trace::Playthrough;
using trace::Value;

namespace {

const char* const kPrefix = "velmora_advert_counter";
const char* const kPrefixAgain = "velmora_advert_counter_again";   // the second launch

// `n` look taps in the house front, across its seven buttons, each after
// the 0.8 s lock of the one before.
std::string houseFrontTaps(int n) {
    const int buttons[] = {1, 2, 3, 4, 6, 7, 8};
    std::string s;
    for (int k = 0; k < n; ++k) s += "tapnode touch_buttons_" + std::to_string(buttons[k % 7]) + "\nwait 0.9\n";
    return s;
}
std::string decorationTaps(int n) {
    std::string s;
    for (int k = 0; k < n; ++k)
        s += "tapnode Bathroom_decoration/buttons_" + std::to_string(k % 6 + 1) + "\nwait 0.85\n";
    return s;
}

// Accepted look taps (each plays one sparkle) up to each advert asked for
// by a look tap, counted over the commands that begin with `prefix`.
std::vector<int> advertsAt(const Playthrough& run, const std::string& prefix) {
    std::vector<int> at;
    int n = 0;
    for (const auto& t : run.eachStarting(prefix)) {
        n += static_cast<int>(Playthrough::plays(t, "Particle_sound.mp3"));
        for (const Value* e : t)
            if ((*e)["ev"].str == "host" && (*e)["method"].str == "AppLovin_FullAd") at.push_back(n);
    }
    return at;
}
size_t lookAdverts(const Playthrough& run) {
    size_t n = 0;
    for (const Value* e : run.all("host")) n += (*e)["method"].str == "AppLovin_FullAd";
    return n;
}

// One launch: five taps in the house front; the bathroom played to its
// decorating layer, fourteen taps there (the 11th tap overall asks, and the
// count is left at 9); then twenty taps in the house front again. A second
// launch on the same store: nine taps in the house front.
class AdvertCounterScript : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string store = (harness::scratch(kPrefix) / "store").string();
        std::filesystem::remove(store);
        std::string first = "wait 11.5\ntapnode play_button\nwait 4.2\ntapnode level_buttons_1\nwait 2.2\n";
        first += houseFrontTaps(5);
        first += "key back\nwait 3\n";
        first += "tapnode next_button\nwait 1.1\ntapnode next_button\nwait 1.1\ntapnode level_buttons_3\nwait 2.2\n";
        first += harness::scriptPart("tests/levels/bathroom_full.txt", "dragnode rubbish_1", "# 11.");
        first += "screenshot decorating.png\n";
        first += decorationTaps(14);
        first += "key back\nwait 3\n";
        first += "tapnode previous_button\nwait 1.1\ntapnode previous_button\nwait 1.1\n";
        first += "tapnode level_buttons_1\nwait 2.2\nscreenshot house_front_again.png\n";
        first += "dump Home_Decoration\n";
        first += houseFrontTaps(20);
        one = harness::playText(first, 5, kPrefix, "--store " + store);
        std::string second = "wait 11.5\ntapnode play_button\nwait 4.2\ntapnode level_buttons_1\nwait 2.2\n";
        second += houseFrontTaps(9);
        two = harness::playText(second, 5, kPrefixAgain, "--store " + store);
    }
    static void TearDownTestSuite() {
        harness::dropScratch(kPrefix);
        harness::dropScratch(kPrefixAgain);
    }
    static Playthrough one, two;
};
Playthrough AdvertCounterScript::one;
Playthrough AdvertCounterScript::two;

TEST_F(AdvertCounterScript, AsksOnlyAtEachScreensThresholdAcrossScreensAndStartsAfreshOnLaunch) {
    ASSERT_EQ(one.status, 0);
    ASSERT_EQ(two.status, 0);
    {
        SCOPED_TRACE("the first launch went where it should");
        std::vector<std::string> s = one.scenes();
        ASSERT_GE(s.size(), 5u);
        EXPECT_EQ(std::vector<std::string>(s.end() - 5, s.end()),
                  (std::vector<std::string>{"Home_Decoration/fade", "LevelScreen/radial", "Bathroom_cleaning/fade",
                                            "LevelScreen/radial", "Home_Decoration/fade"}));
        EXPECT_NE(one.dumpOf("dump Home_Decoration"), nullptr);
    }
    {
        SCOPED_TRACE("every look tap accepted: 5, then 14 in the bathroom, then 20");
        int looks = 0;
        for (const auto& t : one.eachStarting("tapnode touch_buttons_"))
            looks += static_cast<int>(Playthrough::plays(t, "Particle_sound.mp3"));
        EXPECT_EQ(looks, 25);
        int decorating = 0;
        for (const auto& t : one.eachStarting("tapnode Bathroom_decoration/buttons_"))
            decorating += static_cast<int>(Playthrough::plays(t, "Particle_sound.mp3"));
        EXPECT_EQ(decorating, 14);
    }
    {
        SCOPED_TRACE("the 11th tap counting both screens asks, in the bathroom; left at 9, the house front never asks");
        EXPECT_TRUE(advertsAt(one, "tapnode touch_buttons_").empty());
        EXPECT_EQ(advertsAt(one, "tapnode Bathroom_decoration/buttons_"), (std::vector<int>{6}));
        EXPECT_EQ(lookAdverts(one), 1u);
    }
    {
        SCOPED_TRACE("a second launch on the same store starts from 0: the 9th tap asks");
        EXPECT_EQ(advertsAt(two, "tapnode touch_buttons_"), (std::vector<int>{9}));
        EXPECT_EQ(lookAdverts(two), 1u);
    }
}

}  // namespace
