// The block pool nodes and actions come from: objects of one size made one
// after another lie side by side, a freed block is the next one of its size,
// blocks never overlap, and what is too big goes to the global allocator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/Actions.h"
#include "engine/BlockPool.h"
#include "engine/Sprite.h"

using engine::BlockPool;

namespace {
uintptr_t at(const void* p) { return reinterpret_cast<uintptr_t>(p); }

constexpr bool kSanitized = !engine::kBlockPoolOn;
}  // namespace

TEST(BlockPool, BlocksOfOneSizeLieSideBySideAndLinedSizesStartOnALine) {
    struct Case {
        size_t ask, stride;
    };
    for (Case c : {Case{1, 16}, Case{16, 16}, Case{40, 48}, Case{56, 64}, Case{64, 64}, Case{192, 192},
                   Case{256, 256}, Case{1000, 1008}, Case{1024, 1024}}) {
        SCOPED_TRACE(c.ask);
        BlockPool pool;
        std::vector<void*> made;
        for (int i = 0; i < 8; ++i) made.push_back(pool.take(c.ask));
        for (size_t i = 1; i < made.size(); ++i) EXPECT_EQ(at(made[i]) - at(made[i - 1]), c.stride);
        if (c.stride % 64 == 0) {
            for (void* p : made) EXPECT_EQ(at(p) % 64, 0u);
        }
        EXPECT_EQ(pool.carved(), made.size());
        for (void* p : made) pool.give(p, c.ask);
        EXPECT_EQ(pool.spare(c.ask), made.size());
    }
}

TEST(BlockPool, AFreedBlockIsTheNextOfItsSizeAndOfNoOther) {
    BlockPool pool;
    void* a = pool.take(48);
    void* b = pool.take(64);
    pool.give(a, 48);
    EXPECT_EQ(pool.spare(40), 1u);   // the same class
    EXPECT_EQ(pool.spare(64), 0u);
    void* other = pool.take(64);
    EXPECT_NE(other, a);
    EXPECT_EQ(pool.take(33), a);     // 33..48 share a class
    EXPECT_EQ(pool.spare(48), 0u);
    // The last freed goes first.
    pool.give(b, 64);
    pool.give(other, 64);
    EXPECT_EQ(pool.take(64), other);
    EXPECT_EQ(pool.take(64), b);
}

TEST(BlockPool, BlocksOfMixedSizesNeverOverlapAcrossManyChunks) {
    BlockPool pool;
    struct Block {
        unsigned char* p;
        size_t n;
        unsigned char mark;
    };
    std::vector<Block> live;
    uint32_t s = 7;
    auto next = [&s] { return (s = s * 1664525u + 1013904223u) >> 8; };
    // Enough for several chunks of each size; every third block freed and
    // taken again on the way.
    for (int i = 0; i < 6000; ++i) {
        size_t n = 1 + next() % BlockPool::kLargest;
        auto* p = static_cast<unsigned char*>(pool.take(n));
        auto mark = static_cast<unsigned char>(i);
        std::memset(p, mark, n);
        live.push_back({p, n, mark});
        if (i % 3 == 2) {
            size_t k = next() % live.size();
            pool.give(live[k].p, live[k].n);
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(k));
        }
    }
    for (const Block& b : live)
        ASSERT_TRUE(std::all_of(b.p, b.p + b.n, [&b](unsigned char x) { return x == b.mark; }));
    for (const Block& b : live) pool.give(b.p, b.n);
}

TEST(BlockPool, WhatIsTooBigOrEmptyIsStillABlock) {
    BlockPool pool;
    void* big = pool.take(BlockPool::kLargest + 1);
    EXPECT_EQ(at(big) % 64, 0u);
    std::memset(big, 1, BlockPool::kLargest + 1);
    EXPECT_EQ(pool.carved(), 0u);   // the global allocator's
    pool.give(big, BlockPool::kLargest + 1);
    void* none = pool.take(0);
    EXPECT_NE(none, nullptr);
    EXPECT_NE(pool.take(0), none);
    pool.give(nullptr, 16);         // as delete of null
}

TEST(BlockPool, SpritesAndTheirActionsMadeInARowLieInTheOrderTheyWereMade) {
    if (kSanitized) GTEST_SKIP() << "under the sanitizer nodes are the global allocator's";
    // Blocks freed before would be taken first: hold them while the row is made.
    BlockPool& pool = BlockPool::shared();
    std::vector<std::pair<void*, size_t>> held;
    for (size_t n : {sizeof(engine::Sprite), sizeof(engine::RotateBy)})
        while (pool.spare(n) > 0) held.emplace_back(pool.take(n), n);
    std::vector<engine::Sprite*> sprites;
    std::vector<engine::Action*> turns;
    for (int i = 0; i < 6; ++i) {
        sprites.push_back(engine::Sprite::create("Setting_Share.png"));
        turns.push_back(engine::RotateBy::create(1, 90));
    }
    for (size_t i = 1; i < sprites.size(); ++i) {
        EXPECT_EQ(at(sprites[i]) - at(sprites[i - 1]), sizeof(engine::Sprite));
        EXPECT_EQ(at(turns[i]) - at(turns[i - 1]), (sizeof(engine::RotateBy) + 15) / 16 * 16);
    }
    for (engine::Sprite* s : sprites) EXPECT_EQ(at(s) % 64, 0u);
    engine::ReleasePool::instance().drain();
    EXPECT_GE(pool.spare(sizeof(engine::Sprite)), sprites.size());
    for (auto [p, n] : held) pool.give(p, n);
}
