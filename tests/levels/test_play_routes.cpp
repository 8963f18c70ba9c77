// Play screens left by every route and the game carried on: the back key,
// the settings fan's home button, and a second level after the first; then
// background, foreground and the back key again. Under the sanitizers any
// pointer left naming a screen that is gone shows up here. Also: a level
// with a missing image and a missing panel button still plays to its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/RunnerHarness.h"

namespace fs = std::filesystem;
using harness::RunResult;

namespace {

const char* const kToGarden =
    "wait 11\ntapnode play_button\nwait 3.6\n"
    "tapnode next_button\nwait 1.1\ntapnode next_button\nwait 1.1\ntapnode next_button\nwait 1.1\n"
    "tapnode next_button\nwait 1.1\ntapnode next_button\nwait 1.1\n"
    "tapnode level_buttons_6\nwait 2.2\n";

std::vector<std::string> scenes(const RunResult& r) {
    std::vector<std::string> out;
    for (const std::string& l : r.find("scene"))
        out.push_back(RunResult::text(l, "name") + "/" + RunResult::text(l, "transition"));
    return out;
}

TEST(PlayRoutes, EveryWayOutLeavesNothingBehind) {
    std::string script = kToGarden;
    // A broom stroke leaves the scrubbing state half-way; a piece in hand.
    script += "dragnode rubbish_1 600 600 6\n";
    script += "key back\nwait 3\n";                                     // 1: the back key
    script += "tapnode level_buttons_6\nwait 2.2\n";
    script += "tapnode settings_button\nwait 1.5\ntapnode home_menu_button\nwait 3.5\n"; // 2: home
    script += "tapnode level_buttons_6\nwait 2.2\nkey back\nwait 3\n";
    script += "tapnode previous_button\nwait 1.1\ntapnode level_buttons_5\nwait 2.2\n";  // 3: another level
    script += "background\nwait 0.5\nforeground\nwait 0.5\nkey back\nwait 1.5\n";
    script += "background\nforeground\nkey back\nwait 1.5\n";
    RunResult r = harness::run(script, "", "", "velmora_routes");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> s = scenes(r);
    std::vector<std::string> want = {"Garden_Cleaning/fade",      "LevelScreen/radial", "Garden_Cleaning/fade",
                                     "LevelScreen/radial",        "Garden_Cleaning/fade", "LevelScreen/radial",
                                     "Animal_Farm_Cleaning/fade", "LevelScreen/radial", "MainScreen/radial"};
    ASSERT_GE(s.size(), want.size());
    EXPECT_EQ(std::vector<std::string>(s.end() - static_cast<long>(want.size()), s.end()), want);
}

// The garden's tree and the settings button's image are gone: the level
// says so for the tree and still plays from launch to the mended bench.
TEST(PlayRoutes, MissingArtIsLoggedAndTheLevelStillPlays) {
    const char* src = std::getenv("VELMORA_SOURCE_DIR");
    ASSERT_NE(src, nullptr);
    fs::path res = harness::scratch("velmora_routes") / "resources";
    fs::remove_all(res);
    fs::create_directories(res);
    for (const auto& e : fs::directory_iterator(fs::path(src) / "resources")) {
        std::string name = e.path().filename().string();
        if (name == "Garden_tree.png" || name == "Setting_Setting.png") continue;
        fs::create_symlink(e.path(), res / name);
    }
    std::ifstream in(fs::path(src) / "tests/levels/garden_full.txt");
    std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    RunResult r = harness::run(script, "--resources " + res.string(), "", "velmora_routes");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.find("log", "Garden_tree.png").size(), 1u);
    EXPECT_EQ(r.find("log", "case").size(), 9u) << "five pieces, the leaves, the dust, two puddles";
    // The bench is mended and fans the panel out, settings image or not.
    bool mended = false, fanned = false;
    for (const std::string& d : r.find("dump")) {
        mended |= d.find("Garden_full_banch.png") != std::string::npos;
        if (auto home = harness::nodeIn(d, "home_menu_button")) fanned |= home->midX() < 900;
    }
    EXPECT_TRUE(mended);
    EXPECT_TRUE(fanned);
}

}  // namespace
