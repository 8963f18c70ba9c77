#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <map>

namespace engine {

namespace {
std::map<int, LogSink>& sinks() {
    static std::map<int, LogSink> s;
    return s;
}
int next_id = 1;

std::string format(const char* fmt, va_list ap) {
    va_list copy;
    va_copy(copy, ap);
    char buf[1024];
    int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
    std::string out;
    if (n < 0) {
        out = fmt;
    } else if (static_cast<size_t>(n) < sizeof buf) {
        out.assign(buf, static_cast<size_t>(n));
    } else {
        out.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), fmt, copy);
        out.resize(static_cast<size_t>(n));
    }
    va_end(copy);
    return out;
}

void emit(LogPriority p, const char* tag, const std::string& line) {
    if (sinks().empty()) {
        std::fprintf(stderr, "%s%s%s\n", tag, *tag ? ": " : "", line.c_str());
        return;
    }
    auto copy = sinks();   // a sink may remove itself
    for (auto& [id, s] : copy) s(p, tag, line);
}
}  // namespace

void log(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string line = format(fmt, ap);
    va_end(ap);
    emit(LogPriority::Info, "", line);
}

void logTagged(LogPriority p, const char* tag, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string line = format(fmt, ap);
    va_end(ap);
    emit(p, tag ? tag : "", line);
}

int addLogSink(LogSink s) {
    int id = next_id++;
    sinks()[id] = std::move(s);
    return id;
}

void removeLogSink(int id) { sinks().erase(id); }

}  // namespace engine
