// PNG through libpng's simplified API, JPG through libjpeg-turbo: both are
// fuzzed upstream and take broken files without harm.
#include "engine/Image.h"

#include <png.h>
#include <turbojpeg.h>

#include <climits>
#include <csetjmp>
#include <cstring>
#include <vector>

namespace engine {

namespace {

constexpr int kMaxSide = 8192;   // larger than any screen; refuses absurd headers early

bool isPng(const uint8_t* d, size_t n) { return n >= 8 && std::memcmp(d, "\x89PNG\r\n\x1a\n", 8) == 0; }
bool isJpeg(const uint8_t* d, size_t n) { return n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF; }

// ---------------------------------------------------------------- PNG, plain files
//
// Most of the art is 8-bit RGBA, RGB or palette, with no colour-space chunk.
// Those are read through libpng's ordinary interface, which lets the inflater
// skip the zlib stream's Adler-32: every IDAT chunk's CRC-32 is still checked,
// so a damaged file is refused all the same, and the Adler-32 pass alone was a
// fifth of the inflate time. The pixels come out exactly as the simplified
// interface gives them (a test holds every file of the game to it); anything
// else (16-bit, grey, interlaced, gamma or colour chunks) takes the simplified
// interface below.

struct PngSource {
    const uint8_t* data;
    size_t size, at;
};

void pngRead(png_structp png, png_bytep to, size_t n) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    if (n > src->size - src->at) png_error(png, "past the end");
    std::memcpy(to, src->data + src->at, n);
    src->at += n;
}

[[noreturn]] void pngFail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void pngQuiet(png_structp, png_const_charp) {}

// Both steps run under setjmp with nothing but plain locals, so that a
// longjmp out of libpng skips no destructor.
bool pngReadHeader(png_structp png, png_infop info, PngSource* src) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, src, pngRead);
#ifdef PNG_IGNORE_ADLER32
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_read_info(png, info);
    return true;
}

bool pngReadRows(png_structp png, png_infop info, png_bytep* rows, size_t row_bytes) {
    if (setjmp(png_jmpbuf(png))) return false;
    int type = png_get_color_type(png, info);
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    else if (type != PNG_COLOR_TYPE_RGB_ALPHA) png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != row_bytes || png_get_bit_depth(png, info) != 8 ||
        png_get_channels(png, info) != 4)
        return false;
    png_read_image(png, rows);
    return true;
}

// True when it decided: `ok` then says whether the file decoded. False hands
// the file to the simplified interface.
template <class Out>
bool decodePlainPng(const uint8_t* data, size_t size, Out& out, bool& ok) {
    ok = false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFail, pngQuiet);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    PngSource src{data, size, 0};
    bool decided = false;   // a header libpng cannot read goes to the simplified interface too
    if (pngReadHeader(png, info, &src)) {
        png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
        int type = png_get_color_type(png, info), depth = png_get_bit_depth(png, info);
        bool plain = png_get_interlace_type(png, info) == PNG_INTERLACE_NONE &&
                     !png_get_valid(png, info, PNG_INFO_gAMA | PNG_INFO_sRGB | PNG_INFO_iCCP | PNG_INFO_cHRM |
                                                   PNG_INFO_sBIT) &&
                     ((type == PNG_COLOR_TYPE_PALETTE && depth <= 8) ||
                      (depth == 8 && (type == PNG_COLOR_TYPE_RGB_ALPHA ||
                                      (type == PNG_COLOR_TYPE_RGB && !png_get_valid(png, info, PNG_INFO_tRNS)))));
        if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) {
            decided = true;   // refused, as the simplified interface would
        } else if (plain) {
            decided = true;
            const size_t row = static_cast<size_t>(w) * 4;
            decltype(out.rgba) px(row * h);
            std::vector<png_bytep> rows(h);
            for (png_uint_32 y = 0; y < h; ++y) rows[y] = px.data() + row * y;
            if (pngReadRows(png, info, rows.data(), row)) {
                out.width = static_cast<int>(w);
                out.height = static_cast<int>(h);
                out.rgba = std::move(px);
                ok = true;
            }
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return decided;
}

template <class Out>
bool decodePng(const uint8_t* data, size_t size, Out& out) {
    bool ok = false;
    if (decodePlainPng(data, size, out, ok)) return ok;
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, data, size)) return false;
    if (img.width == 0 || img.height == 0 || img.width > kMaxSide || img.height > kMaxSide) {
        png_image_free(&img);
        return false;
    }
    img.format = PNG_FORMAT_RGBA;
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
    tjhandle get() {
        if (!tj_) tj_ = tjInitDecompress();
        return tj_;
    }

private:
    tjhandle tj_ = nullptr;
};

template <class Out>
bool decodeJpeg(const uint8_t* data, size_t size, Out& out) {
    if (size > ULONG_MAX) return false;
    thread_local JpegDecoder decoder;
    tjhandle tj = decoder.get();
    if (!tj) return false;
    int w = 0, h = 0, sub = 0, space = 0;
    bool ok = tjDecompressHeader3(tj, data, static_cast<unsigned long>(size), &w, &h, &sub, &space) == 0 &&
              w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide;
    decltype(out.rgba) px;
    if (ok) {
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
    bool ok = png_image_write_to_file(&img, path, 0, rgba, 0, nullptr) != 0;
    png_image_free(&img);
    return ok;
}

}  // namespace engine
