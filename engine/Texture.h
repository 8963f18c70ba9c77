// Decoded images shared through one cache, keyed by file name.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Texture : public Ref {
public:
    Texture(std::string file, int w, int h, std::vector<uint8_t> rgba);
    ~Texture() override;

    const std::string& file() const { return file_; }
    int width() const { return w_; }
    int height() const { return h_; }
    const std::vector<uint8_t>& pixels() const { return rgba_; }   // RGBA8, top row first
    void dropPixels() { rgba_.clear(); rgba_.shrink_to_fit(); }   // after an upload
    // Reads the pixels from the file again after dropPixels (a new GL context
    // needs them for its upload); false when the file no longer gives an
    // image of this size.
    bool reloadPixels();

    // Set by the drawing backend when it uploads; 0 = not uploaded yet.
    uint32_t backendId() const { return backend_id_; }
    void setBackendId(uint32_t id) const { backend_id_ = id; }

    // Called with the backend id of every uploaded texture that is destroyed.
    static void setReleaseHook(std::function<void(uint32_t)> hook);

private:
    std::string file_;
    int w_, h_;
    std::vector<uint8_t> rgba_;
    mutable uint32_t backend_id_ = 0;
};

class TextureCache {
public:
    static TextureCache& instance();
    // The texture for an image file of the resources folder, loaded once;
    // null when the file is missing or does not decode.
    Texture* get(const std::string& file);
    // Drops every texture that nothing but the cache holds.
    void removeUnused();
    // The platform is short of memory: let go of what can be loaded again.
    void onLowMemory();
    // The GL context was lost: the textures still in use forget their GL
    // names and get their pixels back, to be uploaded on next use.
    void onContextLost();
    void clear();
    size_t size() const { return textures_.size(); }

private:
    std::map<std::string, Texture*> textures_;   // each retained by the cache
    std::map<std::string, bool> failed_;         // files known not to load
};

}  // namespace engine
