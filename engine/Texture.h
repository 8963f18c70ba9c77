// Decoded images shared through one cache, keyed by file name.
//
// The cache keeps what is on screen and, within a byte budget, what was shown
// lately or asked for ahead of time; least recently used textures go first and
// a texture something still holds never goes. Images can be decoded ahead on
// worker threads (prefetch); everything else happens on the game thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Image.h"
#include "engine/Ref.h"

namespace engine {

class Renderer;

class Texture : public Ref {
public:
    Texture(std::string file, int w, int h, std::vector<uint8_t> rgba);
    Texture(std::string file, int w, int h, PixelBuffer rgba);
    ~Texture() override;

    const std::string& file() const { return file_; }
    int width() const { return w_; }
    int height() const { return h_; }
    const PixelBuffer& pixels() const { return rgba_; }   // RGBA8, top row first
    void dropPixels() { rgba_.clear(); rgba_.shrink_to_fit(); }   // after an upload
    // Reads the pixels from the file again after dropPixels (a new GL context
    // needs them for its upload); false when the file no longer gives an
    // image of this size.
    bool reloadPixels();
    // What the decoded image weighs, in memory or on the GPU.
    size_t bytes() const { return static_cast<size_t>(w_) * static_cast<size_t>(h_) * 4; }

    // Set by the drawing backend when it uploads; 0 = not uploaded yet.
    uint32_t backendId() const { return backend_id_; }
    void setBackendId(uint32_t id) const { backend_id_ = id; }

    // Called with the backend id of every uploaded texture that is destroyed.
    static void setReleaseHook(std::function<void(uint32_t)> hook);

private:
    std::string file_;
    int w_, h_;
    PixelBuffer rgba_;
    mutable uint32_t backend_id_ = 0;
};

class TextureCache {
public:
    static constexpr size_t kDefaultBudget = size_t{48} << 20;   // bytes
    // Decoded pixels waiting for the game thread (landed, or taken in and not
    // uploaded yet) past which no worker starts another image. Workers decode
    // faster than a frame's share of uploads, and far faster while the game
    // thread is busy for a while (a scene's build): unbounded, a whole
    // prefetch would wait decoded beside the textures uploaded before it,
    // and the buffers freed after its uploads would leave that much room in
    // the heap for nothing else to fill.
    static constexpr size_t kMostDecodedWaiting = size_t{2} << 20;

    static TextureCache& instance();
    ~TextureCache();

    // The texture for an image file of the resources folder, loaded once;
    // null when the file is missing or does not decode.
    Texture* get(const std::string& file);
    // Drops every texture that nothing but the cache holds.
    void removeUnused();
    // Files that were missing may be there now (they came later, as on the
    // web): the next get or prefetch looks for them again.
    void forgetMissing() { failed_.clear(); }
    // The GL context was lost: every texture forgets its GL name; those that
    // gave up their pixels and that nothing holds go (a later get decodes
    // them again). Nothing is decoded here: the context may come back late.
    void onContextLost();
    // A new context is current: every texture in use gets its pixels back
    // (read and decoded again from its file, on worker threads where there
    // are any) and is uploaded through `renderer` (may be null: then on its
    // first draw). One that can no longer be read shows nothing, with a
    // warning naming its file. Returns how many were decoded again.
    size_t onContextRestored(Renderer* renderer);
    void clear();
    size_t size() const { return textures_.size(); }
    bool contains(const std::string& file) const { return index_.count(file) != 0; }
    std::vector<std::string> files() const;          // every file cached, by name

    // ------------------------------------------------------------ budget
    // Bytes of decoded images the cache may keep. Textures in use never go,
    // even when they alone are over it.
    void setBudget(size_t bytes);
    size_t budget() const { return budget_; }
    size_t bytes() const { return bytes_; }
    // Least recently used textures that nothing holds go until the cache is
    // within its budget; those asked for by the latest prefetch go last.
    void trim();
    // The system is short of memory: everything that can be loaded again goes.
    void onLowMemory();
    // Images decoded so far, on any thread (for tests and benchmarks).
    uint64_t decodes() const;

    // ------------------------------------------------------------ prefetch
    // Reads and decodes these files on worker threads (they start at the
    // second frame's pump: the game's first frame has the cores to itself);
    // the game thread takes them into the cache in pump(). The workers stay
    // kMostDecodedWaiting ahead of it at most. Replaces what an earlier call
    // still had waiting; the files asked for are kept longest within the
    // budget. A get of a file still on its way finishes it at once.
    void prefetch(const std::vector<std::string>& files);
    // Once a frame, on the game thread (the director calls it): takes in what
    // the workers decoded and uploads it through `renderer` (may be null),
    // for about `seconds`, at least one texture.
    void pump(Renderer* renderer, double seconds);
    // Files asked for by prefetch and not yet in the cache.
    size_t pendingPrefetches() const;
    // Waits until every prefetched file is decoded and taken in (tests,
    // benchmarks and shutdown; the game never waits).
    void finishPrefetches(Renderer* renderer = nullptr);

private:
    struct Entry {
        Texture* texture;          // retained by the cache
        uint64_t last_use = 0;     // use clock of the last get
        uint64_t wanted = 0;       // prefetch round that asked for it
    };
    struct Loader;   // the worker threads and what they hand over

    using Map = std::map<std::string, Entry>;

    TextureCache();
    Entry* find(std::string_view file);
    Texture* adopt(const std::string& file, DecodedImage& img);
    Texture* load(const std::string& file);
    void cancelPrefetches();
    // Tells the workers how much of what they decoded waits in to_upload_.
    void noteUploading();
    void evict(Map::iterator it);
    void trimExcept(const Texture* keep);

    Map textures_;                               // by name: the order trims and listings go in
    // The same entries by hash, for the look-ups a scene's build makes by the
    // dozen (the keys are the map's own, which stay put until erased).
    std::unordered_map<std::string_view, Map::iterator> index_;
    std::map<std::string, bool> failed_;         // files known not to load
    size_t budget_ = kDefaultBudget;
    size_t bytes_ = 0;
    uint64_t clock_ = 0;
    uint64_t round_ = 0;                         // latest prefetch round
    uint64_t pumps_ = 0;                         // frames pumped; workers start from the second
    std::unique_ptr<Loader> loader_;
    std::vector<std::string> to_upload_;         // taken in, not yet uploaded
};

}  // namespace engine
