#include "engine/Texture.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <thread>

#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Observer.h"
#include "engine/Renderer.h"

namespace engine {

namespace {
std::function<void(uint32_t)>& releaseHook() {
    static std::function<void(uint32_t)> hook;
    return hook;
}
}  // namespace

Texture::Texture(std::string file, int w, int h, std::vector<uint8_t> rgba)
    : file_(std::move(file)), w_(w), h_(h), rgba_(rgba.begin(), rgba.end()) {}

Texture::Texture(std::string file, int w, int h, PixelBuffer rgba)
    : file_(std::move(file)), w_(w), h_(h), rgba_(std::move(rgba)) {}

Texture::~Texture() {
    if (backend_id_ && releaseHook()) releaseHook()(backend_id_);
}

// The size has to match because bytes() comes from w_ and h_, and evict() must subtract exactly
// what adopt() added.
bool Texture::reloadPixels() {
    if (!rgba_.empty()) return true;
    DecodedImage img;
    auto bytes = readResource(file_);
    if (!bytes || !decodeImage(bytes->data(), bytes->size(), img) || img.width != w_ ||
        img.height != h_)
        return false;
    rgba_ = std::move(img.rgba);
    return true;
}

void Texture::setReleaseHook(std::function<void(uint32_t)> hook) { releaseHook() = std::move(hook); }

// ---------------------------------------------------------------- cache

// The web build has no threads: there the game thread does the workers' part
// itself, a job at a time, in pump() and finishPrefetches().
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kWorkerThreads = false;
#else
constexpr bool kWorkerThreads = true;
#endif

// Worker threads that read and decode files. Everything here is guarded by
// `m`; the cache itself is only touched on the game thread.
struct TextureCache::Loader {
    struct Job {
        std::string file, path;
        uint64_t round = 0;   // the prefetch that asked for it
    };
    struct Result {
        bool ok = false;
        uint64_t round = 0;
        DecodedImage image;
    };

    std::mutex m;
    std::condition_variable work;    // a job is queued and there is room for it, or stop
    std::condition_variable landed;  // a job is done
    std::deque<Job> queue;
    std::set<std::string> busy;      // being decoded now
    std::map<std::string, Result> done;
    size_t done_bytes = 0;           // pixels in `done`
    size_t uploading_bytes = 0;      // pixels the game thread has taken in and not uploaded
    std::vector<std::thread> threads;
    bool stop = false;
    std::atomic<uint64_t> decodes{0};

    // Whether another image may be decoded now (with `m` held). One always
    // may when nothing waits, however large it turns out to be.
    bool room() const { return done_bytes + uploading_bytes < kMostDecodedWaiting; }

    // Hands a finished job over (with `m` held).
    void land(const std::string& file, Result&& r) {
        busy.erase(file);
        done_bytes += r.image.rgba.size();
        Result& slot = done[file];
        done_bytes -= slot.image.rgba.size();
        slot = std::move(r);
    }
    // Takes every landed job (with `m` held).
    std::map<std::string, Result> takeDone() {
        std::map<std::string, Result> out;
        out.swap(done);
        done_bytes = 0;
        return out;
    }

    static bool decodeFile(const std::string& path, DecodedImage& out) {
        auto bytes = readFile(path);
        return bytes && decodeImage(bytes->data(), bytes->size(), out);
    }

    void start() {
        if (!kWorkerThreads || !threads.empty()) return;
        unsigned cores = std::thread::hardware_concurrency();
        // Leaves a core for the game thread: 8 cores give 7, clamped to 2 workers; 2 cores give 1,
        // and so does an unknown count, reported as 0.
        unsigned n = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 2u);
        for (unsigned i = 0; i < n; ++i) threads.emplace_back([this] { run(); });
    }

    void run() {
        std::unique_lock<std::mutex> lock(m);
        while (true) {
            work.wait(lock, [this] { return stop || (!queue.empty() && room()); });
            if (stop) return;
            Job job = std::move(queue.front());
            queue.pop_front();
            busy.insert(job.file);
            lock.unlock();
            Result r;
            r.round = job.round;
            r.ok = decodeFile(job.path, r.image);
            ++decodes;
            lock.lock();
            land(job.file, std::move(r));
            landed.notify_all();
        }
    }

    // One queued job decoded on the calling thread; false when none is
    // queued or there is no room for it.
    bool runOne() {
        Job job;
        {
            std::lock_guard<std::mutex> lock(m);
            if (queue.empty() || !room()) return false;
            job = std::move(queue.front());
            queue.pop_front();
            busy.insert(job.file);
        }
        Result r;
        r.round = job.round;
        r.ok = decodeFile(job.path, r.image);
        ++decodes;
        {
            std::lock_guard<std::mutex> lock(m);
            land(job.file, std::move(r));
        }
        landed.notify_all();
        return true;
    }

    ~Loader() {
        {
            // Set under the lock, so a worker cannot test the condition, miss the change and then
            // sleep through the notify.
            std::lock_guard<std::mutex> lock(m);
            stop = true;
            queue.clear();
        }
        work.notify_all();
        for (auto& t : threads) t.join();
    }
};

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

TextureCache::TextureCache() : loader_(std::make_unique<Loader>()) {}

// Defined here, where Loader is complete, as unique_ptr needs to delete it; that joins the
// workers.
TextureCache::~TextureCache() = default;

uint64_t TextureCache::decodes() const { return loader_->decodes.load(); }

TextureCache::Entry* TextureCache::find(std::string_view file) {
    auto it = index_.find(file);
    return it != index_.end() ? &it->second->second : nullptr;
}

Texture* TextureCache::get(const std::string& file) {
    if (Entry* e = find(file)) {
        e->last_use = ++clock_;
        observer().imageAskedFor(file, false, true);
        return e->texture;
    }
    if (failed_.count(file)) {
        observer().imageAskedFor(file, false, false);
        return nullptr;
    }
    Texture* t = load(file);
    if (t) {
        // Up at once where there is a renderer, so that the decoded pixels go
        // now: a scene being made does not hold all of its images twice, nor
        // alongside the leaving scene's.
        if (Renderer* r = director().renderer()) r->prepare(*t);
        trimExcept(t);
    }
    observer().imageAskedFor(file, true, t != nullptr);
    return t;
}

Texture* TextureCache::load(const std::string& file) {
    Loader& l = *loader_;
    Loader::Result r;
    bool have = false;
    {
        std::unique_lock<std::mutex> lock(l.m);
        // On its way: take it from the queue, or wait for the worker that has it.
        l.queue.erase(std::remove_if(l.queue.begin(), l.queue.end(),
                                     [&](const Loader::Job& j) { return j.file == file; }),
                      l.queue.end());
        l.landed.wait(lock, [&] { return l.busy.count(file) == 0; });
        auto d = l.done.find(file);
        if (d != l.done.end()) {
            l.done_bytes -= d->second.image.rgba.size();
            r = std::move(d->second);
            l.done.erase(d);
            have = true;
        }
    }
    if (have) l.work.notify_all();
    if (!have) {
        r.ok = Loader::decodeFile(resourcePath(file), r.image);
        ++l.decodes;
    }
    if (!r.ok) {
        failed_[file] = true;
        return nullptr;
    }
    Texture* t = adopt(file, r.image);
    find(file)->wanted = round_;
    return t;
}

void TextureCache::prefetch(const std::vector<std::string>& files) {
    ++round_;
    Loader& l = *loader_;
    std::lock_guard<std::mutex> lock(l.m);
    l.queue.clear();   // what an earlier call still had waiting is not wanted now
    for (const std::string& f : files) {
        if (Entry* e = find(f)) {
            e->wanted = round_;
            e->last_use = ++clock_;
            continue;
        }
        if (failed_.count(f) || l.busy.count(f) || l.done.count(f)) continue;
        if (std::any_of(l.queue.begin(), l.queue.end(), [&](const Loader::Job& j) { return j.file == f; }))
            continue;
        std::string path = resourcePath(f);
        if (path.empty()) {
            failed_[f] = true;
            continue;
        }
        l.queue.push_back({f, path, round_});
    }
    if (!l.queue.empty()) {
        if (pumps_ > 1) l.start();
        l.work.notify_all();
    }
}

void TextureCache::pump(Renderer* renderer, double seconds) {
    Loader& l = *loader_;
    // The workers wait for the second frame: the first one, out before it, has
    // the cores to itself.
    if (++pumps_ > 1) l.start();
    if (!kWorkerThreads && pumps_ > 1) {
        // At least one decode a frame, more while the time allows.
        auto begun = std::chrono::steady_clock::now();
        while (l.runOne() &&
               std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count() < seconds) {
        }
    }
    std::map<std::string, Loader::Result> landed;
    {
        std::lock_guard<std::mutex> lock(l.m);
        if (!l.done.empty()) landed = l.takeDone();
    }
    for (auto& [file, r] : landed) {
        if (find(file) || failed_.count(file)) continue;
        if (!r.ok) {
            failed_[file] = true;
            continue;
        }
        adopt(file, r.image);
        // One a later prefetch no longer asked for lands as the oldest.
        Entry& e = *find(file);
        e.wanted = r.round;
        if (r.round != round_) e.last_use = 0;
        to_upload_.push_back(file);
    }
    if (!landed.empty()) trim();
    if (!to_upload_.empty()) {
        if (!renderer) {
            to_upload_.clear();
        } else {
            auto start = std::chrono::steady_clock::now();
            size_t i = 0;
            while (i < to_upload_.size()) {
                if (Entry* e = find(to_upload_[i++])) renderer->prepare(*e->texture);
                std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
                if (spent.count() >= seconds) break;
            }
            to_upload_.erase(to_upload_.begin(), to_upload_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (!landed.empty() || l.uploading_bytes) noteUploading();
}

void TextureCache::noteUploading() {
    size_t waiting = 0;
    for (const std::string& f : to_upload_)
        if (Entry* e = find(f)) waiting += e->texture->pixels().size();
    Loader& l = *loader_;
    {
        std::lock_guard<std::mutex> lock(l.m);
        l.uploading_bytes = waiting;
    }
    l.work.notify_all();
}

size_t TextureCache::pendingPrefetches() const {
    Loader& l = *loader_;
    std::lock_guard<std::mutex> lock(l.m);
    return l.queue.size() + l.busy.size() + l.done.size();
}

void TextureCache::finishPrefetches(Renderer* renderer) {
    Loader& l = *loader_;
    l.start();
    // Taken in whenever the decoded images fill the room the workers have.
    for (bool finished = false; !finished;) {
        while (!kWorkerThreads && l.runOne()) {
        }
        {
            std::unique_lock<std::mutex> lock(l.m);
            l.landed.wait(lock, [&] { return (l.queue.empty() && l.busy.empty()) || !l.room(); });
            finished = l.queue.empty() && l.busy.empty();
        }
        pump(renderer, 1e9);
    }
}

void TextureCache::cancelPrefetches() {
    Loader& l = *loader_;
    std::unique_lock<std::mutex> lock(l.m);
    l.queue.clear();
    l.landed.wait(lock, [&] { return l.busy.empty(); });
    l.takeDone();
}

Texture* TextureCache::adopt(const std::string& file, DecodedImage& img) {
    auto* t = new Texture(file, img.width, img.height, std::move(img.rgba));   // the cache's reference
    auto [it, fresh] = textures_.insert_or_assign(file, Entry{t, ++clock_, 0});
    if (fresh) index_.emplace(it->first, it);
    bytes_ += t->bytes();
    return t;
}

void TextureCache::evict(Map::iterator it) {
    bytes_ -= it->second.texture->bytes();
    it->second.texture->release();
    index_.erase(it->first);
    textures_.erase(it);
}

std::vector<std::string> TextureCache::files() const {
    std::vector<std::string> out;
    for (auto& [name, e] : textures_) out.push_back(name);
    return out;
}

void TextureCache::setBudget(size_t bytes) {
    budget_ = bytes;
    trim();
}

void TextureCache::trim() { trimExcept(nullptr); }

void TextureCache::trimExcept(const Texture* keep) {
    while (bytes_ > budget_) {
        // The least recently used texture nothing holds; one the latest
        // prefetch asked for only when no other is left.
        auto victim = textures_.end();
        for (auto it = textures_.begin(); it != textures_.end(); ++it) {
            const Entry& e = it->second;
            if (e.texture == keep || e.texture->referenceCount() > 1) continue;
            if (victim == textures_.end()) {
                victim = it;
                continue;
            }
            bool wanted = round_ && e.wanted == round_;
            bool victim_wanted = round_ && victim->second.wanted == round_;
            // If just one of the two is wanted, the other goes whatever its age: a wanted victim
            // with last_use 3 gives way to an unwanted entry with 9. Otherwise the smaller
            // last_use goes.
            if (wanted != victim_wanted ? victim_wanted : e.last_use < victim->second.last_use) victim = it;
        }
        if (victim == textures_.end()) return;   // everything left is in use
        evict(victim);
    }
}

void TextureCache::removeUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        auto here = it++;
        if (here->second.texture->referenceCount() == 1) evict(here);
    }
    // Files that failed get another try on their next request.
    failed_.clear();
}

void TextureCache::onLowMemory() {
    cancelPrefetches();
    to_upload_.clear();
    noteUploading();
    removeUnused();
    // No counts: what the prefetch had landed by now depends on its threads,
    // and the trace of a run must not.
    log("texture cache: low memory; every image not in use let go");
}

void TextureCache::onContextLost() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        auto here = it++;
        Texture* t = here->second.texture;
        t->setBackendId(0);
        if (t->pixels().empty() && t->referenceCount() == 1) evict(here);
    }
    // Decoded ahead and not uploaded yet: they upload as they are, later.
    to_upload_.clear();
    noteUploading();
    log("GL context lost: the images in use wait for a new one");
}

size_t TextureCache::onContextRestored(Renderer* renderer) {
    // Nothing holds these and their pixels are gone (they went out of use
    // while the context was away): a later get decodes them afresh.
    std::vector<Texture*> refill;
    for (auto it = textures_.begin(); it != textures_.end();) {
        auto here = it++;
        Texture* t = here->second.texture;
        if (t->backendId() || !t->pixels().empty()) continue;
        if (t->referenceCount() == 1) evict(here);
        else refill.push_back(t);
    }

    // Decoded again side by side: each texture is touched by one thread only.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < refill.size();) {
            refill[i]->reloadPixels();
            ++loader_->decodes;
        }
    };
    std::vector<std::thread> helpers;
    if (kWorkerThreads && refill.size() > 1) {
        unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        size_t n = std::min<size_t>({refill.size() - 1, cores > 1 ? cores - 1 : 0, 3});
        for (size_t i = 0; i < n; ++i) helpers.emplace_back(work);
    }
    work();
    for (auto& h : helpers) h.join();

    for (auto& [name, e] : textures_) {
        Texture* t = e.texture;
        if (t->referenceCount() == 1) continue;   // uploads on its next use
        if (t->pixels().empty() && !t->backendId()) {
            logWarning("texture cache: %s cannot be read again for the new GL context; it shows nothing",
                       name.c_str());
            continue;
        }
        if (renderer) renderer->prepare(*t);
    }
    // The counts depend on what the prefetch threads had landed: not logged.
    log("GL context restored: the images in use uploaded again");
    return refill.size();
}

void TextureCache::clear() {
    cancelPrefetches();
    to_upload_.clear();
    noteUploading();
    for (auto& [name, e] : textures_) e.texture->release();
    index_.clear();
    textures_.clear();
    failed_.clear();
    bytes_ = 0;
    round_ = 0;
}

}  // namespace engine
