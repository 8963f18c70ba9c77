#include "engine/Allocator.h"

#include <cstdlib>   // says which C library this is (__GLIBC__)

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void setUpAllocator() {
#if defined(__GLIBC__) && defined(M_ARENA_MAX)
    // Small allocations still come from each thread's own cache (tcache), so
    // the shared lock is only taken for the large ones.
    mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace engine
