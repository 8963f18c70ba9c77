/*
 * Holds ordinary log lines back as runs keyed by their full text and prints a run once it has
 * ended. line() adds to a run or starts one, endFrame() prints finished runs and moves the frame
 * count on, and flush() empties the list ahead of a loud line or at destruction.
 */
#include "app/Console.h"

#include <algorithm>

namespace app {

namespace {
constexpr size_t kMaxHeld = 64;        // more distinct lines than this: the oldest shows
constexpr uint64_t kGapFrames = 2;     // a line back within this many frames is a repeat
}  // namespace

void Console::line(engine::LogPriority p, std::string_view tag, std::string_view text) {
    bool loud = p == engine::LogPriority::Warning || p == engine::LogPriority::Error;
    if (!verbose_ && !loud) return;
    std::string s;
    s.reserve(tag.size() + 2 + text.size());
    if (!tag.empty()) s.append(tag).append(": ");
    s.append(text);
    if (loud) {
        flush();   // in order with what was held back
        std::fprintf(out_, "%s\n", s.c_str());
        std::fflush(out_);
        return;
    }
    for (Run& r : runs_) {
        if (r.text == s) {
            ++r.count;
            r.last = frame_;
            return;
        }
    }
    if (runs_.size() == kMaxHeld) {
        show(runs_.front());
        runs_.erase(runs_.begin());
    }
    runs_.push_back({std::move(s), 1, frame_, frame_});
}

void Console::endFrame() {
    auto done = [this](const Run& r) {
        // A line last logged in frame 10 is done at the end of frame 12. With a hold of 600, one
        // first logged in frame 0 is done in frame 599, both ends counted.
        return r.last + kGapFrames <= frame_ || (hold_frames_ && frame_ - r.first + 1 >= hold_frames_);
    };
    bool any = false;
    for (const Run& r : runs_) {
        if (done(r)) {
            show(r);
            any = true;
        }
    }
    // frame_ must not advance before this, or done() could drop runs that were not shown.
    if (any) std::erase_if(runs_, done);
    ++frame_;
}

void Console::flush() {
    for (const Run& r : runs_) show(r);
    runs_.clear();
}

void Console::show(const Run& r) {
    if (r.count > 1) std::fprintf(out_, "%s  (x%lu)\n", r.text.c_str(), r.count);
    else std::fprintf(out_, "%s\n", r.text.c_str());
    std::fflush(out_);
}

}  // namespace app
