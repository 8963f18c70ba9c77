// The cost of one engine log line, as the screens log one every frame.
//
//   Line/S        engine::log("X=%d y=%d") through S sinks that
//                 take the line as a view (the runner's sink is one)
//   StringSink/S  the same through sinks written for std::string arguments
//                 (two copies a line each)
//   CopyTable/S   the way lines went before: formatted into a std::string,
//                 the sink table copied for every line
#include <benchmark/benchmark.h>

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"

namespace {

void Line(benchmark::State& state) {
    size_t chars = 0;
    std::vector<int> ids;
    for (int i = 0; i < state.range(0); ++i)
        ids.push_back(engine::addLogSink(
            [&](engine::LogPriority, std::string_view, std::string_view line) { chars += line.size(); }));
    for (auto _ : state) engine::log("X=%d y=%d", 300, 250);
    for (int id : ids) engine::removeLogSink(id);
    benchmark::DoNotOptimize(chars);
}
BENCHMARK(Line)->Arg(1)->Arg(3);

void StringSink(benchmark::State& state) {
    size_t chars = 0;
    std::vector<int> ids;
    for (int i = 0; i < state.range(0); ++i)
        ids.push_back(engine::addLogSink(
            [&](engine::LogPriority, const std::string&, const std::string& line) { chars += line.size(); }));
    for (auto _ : state) engine::log("X=%d y=%d", 300, 250);
    for (int id : ids) engine::removeLogSink(id);
    benchmark::DoNotOptimize(chars);
}
BENCHMARK(StringSink)->Arg(1)->Arg(3);

// The earlier log, kept here to compare with.
using OldSink = std::function<void(engine::LogPriority, const std::string&, const std::string&)>;
std::map<int, OldSink> old_sinks;

std::string oldFormat(const char* fmt, va_list ap) {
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

__attribute__((format(printf, 1, 2))) void oldLog(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string line = oldFormat(fmt, ap);
    va_end(ap);
    auto copy = old_sinks;
    for (auto& [id, s] : copy) s(engine::LogPriority::Info, "", line);
}

void CopyTable(benchmark::State& state) {
    size_t chars = 0;
    for (int i = 0; i < state.range(0); ++i)
        old_sinks[i] = [&](engine::LogPriority, const std::string&, const std::string& line) { chars += line.size(); };
    for (auto _ : state) oldLog("X=%d y=%d", 300, 250);
    old_sinks.clear();
    benchmark::DoNotOptimize(chars);
}
BENCHMARK(CopyTable)->Arg(1)->Arg(3);

}  // namespace

BENCHMARK_MAIN();
