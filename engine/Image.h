// PNG and JPG decoding into RGBA8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;   // width * height * 4 bytes, top row first
};

// False (and `out` left empty) for anything that is not a whole PNG or JPG.
bool decodeImage(const uint8_t* data, size_t size, Image& out);

// Writes RGBA8 (top row first) as a PNG file; false on failure.
bool writePng(const char* path, int width, int height, const uint8_t* rgba);

}  // namespace engine
