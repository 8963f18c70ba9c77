// The game's allocator set-up: a worker thread's buffers come from the heap
// the game thread uses, so the decoded pixels it frees after an upload make
// room for the next image, whichever thread asks, instead of waiting in an
// arena of the worker's own.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/Allocator.h"

TEST(Allocator, WorkerThreadsAllocateFromTheOneHeap) {
#if !defined(__GLIBC__)
    GTEST_SKIP() << "only glibc keeps an arena a thread";
#else
    engine::setUpAllocator();
    void* made = nullptr;
    std::string report;
    std::thread worker([&] {
        made = std::malloc(96 * 1024);
        if (made) std::memset(made, 1, 96 * 1024);
        // While the worker's buffer is alive, as the decoded pixels are.
        char* text = nullptr;
        size_t size = 0;
        if (FILE* f = open_memstream(&text, &size)) {
            malloc_info(0, f);
            std::fclose(f);
            report.assign(text, size);
            std::free(text);
        }
    });
    worker.join();
    ASSERT_TRUE(made);
    std::free(made);
    ASSERT_FALSE(report.empty());
    size_t heaps = 0;
    for (size_t at = report.find("<heap nr="); at != std::string::npos; at = report.find("<heap nr=", at + 1)) ++heaps;
    EXPECT_EQ(heaps, 1u) << report;
#endif
}
