// The engine log: printf-style lines to every installed sink.
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogPriority { Debug, Info };

// Writes one line (formatted like printf) at info priority with no tag.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// The same with a priority and a tag ("main").
void logTagged(LogPriority p, const char* tag, const char* fmt, ...)
    __attribute__((format(printf, 3, 4)));

using LogSink = std::function<void(LogPriority, const std::string& tag, const std::string& line)>;
// Adds a sink; returns its id for removeLogSink. Without sinks lines go to stderr.
int addLogSink(LogSink s);
void removeLogSink(int id);

}  // namespace engine
