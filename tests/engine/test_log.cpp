// The engine log: what the sinks get, sinks that come and go while a line is
// handed out, and that a line costs no heap allocation.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/Log.h"

// Every allocation of this test program is counted.
namespace {
// Runs the engine log against lambda sinks that store or count what they receive in locals of the
// running test, then compares the result with what was logged. The sinks capture those locals by
// reference, so each is removed before its test returns, or a later line would write into dead
// variables. The program's global new and delete are replaced so that the last test can compare
// this counter before and after a run of log calls. It is atomic because operator new may be
// called from any thread.
std::atomic<long> g_allocations{0};
}
// malloc(0) may return null, which would look like a failure here, so an empty request asks for
// one byte. Plain new[] is counted too, since its default version calls this one.
void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Memory from the operator new above came from malloc, so it has to go back through free.
void operator delete(void* p) noexcept { std::free(p); }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpragmas"
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

struct Seen {
    engine::LogPriority priority;
    std::string tag, line;
};

TEST(Log, SinksGetEveryLineWithItsPriorityAndTag) {
    std::vector<Seen> seen;
    int id = engine::addLogSink([&](engine::LogPriority p, std::string_view tag, std::string_view line) {
        // The views do not own their text, so the entry copies both to stay valid after the call.
        seen.push_back({p, std::string(tag), std::string(line)});
    });
    std::string longer(3000, 'x');
    engine::log("x= %f  y = %f", 1.5, -2.0);
    engine::logWarning("store %s: %d", "a.db", 7);
    engine::logError("gles: %s", "broken");
    engine::logTagged(engine::LogPriority::Debug, "main", "native_init");
    // A null tag is allowed and reaches the sink as an empty one, checked in seen[4].
    engine::logTagged(engine::LogPriority::Info, nullptr, "no tag");
    engine::log("%s|%d", longer.c_str(), 5);   // longer than the stack buffer
    engine::removeLogSink(id);
    engine::log("after removal");

    // An assert, not an expect, because the lines below index up to seen[5]. Six also shows that
    // the line logged after the removal did not arrive.
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0].line, "x= 1.500000  y = -2.000000");
    EXPECT_EQ(seen[0].priority, engine::LogPriority::Info);
    EXPECT_EQ(seen[0].tag, "");
    EXPECT_EQ(seen[1].line, "store a.db: 7");
    EXPECT_EQ(seen[1].priority, engine::LogPriority::Warning);
    EXPECT_EQ(seen[2].priority, engine::LogPriority::Error);
    EXPECT_EQ(seen[3].tag, "main");
    EXPECT_EQ(seen[3].priority, engine::LogPriority::Debug);
    EXPECT_EQ(seen[4].tag, "");
    EXPECT_EQ(seen[5].line, longer + "|5");
}

TEST(Log, SinksWrittenForStringsStillWork) {
    std::vector<std::string> seen;
    // A string_view does not turn into a std::string implicitly, so registering this sink is
    // itself part of the test.
    int id = engine::addLogSink([&](engine::LogPriority, const std::string& tag, const std::string& line) {
        seen.push_back(tag + "/" + line);
    });
    engine::logTagged(engine::LogPriority::Debug, "main", "n=%d", 3);
    engine::removeLogSink(id);
    EXPECT_EQ(seen, std::vector<std::string>{"main/n=3"});
}

TEST(Log, SinksMayComeAndGoWhileALineIsHandedOut) {
    std::vector<std::string> seen;
    int self = 0, other = 0, late = 0;
    // The first sink removes itself and the next one, adds a third, and logs.
    self = engine::addLogSink([&](engine::LogPriority, std::string_view, std::string_view line) {
        seen.push_back("self:" + std::string(line));
        // self is captured by reference and still 0 when the lambda is made; it holds the real id
        // by the time a line gets here. The lambda goes on using its captures after this removal,
        // so they must outlive it.
        engine::removeLogSink(self);
        engine::removeLogSink(other);
        late = engine::addLogSink([&](engine::LogPriority, std::string_view, std::string_view l) {
            seen.push_back("late:" + std::string(l));
        });
        // Both old sinks are gone by now and the new one joins only for later top-level lines, so
        // this nested line appears nowhere in the expected list.
        engine::log("from inside");
        seen.push_back("self still alive, line " + std::string(line));
    });
    other = engine::addLogSink([&](engine::LogPriority, std::string_view, std::string_view line) {
        seen.push_back("other:" + std::string(line));
    });
    engine::log("one");
    engine::log("two");
    engine::removeLogSink(late);
    engine::log("three");   // no sinks: stderr
    // "one" reaches self but not other, removed before its turn; "two" reaches late alone.
    EXPECT_EQ(seen, (std::vector<std::string>{"self:one", "self still alive, line one", "late:two"}));
}

TEST(Log, SinksTakeTheirPrioritiesAndLinesNobodyTakesGoNowhere) {
    using P = engine::LogPriority;
    EXPECT_TRUE(engine::logTakes(P::Debug)) << "no sinks: stderr takes everything";
    std::vector<std::string> loud, all;
    int a = engine::addLogSink([&](P, std::string_view, std::string_view l) { loud.emplace_back(l); }, P::Warning);
    EXPECT_FALSE(engine::logTakes(P::Info));
    EXPECT_TRUE(engine::logTakes(P::Warning));
    EXPECT_TRUE(engine::logTakes(P::Error));
    engine::log("info %d", 1);
    engine::logLine(P::Info, "", "built by hand");
    engine::logWarning("warning %d", 2);
    engine::logLine(P::Error, "gles", "by hand too");

    int b = engine::addLogSink([&](P, std::string_view, std::string_view l) { all.emplace_back(l); });
    // One sink that takes a priority is enough, whatever the others refuse.
    EXPECT_TRUE(engine::logTakes(P::Debug));
    engine::logTagged(P::Debug, "main", "debug %d", 3);
    engine::logLine(P::Info, nullptr, "hand-made info");
    engine::removeLogSink(b);
    EXPECT_FALSE(engine::logTakes(P::Debug)) << "the quiet sink alone is left";
    engine::removeLogSink(a);
    EXPECT_TRUE(engine::logTakes(P::Debug));

    EXPECT_EQ(loud, (std::vector<std::string>{"warning 2", "by hand too"}));
    EXPECT_EQ(all, (std::vector<std::string>{"debug 3", "hand-made info"}));
}

TEST(Log, ALineCostsNoAllocation) {
    long lines = 0;
    size_t chars = 0;
    // These sinks only add numbers, as storing the lines would itself allocate and spoil the
    // count.
    int a = engine::addLogSink([&](engine::LogPriority, std::string_view, std::string_view line) {
        ++lines;
        chars += line.size();
    });
    int b = engine::addLogSink([&](engine::LogPriority, std::string_view tag, std::string_view) { chars += tag.size(); });
    // Logged before the counter is read, so that any first-use allocation stays out of the
    // measurement.
    engine::log("warm-up %d", 0);
    long before = g_allocations.load();
    for (int i = 0; i < 1000; ++i) {
        engine::log("continues call= %f", 1.0);
        engine::logTagged(engine::LogPriority::Debug, "main", "X=%3.0f y=%3.0f", 12.0, 34.0);
    }
    // Read before the sinks are removed and the checks run, so their allocations are not counted.
    long during = g_allocations.load() - before;
    engine::removeLogSink(a);
    engine::removeLogSink(b);
    // One warm-up line plus two in each of 1000 rounds: 1 + 2 * 1000 = 2001.
    EXPECT_EQ(lines, 2001);
    EXPECT_EQ(during, 0) << "allocations for 2000 lines";
}

}  // namespace
