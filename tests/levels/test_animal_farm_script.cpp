// The animal farm played from launch through the runner, as
// animal_farm_full.txt plays it: main screen, level screen paged to level 5,
// the yard task by task, the water, the fruit and the horse, the back key
// inside a lock and for real, and a second visit. The checks read the trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/TraceReader.h"

namespace fs = std::filesystem;
using trace::Value;

namespace {

class FarmScript : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = fs::temp_directory_path() / ("velmora_farm_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "shots");
        std::string cmd = std::string(VELMORA_BIN) + " --headless --seed 5 --script " + LEVEL_SCRIPTS +
                          "/animal_farm_full.txt --trace " + (dir / "trace.jsonl").string() + " --screenshots " +
                          (dir / "shots").string() + " 2>" + (dir / "err.txt").string();
        int rc = std::system(cmd.c_str());
        status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
        events = trace::readTrace((dir / "trace.jsonl").string());
    }
    static void TearDownTestSuite() {
        // Kept for a look when something failed: VELMORA_KEEP_SHOTS=1.
        if (!std::getenv("VELMORA_KEEP_SHOTS")) fs::remove_all(dir);
    }

    // Events of the n-th (from 0) script command that is exactly `cmd`.
    static std::vector<const Value*> during(const std::string& cmd, int nth = 0) {
        std::vector<const Value*> out;
        bool in = false;
        int seen = 0;
        for (const Value& e : events) {
            if (e["ev"].str == "script") {
                if (in) break;
                in = e["cmd"].str == cmd && seen++ == nth;
                continue;
            }
            if (in) out.push_back(&e);
        }
        return out;
    }
    static size_t bursts(const std::vector<const Value*>& evs) {
        size_t n = 0;
        for (const Value* e : evs) n += (*e)["ev"].str == "log" && (*e)["text"].str.rfind("case", 0) == 0;
        return n;
    }
    static size_t sounds(const std::vector<const Value*>& evs, const std::string& op, const std::string& file = "",
                         bool loop = false) {
        size_t n = 0;
        for (const Value* e : evs)
            n += (*e)["ev"].str == "sound" && (*e)["op"].str == op && (file.empty() || (*e)["file"].str == file) &&
                 (op != "play" || (*e)["loop"].b == loop);
        return n;
    }
    // The tree of the n-th dump written by the command `cmd` exactly.
    static const Value* dumpOf(const std::string& cmd, int nth = 0) {
        for (const Value* e : during(cmd, nth))
            if ((*e)["ev"].str == "dump") return &(*e)["tree"];
        return nullptr;
    }
    static std::vector<std::string> childNames(const Value* tree) {
        std::vector<std::string> names;
        if (tree)
            for (const Value& c : (*tree)["children"].items) names.push_back(c["name"].str);
        return names;
    }

    static fs::path dir;
    static int status;
    static std::vector<Value> events;
};

fs::path FarmScript::dir;
int FarmScript::status = -1;
std::vector<Value> FarmScript::events;

TEST_F(FarmScript, PlaysFromLaunchToTheHorseAndVisitsAgain) {
    ASSERT_EQ(status, 0);
    {
        SCOPED_TRACE("the route: menus, the farm, back to the level screen, the farm again");
        std::vector<std::string> scenes;
        for (const Value& e : events)
            if (e["ev"].str == "scene") scenes.push_back(e["name"].str + "/" + e["transition"].str);
        EXPECT_EQ(scenes, (std::vector<std::string>{"Loading_Screen/none", "MainScreen/fade", "LevelScreen/outside_in",
                                                    "Animal_Farm_Cleaning/fade", "LevelScreen/radial",
                                                    "Animal_Farm_Cleaning/fade"}));
    }
    const Value* yard = dumpOf("dump Animal_Farm_Cleaning");
    {
        SCOPED_TRACE("the yard as built");
        ASSERT_NE(yard, nullptr);
        std::vector<std::string> names = childNames(yard);
        ASSERT_EQ(names.size(), 53u);
        EXPECT_EQ(names.front(), "bg");
        EXPECT_EQ(names[28], "dustbin_mouth");
        EXPECT_EQ(names[32], "side_panel") << "the z-1 rows after every z-0 row";
        EXPECT_EQ(names[50], "hint_pointer");
        EXPECT_EQ(names[51], "dustbin_lid");
        EXPECT_EQ(names[52], "Setting_Playarea");
        std::set<std::string> hidden;
        for (const Value& c : (*yard)["children"].items) {
            if (!c["visible"].b) hidden.insert(c["name"].str);
            EXPECT_EQ(c["tag"].num, -1) << c["name"].str;
        }
        EXPECT_EQ(hidden.size(), 10u);
        EXPECT_TRUE(hidden.count("dustbin_mouth") && hidden.count("fruit_box_tip") && hidden.count("pipe_water"));
    }
    {
        SCOPED_TRACE("the missed nest goes home held; a drag from the lawn bins it silently");
        auto miss = during("dragnode nest 600 600 12");
        EXPECT_EQ(bursts(miss), 0u);
        EXPECT_EQ(sounds(miss, "play", "ohono.mp3") + sounds(miss, "play", "TryAgain.mp3"), 1u);
        const Value* nest = dumpOf("dump nest");
        EXPECT_TRUE(nest && (*nest)["x"].num == 134 && (*nest)["y"].num == 405);
        auto pull = during("drag 700 500 130 130 16");
        EXPECT_EQ(bursts(pull), 1u);
        EXPECT_EQ(sounds(pull, "play", "chack.mp3"), 0u);
        for (int i = 1; i <= 3; ++i) {
            auto tuft = during("dragnode grass_" + std::to_string(i) + " dustbin_mouth 16");
            EXPECT_EQ(bursts(tuft), 1u) << "tuft " << i;
            EXPECT_EQ(sounds(tuft, "play", "chack.mp3"), 1u) << "tuft " << i;
        }
        const Value* panel = dumpOf("dump side_panel");
        EXPECT_TRUE(panel && (*panel)["x"].num == 100 && (*panel)["y"].num == 384) << "the panel came in";
    }
    {
        SCOPED_TRACE("the brush out of turn; the droppings, each burst once, the first staying in the bin");
        EXPECT_EQ(sounds(during("tapnode cobweb_tool"), "play"), 0u) << "the brush before its turn";
        EXPECT_EQ(bursts(during("drag 393 273 130 230 14")), 1u);
        EXPECT_EQ(bursts(during("drag 130 230 569 188 14")), 0u);
        EXPECT_EQ(bursts(during("drag 569 188 130 230 14")), 1u);
        const Value* carried = dumpOf("dump poo_1", 0);
        EXPECT_TRUE(carried && (*carried)["z"].num == 10) << "taken on by the scoop";
        const Value* stays = dumpOf("dump poo_1", 1);
        EXPECT_TRUE(stays && (*stays)["tag"].num == 1 && (*stays)["x"].num == 130 && (*stays)["y"].num == 30)
            << "dropping 1 did not follow the scoop out of the bin";
    }
    {
        SCOPED_TRACE("cobwebs: a burst each, a partial rub kept, one more on completion");
        EXPECT_EQ(bursts(during("rubnode cobweb_1 0 -100 170")), 1u);
        const Value* partial = dumpOf("dump cobweb_2", 0);
        EXPECT_TRUE(partial && (*partial)["opacity"].num == 255 - 60) << "60 steps of one";
        EXPECT_EQ(bursts(during("rubnode cobweb_2 0 -100 60")), 0u);
        EXPECT_EQ(bursts(during("rubnode cobweb_2 0 -100 120")), 1u) << "cleared on its 96th move";
        const Value* clean = dumpOf("dump cobweb_2", 1);
        EXPECT_TRUE(clean && (*clean)["opacity"].num == 0);
        EXPECT_EQ(bursts(during("rubnode cobweb_4 0 -100 170")), 2u);
    }
    {
        SCOPED_TRACE("the back key inside the burst's lock does nothing");
        auto key = during("key back", 0);
        for (const Value* e : key) EXPECT_NE((*e)["ev"].str, "scene");
        bool enabled = true;
        for (const Value& e : events) {
            if (e["ev"].str == "script" && e["cmd"].str == "key back") break;
            if (e["ev"].str == "input") enabled = e["enabled"].b;
        }
        EXPECT_FALSE(enabled) << "the key came while input was locked";
    }
    {
        SCOPED_TRACE("the other rub tasks: a burst per dirt and one on each completion");
        EXPECT_EQ(bursts(during("rubnode puddle_1 0 100 170")), 1u);
        EXPECT_EQ(bursts(during("rubnode puddle_2 0 100 170")), 2u);
        EXPECT_EQ(bursts(during("rubnode dust_4 0 100 170")), 2u);
        EXPECT_EQ(bursts(during("rubnode dust_1 0 50 170")), 2u);
        EXPECT_EQ(bursts(during("rubnode dust_2 0 120 170")), 1u);
        EXPECT_EQ(bursts(during("rubnode dust_3 0 100 170")), 2u);
        for (const char* d : {"dump dust_4", "dump dust_1"}) {
            const Value* v = dumpOf(d);
            EXPECT_TRUE(v && (*v)["opacity"].num == 10 && (*v)["x"].num == 200000) << d << ": the task's done marker";
        }
    }
    {
        SCOPED_TRACE("the rub loops: armed by a finished cobweb or puddle 1, or a stroke begun on the tool");
        EXPECT_EQ(sounds(during("rubnode cobweb_1 0 -100 170"), "play", "brush_fome.mp3", true), 0u);
        EXPECT_EQ(sounds(during("rubnode cobweb_2 0 -100 60"), "play", "brush_fome.mp3", true), 1u);
        EXPECT_EQ(sounds(during("rubnode puddle_1 0 100 170"), "play", "brush_fome.mp3", true), 0u);
        EXPECT_EQ(sounds(during("rubnode puddle_2 0 100 170"), "play", "brush_fome.mp3", true), 1u);
        EXPECT_EQ(sounds(during("rubnode dust_3 0 100 170"), "play", "suger_add.mp3", true), 1u);
        EXPECT_GE(sounds(during("rubnode cobweb_2 0 -100 60"), "stop_all"), 2u) << "lifting the finger stops it";
    }
    {
        SCOPED_TRACE("the objects on their outlines, the water, the fruit in order");
        for (const char* c : {"dragnode bucket bucket_shadow 20", "dragnode water_pipe water_pipe_shadow 20",
                              "dragnode fruit_box fruit_box_shadow 20"})
            EXPECT_EQ(sounds(during(c), "play", "touch.mp3"), 1u) << c;
        const Value* pipe = dumpOf("dump water_pipe");
        EXPECT_TRUE(pipe && (*pipe)["x"].num == 723 && (*pipe)["y"].num == 302);
        EXPECT_EQ(sounds(during("tapnode water_pipe"), "play", "shower.mp3", true), 1u);
        EXPECT_EQ(sounds(during("tapnode fruit_3"), "play") + sounds(during("tapnode fruit_1"), "play"), 0u)
            << "fruits out of turn make no sound";
        auto first = during("dragnode fruit_2 fruit_box_tip 16");
        EXPECT_EQ(sounds(first, "stop_all"), 1u) << "the first fruit ends the shower";
        for (const char* k : {"2", "3", "6", "7", "8"})
            EXPECT_EQ(sounds(during(std::string("dragnode fruit_") + k + " fruit_box_tip 16"), "play", "touch.mp3"), 1u)
                << "fruit " << k;
    }
    {
        SCOPED_TRACE("the horse walks in with one burst and opens the fan");
        EXPECT_EQ(bursts(during("wait 1.0")), 1u);
        const Value* horse = dumpOf("dump horse_layer");
        ASSERT_NE(horse, nullptr);
        EXPECT_EQ((*horse)["x"].num, 0);
        EXPECT_EQ(childNames(horse),
                  (std::vector<std::string>{"horse_leg_left", "horse", "horse_eyes_white", "horse_eyes", "horse_nad",
                                            "horse_kesvadi", "horse_leg_right", "horse_tail"}));
        std::vector<double> xs;
        if (const Value* p = dumpOf("dump Setting_Playarea"))
            for (const Value& c : (*p)["children"].items) xs.push_back(std::round(c["x"].num));
        std::sort(xs.begin(), xs.end());
        EXPECT_EQ(xs, (std::vector<double>{390, 530, 670, 810, 950}));
    }
    {
        SCOPED_TRACE("the second visit is a fresh yard; nothing was stored");
        const Value* again = dumpOf("dump Animal_Farm_Cleaning", 1);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(childNames(again), childNames(yard));
        const Value* nest = again->find("nest");
        EXPECT_TRUE(nest && (*nest)["tag"].num == -1 && (*nest)["x"].num == 134);
        const Value* web = again->find("cobweb_1");
        EXPECT_TRUE(web && (*web)["opacity"].num == 255);
        bool in_farm = false;
        for (const Value& e : events) {
            if (e["ev"].str == "scene") in_farm = e["name"].str == "Animal_Farm_Cleaning";
            if (in_farm && e["ev"].str == "store") {
                EXPECT_NE(e["op"].str, "set") << "the farm stores nothing";
            }
        }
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
        EXPECT_GE(shots, 15u);
    }
}

}  // namespace
