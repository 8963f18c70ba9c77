// Each level's image list against what the level asks for from its first
// frame to its last, played through the runner with --trace-images: the
// bedroom, bathroom, kitchen, farm and garden as their full playthroughs
// play them, the house front with every button round all five looks and
// the fan's sound switched off and on. Every image the level asks for is
// in its list (or the fan's, the menus' or the frame's own), and every
// file its list names is asked for. The lists come from --list-images.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "tests/support/RunnerHarness.h"

using trace::Playthrough;
using trace::Value;

namespace {

const char* const kPrefix = "velmora_screen_images";

// What `velmora --list-images what` prints, one file a line.
std::vector<std::string> listed(const std::string& what) {
    std::vector<std::string> out;
    FILE* p = ::popen((std::string(VELMORA_BIN) + " --list-images " + what).c_str(), "r");
    if (!p) return out;
    char line[512];
    while (std::fgets(line, sizeof line, p)) {
        std::string f = line;
        while (!f.empty() && (f.back() == '\n' || f.back() == '\r')) f.pop_back();
        if (!f.empty()) out.push_back(f);
    }
    ::pclose(p);
    return out;
}

// The house front from launch: each button five times round, then the
// fan's sound off and on again, and out.
std::string houseFrontEveryLook() {
    std::string s = "wait 11.5\ntapnode play_button\nwait 4.2\ntapnode level_buttons_1\nwait 2.2\n";
    for (int b : {1, 2, 3, 4, 6, 7, 8})
        for (int k = 0; k < 5; ++k) s += "tapnode touch_buttons_" + std::to_string(b) + "\nwait 0.9\n";
    s += "tapnode settings_button\nwait 1.5\ntapnode sound_button\nwait 1.1\ntapnode sound_button\nwait 1.1\n";
    return s + "key back\nwait 2\n";
}

struct Level {
    int number;
    const char* screen;
    const char* script;   // empty: houseFrontEveryLook()
};
const Level kLevels[] = {{1, "Home_Decoration", ""},
                         {2, "Bedroom_cleaning", "tests/levels/bedroom_full.txt"},
                         {3, "Bathroom_cleaning", "tests/levels/bathroom_full.txt"},
                         {4, "Kitchen_Cleaning", "tests/levels/kitchen_full.txt"},
                         {5, "Animal_Farm_Cleaning", "tests/levels/animal_farm_full.txt"},
                         {6, "Garden_Cleaning", "tests/levels/garden_full.txt"}};

// The image events while `screen` is up: from the start of the script
// command that opened it (its content is made just before its scene
// starts) to the next scene change.
std::vector<const Value*> askedWhileUp(const Playthrough& run, const std::string& screen) {
    std::vector<const Value*> images;
    size_t command = 0;
    bool up = false;
    for (size_t i = 0; i < run.events.size(); ++i) {
        const Value& e = run.events[i];
        const std::string& ev = e["ev"].str;
        if (ev == "script") command = i;
        if (ev == "scene") {
            up = e["name"].str == screen;
            if (up)
                for (size_t k = command; k < i; ++k)
                    if (run.events[k]["ev"].str == "image") images.push_back(&run.events[k]);
        }
        if (up && ev == "image") images.push_back(&e);
    }
    return images;
}

std::string quoted(const std::vector<std::string>& files) {
    std::string out;
    for (const std::string& f : files) out += " \"" + f + "\",";
    return out;
}

TEST(ScreenImagesScript, EveryLevelAsksForExactlyTheImagesItsListNames) {
    const std::vector<std::string> panel = listed("panel"), menus = listed("menus");
    ASSERT_FALSE(panel.empty());
    ASSERT_FALSE(menus.empty());
    // Drawn by the frame's reward burst and the level screen's pick burst,
    // whatever the level.
    const std::set<std::string> frame = {"particle_heart.png", "particle_star.png", "particle_confetti.png",
                                         "particle_sparkle.png"};
    std::set<std::string> asked_anywhere;
    for (const Level& l : kLevels) {
        SCOPED_TRACE(l.screen);
        const std::vector<std::string> own = listed(std::to_string(l.number));
        ASSERT_FALSE(own.empty());
        Playthrough run = *l.script ? harness::playScript(l.script, 3, kPrefix, "--trace-images")
                                    : harness::playText(houseFrontEveryLook(), 3, kPrefix, "--trace-images");
        ASSERT_EQ(run.status, 0);
        std::set<std::string> asked, not_found;
        for (const Value* e : askedWhileUp(run, l.screen)) {
            asked.insert((*e)["file"].str);
            if (!(*e)["found"].b) not_found.insert((*e)["file"].str);
        }
        ASSERT_FALSE(asked.empty()) << "the level was played";
        EXPECT_EQ(quoted({not_found.begin(), not_found.end()}), "") << "asked for and not an image";
        asked_anywhere.insert(asked.begin(), asked.end());

        std::set<std::string> allowed(own.begin(), own.end());
        allowed.insert(panel.begin(), panel.end());
        allowed.insert(menus.begin(), menus.end());
        allowed.insert(frame.begin(), frame.end());
        std::vector<std::string> unlisted, never;
        for (const std::string& f : asked)
            if (!allowed.count(f)) unlisted.push_back(f);
        for (const std::string& f : own)
            if (!asked.count(f)) never.push_back(f);
        EXPECT_EQ(quoted(unlisted), "") << "asked for by the level, in no list of its";
        EXPECT_EQ(quoted(never), "") << "in the level's list, never asked for";
    }
    std::vector<std::string> fan_never;
    for (const std::string& f : panel)
        if (!asked_anywhere.count(f)) fan_never.push_back(f);
    EXPECT_EQ(quoted(fan_never), "") << "in the fan's list, never asked for";
    harness::dropScratch(kPrefix);
}

TEST(ScreenImagesScript, AListOutsideTheLevelsIsAnError) {
    harness::RunResult r = harness::run("", "--list-images 7", "", kPrefix);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--list-images wants a level from 1 to 6, menus or panel"), std::string::npos) << r.err;
    harness::dropScratch(kPrefix);
}

}  // namespace
