// Where nodes and actions live: blocks of a few sizes carved in the order
// they are asked for, so that a scene's nodes (and the actions run on them)
// sit one after another and a frame's walk over them streams through memory.
// A freed block goes back to the list of its size and the next object of that
// size takes it. Blocks of sizes that are multiples of 64 start on a cache line.
//
// The game thread's alone, as nodes and actions are. Memory once taken for
// blocks stays with the pool (a scene left makes room for the next one).
// Under AddressSanitizer every block is the global allocator's, so that a
// node used after it was freed, or never freed, is still reported.
#pragma once

#include <cstddef>
#include <new>

namespace engine {

// Whether nodes and actions take the pool's blocks: not under AddressSanitizer,
// where each is the global allocator's so that misuse is still reported.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kBlockPoolOn = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kBlockPoolOn = false;
#else
inline constexpr bool kBlockPoolOn = true;
#endif
#else
inline constexpr bool kBlockPoolOn = true;
#endif

class BlockPool {
public:
    static constexpr size_t kGrain = 16;          // sizes are rounded up to this
    static constexpr size_t kLargest = 1024;      // bigger objects go to the global allocator
    static constexpr size_t kChunkBytes = 32 * 1024;

    // Never null (throws std::bad_alloc as new does). `bytes` rounded up to
    // the grain; alignment up to 64 for sizes that are a multiple of 64.
    void* take(size_t bytes);
    // `bytes` as given to take.
    void give(void* p, size_t bytes);

    // What the pool holds (for tests): blocks carved so far, and free ones.
    size_t carved() const { return carved_; }
    size_t spare(size_t bytes) const;

    // The pool nodes and actions come from; never destroyed (nodes outlive
    // static teardown).
    static BlockPool& shared();

private:
    struct Free {
        Free* next;
    };
    static constexpr size_t kClasses = kLargest / kGrain;
    static size_t classOf(size_t bytes) { return (bytes + kGrain - 1) / kGrain - 1; }
    void* carve(size_t cls);

    Free* free_[kClasses] = {};
    // Each class carves from a chunk of its own, so that objects of one size
    // made one after another lie side by side.
    char* next_[kClasses] = {};
    char* end_[kClasses] = {};
    size_t carved_ = 0;
};

// Class-level allocation for the engine's scene objects (Node, Action).
void* poolTake(size_t bytes);
void poolGive(void* p, size_t bytes);

}  // namespace engine
