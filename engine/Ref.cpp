/*
 * Counts references and deletes an object at zero; the pool holds the references handed over by
 * autorelease until drain gives them back.
 */
#include "engine/Ref.h"

#include <algorithm>

namespace engine {

Ref::~Ref() = default;

void Ref::release() {
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    ReleasePool::instance().add(this);
    return this;
}

ReleasePool& ReleasePool::instance() {
    static ReleasePool pool;
    return pool;
}

void ReleasePool::drain() {
    // Releasing may delete objects whose destructors pool more objects.
    while (!objects_.empty()) {
        // Swapped out first, since a destructor calling autorelease would otherwise grow the
        // vector being iterated.
        std::vector<Ref*> batch;
        batch.swap(objects_);
        for (Ref* r : batch) r->release();
    }
}

bool ReleasePool::contains(const Ref* r) const {
    return std::find(objects_.begin(), objects_.end(), r) != objects_.end();
}

}  // namespace engine
