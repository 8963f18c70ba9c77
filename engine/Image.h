// PNG and JPG decoding into RGBA8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace engine {

// An allocator that leaves new elements uninitialised: a decoder writes every
// byte of its buffer, so zero-filling it first would be wasted work.
template <class T>
struct UninitAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitAllocator<U>;
    };
    UninitAllocator() = default;
    template <class U>
    UninitAllocator(const UninitAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(static_cast<Args&&>(args)...);
    }
};

using PixelBuffer = std::vector<uint8_t, UninitAllocator<uint8_t>>;

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;   // width * height * 4 bytes, top row first
};

// The same, in a buffer that the decoder fills without clearing it first
// (what the texture cache keeps).
struct DecodedImage {
    int width = 0, height = 0;
    PixelBuffer rgba;
};

// False (and `out` left empty) for anything that is not a whole PNG or JPG.
// Safe to call from several threads at once.
bool decodeImage(const uint8_t* data, size_t size, Image& out);
bool decodeImage(const uint8_t* data, size_t size, DecodedImage& out);

// Writes RGBA8 (top row first) as a PNG file; false on failure.
bool writePng(const char* path, int width, int height, const uint8_t* rgba);

}  // namespace engine
