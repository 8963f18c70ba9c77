// The game's tour (app/tour.txt), played as scripts/run.sh plays it without a
// display: every stop reached and pictured, every level entered and left, the
// garden played to its end, the contact sheet and the summary written, and
// nothing on the terminal but the summary.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/FileSystem.h"
#include "engine/Image.h"
#include "tests/support/RunnerHarness.h"

namespace fs = std::filesystem;

namespace {

TEST(Tour, VisitsEveryScreenAndLeavesItsPicturesAndSummary) {
    fs::path dir = harness::scratch("velmora_tour");
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path shots = dir / "tour", trace = dir / "trace.jsonl", out = dir / "out.txt", err = dir / "err.txt";
    std::string cmd = std::string(VELMORA_BIN) + " --headless --seed 1 --script " + VELMORA_TOUR +
                      " --screenshots " + shots.string() + " --contact-sheet " + (shots / "contact_sheet.png").string() +
                      " --summary - --trace " + trace.string() + " >" + out.string() + " 2>" + err.string();
    auto slurp = [](const fs::path& p) {
        std::stringstream ss;
        ss << std::ifstream(p).rdbuf();
        return ss.str();
    };
    int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << slurp(err);
    std::vector<std::string> events;
    {
        std::ifstream in(trace);
        for (std::string l; std::getline(in, l);) events.push_back(l);
    }
    auto text = [](const std::string& line, const char* key) { return harness::RunResult::text(line, key); };
    auto is = [](const std::string& line, const char* ev) {
        return line.find(std::string("\"ev\":\"") + ev + "\"") != std::string::npos;
    };

    {
        SCOPED_TRACE("the terminal shows the summary and nothing else");
        EXPECT_EQ(slurp(err), "");
        std::string summary = slurp(out);
        EXPECT_NE(summary.find("screens visited: 9 "), std::string::npos) << summary;
        EXPECT_NE(summary.find("frames run: "), std::string::npos) << summary;
        EXPECT_NE(summary.find("s wall time"), std::string::npos) << summary;
        EXPECT_NE(summary.find("contact sheet: " + (shots / "contact_sheet.png").string()), std::string::npos);
        EXPECT_LT(std::count(summary.begin(), summary.end(), '\n'), 10);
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
        SCOPED_TRACE("the garden is played to its end: nine bursts, the bench mended");
        size_t bursts = 0;
        bool in_garden = false;
        for (const std::string& e : events) {
            if (is(e, "scene")) in_garden = text(e, "name") == "Garden_Cleaning";
            if (in_garden && is(e, "log") && text(e, "text").rfind("case", 0) == 0) ++bursts;
        }
        EXPECT_EQ(bursts, 9u);
    }
    {
        SCOPED_TRACE("one picture a stop, all of them on the contact sheet");
        std::vector<std::string> taken;
        for (const std::string& e : events)
            if (is(e, "script") && text(e, "cmd").rfind("screenshot ", 0) == 0) taken.push_back(text(e, "cmd").substr(11));
        EXPECT_GE(taken.size(), 21u);
        for (const std::string& f : taken) {
            EXPECT_TRUE(fs::exists(shots / f) && fs::file_size(shots / f) > 0) << f;
        }
        auto bytes = engine::readFile((shots / "contact_sheet.png").string());
        ASSERT_TRUE(bytes.has_value());
        engine::Image sheet;
        ASSERT_TRUE(engine::decodeImage(bytes->data(), bytes->size(), sheet));
        // Five 256-wide cells a row, as many rows as it takes.
        EXPECT_EQ(sheet.width, 8 + 5 * (256 + 8));
        size_t rows = (taken.size() + 4) / 5;
        EXPECT_GE(sheet.height, static_cast<int>(8 + rows * (192 + 8)));
    }
    if (!std::getenv("VELMORA_KEEP_SHOTS")) fs::remove_all(dir);
}

}  // namespace
