// The engine log: printf-style lines to every installed sink.
//
// A line is formatted into a buffer on the stack and handed to the sinks as
// views of it; nothing is allocated for a line that fits kLogLineMax, and the
// sink table is walked in place (a sink may add or remove sinks, itself
// included, while it is called).
#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Debug and Info are the game's own lines; Warning and Error are the engine
// and platform telling the developer that something did not work.
enum class LogPriority { Debug, Info, Warning, Error };

inline constexpr size_t kLogLineMax = 1024;   // longer lines are still written whole

// Writes one line (formatted like printf) at info priority with no tag.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// The same at warning and error priority.
void logWarning(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// The same with a priority and a tag ("main").
void logTagged(LogPriority p, const char* tag, const char* fmt, ...)
    __attribute__((format(printf, 3, 4)));

// Whether a line of this priority reaches anyone: a sink that takes it, or
// stderr when there are no sinks. A line built by hand every frame can be
// left unbuilt when it does not (the printf-style calls above check too).
namespace detail {
// The lowest priority some sink takes, every one without sinks (the sink table keeps it).
extern LogPriority log_lowest;
}  // namespace detail
inline bool logTakes(LogPriority p) { return p >= detail::log_lowest; }
// Writes a line that is already formatted.
void logLine(LogPriority p, const char* tag, std::string_view line);

// The views are valid during the call only.
using LogSink = std::function<void(LogPriority, std::string_view tag, std::string_view line)>;
// Adds a sink that takes the lines of `least` priority and above; returns its
// id for removeLogSink. Without sinks lines go to stderr.
int addLogSink(LogSink s, LogPriority least = LogPriority::Debug);
void removeLogSink(int id);

// A sink written for std::string arguments still works; it pays for the two
// copies it asks for.
template <class F>
    requires(!std::invocable<F&, LogPriority, std::string_view, std::string_view> &&
             std::invocable<F&, LogPriority, const std::string&, const std::string&>)
int addLogSink(F f, LogPriority least = LogPriority::Debug) {
    return addLogSink(LogSink([f = std::move(f)](LogPriority p, std::string_view tag, std::string_view line) mutable {
        f(p, std::string(tag), std::string(line));
    }), least);
}

}  // namespace engine
