// The garden played from launch through the runner, as garden_full.txt plays
// it: main screen, level screen paged to level 6, then the seven tasks. The
// checks read the trace: the bursts of every drop and every cleared dirt,
// the flag's sound, the tree, the bench and the settings fan.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/RunnerHarness.h"

namespace fs = std::filesystem;
using trace::Value;

namespace {

class GardenScript : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        run = harness::playScript("tests/levels/garden_full.txt", 5, "velmora_garden");
        dir = harness::scratch("velmora_garden");
        status = run.status;
        events = run.events;
    }
    static void TearDownTestSuite() {
        // Kept for a look when something failed: VELMORA_KEEP_SHOTS=1.
        if (!std::getenv("VELMORA_KEEP_SHOTS")) fs::remove_all(dir);
    }
    static std::vector<const Value*> during(const std::string& from) { return run.during(from); }
    static size_t bursts(const std::vector<const Value*>& evs) { return trace::Playthrough::bursts(evs); }
    static const Value* dumpOf(const std::string& cmd) { return run.dumpOf(cmd); }

    static trace::Playthrough run;
    static fs::path dir;
    static int status;
    static std::vector<Value> events;
};

trace::Playthrough GardenScript::run;
fs::path GardenScript::dir;
int GardenScript::status = -1;
std::vector<Value> GardenScript::events;

// One run of the script; each block checks one stage of it.
TEST_F(GardenScript, PlaysFromLaunchToTheMendedBench) {
    ASSERT_EQ(status, 0);
    {
        SCOPED_TRACE("main screen, level screen paged to 6, the garden");
        std::vector<std::string> scenes;
        for (const Value& e : events)
            if (e["ev"].str == "scene") scenes.push_back(e["name"].str + "/" + e["transition"].str);
        EXPECT_EQ(scenes, (std::vector<std::string>{"Loading_Screen/none", "MainScreen/fade",
                                                    "LevelScreen/outside_in", "Garden_Cleaning/fade"}));
    }
    {
        SCOPED_TRACE("every drop and every cleared dirt gives one burst");
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(bursts(during("dragnode rubbish_" + std::to_string(i))), 1u) << "piece " << i;
        for (std::string dirt : {"leaf_pile", "dust_heap", "puddle_1", "puddle_2"}) {
            EXPECT_EQ(bursts(during("rubnode " + dirt)), 1u) << dirt;
            const Value* d = dumpOf("dump " + dirt);
            EXPECT_TRUE(d && (*d)["opacity"].num == 0) << dirt << " is not clean";
        }
        // A burst whose particle file was found sits on what it rewarded.
        std::vector<const Value*> shown;
        for (const Value& e : events)
            if (e["ev"].str == "particle" && e["created"].b &&
                (e["file"].str == "like.plist" || e["file"].str == "ToolCompleteParticle.plist" ||
                 e["file"].str == "dress.plist"))
                shown.push_back(&e);
        if (shown.size() == 9) {
            const double where[4][2] = {{678, 292}, {484, 198}, {694, 226}, {288, 148}};
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ((*shown[5 + k])["x"].num, where[k][0]) << "burst " << 6 + k;
                EXPECT_EQ((*shown[5 + k])["y"].num, where[k][1]) << "burst " << 6 + k;
            }
        }
    }
    {
        SCOPED_TRACE("the scrubbing loop plays on the stroke after a finished dirt");
        auto loops = [](const std::vector<const Value*>& evs) {
            size_t n = 0;
            for (const Value* e : evs)
                n += (*e)["ev"].str == "sound" && (*e)["op"].str == "play" && (*e)["file"].str == "brush_fome.mp3" &&
                     (*e)["loop"].b;
            return n;
        };
        EXPECT_EQ(loops(during("rubnode leaf_pile")), 0u) << "not armed before the first dirt";
        EXPECT_EQ(loops(during("dragnode dust_broom")), 1u) << "armed by the leaf pile";
        EXPECT_EQ(loops(during("rubnode dust_heap")), 0u) << "lifting the finger used it up";
        EXPECT_EQ(loops(during("rubnode puddle_1")), 0u) << "the pick-up tap used it up";
        EXPECT_EQ(loops(during("rubnode puddle_2")), 1u) << "armed by puddle 1";
    }
    {
        SCOPED_TRACE("the flag sounds, the tree stands, the bench is mended");
        size_t touch = 0;
        for (const Value* e : during("dragnode flag flag_shadow"))
            touch += (*e)["ev"].str == "sound" && (*e)["op"].str == "play" && (*e)["file"].str == "touch.mp3";
        EXPECT_EQ(touch, 1u) << "the planted flag plays touch.mp3";

        const Value* tree = dumpOf("dump tree");
        EXPECT_TRUE(tree && (*tree)["x"].num == 960 && (*tree)["y"].num == 300 && (*tree)["rotation"].num == 0)
            << "the tree stands at (960, 300)";
        const Value* bench = dumpOf("dump bench");
        EXPECT_TRUE(bench && (*bench)["image"].str == "Garden_full_banch.png") << "the bench is mended";
    }
    {
        SCOPED_TRACE("the bench fans the settings out, a second tap folds them back");
        auto menuXs = [](const Value* panel) {
            std::vector<double> xs;
            if (!panel) return xs;
            for (const Value& c : (*panel)["children"].items)
                if (c["class"].str == "Menu") xs.push_back(std::round(c["x"].num));
            std::sort(xs.begin(), xs.end());
            return xs;
        };
        const Value* open = nullptr;
        const Value* folded = nullptr;
        for (const Value& e : events)
            if (e["ev"].str == "dump" && e["tree"]["name"].str == "Setting_Playarea") (open ? folded : open) = &e["tree"];
        EXPECT_EQ(menuXs(open), (std::vector<double>{390, 530, 670, 810, 950}));
        EXPECT_EQ(menuXs(folded), (std::vector<double>{950, 950, 950, 950, 950}));
    }
    {
        SCOPED_TRACE("every stage left a screenshot");
        size_t shots = 0;
        for (const Value& e : events)
            if (e["ev"].str == "script" && e["cmd"].str.rfind("screenshot ", 0) == 0) {
                ++shots;
                fs::path f = dir / "shots" / e["cmd"].str.substr(11);
                EXPECT_TRUE(fs::exists(f) && fs::file_size(f) > 0) << f;
            }
        EXPECT_GE(shots, 10u);
    }
}

}  // namespace
