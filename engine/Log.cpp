#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <vector>

namespace engine {

LogPriority detail::log_lowest = LogPriority::Debug;

namespace {

struct Entry {
    int id;
    LogSink sink;
    LogPriority least;
    bool live = true;   // false: removed while lines were being handed out
};

struct Sinks {
    std::vector<Entry> list;
    std::vector<Entry> added;   // added while lines were being handed out
    int next_id = 1;
    int depth = 0;              // emits in progress (a sink may log)
    bool removed = false;       // some entries are no longer live

    // The lowest priority some live sink takes, into detail::log_lowest.
    void relist() {
        bool any = false;
        LogPriority lowest = LogPriority::Error;
        for (const std::vector<Entry>* v : {&list, &added})
            for (const Entry& e : *v)
                if (e.live) {
                    any = true;
                    if (e.least < lowest) lowest = e.least;
                }
        if (!any) lowest = LogPriority::Debug;
        detail::log_lowest = lowest;
    }
};

Sinks& sinks() {
    static Sinks s;
    return s;
}

void emitLine(LogPriority p, std::string_view tag, std::string_view line) {
    Sinks& s = sinks();
    if (s.list.empty() && s.added.empty()) {
        std::fprintf(stderr, "%.*s%s%.*s\n", static_cast<int>(tag.size()), tag.data(), tag.empty() ? "" : ": ",
                     static_cast<int>(line.size()), line.data());
        return;
    }
    ++s.depth;
    // By index: the list does not grow or shrink while depth > 0.
    for (size_t i = 0, n = s.list.size(); i < n; ++i)
        if (s.list[i].live && p >= s.list[i].least) s.list[i].sink(p, tag, line);
    if (--s.depth == 0) {
        if (s.removed) {
            std::erase_if(s.list, [](const Entry& e) { return !e.live; });
            s.removed = false;
        }
        if (!s.added.empty()) {
            for (Entry& e : s.added) s.list.push_back(std::move(e));
            s.added.clear();
        }
    }
}

// The tag as the sinks see it; no tag is an empty one.
std::string_view tagView(const char* tag) { return tag && *tag ? std::string_view(tag) : std::string_view("", 0); }

void emit(LogPriority p, std::string_view tag, const char* fmt, va_list ap) {
    if (!logTakes(p)) return;   // nobody would read it
    va_list again;
    va_copy(again, ap);
    char buf[kLogLineMax];
    int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
    if (n < 0) {
        emitLine(p, tag, fmt);
    } else if (static_cast<size_t>(n) < sizeof buf) {
        emitLine(p, tag, std::string_view(buf, static_cast<size_t>(n)));
    } else {
        std::unique_ptr<char[]> big(new char[static_cast<size_t>(n) + 1]);
        std::vsnprintf(big.get(), static_cast<size_t>(n) + 1, fmt, again);
        emitLine(p, tag, std::string_view(big.get(), static_cast<size_t>(n)));
    }
    va_end(again);
}

}  // namespace

void log(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    emit(LogPriority::Info, "", fmt, ap);
    va_end(ap);
}

void logWarning(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    emit(LogPriority::Warning, "", fmt, ap);
    va_end(ap);
}

void logError(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    emit(LogPriority::Error, "", fmt, ap);
    va_end(ap);
}

void logTagged(LogPriority p, const char* tag, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    emit(p, tagView(tag), fmt, ap);
    va_end(ap);
}

void logLine(LogPriority p, const char* tag, std::string_view line) {
    if (logTakes(p)) emitLine(p, tagView(tag), line);
}

int addLogSink(LogSink s, LogPriority least) {
    Sinks& all = sinks();
    int id = all.next_id++;
    (all.depth > 0 ? all.added : all.list).push_back({id, std::move(s), least, true});
    all.relist();
    return id;
}

void removeLogSink(int id) {
    Sinks& all = sinks();
    std::erase_if(all.added, [id](const Entry& e) { return e.id == id; });
    for (auto it = all.list.begin(); it != all.list.end(); ++it) {
        if (it->id != id) continue;
        if (all.depth > 0) {
            // It may be the sink that is running: it goes when the walk ends.
            it->live = false;
            all.removed = true;
        } else {
            all.list.erase(it);
        }
        break;
    }
    all.relist();
}

}  // namespace engine
