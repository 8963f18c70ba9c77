#include "engine/Texture.h"

#include "engine/FileSystem.h"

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

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

TextureCache::~TextureCache() = default;

Texture* TextureCache::get(const std::string& file) {
    auto it = textures_.find(file);
    if (it != textures_.end()) {
        it->second.last_use = ++clock_;
        return it->second.texture;
    }
    if (failed_.count(file)) return nullptr;
    DecodedImage img;
    auto bytes = readResource(file);
    ++decodes_;
    if (!bytes || !decodeImage(bytes->data(), bytes->size(), img)) {
        failed_[file] = true;
        return nullptr;
    }
    Texture* t = adopt(file, img);
    trimExcept(t);
    return t;
}

Texture* TextureCache::adopt(const std::string& file, DecodedImage& img) {
    auto* t = new Texture(file, img.width, img.height, std::move(img.rgba));   // the cache's reference
    textures_[file] = Entry{t, ++clock_, 0};
    bytes_ += t->bytes();
    return t;
}

void TextureCache::evict(std::map<std::string, Entry>::iterator it) {
    bytes_ -= it->second.texture->bytes();
    it->second.texture->release();
    textures_.erase(it);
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
    failed_.clear();
}

void TextureCache::onLowMemory() { removeUnused(); }

void TextureCache::onContextLost() {
    removeUnused();
    for (auto& [name, e] : textures_) {
        e.texture->setBackendId(0);
        e.texture->reloadPixels();
    }
}

void TextureCache::clear() {
    for (auto& [name, e] : textures_) e.texture->release();
    textures_.clear();
    failed_.clear();
    bytes_ = 0;
}

}  // namespace engine
