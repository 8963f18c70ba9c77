// PNG through libpng's simplified API, JPG through libjpeg-turbo: both are
// fuzzed upstream and take broken files without harm.
#include "engine/Image.h"

#include <png.h>
#include <turbojpeg.h>

#include <climits>
#include <cstring>

namespace engine {

namespace {

// With both sides capped, the largest picture takes 8192 * 8192 * 4 = 268,435,456 bytes, which
// still fits a 32-bit int.
constexpr int kMaxSide = 8192;   // larger than any screen; refuses absurd headers early

// The length is tested first, so memcmp never reads past a short buffer.
bool isPng(const uint8_t* d, size_t n) { return n >= 8 && std::memcmp(d, "\x89PNG\r\n\x1a\n", 8) == 0; }
bool isJpeg(const uint8_t* d, size_t n) { return n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF; }

template <class Out>
bool decodePng(const uint8_t* data, size_t size, Out& out) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    // This step reads just the header, so the size can be checked before memory is allocated for
    // the pixels.
    if (!png_image_begin_read_from_memory(&img, data, size)) return false;
    if (img.width == 0 || img.height == 0 || img.width > kMaxSide || img.height > kMaxSide) {
        png_image_free(&img);
        return false;
    }
    img.format = PNG_FORMAT_RGBA;
    // Takes the buffer type of Out: a plain vector for Image, an uninitialised one for
    // DecodedImage. Decoding into a local leaves out untouched until it has succeeded.
    decltype(out.rgba) px(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, px.data(), 0, nullptr)) {
        png_image_free(&img);
        return false;
    }
    out.width = static_cast<int>(img.width);
    out.height = static_cast<int>(img.height);
    out.rgba = std::move(px);
    return true;
}

// One decompressor a thread, made on first use and kept: setting one up costs
// more than decoding a small image.
class JpegDecoder {
public:
    ~JpegDecoder() {
        if (tj_) tjDestroy(tj_);
    }
    // A failed setup leaves tj_ null, so the next call tries again.
    tjhandle get() {
        if (!tj_) tj_ = tjInitDecompress();
        return tj_;
    }

private:
    tjhandle tj_ = nullptr;
};

template <class Out>
bool decodeJpeg(const uint8_t* data, size_t size, Out& out) {
    // unsigned long is 32 bits on some platforms where size_t is 64, and the casts below would
    // then cut the length short.
    if (size > ULONG_MAX) return false;
    // A handle carries the state of one decode, so threads must not share it; the destructor frees
    // it when its thread ends.
    thread_local JpegDecoder decoder;
    tjhandle tj = decoder.get();
    if (!tj) return false;
    int w = 0, h = 0, sub = 0, space = 0;
    bool ok = tjDecompressHeader3(tj, data, static_cast<unsigned long>(size), &w, &h, &sub, &space) == 0 &&
              w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide;
    decltype(out.rgba) px;
    if (ok) {
        // Widened before multiplying, so the product is computed in size_t rather than int.
        px.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        // A damaged scan still gives a picture with a warning; only errors fail.
        ok = tjDecompress2(tj, data, static_cast<unsigned long>(size), px.data(), w, 0, h, TJPF_RGBA, 0) == 0 ||
             tjGetErrorCode(tj) == TJERR_WARNING;
    }
    if (!ok) return false;
    out.width = w;
    out.height = h;
    out.rgba = std::move(px);
    return true;
}

template <class Out>
bool decode(const uint8_t* data, size_t size, Out& out) {
    // Cleared at the start and again on failure, so a caller that reuses out never sees an earlier
    // picture after a false result.
    out = Out{};
    if (!data || size == 0) return false;
    bool ok = isPng(data, size) ? decodePng(data, size, out) : isJpeg(data, size) && decodeJpeg(data, size, out);
    if (!ok) out = Out{};
    return ok;
}

}  // namespace

bool decodeImage(const uint8_t* data, size_t size, Image& out) { return decode(data, size, out); }
bool decodeImage(const uint8_t* data, size_t size, DecodedImage& out) { return decode(data, size, out); }

bool writePng(const char* path, int width, int height, const uint8_t* rgba) {
    if (!path || width <= 0 || height <= 0 || !rgba) return false;
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(width);
    img.height = static_cast<png_uint_32>(height);
    img.format = PNG_FORMAT_RGBA;
    // The first 0 says the data is already 8-bit, the second that rows are packed with no padding,
    // so rgba must hold width * height * 4 bytes.
    bool ok = png_image_write_to_file(&img, path, 0, rgba, 0, nullptr) != 0;
    png_image_free(&img);
    return ok;
}

}  // namespace engine
