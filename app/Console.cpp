#include "app/Console.h"

namespace app {

namespace {
constexpr size_t kMaxGroup = 64;   // a frame logging more than this is shown as it goes
}

void Console::line(engine::LogPriority p, std::string_view tag, std::string_view text) {
    bool loud = p == engine::LogPriority::Warning || p == engine::LogPriority::Error;
    if (!verbose_ && !loud) return;
    std::string s;
    s.reserve(tag.size() + 2 + text.size());
    if (!tag.empty()) s.append(tag).append(": ");
    s.append(text);
    if (loud) {
        // In order with what was held back.
        flush();
        std::fprintf(out_, "%s\n", s.c_str());
        std::fflush(out_);
        return;
    }
    if (!frame_.empty() && frame_.back().text == s) {
        ++frame_.back().count;
        return;
    }
    if (frame_.size() == kMaxGroup) {
        flush();
    }
    frame_.push_back({std::move(s), 1});
}

void Console::endFrame() {
    if (frame_.empty() && last_.empty()) return;
    if (!frame_.empty() && frame_ == last_) {
        ++last_times_;
        frame_.clear();
        if (hold_frames_ && last_times_ >= hold_frames_) {
            show(last_, last_times_);
            last_.clear();
            last_times_ = 0;
        }
        return;
    }
    show(last_, last_times_);
    last_ = std::move(frame_);
    last_times_ = last_.empty() ? 0 : 1;
    frame_.clear();
}

void Console::flush() {
    show(last_, last_times_);
    last_.clear();
    last_times_ = 0;
    show(frame_, 1);
    frame_.clear();
}

void Console::show(const std::vector<Held>& group, unsigned long times) {
    if (group.empty() || times == 0) return;
    for (const Held& h : group) {
        unsigned long n = h.count * times;
        if (n > 1) std::fprintf(out_, "%s  (x%lu)\n", h.text.c_str(), n);
        else std::fprintf(out_, "%s\n", h.text.c_str());
    }
    std::fflush(out_);
}

}  // namespace app
