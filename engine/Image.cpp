// PNG through libpng (the common files inflated by libdeflate where it is
// built in), JPG through libjpeg-turbo: the libraries are fuzzed upstream and
// take broken files without harm; our own walk of a PNG's chunks is fuzzed
// with the rest (tests/fuzz).
#include "engine/Image.h"

#include <png.h>
#include <turbojpeg.h>
#ifdef VELMORA_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <csetjmp>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// With both sides capped, the largest picture takes 8192 * 8192 * 4 = 268,435,456 bytes, which
// still fits a 32-bit int.
constexpr int kMaxSide = 8192;   // larger than any screen; refuses absurd headers early

// The length is tested first, so memcmp never reads past a short buffer.
bool isPng(const uint8_t* d, size_t n) { return n >= 8 && std::memcmp(d, "\x89PNG\r\n\x1a\n", 8) == 0; }
bool isJpeg(const uint8_t* d, size_t n) { return n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF; }

uint32_t be32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// libpng reads every chunk before the pixels whole, and takes a text or
// profile chunk's buffer at the length its header claims before reading a
// byte of it: a file of a few bytes claiming a 2 GB text chunk had it ask for
// 2 GB. Such a file is refused all the same once the read runs off the end,
// so it is refused here, before libpng sees it.
bool chunkBeforePixelsRunsPastEnd(const uint8_t* d, size_t n) {
    for (size_t at = 8; n - at >= 8;) {
        const uint32_t len = be32(d + at);
        if (std::memcmp(d + at + 4, "IDAT", 4) == 0 || std::memcmp(d + at + 4, "IEND", 4) == 0) return false;
        if (n - at - 8 < size_t{len} + 4) return true;   // its data and CRC
        at += 12 + size_t{len};
    }
    return false;
}

// ---------------------------------------------------------------- PNG, plain files
//
// 8-bit RGBA, RGB or palette files with no colour-space chunk (those the
// reader above leaves, or all of them without libdeflate) are read through
// libpng's ordinary interface, which lets the inflater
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

#ifdef VELMORA_HAVE_LIBDEFLATE
// ---------------------------------------------------------------- PNG, the common files
//
// Nearly all of the art is a single image of 8-bit RGBA or RGB, or a palette
// with or without transparency, and nothing else but the pixels. Those are
// inflated by libdeflate (a whole-buffer inflater about three times as fast
// as zlib's) straight into the pixel buffer, then unfiltered and widened to
// RGBA in place. Every chunk's CRC-32 is checked, and the zlib stream's
// Adler-32 too. Anything this reader does not expect, from an unknown chunk to
// a checksum that does not match, is handed to libpng below unchanged, so a
// file decodes exactly as it would without this reader or not at all.

// One decompressor a thread, as for JPGs.
class Inflater {
public:
    ~Inflater() {
        if (d_) libdeflate_free_decompressor(d_);
    }
    libdeflate_decompressor* get() {
        if (!d_) d_ = libdeflate_alloc_decompressor();
        return d_;
    }

private:
    libdeflate_decompressor* d_ = nullptr;
};

struct PngLayout {
    uint32_t width = 0, height = 0;
    int type = 0, depth = 0;
    uint32_t palette[256] = {};   // RGBA bytes in memory order, alpha from tRNS
    int colours = 0;              // palette entries
    const uint8_t* idat = nullptr;   // the first image chunk's data
    size_t idat_size = 0;            // all image chunks' data together
    int idat_chunks = 0;
};

// Walks the chunks; false for anything but the plain layout.
bool readLayout(const uint8_t* d, size_t n, PngLayout& png) {
    size_t at = 8;
    bool header = false, plte = false, trns = false, ended = false;
    int last_idat = -1;   // the chunk index of the last image chunk
    for (int index = 0; at < n && !ended; ++index) {
        if (n - at < 12) return false;
        const uint32_t len = be32(d + at);
        if (len > 0x7fffffffu || n - at - 12 < len) return false;
        const uint8_t* type = d + at + 4;
        const uint8_t* body = type + 4;
#ifndef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION   // the fuzzer's changed bytes reach the pixels
        if (libdeflate_crc32(0, type, len + 4) != be32(body + len)) return false;
#endif
        at += 12 + size_t{len};
        if (!header) {   // the header comes first
            if (std::memcmp(type, "IHDR", 4) != 0 || len != 13) return false;
            png.width = be32(body);
            png.height = be32(body + 4);
            png.depth = body[8];
            png.type = body[9];
            if (body[10] != 0 || body[11] != 0 || body[12] != 0) return false;   // deflate, filters, no interlace
            if (png.width == 0 || png.height == 0 || png.width > kMaxSide || png.height > kMaxSide) return false;
            bool known = png.type == 3 ? (png.depth == 1 || png.depth == 2 || png.depth == 4 || png.depth == 8)
                                       : (png.type == 2 || png.type == 6) && png.depth == 8;
            if (!known) return false;
            header = true;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            if (last_idat >= 0 && last_idat != index - 1) return false;   // image chunks run together
            if (png.type == 3 && !plte) return false;
            if (!png.idat) png.idat = body;
            png.idat_size += len;
            ++png.idat_chunks;
            last_idat = index;
        } else if (std::memcmp(type, "PLTE", 4) == 0) {
            if (png.type != 3 || plte || last_idat >= 0 || len == 0 || len % 3 != 0 ||
                len / 3 > (1u << png.depth))
                return false;
            png.colours = static_cast<int>(len / 3);
            for (int i = 0; i < png.colours; ++i) {
                const uint8_t* c = body + 3 * i;
                const uint8_t rgba[4] = {c[0], c[1], c[2], 0xff};
                std::memcpy(&png.palette[i], rgba, 4);
            }
            plte = true;
        } else if (std::memcmp(type, "tRNS", 4) == 0) {
            // Only a palette's alphas; an RGB file's single transparent colour goes to libpng.
            if (png.type != 3 || !plte || trns || last_idat >= 0 || len == 0 ||
                len > static_cast<uint32_t>(png.colours))
                return false;
            for (uint32_t i = 0; i < len; ++i) reinterpret_cast<uint8_t*>(&png.palette[i])[3] = body[i];
            trns = true;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            if (len != 0 || last_idat < 0) return false;
            ended = true;
        } else {
            return false;
        }
    }
    return ended;
}

inline uint8_t paeth(uint8_t a, uint8_t b, uint8_t c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes one row's filter: `src` the filtered bytes, `prev` the row above
// unfiltered (zeros for the first), into `cur`; false for an unknown filter.
template <int Bpp>
bool unfilter(int filter, const uint8_t* src, const uint8_t* prev, uint8_t* cur, size_t n) {
    switch (filter) {
    case 0: std::memcpy(cur, src, n); return true;
    case 1:
        for (size_t i = 0; i < n; ++i) cur[i] = static_cast<uint8_t>(src[i] + (i >= Bpp ? cur[i - Bpp] : 0));
        return true;
    case 2:
        for (size_t i = 0; i < n; ++i) cur[i] = static_cast<uint8_t>(src[i] + prev[i]);
        return true;
    case 3:
        for (size_t i = 0; i < n; ++i)
            cur[i] = static_cast<uint8_t>(src[i] + (((i >= Bpp ? cur[i - Bpp] : 0) + prev[i]) >> 1));
        return true;
    case 4:
        for (size_t i = 0; i < Bpp && i < n; ++i) cur[i] = static_cast<uint8_t>(src[i] + prev[i]);
        for (size_t i = Bpp; i < n; ++i)
            cur[i] = static_cast<uint8_t>(src[i] + paeth(cur[i - Bpp], prev[i], prev[i - Bpp]));
        return true;
    default: return false;
    }
}

bool unfilterRow(int bpp, int filter, const uint8_t* src, const uint8_t* prev, uint8_t* cur, size_t n) {
    switch (bpp) {
    case 4: return unfilter<4>(filter, src, prev, cur, n);
    case 3: return unfilter<3>(filter, src, prev, cur, n);
    default: return unfilter<1>(filter, src, prev, cur, n);
    }
}

// True when it decoded the file; false hands it to libpng.
template <class Out>
bool decodeCommonPng(const uint8_t* data, size_t size, Out& out) {
    PngLayout png;
    if (!readLayout(data, size, png)) return false;
    thread_local Inflater inflater;
    libdeflate_decompressor* inflate = inflater.get();
    if (!inflate) return false;
    const size_t w = png.width, h = png.height;
    const int channels = png.type == 6 ? 4 : png.type == 2 ? 3 : 1;
    const int bpp = png.type == 3 ? 1 : channels;
    const size_t row_bytes = (w * static_cast<size_t>(channels * png.depth) + 7) / 8;
    const size_t filtered = (row_bytes + 1) * h, pixels = w * h * 4;
    // The filtered rows sit at the buffer's end: row y is read whole before
    // RGBA row y is written over it, and RGBA row y never reaches row y + 1.
    // Deflate packs at most 258 bytes into a bit (1032 to 1): a stream too short
    // to fill the image fails however it inflates, so the buffer is not made.
    if (filtered / 1032 > png.idat_size + 16) return false;
    const size_t total = std::max(filtered, pixels), from = total - filtered;
    decltype(out.rgba) px(total);
    std::vector<uint8_t> joined;   // only for a file of several image chunks
    const uint8_t* stream = png.idat;
    if (png.idat_chunks > 1) {
        joined.reserve(png.idat_size);
        for (const uint8_t* c = png.idat; joined.size() < png.idat_size;) {
            const uint32_t len = be32(c - 8);
            joined.insert(joined.end(), c, c + len);
            c += size_t{len} + 12;
        }
        stream = joined.data();
    }
    if (libdeflate_zlib_decompress(inflate, stream, png.idat_size, px.data() + from, filtered, nullptr) !=
        LIBDEFLATE_SUCCESS)
        return false;
    static const uint8_t zeros[kMaxSide * 4] = {};   // the row above the first
    std::vector<uint8_t> rows(2 * row_bytes);
    uint8_t* cur = rows.data();
    uint8_t* prev = rows.data() + row_bytes;
    uint8_t* dst = px.data();
    uint8_t seen = 0;   // the largest palette index used, to tell one past the palette's end
    for (size_t y = 0; y < h; ++y) {
        const uint8_t* src = px.data() + from + y * (row_bytes + 1);
        if (!unfilterRow(bpp, src[0], src + 1, y ? prev : zeros, cur, row_bytes)) return false;
        uint8_t* to = dst + y * w * 4;
        if (png.type == 6) {
            std::memcpy(to, cur, row_bytes);
        } else if (png.type == 2) {
            for (size_t x = 0; x < w; ++x) {
                to[4 * x] = cur[3 * x];
                to[4 * x + 1] = cur[3 * x + 1];
                to[4 * x + 2] = cur[3 * x + 2];
                to[4 * x + 3] = 0xff;
            }
        } else if (png.depth == 8) {
            for (size_t x = 0; x < w; ++x) {
                seen = std::max(seen, cur[x]);
                std::memcpy(to + 4 * x, &png.palette[cur[x]], 4);
            }
        } else {
            const int per_byte = 8 / png.depth, mask = (1 << png.depth) - 1;
            for (size_t x = 0; x < w; ++x) {
                const int shift = 8 - png.depth * (static_cast<int>(x % per_byte) + 1);
                const uint8_t index = static_cast<uint8_t>((cur[x / per_byte] >> shift) & mask);
                seen = std::max(seen, index);
                std::memcpy(to + 4 * x, &png.palette[index], 4);
            }
        }
        std::swap(cur, prev);
    }
    if (png.type == 3 && seen >= png.colours) return false;   // libpng decides what such a file shows
    px.resize(pixels);
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    out.rgba = std::move(px);
    return true;
}
#endif

template <class Out>
bool decodePng(const uint8_t* data, size_t size, Out& out) {
    if (chunkBeforePixelsRunsPastEnd(data, size)) return false;
#ifdef VELMORA_HAVE_LIBDEFLATE
    if (decodeCommonPng(data, size, out)) return true;
#endif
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
