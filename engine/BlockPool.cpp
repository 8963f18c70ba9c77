/*
 * Serves memory by size class: a freed block of the class is reused first, and a new one is carved
 * only when that list is empty. Requests above kLargest skip the lists, so give must get the byte
 * count that take got, or it picks another route or class.
 */
#include "engine/BlockPool.h"

namespace engine {

namespace {
constexpr std::align_val_t kLine{64};
}  // namespace

void* BlockPool::take(size_t bytes) {
    if (bytes == 0) bytes = 1;
    if (bytes > kLargest) return ::operator new(bytes, kLine);
    // Classes count 16-byte steps from 0: 16 bytes give class 0, 17 give class 1, 1024 give class
    // 63.
    size_t cls = classOf(bytes);
    if (Free* f = free_[cls]) {
        free_[cls] = f->next;
        return f;
    }
    return carve(cls);
}

void* BlockPool::carve(size_t cls) {
    size_t size = (cls + 1) * kGrain;
    // Both pointers start null, so a class's first carve finds 0 bytes left and takes a chunk.
    if (static_cast<size_t>(end_[cls] - next_[cls]) < size) {
        // The old chunk's tail (less than a block) is left unused.
        next_[cls] = static_cast<char*>(::operator new(kChunkBytes, kLine));
        end_[cls] = next_[cls] + kChunkBytes;
    }
    void* p = next_[cls];
    next_[cls] += size;
    ++carved_;
    return p;
}

void BlockPool::give(void* p, size_t bytes) {
    if (!p) return;
    if (bytes == 0) bytes = 1;
    if (bytes > kLargest) {
        ::operator delete(p, kLine);
        return;
    }
    size_t cls = classOf(bytes);
    // The link overwrites the freed object's first bytes, so the list needs no memory of its own.
    auto* f = static_cast<Free*>(p);
    f->next = free_[cls];
    free_[cls] = f;
}

size_t BlockPool::spare(size_t bytes) const {
    size_t n = 0;
    if (bytes == 0 || bytes > kLargest) return 0;
    for (const Free* f = free_[classOf(bytes)]; f; f = f->next) ++n;
    return n;
}

namespace {
// Nothing to destroy at exit: the nodes that outlive static teardown keep their blocks.
constinit BlockPool g_shared;
}  // namespace

BlockPool& BlockPool::shared() { return g_shared; }

void* poolTake(size_t bytes) {
    if constexpr (!kBlockPoolOn) return ::operator new(bytes, kLine);
    return BlockPool::shared().take(bytes);
}

void poolGive(void* p, size_t bytes) {
    if constexpr (!kBlockPoolOn) {
        ::operator delete(p, kLine);
        return;
    }
    BlockPool::shared().give(p, bytes);
}

}  // namespace engine
