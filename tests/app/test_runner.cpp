// The runner driven as a developer drives it: a script in, a trace out.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/Script.h"
#include "engine/FileSystem.h"
#include "engine/Image.h"
#include "tests/support/RunnerHarness.h"

namespace fs = std::filesystem;

namespace {

using harness::RunResult;
using harness::scratch;

// The runner's own demo scene stands in for the game here.
RunResult run(const std::string& script, const std::string& extra = "") {
    return harness::run(script, extra, "VELMORA_DEMO_SCENE=1");
}

extern "C" char** environ;

// Peak resident memory of one run of the program, KiB; -1 when it failed.
long peakKiB(std::vector<std::string> args) {
    args.insert(args.begin(), VELMORA_BIN);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    // Under AddressSanitizer freed memory waits in a quarantine that grows
    // with the run; without it the sanitized program measures as the plain one.
    std::vector<std::string> env;
    std::string asan = "ASAN_OPTIONS=";
    for (char** e = environ; *e; ++e) {
        if (std::string(*e).rfind(asan, 0) == 0) asan = std::string(*e) + ":";
        else env.push_back(*e);
    }
    env.push_back(asan + "quarantine_size_mb=0:thread_local_quarantine_size_kb=0");
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, VELMORA_BIN, &io, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&io);
    if (rc != 0) return -1;
    int status = 0;
    struct rusage use {};
    if (wait4(pid, &status, 0, &use) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return use.ru_maxrss;
}

}  // namespace

TEST(Runner, TouchesReachTheGameInNodeSpaceAndNodeCommandsHitTheirNode) {
    // The same in a window of the design's shape and in banded ones, tall and wide.
    for (const char* window : {"", "--window 720x1280", "--window 1600x600"}) {
        SCOPED_TRACE(window);
        // The demo screen lies at (100, 50): node space is screen space less that.
        RunResult r = run("tap 300 300\n"
                          "tapnode demo_button\n"
                          "dragnode demo_box 600 400 10\n"
                          "rubnode demo_box 0 0 6\n",
                          window);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.find("log", "\"X=200 y=250\"").size(), 1u);
        EXPECT_EQ(r.find("log", "\"demo button\"").size(), 1u);
        // The drag starts on the box (node 300,300 = screen 400,350) and ends at
        // screen (600, 400) = node (500, 350), with ten moves on the way.
        EXPECT_EQ(r.find("log", "X=300 y=300").size(), 1u);
        EXPECT_EQ(r.find("log", "ended x= 500.000000  y = 350.000000 moves=10").size(), 1u);
        // The rub goes where the box now is, with its six moves.
        EXPECT_EQ(r.find("log", "X=500 y=350").size(), 1u);
        EXPECT_EQ(r.find("log", "moves=6").size(), 1u);
    }
}

TEST(Runner, EachInputIsOneFrameAndWaitsAreExact) {
    RunResult r = run("wait 1\nframes 30\ntap 10 10\ndrag 0 0 50 50 5\nrub 10 10 4\nkey back\nwait 0.5\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto starts = r.find("script");
    ASSERT_EQ(starts.size(), 8u);
    // Frames before each command: 0, 60, +30, +2 (tap), +7 (drag), +6 (rub), +2 (key), +30.
    const double expected[] = {0, 60, 90, 92, 99, 105, 107, 137};
    for (size_t i = 0; i < starts.size(); ++i)
        EXPECT_NEAR(RunResult::t(starts[i]), expected[i] / 60, 1e-4) << starts[i];
    auto dump = r.find("dump");
    ASSERT_EQ(dump.size(), 1u);
    for (const char* field : {"\"name\":\"DemoScreen\"", "\"class\":\"DemoScreen\"", "\"box\":[",
                              "\"image\":\"Loading-1.png\"", "\"running_actions\":", "\"scale_x\":",
                              "\"opacity\":255", "\"visible\":true", "\"tag\":-1", "\"children\":["})
        EXPECT_NE(dump[0].find(field), std::string::npos) << field;
}

TEST(Runner, BackgroundStopsTheGameClockAndForegroundResumesIt) {
    // The demo screen logs "demo timer" after 2 s of game time.
    RunResult r = run("wait 1\nbackground\nwait 5\nforeground\nwait 1.5\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto timer = r.find("log", "demo timer");
    ASSERT_EQ(timer.size(), 1u);
    // 1 s before, 5 s and two lifecycle frames paused, then the rest.
    EXPECT_NEAR(RunResult::t(timer[0]), 7.0 + 1.0 / 60, 1.5 / 60);
    EXPECT_EQ(r.find("music", "\"op\":\"pause\"").size(), 1u);
    EXPECT_EQ(r.find("music", "\"op\":\"resume\"").size(), 1u);
}

TEST(Runner, BadScriptsNameTheirLineAndExitTwo) {
    struct Case {
        std::string script;
        const char* message;
    };
    const Case cases[] = {
        {"wait 1\n\n# fine\njump 3 4\n", "script.txt:4: unknown command 'jump'"},
        {"tap 10\n", "script.txt:1: bad arguments to 'tap'"},
        {"frames -2\n", "script.txt:1: bad arguments to 'frames'"},
        {"wait 1\nkey home\n", "script.txt:2: bad arguments to 'key'"},
        {"contextlost now\n", "script.txt:1: bad arguments to 'contextlost'"},
        {"lowmemory 1\n", "script.txt:1: bad arguments to 'lowmemory'"},
        {"wait 0.1\ntapnode nobody_here\n", "script.txt:2: no node named 'nobody_here'"},
        {"dragnode demo_box nowhere 3\n", "script.txt:1: no node named 'nowhere'"},
        // Numbers a float cannot hold, and a name too long to quote whole.
        {"wait 0\ntap 1e300 5\n", "script.txt:2: bad arguments to 'tap'"},
        {"rubnode demo_box 0 -1e39 4\n", "script.txt:1: bad arguments to 'rubnode'"},
        {std::string(5000, 'x') + "\n", "script.txt:1: unknown command 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...'"},
    };
    for (const Case& c : cases) {
        RunResult r = run(c.script);
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST(Runner, BadOptionsExitTwo) {
    for (const char* opt : {"--window 10", "--host maybe", "--seconds -1", "--frobnicate", "--lang english",
                            "--seed 99999999999999999999999", "--seed ' 7'", "--window 99999999999x768",
                            "--window 1024x768x", "--banner-scale 1e300", "--seconds 1e300"}) {
        RunResult r = run("wait 0\n", opt);
        EXPECT_EQ(r.status, 2) << opt;
        // The message names the option and stays in view: no page of help after it.
        std::string name = std::string(opt).substr(0, std::string(opt).find(' '));
        EXPECT_EQ(r.err.rfind("velmora: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(name), std::string::npos) << r.err;
        EXPECT_LE(std::count(r.err.begin(), r.err.end(), '\n'), 3) << r.err;
    }
}

TEST(Runner, NodePathsPickTheNodeInsideTheNamedOne) {
    RunResult r = run("tapnode demo_menu/demo_button\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.find("log", "demo button").size(), 1u);
    RunResult bad = run("tapnode demo_box/demo_button\n");
    EXPECT_EQ(bad.status, 2);
}

TEST(Runner, HostLookupsAreTracedWithTheirAnswer) {
    RunResult full = run("wait 0.1\n", "--host full");
    RunResult none = run("wait 0.1\n", "--host none");
    ASSERT_EQ(full.status, 0);
    ASSERT_EQ(none.status, 0);
    // The demo screen asks the host for its scale factor once.
    EXPECT_EQ(full.find("host", "\"method\":\"getScaleLevel\",\"sig\":\"()F\",\"found\":true").size(), 1u);
    EXPECT_EQ(none.find("host", "\"method\":\"getScaleLevel\",\"sig\":\"()F\",\"found\":false").size(), 1u);
    EXPECT_EQ(full.find("log", "Get Scale Height 1.000000").size(), 1u);
    EXPECT_TRUE(none.find("log", "Get Scale Height").empty());
    // The launch's store and music calls are traced too.
    EXPECT_EQ(full.find("store", "\"key\":\"temp\"").size(), 2u);
    EXPECT_EQ(full.find("music", "Sparkloop.mp3").size(), 1u);
}

TEST(Runner, ScreenshotWritesTheFrame) {
    RunResult r = run("wait 0.1\nscreenshot sub/one.png\n", "--window 320x240");
    ASSERT_EQ(r.status, 0) << r.err;
    auto bytes = engine::readFile((scratch() / "shots" / "sub" / "one.png").string());
    ASSERT_TRUE(bytes.has_value());
    engine::Image img;
    ASSERT_TRUE(engine::decodeImage(bytes->data(), bytes->size(), img));
    EXPECT_EQ(img.width, 320);
    EXPECT_EQ(img.height, 240);
    // The demo's blue background starts 100 design units in from the left.
    auto px = [&](int x, int y) { return &img.rgba[static_cast<size_t>(y * img.width + x) * 4]; };
    EXPECT_LT(px(10, 120)[2], 20);    // left strip: black
    EXPECT_GT(px(200, 120)[2], 120);  // inside: blue
}

TEST(Runner, TheTerminalGetsWarningsOnlyUnlessVerboseAndTheLogFileCollapsesRepeats) {
    // The game's own screens: the loading screen asks for the banner scale
    // every frame from 5 s on, and logs two lines each time; so does the main
    // screen, from 11 s on, for the minute this run spends there.
    fs::path dir = scratch();
    fs::path script = dir / "main_screen_minute.txt", log = dir / "game.log", err = dir / "quiet_err.txt",
             out = dir / "quiet_out.txt", trace = dir / "minute.jsonl";
    std::ofstream(script) << "wait 71\n";
    auto slurp = [](const fs::path& p) {
        std::stringstream ss;
        ss << std::ifstream(p).rdbuf();
        return ss.str();
    };
    auto lines = [](const std::string& s) {
        std::vector<std::string> v;
        std::istringstream in(s);
        for (std::string l; std::getline(in, l);) v.push_back(l);
        return v;
    };
    // Nothing on the terminal at all; the log file has every line, but a
    // line repeated frame after frame is one line with its count, written
    // when the repeats stop and at least once a minute; the trace keeps each.
    std::string cmd = std::string(VELMORA_BIN) + " --headless --seed 7 --script " + script.string() + " --log " +
                      log.string() + " --trace " + trace.string() + " >" + out.string() + " 2>" + err.string();
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(slurp(err), "");
    EXPECT_EQ(slurp(out), "");
    std::vector<std::string> logged = lines(slurp(log));
    EXPECT_LT(logged.size(), 100u);
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.front(), "iphone1");
    auto counted = [](const std::vector<std::string>& shown, const std::string& line) {
        long n = 0;
        for (const std::string& l : shown) {
            if (l == line) ++n;
            else if (l.rfind(line + "  (x", 0) == 0) n += std::stol(l.substr(line.size() + 4));
        }
        return n;
    };
    long traced = 0;
    for (const std::string& l : lines(slurp(trace)))
        traced += l.find("\"ev\":\"log\",\"text\":\"Get Scale Height 1.000000\"") != std::string::npos;
    EXPECT_GT(traced, 60 * 60);
    EXPECT_EQ(counted(logged, "Get Scale Height 1.000000"), traced);
    EXPECT_EQ(counted(logged, "continues call= 1.000000"), traced);

    // Verbose: the terminal shows what the log file has.
    RunResult loud = harness::run("wait 71\n", "--verbose");
    ASSERT_EQ(loud.status, 0) << loud.err;
    EXPECT_EQ(lines(loud.err), logged);

    // A warning reaches the terminal even when quiet.
    RunResult warned = run("wait 0.1\n", "--contact-sheet " + (dir / "sheet.png").string());
    EXPECT_EQ(warned.status, 0);
    EXPECT_EQ(warned.err, "velmora: no screenshots, so no contact sheet\n");
}

TEST(Runner, ALongWaitOrDragTakesNoMoreMemoryThanAShortOne) {
    // Sixty million frames of waiting, ten million moves of a drag; each run
    // is stopped after a second and a half, by when a runner that queued a
    // step a frame held well over a gigabyte.
    const char* scripts[] = {"wait 1000000\n", "drag 0 0 100 100 10000000\n"};
    std::vector<pid_t> pids;
    for (size_t i = 0; i < 2; ++i) {
        fs::path script = scratch() / ("long_" + std::to_string(i) + ".txt");
        std::ofstream(script) << scripts[i];
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            execl(VELMORA_BIN, VELMORA_BIN, "--headless", "--script", script.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        pids.push_back(pid);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    for (size_t i = 0; i < pids.size(); ++i) {
        long peak_kb = -1;
        std::ifstream status("/proc/" + std::to_string(pids[i]) + "/status");
        for (std::string l; std::getline(status, l);)
            if (l.rfind("VmHWM:", 0) == 0) peak_kb = std::stol(l.substr(6));
        int st = 0;
        bool running = waitpid(pids[i], &st, WNOHANG) == 0;
        kill(pids[i], SIGKILL);
        waitpid(pids[i], &st, 0);
        EXPECT_TRUE(running) << scripts[i] << "the run ended early";
        EXPECT_GT(peak_kb, 0) << scripts[i];
        EXPECT_LT(peak_kb, 512 * 1024) << scripts[i] << "peak memory, kB";
    }
}

TEST(Runner, ALongRenderedRunStaysFlatInMemory) {
    // Every frame drawn: the loading screen, its fade and the main screen.
    // Frames the driver has not finished must not pile up.
    auto rendered = [](const char* seconds) {
        return peakKiB({"--headless", "--seed", "3", "--render", "all", "--window", "320x240", "--seconds", seconds});
    };
    long shortRun = rendered("3");
    long longRun = rendered("30");
    ASSERT_GT(shortRun, 0);
    ASSERT_GT(longRun, 0);
    EXPECT_LT(longRun - shortRun, 48 * 1024) << "3 s: " << shortRun << " KiB, 30 s: " << longRun << " KiB";
}

namespace {

std::string slurpFile(const fs::path& p) {
    std::stringstream ss;
    ss << std::ifstream(p).rdbuf();
    return ss.str();
}

std::string helpText() {
    std::string cmd = std::string(VELMORA_BIN) + " --help";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    if (!p) return out;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    EXPECT_EQ(pclose(p), 0);
    return out;
}

}  // namespace

TEST(Runner, TheManualNamesEveryOptionOfTheHelpAndEveryScriptCommand) {
    std::string manual = slurpFile(fs::path(VELMORA_DOCS) / "runner.md");
    ASSERT_FALSE(manual.empty());
    std::string help = helpText();
    EXPECT_NE(help.find("docs/runner.md"), std::string::npos) << help;
    // Each option as the help prints it: "--name" words.
    std::vector<std::string> options;
    for (size_t at = help.find("--"); at != std::string::npos; at = help.find("--", at + 2)) {
        size_t end = at + 2;
        while (end < help.size() && (std::islower(static_cast<unsigned char>(help[end])) || help[end] == '-')) ++end;
        if (end > at + 2) options.push_back(help.substr(at, end - at));
    }
    for (const char* must : {"--headless", "--script", "--trace", "--window", "--log", "--verbose", "--summary"})
        EXPECT_NE(std::find(options.begin(), options.end(), must), options.end()) << must << " missing from --help";
    for (const std::string& o : options)
        EXPECT_NE(manual.find("`" + o), std::string::npos) << o << " is not in docs/runner.md";
    // Each command the parser accepts has a row of the commands' table.
    std::vector<std::string> commands = app::scriptCommands();
    EXPECT_GE(commands.size(), 17u);
    for (const std::string& c : commands)
        EXPECT_NE(manual.find("\n| `" + c), std::string::npos) << "command " << c << " is not in docs/runner.md";
    // And every trace event.
    for (const char* ev : {"log", "scene", "sound", "music", "host", "store", "input", "particle", "dump", "script"})
        EXPECT_NE(manual.find(std::string("\n| `") + ev + "` |"), std::string::npos) << "event " << ev;
}

TEST(Runner, TheFirstPlayExampleGoesFromLaunchIntoTheGardenAndBinsAPiece) {
    // Played as docs/runner.md and the README give it: the file itself.
    fs::path dir = scratch() / "first_play";
    fs::remove_all(dir);
    fs::path trace = dir / "trace.jsonl", err = dir / "err.txt";
    fs::create_directories(dir);
    std::string cmd = std::string(VELMORA_BIN) + " --headless --seed 1 --script " + VELMORA_DOCS +
                      "/examples/first_play.txt --trace " + trace.string() + " --screenshots " +
                      (dir / "shots").string() + " 2>" + err.string();
    int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << slurpFile(err);
    std::vector<std::string> scenes, plays, stops;
    std::string dump;
    std::istringstream in(slurpFile(trace));
    for (std::string l; std::getline(in, l);) {
        if (l.find("\"ev\":\"scene\"") != std::string::npos) scenes.push_back(RunResult::text(l, "name"));
        if (l.find("\"ev\":\"sound\",\"op\":\"play\"") != std::string::npos) plays.push_back(l);
        if (l.find("\"ev\":\"sound\",\"op\":\"stop\"") != std::string::npos) stops.push_back(l);
        if (l.find("\"ev\":\"dump\"") != std::string::npos) dump = l;
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"Loading_Screen", "MainScreen", "LevelScreen", "Garden_Cleaning"}));
    EXPECT_NE(dump.find("\"name\":\"rubbish_1\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"tag\":1,"), std::string::npos) << "the piece is in the bin: " << dump;
    for (const char* shot : {"main_screen.png", "garden.png", "garden_piece_in_bin.png"})
        EXPECT_TRUE(fs::exists(dir / "shots" / shot)) << shot;
    // Each play carries the id it returned, so that a stop can be paired with it.
    ASSERT_FALSE(plays.empty());
    std::vector<double> ids;
    for (const std::string& p : plays) {
        double id = RunResult::number(p, "\"id\":");
        EXPECT_GT(id, 0) << p;
        EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 0) << p;
        ids.push_back(id);
    }
    for (const std::string& s : stops)
        EXPECT_NE(std::find(ids.begin(), ids.end(), RunResult::number(s, "\"value\":")), ids.end()) << s;
}

TEST(Runner, AScreenOfAnotherShapeShowsThePictureCentredBetweenPlainBands) {
    struct Case {
        const char* window;
        int w, h;
        int pic_x, pic_y, pic_w, pic_h;   // the picture, top left
    };
    for (const Case& c : {Case{"720x1280", 720, 1280, 0, 370, 720, 540}, Case{"1600x600", 1600, 600, 400, 0, 800, 600}}) {
        SCOPED_TRACE(c.window);
        RunResult r = run("wait 0.1\nscreenshot banded.png\n", std::string("--window ") + c.window);
        ASSERT_EQ(r.status, 0) << r.err;
        auto bytes = engine::readFile((scratch() / "shots" / "banded.png").string());
        ASSERT_TRUE(bytes.has_value());
        engine::Image img;
        ASSERT_TRUE(engine::decodeImage(bytes->data(), bytes->size(), img));
        ASSERT_EQ(img.width, c.w);
        ASSERT_EQ(img.height, c.h);
        auto px = [&](int x, int y) { return &img.rgba[static_cast<size_t>(y * img.width + x) * 4]; };
        const uint8_t* band = px(0, 0);
        size_t off_band = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                bool inside = x >= c.pic_x && x < c.pic_x + c.pic_w && y >= c.pic_y && y < c.pic_y + c.pic_h;
                if (!inside) off_band += !std::equal(band, band + 4, px(x, y));
            }
        EXPECT_EQ(off_band, 0u) << "the bands are one plain colour";
        EXPECT_LT(band[0] + band[1] + band[2], 3 * 90) << "a calm, dark colour";
        EXPECT_GT(band[0] + band[1] + band[2], 0) << "not the picture's black";
        // The demo's blue background starts 100 design units in from the left
        // of the picture, and the picture keeps the design's shape.
        int mid_y = c.pic_y + c.pic_h / 2;
        EXPECT_LT(px(c.pic_x + c.pic_w * 50 / 1024, mid_y)[2], 20);
        EXPECT_GT(px(c.pic_x + c.pic_w * 200 / 1024, mid_y)[2], 120);
    }
}

TEST(Runner, TheWindowKeepsToSixtyFramesASecondWithOneClockAndShowsTheHostsNote) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY; run under xvfb-run -a";
    fs::path dir = scratch() / "window";
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path script = dir / "script.txt", trace = dir / "trace.jsonl", summary = dir / "summary.txt",
             err = dir / "err.txt";
    // The back key on the loading screen asks the host for its exit dialog;
    // the picture is taken two frames on, well within the note's seconds
    // however slow the machine draws.
    std::ofstream(script) << "wait 1\nkey back\nframes 2\nscreenshot note.png\n";
    std::string cmd = std::string(VELMORA_BIN) + " --seed 1 --seconds 3 --script " + script.string() + " --trace " +
                      trace.string() + " --summary " + summary.string() + " --screenshots " +
                      (dir / "shots").string() + " 2>" + err.string();
    int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << slurpFile(err);
    if (slurpFile(err).find("no window") != std::string::npos) GTEST_SKIP() << slurpFile(err);

    // The script's second and the three after it, at most 65 frames a
    // second of real time, whether or not the driver waits for the display
    // on the swap.
    std::string sum = slurpFile(summary);
    size_t at = sum.find("frames run: ");
    ASSERT_NE(at, std::string::npos) << sum;
    long frames = std::stol(sum.substr(at + 12));
    size_t wall_at = sum.find(" s wall time");
    ASSERT_NE(wall_at, std::string::npos) << sum;
    double wall = std::stod(sum.substr(sum.rfind(' ', wall_at - 1) + 1));
    EXPECT_GE(wall, 3.8) << "--seconds counts from the script's end\n" << sum;
    EXPECT_LE(static_cast<double>(frames), 65 * wall) << sum;

    // Seconds since launch, never going back; the audio device tried once.
    double last = -1;
    size_t audio_lines = 0, no_device = 0;
    std::istringstream in(slurpFile(trace));
    for (std::string l; std::getline(in, l);) {
        double t = RunResult::t(l);
        EXPECT_GE(t, last) << l;
        EXPECT_LT(t, 60) << l;
        last = std::max(last, t);
        audio_lines += l.find("\"text\":\"audio: ") != std::string::npos;
        no_device += l.find("\"text\":\"no audio device: sound off\"") != std::string::npos;
    }
    EXPECT_LE(no_device, 1u);
    EXPECT_LE(audio_lines, 3u);

    // The note, drawn over the game near the bottom: a dark box with light text.
    auto bytes = engine::readFile((dir / "shots" / "note.png").string());
    ASSERT_TRUE(bytes.has_value());
    engine::Image img;
    ASSERT_TRUE(engine::decodeImage(bytes->data(), bytes->size(), img));
    ASSERT_EQ(img.width, 1024);
    size_t dark = 0, light = 0;
    for (int y = img.height - 88; y < img.height - 41; ++y)
        for (int x = 300; x < 724; ++x) {
            const uint8_t* p = &img.rgba[static_cast<size_t>(y * img.width + x) * 4];
            dark += p[0] < 70 && p[1] < 70 && p[2] < 80;
            light += p[0] > 220 && p[1] > 220 && p[2] > 210;
        }
    EXPECT_GT(dark, 8000u);
    EXPECT_GT(light, 1500u);
}
