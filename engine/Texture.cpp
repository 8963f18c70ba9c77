#include "engine/Texture.h"

#include "engine/FileSystem.h"
#include "engine/Image.h"

namespace engine {

namespace {
std::function<void(uint32_t)>& releaseHook() {
    static std::function<void(uint32_t)> hook;
    return hook;
}
}  // namespace

Texture::Texture(std::string file, int w, int h, std::vector<uint8_t> rgba)
    : file_(std::move(file)), w_(w), h_(h), rgba_(std::move(rgba)) {}

Texture::~Texture() {
    if (backend_id_ && releaseHook()) releaseHook()(backend_id_);
}

bool Texture::reloadPixels() {
    if (!rgba_.empty()) return true;
    Image img;
    auto bytes = readResource(file_);
    if (!bytes || !decodeImage(bytes->data(), bytes->size(), img) || img.width != w_ ||
        img.height != h_)
        return false;
    rgba_ = std::move(img.rgba);
    return true;
}

void Texture::setReleaseHook(std::function<void(uint32_t)> hook) { releaseHook() = std::move(hook); }

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::get(const std::string& file) {
    auto it = textures_.find(file);
    if (it != textures_.end()) return it->second;
    if (failed_.count(file)) return nullptr;
    Image img;
    auto bytes = readResource(file);
    if (!bytes || !decodeImage(bytes->data(), bytes->size(), img)) {
        failed_[file] = true;
        return nullptr;
    }
    auto* t = new Texture(file, img.width, img.height, std::move(img.rgba));   // the cache's reference
    textures_[file] = t;
    return t;
}

void TextureCache::removeUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->referenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    failed_.clear();
}

void TextureCache::onLowMemory() { removeUnused(); }

void TextureCache::onContextLost() {
    removeUnused();
    for (auto& [name, t] : textures_) {
        t->setBackendId(0);
        t->reloadPixels();
    }
}

void TextureCache::clear() {
    for (auto& [name, t] : textures_) t->release();
    textures_.clear();
    failed_.clear();
}

}  // namespace engine
