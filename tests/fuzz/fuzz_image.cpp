// Any bytes given as a PNG or JPG: decoded whole or refused, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Image img;
    if (engine::decodeImage(data, size, img)) {
        if (img.width <= 0 || img.height <= 0 ||
            img.rgba.size() != static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4)
            std::abort();
    } else if (img.width != 0 || img.height != 0 || !img.rgba.empty()) {
        std::abort();
    }
    return 0;
}
