// The image decoder on every kind of file the assets use, and on the damaged
// files that once broke a decoder we tried.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/FileSystem.h"
#include "engine/Image.h"

namespace fs = std::filesystem;

namespace {
fs::path corpus() { return fs::path(std::getenv("VELMORA_SOURCE_DIR")) / "tests/fuzz/corpus/image"; }

// libpng's simplified reader, as the decoder once used it for every PNG.
bool simplifiedPng(const std::vector<uint8_t>& bytes, engine::Image& out) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) return false;
    img.format = PNG_FORMAT_RGBA;
    out.rgba.assign(PNG_IMAGE_SIZE(img), 0);
    out.width = static_cast<int>(img.width);
    out.height = static_cast<int>(img.height);
    if (png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) return true;
    png_image_free(&img);
    return false;
}

// ---- PNG files made by hand, chunk by chunk, for the cases no writer makes

void put32(std::vector<uint8_t>& v, uint32_t x) {
    for (int s = 24; s >= 0; s -= 8) v.push_back(static_cast<uint8_t>(x >> s));
}

uint32_t crc32Of(const uint8_t* p, size_t n) {
    uint32_t c = 0xffffffffu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1)));
    }
    return c ^ 0xffffffffu;
}

void chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& body) {
    put32(png, static_cast<uint32_t>(body.size()));
    size_t at = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), body.begin(), body.end());
    put32(png, crc32Of(png.data() + at, body.size() + 4));
}

// A zlib stream of stored blocks (no compression) around `raw`.
std::vector<uint8_t> zlibStored(const std::vector<uint8_t>& raw) {
    std::vector<uint8_t> z = {0x78, 0x01};
    size_t at = 0;
    do {
        size_t n = std::min<size_t>(raw.size() - at, 40);   // several blocks even for a small image
        z.push_back(at + n == raw.size() ? 1 : 0);
        z.push_back(static_cast<uint8_t>(n));
        z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n));
        z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
        at += n;
    } while (at < raw.size());
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, (b << 16) | a);
    return z;
}

struct HandPng {
    uint32_t width = 5, height = 4;
    uint8_t depth = 8, type = 6;
    int colours = 0;                    // palette entries (grey ramp)
    std::vector<uint8_t> alphas;        // a palette's tRNS chunk, when not empty
    std::vector<uint8_t> rows;          // filtered rows, each with its filter byte first
    int idat_parts = 1;                 // the stream cut into this many image chunks
    const char* extra = nullptr;        // one more chunk of this type before the pixels
    std::vector<uint8_t> bytes() const {
        std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        std::vector<uint8_t> ihdr;
        put32(ihdr, width);
        put32(ihdr, height);
        ihdr.insert(ihdr.end(), {depth, type, 0, 0, 0});
        chunk(png, "IHDR", ihdr);
        if (colours) {
            std::vector<uint8_t> plte;
            for (int i = 0; i < colours; ++i)
                plte.insert(plte.end(), {static_cast<uint8_t>(i * 40), static_cast<uint8_t>(255 - i), 7});
            chunk(png, "PLTE", plte);
        }
        if (!alphas.empty()) chunk(png, "tRNS", alphas);
        if (extra) chunk(png, extra, {1, 2, 3});
        std::vector<uint8_t> z = zlibStored(rows);
        size_t part = z.size() / static_cast<size_t>(idat_parts) + 1;
        for (size_t at = 0; at < z.size(); at += part)
            chunk(png, "IDAT", {z.begin() + static_cast<long>(at), z.begin() + static_cast<long>(std::min(z.size(), at + part))});
        chunk(png, "IEND", {});
        return png;
    }
};

// Rows of `row_bytes` made-up bytes, the filters taken in turn from `filters`.
std::vector<uint8_t> madeUpRows(size_t row_bytes, uint32_t height, std::vector<uint8_t> filters) {
    std::vector<uint8_t> rows;
    for (uint32_t y = 0; y < height; ++y) {
        rows.push_back(filters[y % filters.size()]);
        for (size_t i = 0; i < row_bytes; ++i) rows.push_back(static_cast<uint8_t>(i * 37 + y * 101 + (i * y) % 13));
    }
    return rows;
}

// Where a four-byte chunk type starts in a file, the first or the last image chunk.
size_t find(const std::vector<uint8_t>& png, const char* type) {
    auto at = std::search(png.begin(), png.end(), type, type + 4);
    return static_cast<size_t>(at - png.begin());
}
size_t lastIdat(const std::vector<uint8_t>& png) {
    const char* type = "IDAT";
    auto at = std::find_end(png.begin(), png.end(), type, type + 4);
    return static_cast<size_t>(at - png.begin());
}
size_t be32At(const std::vector<uint8_t>& p, size_t at) {
    return (size_t{p[at]} << 24) | (size_t{p[at + 1]} << 16) | (size_t{p[at + 2]} << 8) | p[at + 3];
}
}  // namespace

TEST(Image, DecodesEveryKindOfPngAndJpegToRgba) {
    // name -> size, as the file names say
    const std::pair<const char*, std::pair<int, int>> files[] = {
        {"rgba_1x1.png", {1, 1}},           {"rgb_4x3.png", {4, 3}},          {"palette_4x3.png", {4, 3}},
        {"gray_5x5.png", {5, 5}},           {"gray16_3x3.png", {3, 3}},       {"gray_alpha_2x2.png", {2, 2}},
        {"baseline_8x8.jpg", {8, 8}},       {"gray_8x8.jpg", {8, 8}},         {"progressive_16x8.jpg", {16, 8}},
        {"subsampled_16x16.jpg", {16, 16}},
    };
    for (auto& [name, size] : files) {
        auto bytes = engine::readFile((corpus() / name).string());
        ASSERT_TRUE(bytes) << name;
        engine::Image img;
        ASSERT_TRUE(engine::decodeImage(bytes->data(), bytes->size(), img)) << name;
        EXPECT_EQ(img.width, size.first) << name;
        EXPECT_EQ(img.height, size.second) << name;
        EXPECT_EQ(img.rgba.size(), static_cast<size_t>(size.first * size.second * 4)) << name;
    }
}

TEST(Image, DamagedFilesAreRefusedOrSurvivedNeverTrusted) {
    for (const char* name : {"regress_dht_257_codes.jpg", "regress_idat_past_end.png", "regress_no_huffman_tables.jpg",
                             "regress_text_past_end.png", "regress_grey_text_past_end.png"}) {
        auto bytes = engine::readFile((corpus() / name).string());
        ASSERT_TRUE(bytes) << name;
        engine::Image img;
        bool ok = engine::decodeImage(bytes->data(), bytes->size(), img);
        // Whatever the verdict, the result is consistent.
        if (ok) {
            EXPECT_EQ(img.rgba.size(), static_cast<size_t>(img.width) * img.height * 4) << name;
        } else {
            EXPECT_TRUE(img.rgba.empty()) << name;
        }
    }
    // Truncations of a good file at every length never crash and never
    // claim a size they do not fill.
    auto good = engine::readFile((corpus() / "progressive_16x8.jpg").string());
    ASSERT_TRUE(good);
    for (size_t n = 0; n < good->size(); n += 7) {
        engine::Image img;
        if (engine::decodeImage(good->data(), n, img)) {
            EXPECT_EQ(img.rgba.size(), static_cast<size_t>(img.width) * img.height * 4);
        }
    }
    engine::Image img;
    const uint8_t junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_FALSE(engine::decodeImage(junk, sizeof junk, img));
    EXPECT_FALSE(engine::decodeImage(nullptr, 0, img));
}

TEST(Image, PngRoundTrip) {
    std::vector<uint8_t> px = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40};
    std::string path = (fs::temp_directory_path() / ("velmora_png_" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_TRUE(engine::writePng(path.c_str(), 2, 2, px.data()));
    auto bytes = engine::readFile(path);
    ASSERT_TRUE(bytes);
    engine::Image img;
    ASSERT_TRUE(engine::decodeImage(bytes->data(), bytes->size(), img));
    EXPECT_EQ(img.rgba, px);
    fs::remove(path);
}

TEST(Image, EveryPngOfTheGameDecodesAsTheSimplifiedReaderGivesIt) {
    // The game's own art and the decoder's corpus: every colour type and
    // depth, with and without transparency chunks.
    std::vector<fs::path> files;
    for (const fs::path& dir : {fs::path(std::getenv("VELMORA_SOURCE_DIR")) / "resources", corpus()})
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == ".png") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    ASSERT_GT(files.size(), 100u);
    for (const fs::path& f : files) {
        auto bytes = engine::readFile(f.string());
        ASSERT_TRUE(bytes) << f;
        engine::Image want, got;
        bool ok = simplifiedPng(*bytes, want);
        ASSERT_EQ(engine::decodeImage(bytes->data(), bytes->size(), got), ok) << f;
        if (!ok) continue;
        EXPECT_EQ(got.width, want.width) << f;
        EXPECT_EQ(got.height, want.height) << f;
        EXPECT_TRUE(got.rgba == want.rgba) << f;
    }
}

TEST(Image, HandMadePngsDecodeAsTheSimplifiedReaderGivesThem) {
    // Every filter on every kind of pixel, palettes of every depth (partly
    // filled last bytes, a short transparency list), the pixels split over
    // image chunks, and the files that must be read by the general reader.
    auto rgba = [](std::vector<uint8_t> filters) {
        HandPng p;
        p.rows = madeUpRows(p.width * 4, p.height, filters);
        return p;
    };
    auto palette = [](uint8_t depth, int colours, std::vector<uint8_t> alphas) {
        HandPng p;
        p.type = 3;
        p.depth = depth;
        p.width = 11;
        p.height = 3;
        p.colours = colours;
        p.alphas = alphas;
        size_t row = (p.width * depth + 7) / 8;
        for (uint32_t y = 0; y < p.height; ++y) {   // indices in turn, all within the palette
            p.rows.push_back(0);
            std::vector<int> idx(p.width);
            for (uint32_t x = 0; x < p.width; ++x) idx[x] = static_cast<int>((x + y) % static_cast<uint32_t>(colours));
            for (size_t b = 0; b < row; ++b) {
                int v = 0;
                for (int k = 0; k < 8 / depth; ++k) {
                    size_t x = b * (8 / depth) + static_cast<size_t>(k);
                    v = (v << depth) | (x < p.width ? idx[x] : 0);
                }
                p.rows.push_back(static_cast<uint8_t>(v));
            }
        }
        return p;
    };
    struct Case {
        const char* what;
        HandPng png;
    };
    std::vector<Case> cases = {
        {"rgba, no filter", rgba({0})},
        {"rgba, sub", rgba({1})},
        {"rgba, up", rgba({2})},
        {"rgba, average", rgba({3})},
        {"rgba, paeth", rgba({4})},
        {"rgba, every filter in turn", rgba({4, 3, 2, 1, 0})},
        {"palette, 1 bit", palette(1, 2, {})},
        {"palette, 2 bits", palette(2, 3, {0})},
        {"palette, 4 bits", palette(4, 16, {9, 0, 200})},
        {"palette, 8 bits", palette(8, 200, {1, 2, 3, 4, 5, 6, 7})},
        {"palette, every entry transparent", palette(8, 3, {0, 0, 0})},
    };
    {
        HandPng p;
        p.type = 2;
        p.width = 7;
        p.rows = madeUpRows(p.width * 3, p.height, {0, 1, 2, 3, 4});
        cases.push_back({"rgb, every filter", p});
        p.idat_parts = 4;
        cases.push_back({"rgb, four image chunks", p});
    }
    {
        HandPng p = rgba({4, 1});
        p.width = 1;   // one pixel a row: paeth and sub see only the row above
        p.rows = madeUpRows(4, p.height, {4, 1, 3});
        cases.push_back({"rgba, one column", p});
    }
    {
        HandPng p = rgba({2});
        p.extra = "tEXt";   // a chunk the general reader deals with
        cases.push_back({"a text chunk", p});
        p.extra = "gAMA";
        cases.push_back({"a gamma chunk", p});
    }
    {
        HandPng p = palette(8, 4, {});
        p.rows[3] = 9;   // an index past the palette's end
        cases.push_back({"palette index past the end", p});
        HandPng q = palette(4, 16, {});
        q.colours = 17;   // more colours than four bits can name
        cases.push_back({"palette longer than its depth allows", q});
        HandPng r = palette(8, 4, {1, 2, 3, 4, 5});
        cases.push_back({"more alphas than colours", r});
    }
    {
        HandPng p = rgba({0});
        p.rows[0] = 5;   // no such filter
        cases.push_back({"an unknown filter", p});
    }
    {
        HandPng p = rgba({0});
        p.rows.resize(p.rows.size() - 3);   // the pixels end early
        cases.push_back({"too few pixels", p});
        HandPng q = rgba({0});
        q.rows.insert(q.rows.end(), 30, 0);   // more than the image holds
        cases.push_back({"too many pixels", q});
    }
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = c.png.bytes();
        engine::Image want, got;
        bool ok = simplifiedPng(bytes, want);
        ASSERT_EQ(engine::decodeImage(bytes.data(), bytes.size(), got), ok) << c.what;
        if (!ok) {
            EXPECT_TRUE(got.rgba.empty()) << c.what;
            continue;
        }
        EXPECT_EQ(got.width, want.width) << c.what;
        EXPECT_EQ(got.height, want.height) << c.what;
        EXPECT_TRUE(got.rgba == want.rgba) << c.what;
    }
}

TEST(Image, HandMadePngsWithBrokenChunksAreRefusedOrReadWhole) {
    // A damaged or oddly laid out file: the decoder refuses it or gives a
    // picture of the size its header says, never a crash or a partial buffer.
    HandPng good;
    good.rows = madeUpRows(good.width * 4, good.height, {4, 1, 2, 3});
    good.idat_parts = 2;
    const std::vector<uint8_t> bytes = good.bytes();
    engine::Image img;
    ASSERT_TRUE(engine::decodeImage(bytes.data(), bytes.size(), img));
    const std::vector<uint8_t> pixels = img.rgba;
    struct Case {
        const char* what;
        std::vector<uint8_t> png;
        bool decodes;
    };
    std::vector<Case> cases;
    auto with = [&](const char* what, auto change, bool decodes) {
        std::vector<uint8_t> png = bytes;
        change(png);
        cases.push_back({what, png, decodes});
    };
    // Checksums: a chunk's CRC always counts; the stream's own Adler-32 is
    // left unchecked, as before (the CRCs already cover those bytes).
    with("the header's CRC", [](std::vector<uint8_t>& p) { p[find(p, "IHDR") + 17] ^= 1; }, false);
    with("an image chunk's CRC", [](std::vector<uint8_t>& p) { p[find(p, "IEND") - 5] ^= 1; }, false);
    with("the stream's Adler-32, its chunk's CRC made to match", [](std::vector<uint8_t>& p) {
        size_t type = lastIdat(p), len = be32At(p, type - 4);
        p[type + 4 + len - 1] ^= 1;   // the stream's last byte
        uint32_t crc = crc32Of(p.data() + type, len + 4);
        for (size_t k = 0; k < 4; ++k) p[type + 4 + len + k] = static_cast<uint8_t>(crc >> (24 - 8 * k));
    }, true);
    // Layout.
    with("no end chunk", [](std::vector<uint8_t>& p) { p.resize(find(p, "IEND") - 4); }, true);
    with("bytes after the end", [](std::vector<uint8_t>& p) { p.insert(p.end(), {1, 2, 3}); }, true);
    with("a chunk longer than the file", [](std::vector<uint8_t>& p) { p[find(p, "IDAT") - 2] = 0x7f; }, false);
    with("a chunk of an absurd length", [](std::vector<uint8_t>& p) { p[find(p, "IDAT") - 4] = 0xff; }, false);
    with("cut inside the pixels", [](std::vector<uint8_t>& p) { p.resize(find(p, "IDAT") + 20); }, false);
    with("no pixels at all", [](std::vector<uint8_t>& p) {
        size_t from = find(p, "IDAT") - 4, to = find(p, "IEND") - 4;
        p.erase(p.begin() + static_cast<long>(from), p.begin() + static_cast<long>(to));
    }, false);
    // A text chunk before the pixels that claims far more than the file: both
    // libpng paths (RGBA, and grey through the simplified interface) used to
    // be asked for a buffer of the claimed 2 GB before the read ran out.
    for (uint8_t type : {uint8_t{6}, uint8_t{0}}) {
        HandPng text = good;
        text.type = type;
        text.rows = madeUpRows(text.width * (type == 6 ? 4 : 1), text.height, {0});
        text.extra = "tEXt";
        std::vector<uint8_t> png = text.bytes();
        const uint8_t huge[4] = {0x7f, 0xff, 0xff, 0xf0};
        std::copy(huge, huge + 4, png.begin() + static_cast<long>(find(png, "tEXt") - 4));
        cases.push_back({type == 6 ? "rgba, a text chunk claiming 2 GB" : "grey, a text chunk claiming 2 GB", png, false});
    }
    for (const Case& c : cases) {
        engine::Image out;
        bool ok = engine::decodeImage(c.png.data(), c.png.size(), out);
        EXPECT_EQ(ok, c.decodes) << c.what;
        if (ok) {
            EXPECT_EQ(out.width, 5) << c.what;
            EXPECT_EQ(out.height, 4) << c.what;
            EXPECT_TRUE(out.rgba == pixels) << c.what;
        } else {
            EXPECT_TRUE(out.rgba.empty()) << c.what;
        }
    }
}

TEST(Image, APngWithADamagedImageChunkIsRefused) {
    // Every chunk's checksum is still checked: one flipped byte in the
    // compressed pixels of a good file and it no longer decodes.
    std::vector<uint8_t> px(16 * 16 * 4);
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 7);
    std::string path = (fs::temp_directory_path() / ("velmora_idat_" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_TRUE(engine::writePng(path.c_str(), 16, 16, px.data()));
    auto bytes = engine::readFile(path);
    fs::remove(path);
    ASSERT_TRUE(bytes);
    engine::Image img;
    ASSERT_TRUE(engine::decodeImage(bytes->data(), bytes->size(), img));
    EXPECT_EQ(img.rgba, px);
    const uint8_t idat[] = {'I', 'D', 'A', 'T'};
    auto at = std::search(bytes->begin(), bytes->end(), std::begin(idat), std::end(idat));
    ASSERT_NE(at, bytes->end());
    std::vector<uint8_t> damaged = *bytes;
    damaged[static_cast<size_t>(at - bytes->begin()) + 4 + 10] ^= 0x40;   // inside the chunk's data
    EXPECT_FALSE(engine::decodeImage(damaged.data(), damaged.size(), img));
    EXPECT_TRUE(img.rgba.empty());
}

TEST(Image, FilesAreReadWholeWhateverTheirSize) {
    // Sizes about the step the reader grows by, and none at all.
    std::string path = (fs::temp_directory_path() / ("velmora_read_" + std::to_string(::getpid()))).string();
    for (size_t size : {size_t{0}, size_t{1}, size_t{65535}, size_t{65536}, size_t{65537}, size_t{300001}}) {
        std::vector<uint8_t> want(size);
        for (size_t i = 0; i < size; ++i) want[i] = static_cast<uint8_t>(i * 31 + i / 251);
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(f);
        if (size) {
            ASSERT_EQ(std::fwrite(want.data(), 1, size, f), size);
        }
        std::fclose(f);
        auto got = engine::readFile(path);
        ASSERT_TRUE(got) << size;
        EXPECT_TRUE(*got == want) << size;
    }
    fs::remove(path);
    EXPECT_FALSE(engine::readFile(path));
    EXPECT_FALSE(engine::readFile(""));
}
