// What the runner shows of the engine log on the terminal.
//
// Quiet by default: the game's own lines (debug and info) are not shown.
// Verbose: they are, and the lines of one frame that repeat the frame before
// are counted instead of printed again, so a line the game logs every frame
// shows once, with its count, when something else is logged (or at the end).
// Warnings and errors are always shown, at once.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"

namespace app {

class Console {
public:
    // `hold_frames` > 0: a repeat is shown after that many frames at the
    // latest (a window runs for as long as it is open).
    Console(FILE* out, bool verbose, unsigned long hold_frames = 0)
        : out_(out), verbose_(verbose), hold_frames_(hold_frames) {}
    ~Console() { flush(); }

    void line(engine::LogPriority p, std::string_view tag, std::string_view text);
    void endFrame();
    void flush();                       // shows whatever is held back

private:
    struct Held {
        std::string text;               // "tag: line" or "line"
        unsigned long count;            // in a row, within the frame
        bool operator==(const Held&) const = default;
    };
    void show(const std::vector<Held>& group, unsigned long times);

    FILE* out_;
    bool verbose_;
    unsigned long hold_frames_;
    std::vector<Held> frame_;           // this frame's lines so far
    std::vector<Held> last_;            // the group being counted
    unsigned long last_times_ = 0;      // frames in a row that logged `last_`
};

}  // namespace app
