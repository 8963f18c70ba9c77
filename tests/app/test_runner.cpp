// The runner driven as a developer drives it: a script in, a trace out.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
    // The demo screen lies at (100, 50): node space is screen space less that.
    RunResult r = run("tap 300 300\n"
                "tapnode demo_button\n"
                "dragnode demo_box 600 400 10\n"
                "rubnode demo_box 0 0 6\n");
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

TEST(Runner, TheTerminalGetsWarningsOnlyUnlessVerboseAndTheLogFileGetsEveryLine) {
    // The game's own screens: the loading screen asks for the banner scale
    // every frame from 5 s on, and logs two lines each time.
    fs::path dir = scratch();
    fs::path script = dir / "eight_seconds.txt", log = dir / "game.log", err = dir / "quiet_err.txt",
             out = dir / "quiet_out.txt";
    std::ofstream(script) << "wait 8\n";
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
    // No trace: nothing on the terminal at all, every line in the log file.
    std::string cmd = std::string(VELMORA_BIN) + " --headless --seed 7 --script " + script.string() + " --log " +
                      log.string() + " >" + out.string() + " 2>" + err.string();
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(slurp(err), "");
    EXPECT_EQ(slurp(out), "");
    std::vector<std::string> logged = lines(slurp(log));
    ASSERT_GT(logged.size(), 200u);
    EXPECT_EQ(logged.front(), "iphone1");
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "Get Scale Height 1.000000"),
              std::count(logged.begin(), logged.end(), "continues call= 1.000000"));

    // Verbose: the same lines, a frame's repeats shown once with their count.
    RunResult loud = harness::run("wait 8\n", "--verbose");
    ASSERT_EQ(loud.status, 0) << loud.err;
    std::vector<std::string> shown = lines(loud.err);
    EXPECT_LE(shown.size(), 6u) << loud.err;
    EXPECT_EQ(shown.at(0), "iphone1");
    long counted = 0;
    for (const std::string& l : shown)
        if (l.rfind("Get Scale Height 1.000000  (x", 0) == 0) counted += std::stol(l.substr(29));
    EXPECT_EQ(counted, std::count(logged.begin(), logged.end(), "Get Scale Height 1.000000"));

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
