// Intrusive reference counting for everything the scene graph owns.
//
// A new object starts with one reference that belongs to the frame's release
// pool: if nothing retains it (adds it to a parent, runs it as a scene) before
// the frame ends, it is deleted then. Game code never deletes engine objects.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refs_; }
    void release();                                 // deletes at zero
    Ref* autorelease();                             // hands one reference to the frame's pool
    uint32_t referenceCount() const { return refs_; }

    virtual ~Ref();

protected:
    Ref() = default;

private:
    uint32_t refs_ = 1;
};

// The frame's release pool. The director drains it once a frame.
class ReleasePool {
public:
    static ReleasePool& instance();
    void add(Ref* r) { objects_.push_back(r); }
    void drain();                                   // releases every pooled reference
    bool contains(const Ref* r) const;

private:
    std::vector<Ref*> objects_;
};

// Strong pointer to a Ref, for engine-internal ownership.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }  // NOLINT: implicit by design
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ~RefPtr() { if (p_) p_->release(); }
    RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

// Helper for the `create` idiom: construct, run init, pool on success.
template <class T, class... Args>
T* makeRef(Args&&... args) {
    T* obj = new T();
    if (!obj->init(static_cast<Args&&>(args)...)) {
        delete obj;
        return nullptr;
    }
    obj->autorelease();
    return obj;
}

}  // namespace engine
