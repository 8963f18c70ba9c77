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
    for (const char* name : {"regress_dht_257_codes.jpg", "regress_idat_past_end.png", "regress_no_huffman_tables.jpg"}) {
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
