// The game's tour (app/tour.txt), played as scripts/run.sh plays it without a
// display: every stop reached and pictured, every level played to its end
// and left, the contact sheet and the summary written, and nothing on the
// terminal but the summary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/FileSystem.h"
#include "engine/Image.h"
#include "tests/support/RunnerHarness.h"

namespace fs = std::filesystem;

namespace {

// The game runs once, as a separate process, and each block below reads only what that run left
// behind: its exit status, its two output streams, its trace and its pictures. The scoped blocks
// check separate matters, but an ASSERT_ that fails in one of them returns from the whole test, so
// the later blocks are then not run.
TEST(Tour, VisitsEveryScreenAndLeavesItsPicturesAndSummary) {
    fs::path dir = harness::scratch("velmora_tour");
    // Start from an empty directory, or a picture left by an earlier run could pass for one that
    // this run failed to write.
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path shots = dir / "tour", trace = dir / "trace.jsonl", out = dir / "out.txt", err = dir / "err.txt";
    // The two streams go to separate files so that stderr can be required to be empty while stdout
    // holds the summary.
    std::string cmd = std::string(VELMORA_BIN) + " --headless --seed 1 --script " + VELMORA_TOUR +
                      " --screenshots " + shots.string() + " --contact-sheet " + (shots / "contact_sheet.png").string() +
                      " --summary - --trace " + trace.string() + " >" + out.string() + " 2>" + err.string();
    // A file that is empty or cannot be opened gives an empty string. For err that is no
    // confusion, since the shell creates it before the program starts.
    auto slurp = [](const fs::path& p) {
        std::stringstream ss;
        ss << std::ifstream(p).rdbuf();
        return ss.str();
    };
    int rc = std::system(cmd.c_str());
    // std::system returns a wait status, not the exit code, hence the two macros; a run ended by a
    // signal fails the first.
    ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << slurp(err);
    // One trace line per entry, in file order; the scene, burst and picture checks below all
    // depend on that order.
    std::vector<std::string> events;
    {
        std::ifstream in(trace);
        for (std::string l; std::getline(in, l);) events.push_back(l);
    }
    auto text = [](const std::string& line, const char* key) { return harness::RunResult::text(line, key); };
    // The closing quote is part of the match, so an event whose name merely begins with ev is not
    // taken for it.
    auto is = [](const std::string& line, const char* ev) {
        return line.find(std::string("\"ev\":\"") + ev + "\"") != std::string::npos;
    };

    {
        SCOPED_TRACE("the terminal shows the summary and nothing else");
        EXPECT_EQ(slurp(err), "");
        std::string summary = slurp(out);
        // Nine different screens, though the trace enters sixteen, as the level and main screens
        // are returned to. The space after the 9 keeps a count such as 90 from matching.
        EXPECT_NE(summary.find("screens visited: 9 "), std::string::npos) << summary;
        EXPECT_NE(summary.find("frames run: "), std::string::npos) << summary;
        EXPECT_NE(summary.find("s wall time"), std::string::npos) << summary;
        EXPECT_NE(summary.find("contact sheet: " + (shots / "contact_sheet.png").string()), std::string::npos);
        EXPECT_LT(std::count(summary.begin(), summary.end(), '\n'), 10);
        // What a frame cost the game thread, in order, and the memory the run took.
        double median = -1, p99 = -1, most = -1, peak = -1;
        size_t at = summary.find("game thread CPU a frame: ");
        ASSERT_NE(at, std::string::npos) << summary;
        // sscanf counts the numbers it converted and stops at the first mismatch in the wording,
        // so 3 means that all three were read.
        ASSERT_EQ(std::sscanf(summary.c_str() + at,
                              "game thread CPU a frame: median %lf ms, 99th percentile %lf ms, most %lf ms", &median,
                              &p99, &most),
                  3)
            << summary;
        EXPECT_GT(median, 0);
        EXPECT_LE(median, p99);
        EXPECT_LE(p99, most);
        at = summary.find("peak resident memory: ");
        ASSERT_NE(at, std::string::npos) << summary;
        ASSERT_EQ(std::sscanf(summary.c_str() + at, "peak resident memory: %lf MiB", &peak), 1) << summary;
        EXPECT_GT(peak, 10);
    }
    {
        SCOPED_TRACE("launch, main screen, level screen, each level and back, home");
        std::vector<std::string> scenes;
        for (const std::string& e : events)
            if (is(e, "scene")) scenes.push_back(text(e, "name"));
        const std::vector<std::string> expected = {
            "Loading_Screen", "MainScreen", "LevelScreen",
            "Home_Decoration", "LevelScreen", "Bedroom_cleaning", "LevelScreen",
            "Bathroom_cleaning", "LevelScreen", "Kitchen_Cleaning", "LevelScreen",
            "Animal_Farm_Cleaning", "LevelScreen", "Garden_Cleaning", "LevelScreen", "MainScreen"};
        EXPECT_EQ(scenes, expected);
    }
    {
        SCOPED_TRACE("each level is played to its end: its reward bursts, counted");
        // The house front's seven buttons; the bedroom's tidying, tools,
        // repairs and linen; the bathroom's room, close-ups and twelve looks;
        // the kitchen's sink and five tools; the farm's tasks to the horse;
        // the garden to the mended bench.
        std::map<std::string, size_t> bursts;
        // The screen entered last; a burst is credited to it until the next scene event.
        std::string scene;
        for (const std::string& e : events) {
            if (is(e, "scene")) scene = text(e, "name");
            if (is(e, "log") && text(e, "text").rfind("case", 0) == 0) ++bursts[scene];
        }
        const std::map<std::string, size_t> expected = {
            {"Home_Decoration", 7},    {"Bedroom_cleaning", 15},     {"Bathroom_cleaning", 38},
            {"Kitchen_Cleaning", 42},  {"Animal_Farm_Cleaning", 22}, {"Garden_Cleaning", 9}};
        // Whole maps are compared, so a burst on a screen outside the six levels would add a key
        // and fail too.
        EXPECT_EQ(bursts, expected);
    }
    {
        SCOPED_TRACE("one picture a stop, in order, all of them on the contact sheet");
        std::vector<std::string> taken;
        // "screenshot " is 11 characters long, so "screenshot 01_loading.png" leaves
        // "01_loading.png".
        for (const std::string& e : events)
            if (is(e, "script") && text(e, "cmd").rfind("screenshot ", 0) == 0) taken.push_back(text(e, "cmd").substr(11));
        const std::vector<std::string> expected = {
            "01_loading.png", "02_main_screen.png", "03_language_popup.png",
            "04_level_card_1.png", "05_level_card_2.png", "06_level_card_3.png",
            "07_level_card_4.png", "08_level_card_5.png", "09_level_card_6.png",
            "10_house_front.png", "11_house_front_new_looks.png",
            "12_bedroom.png", "13_bedroom_books_in.png", "14_bedroom_cupboards_tidy.png",
            "15_bedroom_clean.png", "16_bedroom_mended_and_fan.png",
            "17_bathroom.png", "18_bathroom_mirror_view.png", "19_bathroom_washbasin_view.png",
            "20_bathroom_bathtub_rinse.png", "21_bathroom_toilet_flush.png", "22_bathroom_decorated.png",
            "23_bathroom_decoration_fan.png",
            "24_kitchen.png", "25_kitchen_sink_view.png", "26_kitchen_foam_on.png",
            "27_kitchen_floor_wiped.png", "28_kitchen_clean_and_fan.png",
            "29_animal_farm.png", "30_animal_farm_scoop.png", "31_animal_farm_water_running.png",
            "32_animal_farm_fruit_panel.png", "33_animal_farm_horse_and_fan.png",
            "34_garden.png", "35_garden_rubbish_in_bin.png", "36_garden_swept.png",
            "37_garden_puddles_dry.png", "38_garden_flag_and_tree.png", "39_garden_bench_and_settings.png",
            "40_main_settings_fan.png"};
        EXPECT_EQ(taken, expected);
        // The names so far come from the script commands in the trace; this shows that each file
        // was really written.
        for (const std::string& f : taken) {
            EXPECT_TRUE(fs::exists(shots / f) && fs::file_size(shots / f) > 0) << f;
        }
        auto bytes = engine::readFile((shots / "contact_sheet.png").string());
        ASSERT_TRUE(bytes.has_value());
        engine::Image sheet;
        ASSERT_TRUE(engine::decodeImage(bytes->data(), bytes->size(), sheet));
        // Five 256-wide cells a row, as many rows as it takes.
        EXPECT_EQ(sheet.width, 8 + 5 * (256 + 8));
        // Division rounded up: 40 pictures give 44 / 5 = 8 rows, and 41 would give 9. The height
        // must then be at least 8 + 8 * 200 = 1608.
        size_t rows = (taken.size() + 4) / 5;
        EXPECT_GE(sheet.height, static_cast<int>(8 + rows * (192 + 8)));
    }
    // Setting the variable to any value, even an empty one, keeps the directory. It also stays
    // after a failed ASSERT_, which returns before this line, but not after a failed EXPECT_.
    if (!std::getenv("VELMORA_KEEP_SHOTS")) fs::remove_all(dir);
}

}  // namespace
