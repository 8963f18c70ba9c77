// What the runner writes of the engine log to the terminal and to the
// --log file (the trace keeps every line as it came).
//
// Quiet (the terminal by default): the game's own lines (debug and info) are
// not shown. Verbose (the terminal with --verbose, and the log file): they
// are, but a line that comes back frame after frame (the screens ask the
// host for the banner scale every frame) is written once, with its count,
// when it stops coming, and while it lasts at most once every `hold_frames`;
// other lines show two frames after they were logged, in order. Warnings and
// errors are always written, at once.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"

namespace app {

class Console {
public:
    // `hold_frames` > 0: a line that keeps coming is shown at least every
    // that many frames (a run may last for as long as a window is open).
    Console(FILE* out, bool verbose, uint64_t hold_frames = 0)
        : out_(out), verbose_(verbose), hold_frames_(hold_frames) {}
    ~Console() { flush(); }

    void line(engine::LogPriority p, std::string_view tag, std::string_view text);
    void endFrame();
    void flush();                       // shows whatever is held back

private:
    struct Run {
        std::string text;               // "tag: line" or "line"
        unsigned long count;
        uint64_t first, last;           // frames it was first and last logged in
    };
    void show(const Run& r);

    FILE* out_;
    bool verbose_;
    uint64_t hold_frames_;
    uint64_t frame_ = 0;
    std::vector<Run> runs_;             // held, in the order first logged
};

}  // namespace app
