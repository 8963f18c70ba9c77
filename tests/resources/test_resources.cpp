// The asset files in resources/ against their manifest (tools/assets/manifest.tsv):
// every listed file is there and decodes as what it claims to be, and nothing
// unlisted is shipped.
#include <gtest/gtest.h>
#include <mpg123.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/FileSystem.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/PlaceholderArt.h"

namespace fs = std::filesystem;

namespace {

// Loads a tab-separated manifest once for the suite and holds parts of it against the resource
// directory and the decoded files. SetUpTestSuite fills a shared directory path and entry list,
// which the tests then read, usually narrowed by file extension. Images and particle files are
// read into memory and handed to the engine's parsers, while sounds go by path through libmpg123.
// Checks inside the loops mostly use EXPECT, or ADD_FAILURE with continue, so one bad file does
// not hide the next.
struct Entry {
    std::string file, kind, depicts, sizeReason;
    int width = 0, height = 0;       // 0 when the column is empty
    // Both stay at -1 when the duration cell has no dash. The manifest test wants max above min,
    // so -1 against -1 is reported as a missing range.
    double minSeconds = -1, maxSeconds = -1;
};

// Returns what follows the last dot, without the dot and with its case kept: "a.b.png" gives
// "png", and a name without a dot gives an empty string.
std::string extensionOf(const std::string& name) {
    auto dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> out;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, '\t')) out.push_back(cell);
    // getline yields no final cell after a trailing tab, so "a<tab>b<tab>" would give two cells.
    // Adding the empty third keeps the count equal to the header's when the last column is blank.
    if (!line.empty() && line.back() == '\t') out.emplace_back();
    return out;
}

// Text that is not a number also becomes 0, so the checks for a width and height above 0 catch it
// like an empty cell.
int toInt(const std::string& s) { return s.empty() ? 0 : std::atoi(s.c_str()); }

class Resources : public ::testing::Test {
protected:
    // Runs once before the suite's first test. An ASSERT here returns from the function at once,
    // leaving the entries read so far in the list.
    static void SetUpTestSuite() {
        const char* root = std::getenv("VELMORA_SOURCE_DIR");
        ASSERT_NE(root, nullptr) << "VELMORA_SOURCE_DIR is not set";
        resDir() = fs::path(root) / "resources";
        std::ifstream in(fs::path(root) / "tools" / "assets" / "manifest.tsv");
        ASSERT_TRUE(in) << "cannot read tools/assets/manifest.tsv";
        std::string line;
        ASSERT_TRUE(std::getline(in, line)) << "manifest is empty";
        // Cells are found by header name, so columns can be reordered or added in the manifest
        // without touching this code.
        std::map<std::string, size_t> col;
        auto head = splitTabs(line);
        for (size_t i = 0; i < head.size(); ++i) col[head[i]] = i;
        // This has to come before the rows are read: operator[] on a missing name would insert
        // index 0 and quietly read the first column instead.
        for (const char* c : {"file", "width", "height", "kind", "depicts", "size_reason", "duration"})
            ASSERT_TRUE(col.count(c)) << "manifest header lacks the column " << c;
        int lineNo = 1;
        while (std::getline(in, line)) {
            ++lineNo;
            if (line.empty()) continue;
            auto f = splitTabs(line);
            // Equal cell counts are what keep the f[col[...]] lookups below within range.
            ASSERT_EQ(f.size(), head.size()) << "manifest line " << lineNo << " has " << f.size()
                                             << " fields: " << line;
            Entry e;
            e.file = f[col["file"]];
            e.kind = f[col["kind"]];
            e.depicts = f[col["depicts"]];
            e.sizeReason = f[col["size_reason"]];
            e.width = toInt(f[col["width"]]);
            e.height = toInt(f[col["height"]]);
            const std::string& d = f[col["duration"]];
            // A range such as "1.5-2" is split at its first dash into 1.5 and 2.
            if (auto dash = d.find('-'); dash != std::string::npos) {
                e.minSeconds = std::atof(d.substr(0, dash).c_str());
                e.maxSeconds = std::atof(d.substr(dash + 1).c_str());
            }
            entries().push_back(e);
        }
    }

    // GoogleTest builds a new fixture object for each test, so the path and the entries live in
    // function statics to survive from one test to the next.
    static fs::path& resDir() {
        static fs::path p;
        return p;
    }
    static std::vector<Entry>& entries() {
        static std::vector<Entry> e;
        return e;
    }
    // Returns copies in manifest order. Extensions are given without a dot and must match exactly,
    // case included.
    static std::vector<Entry> withExtension(std::initializer_list<const char*> exts) {
        std::vector<Entry> out;
        for (const Entry& e : entries())
            for (const char* x : exts)
                if (extensionOf(e.file) == x) out.push_back(e);
        return out;
    }
    // A file that cannot be read comes back as an empty vector, so callers need no separate check
    // before passing it to a decoder.
    static std::vector<uint8_t> read(const std::string& name) {
        auto data = engine::readFile((resDir() / name).string());
        return data ? *data : std::vector<uint8_t>{};
    }
};

TEST_F(Resources, ManifestListsEachFileOnceWithWhatItIs) {
    // A manifest cut short would let the loops below pass on the few entries left, hence a lower
    // bound on the count.
    ASSERT_GT(entries().size(), 400u) << "the manifest looks truncated";
    std::set<std::string> seen;
    for (const Entry& e : entries()) {
        // insert reports false in second when the name is already in the set, which is how a
        // duplicate shows.
        EXPECT_TRUE(seen.insert(e.file).second) << e.file << " is listed twice";
        EXPECT_FALSE(e.kind.empty()) << e.file << " has no kind";
        EXPECT_FALSE(e.depicts.empty()) << e.file << " does not say what it depicts";
        std::string ext = extensionOf(e.file);
        if (ext == "png" || ext == "jpg") {
            EXPECT_GT(e.width, 0) << e.file << " has no width";
            EXPECT_GT(e.height, 0) << e.file << " has no height";
        } else if (ext == "mp3") {
            // Strictly greater, so a range of zero length such as "2-2" is refused along with a
            // missing one.
            EXPECT_GT(e.maxSeconds, e.minSeconds) << e.file << " has no duration range";
        } else {
            EXPECT_EQ(ext, "plist") << e.file << " is not an image, sound or particle file";
        }
    }
}

TEST_F(Resources, EveryListedFileIsShipped) {
    for (const Entry& e : entries())
        EXPECT_TRUE(fs::is_regular_file(resDir() / e.file)) << e.file << " is listed but missing";
}

TEST_F(Resources, NothingUnlistedIsShipped) {
    std::set<std::string> listed;
    for (const Entry& e : entries()) listed.insert(e.file);
    // directory_iterator throws on a missing directory, so this turns that case into a readable
    // failure first.
    ASSERT_TRUE(fs::is_directory(resDir()));
    // The walk does not descend. A subdirectory appears as a single name and fails the plain file
    // check.
    for (const auto& it : fs::directory_iterator(resDir())) {
        std::string name = it.path().filename().string();
        if (name == engine::kImageSizeTable) continue;   // the table of the listed sizes, below
        EXPECT_TRUE(listed.count(name)) << name << " is in resources/ but not in the manifest";
        EXPECT_TRUE(it.is_regular_file()) << name << " is not a plain file";
    }
}

TEST_F(Resources, ImagesDecodeAtTheirListedSize) {
    auto images = withExtension({"png", "jpg"});
    // Without this an empty selection would pass, because the loop would have nothing to check.
    ASSERT_FALSE(images.empty());
    for (const Entry& e : images) {
        auto data = read(e.file);
        engine::Image img;
        if (!engine::decodeImage(data.data(), data.size(), img)) {
            ADD_FAILURE() << e.file << " does not decode as an image";
            continue;
        }
        EXPECT_EQ(img.width, e.width) << e.file << " width";
        EXPECT_EQ(img.height, e.height) << e.file << " height";
        // A JPG must really be one (and a PNG a PNG): the engine picks nothing by name,
        // but a mislabelled file is a sign the pipeline wrote the wrong thing.
        bool isPng = data.size() > 8 && data[0] == 0x89 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G';
        // Only the PNG signature is looked for. A JPG passes by decoding and not starting with
        // those bytes; its own marker is not tested.
        EXPECT_EQ(isPng, extensionOf(e.file) == "png") << e.file << " content does not match its extension";
    }
}

// The size table the game draws missing art from is the manifest's image
// sizes, all of them and nothing else (tools/assets/size_table.py writes it).
TEST_F(Resources, SizeTableGivesEveryImageItsListedSize) {
    // Both sides are built as the same type, so the one comparison at the end finds missing names,
    // extra names and wrong sizes together.
    std::map<std::string, std::pair<int, int>> want, got;
    for (const Entry& e : withExtension({"png", "jpg"})) want[e.file] = {e.width, e.height};
    std::ifstream in(resDir() / engine::kImageSizeTable);
    ASSERT_TRUE(in) << engine::kImageSizeTable << " is not shipped";
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        auto f = splitTabs(line);
        ASSERT_EQ(f.size(), 3u) << line;
        // emplace keeps the first row for a name and reports a second one, which would otherwise
        // go unnoticed in the map comparison.
        EXPECT_TRUE(got.emplace(f[0], std::make_pair(toInt(f[1]), toInt(f[2]))).second) << f[0] << " twice";
    }
    EXPECT_EQ(got, want) << "rerun python3 tools/assets/size_table.py";
}

// Frames of one animation ("Loading-1.png" ... "Loading-4.png") must not repeat
// the frame before them, or the animation stands still.
TEST_F(Resources, AnimationFramesChangeFromFrameToFrame) {
    // Keyed by the name before the number, then by the number as an int, so frame 10 follows frame
    // 9. Sorted as text, "10" would come before "2".
    std::map<std::string, std::map<int, std::string>> animations;
    for (const Entry& e : entries()) {
        if (e.kind != "animation-frame") continue;
        std::string stem = e.file.substr(0, e.file.rfind('.'));
        // Index of the first digit of the trailing number. In "Loading-4" the last non-digit is at
        // 7, so this is 8 in a stem of length 9; with no trailing number it equals the length and
        // the next check fails.
        size_t digits = stem.find_last_not_of("0123456789") + 1;
        ASSERT_LT(digits, stem.size()) << e.file << " is an animation frame without a number";
        animations[stem.substr(0, digits)][std::atoi(stem.c_str() + digits)] = e.file;
    }
    ASSERT_FALSE(animations.empty());
    for (const auto& [name, frames] : animations) {
        EXPECT_GE(frames.size(), 2u) << name << " has a single frame";
        std::vector<uint8_t> previous;
        std::string previousFile;
        // Counting starts at the animation's own first number, so a sequence may begin at 0 or 1.
        // For 1, 2, 4 the third frame is compared with 3 and fails.
        int expect = frames.begin()->first;
        for (const auto& [number, file] : frames) {
            EXPECT_EQ(number, expect++) << name << " skips a frame before " << file;
            auto data = read(file);
            engine::Image img;
            if (!engine::decodeImage(data.data(), data.size(), img)) continue;   // reported above
            if (!previous.empty()) {
                EXPECT_NE(img.rgba, previous) << file << " is the same picture as " << previousFile;
            }
            // Moved only after the comparison above. Neighbours alone are compared, so frames 1
            // and 3 may be identical.
            previous = std::move(img.rgba);
            previousFile = file;
        }
    }
}

// Decodes a whole MP3 with libmpg123 (gapless, as a player would).
struct Decoded {
    // Becomes true only after the stream was read to its end with a usable format; seconds stays 0
    // until then.
    bool ok = false;
    long rate = 0;
    int channels = 0;
    double seconds = 0;
    std::string error;
};

Decoded decodeMp3(const fs::path& path) {
    Decoded d;
    int err = MPG123_OK;
    mpg123_handle* h = mpg123_new(nullptr, &err);
    if (!h) {
        d.error = "mpg123_new failed";
        return d;
    }
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
    if (mpg123_open(h, path.string().c_str()) != MPG123_OK) {
        // The message is fetched and copied into the string before the handle it is asked from is
        // deleted.
        d.error = mpg123_strerror(h);
        mpg123_delete(h);
        return d;
    }
    int encoding = 0;
    if (mpg123_getformat(h, &d.rate, &d.channels, &encoding) != MPG123_OK) {
        d.error = mpg123_strerror(h);
    } else {
        // Bytes of one sample in one channel, for example 2 for 16-bit output.
        int sampleBytes = mpg123_encsize(encoding);
        std::vector<unsigned char> buf(16384);
        size_t bytes = 0, total = 0;
        int r;
        while ((r = mpg123_read(h, buf.data(), buf.size(), &bytes)) == MPG123_OK ||
               r == MPG123_NEW_FORMAT)
            total += bytes;
        // The call that ends the loop can still deliver data along with MPG123_DONE. Leaving it
        // out would make the sound look shorter than it is.
        total += bytes;
        if (r != MPG123_DONE) {
            d.error = mpg123_plain_strerror(r);
        } else if (d.rate > 0 && d.channels > 0 && sampleBytes > 0) {
            // Bytes divided by bytes per second: 88200 bytes of 16-bit mono at 44100 Hz are 88200
            // / (2 * 1 * 44100) = 1 second.
            d.seconds = double(total) / (double(sampleBytes) * d.channels * d.rate);
            d.ok = true;
        }
    }
    mpg123_close(h);
    mpg123_delete(h);
    return d;
}

TEST_F(Resources, SoundsDecodeAsMonoWithTheirListedDuration) {
#if MPG123_API_VERSION < 46
    // Libraries with an API below 46 need this before the first handle is made; later ones need no
    // such call.
    mpg123_init();
#endif
    auto sounds = withExtension({"mp3"});
    // An exact count, so adding or removing a sound in the manifest means changing this number
    // too.
    ASSERT_EQ(sounds.size(), 35u) << "the game plays 35 different sounds (the hint hand's chime among them)";
    for (const Entry& e : sounds) {
        Decoded d = decodeMp3(resDir() / e.file);
        if (!d.ok) {
            ADD_FAILURE() << e.file << " does not decode: " << d.error;
            continue;
        }
        EXPECT_EQ(d.channels, 1) << e.file << " is not mono";
        EXPECT_GE(d.seconds, e.minSeconds) << e.file << " is too short";
        EXPECT_LE(d.seconds, e.maxSeconds) << e.file << " is too long";
    }
}

TEST_F(Resources, ParticleFilesParseAndUseAShippedTexture) {
    std::map<std::string, std::string> kindOf;
    for (const Entry& e : entries()) kindOf[e.file] = e.kind;
    auto plists = withExtension({"plist"});
    ASSERT_EQ(plists.size(), 5u);
    for (const Entry& e : plists) {
        auto data = read(e.file);
        engine::ParticleDef def;
        if (!engine::parseParticleDef(reinterpret_cast<const char*>(data.data()), data.size(), def)) {
            ADD_FAILURE() << e.file << " does not parse as a particle definition";
            continue;
        }
        EXPECT_TRUE(fs::is_regular_file(resDir() / def.texture)) << e.file << " uses missing texture " << def.texture;
        // Looking up an unlisted texture inserts an empty kind, which fails the comparison just as
        // a wrong kind does.
        EXPECT_EQ(kindOf[def.texture], "particle-texture") << e.file << " texture " << def.texture
                                                           << " is not listed as a particle texture";
    }
}

// How long each effect may run: the reward bursts must end by themselves (they
// pile up otherwise, one per finished task), the shower runs until removed.
TEST_F(Resources, ParticleEffectsLastAsLongAsTheirUse) {
    struct Case {
        const char* file;
        bool forever;
        float maxSeconds;   // emission plus the longest particle life
    };
    const Case cases[] = {
        {"like.plist", false, 1.5f},
        {"ToolCompleteParticle.plist", false, 1.5f},
        {"dress.plist", false, 1.5f},
        {"ToolComParti.plist", false, 2.0f},
        {"shower_particle.plist", true, 0},
    };
    for (const Case& c : cases) {
        auto data = read(c.file);
        engine::ParticleDef def;
        ASSERT_TRUE(engine::parseParticleDef(reinterpret_cast<const char*>(data.data()), data.size(), def))
            << c.file;
        if (c.forever) {
            EXPECT_EQ(def.duration, -1) << c.file << " should run until removed";
        } else {
            EXPECT_GT(def.duration, 0) << c.file << " never stops emitting";
            // A particle emitted at the very end can live for life plus its variance. With
            // duration 0.5, life 0.6 and variance 0.2 the last one is gone after 1.3 seconds,
            // within a limit of 1.5.
            EXPECT_LE(def.duration + def.life + def.lifeVariance, c.maxSeconds) << c.file << " lasts too long";
        }
        // A negative rate means it is derived from the particle limit: 100 particles living 0.5
        // seconds give 200 a second.
        float rate = def.emissionRate < 0 ? def.maxParticles / def.life : def.emissionRate;
        EXPECT_GT(rate, 0) << c.file << " emits nothing";
    }
}

}  // namespace
