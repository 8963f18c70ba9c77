// What the terminal shows of the log, and the contact sheet's grid.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/Console.h"
#include "app/ContactSheet.h"

namespace {

using engine::LogPriority;

// Frames of lines in, what the terminal shows out.
std::string show(bool verbose, const std::vector<std::vector<std::pair<LogPriority, std::string>>>& frames,
                 unsigned long hold = 0) {
    // open_memstream grows a malloc'd buffer behind `buf`. Both `buf` and `size` may be stale
    // until the stream is flushed or closed, so neither is read before fclose.
    char* buf = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&buf, &size);
    {
        // The inner block ends the console's life before the stream is closed. Repeats still held
        // after the last frame are written at that point, and several cases below end with such a
        // line.
        app::Console c(out, verbose, hold);
        for (auto& frame : frames) {
            // Debug lines alone carry a tag, which comes out as the "main: " prefix. An empty tag
            // adds no prefix.
            for (auto& [p, text] : frame) c.line(p, p == LogPriority::Debug ? "main" : "", text);
            c.endFrame();
        }
    }
    std::fclose(out);
    std::string s(buf, size);
    // The memory stream leaves its buffer to the caller, so it is freed here once copied into `s`.
    std::free(buf);
    return s;
}

TEST(Console, QuietShowsOnlyWarningsAndVerboseCollapsesRepeats) {
    constexpr auto I = LogPriority::Info, W = LogPriority::Warning, E = LogPriority::Error, D = LogPriority::Debug;
    using Frames = std::vector<std::vector<std::pair<LogPriority, std::string>>>;
    Frames polling = {{{I, "iphone1"}}};
    // Two different lines alternate for 300 frames, so each needs its own count: x300 twice, not
    // one run broken 600 times.
    for (int i = 0; i < 300; ++i) polling.push_back({{I, "Get Scale Height 1.000000"}, {I, "continues call= 1.000000"}});
    // Both "lockopen" lines fall in one frame and still give x2, so the count is of lines, not of
    // frames.
    polling.push_back({{I, "lockopen"}, {I, "lockopen"}, {D, "native"}});

    struct Case {
        const char* what;
        bool verbose;
        Frames frames;
        std::string expected;
        unsigned long hold = 0;
    };
    // Held lines come out late, which decides the order expected here. In the "poll" case the tap
    // of frame 2 prints first, while five polls are still being counted; the two empty frames then
    // release "poll  (x5)", and the last tap follows it. With a hold of 3, five frames of "a"
    // split into x3 and a remaining x2.
    const Case cases[] = {
        {"quiet: the game's lines are not shown", false, polling, ""},
        {"verbose: a line every frame shows once with its count", true, polling,
         "iphone1\nGet Scale Height 1.000000  (x300)\ncontinues call= 1.000000  (x300)\n"
         "lockopen  (x2)\nmain: native\n"},
        {"a warning shows at once, after what was held, quiet or not", false,
         {{{I, "a"}}, {{W, "no audio device: sound off"}}, {{E, "gles: broken"}}},
         "no audio device: sound off\ngles: broken\n"},
        {"verbose keeps the order around a warning", true,
         {{{I, "a"}}, {{I, "a"}}, {{I, "b"}, {W, "careful"}, {I, "c"}}},
         "a  (x2)\nb\ncareful\nc\n"},
        {"a line now and then between repeats shows in its place; the repeats show when they stop", true,
         {{{I, "poll"}}, {{I, "poll"}, {I, "tap"}}, {{I, "poll"}}, {{I, "poll"}}, {{I, "poll"}}, {}, {}, {{I, "tap"}}},
         "tap\npoll  (x5)\ntap\n"},
        {"every other frame is still a repeat; two silent frames end it", true,
         {{{I, "a"}}, {}, {{I, "a"}}, {}, {}, {{I, "a"}}, {{I, "a"}}}, "a  (x2)\na  (x2)\n"},
        {"repeats show at least every `hold` frames", true,
         {{{I, "a"}}, {{I, "a"}}, {{I, "a"}}, {{I, "a"}}, {{I, "a"}}}, "a  (x3)\na  (x2)\n", 3},
    };
    for (const Case& c : cases) EXPECT_EQ(show(c.verbose, c.frames, c.hold), c.expected) << c.what;
}

// An opaque picture of one colour, so a single pixel read back from the sheet tells which entry
// was drawn there.
engine::Image solid(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    engine::Image img;
    img.width = w;
    img.height = h;
    // The cast comes first so that the whole product is worked out in size_t rather than int.
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        img.rgba[i] = r;
        img.rgba[i + 1] = g;
        img.rgba[i + 2] = b;
        img.rgba[i + 3] = 255;
    }
    return img;
}

TEST(ContactSheet, EveryPictureInOrderInAGridWithItsLabel) {
    std::vector<app::SheetEntry> entries;
    // Red runs from 0 to 180 in steps of 30 and green stays at 200. Each picture is told apart by
    // its red, and no picture pixel passes the "above 200" ink test further down.
    for (int i = 0; i < 7; ++i)
        entries.push_back({"0" + std::to_string(i) + "_stop", solid(1024, 768, static_cast<uint8_t>(30 * i), 200, 0)});
    entries[4].image = {};   // a screenshot that could not be read
    entries[6].label = "06_a_label_much_too_long_for_one_line";
    engine::Image sheet = app::makeContactSheet(entries);

    // Five 256x192 cells a row, two rows; the long label takes two lines.
    const int cell_w = 256 + 8;
    ASSERT_EQ(sheet.width, 8 + 5 * cell_w);
    // The label height is not fixed here, so the row height is taken from the sheet itself. The
    // assertion after it fails if the halving left a remainder.
    const int cell_h = (sheet.height - 8) / 2;
    ASSERT_EQ(sheet.height, 8 + 2 * cell_h);
    // 192 for the picture, two label lines of at least 14 and a gap of 8 make 228.
    EXPECT_GE(cell_h, 192 + 2 * 14 + 8);
    auto px = [&](int x, int y) { return &sheet.rgba[(static_cast<size_t>(y) * sheet.width + x) * 4]; };
    for (int i = 0; i < 7; ++i) {
        // Entry 6 lands in column 1 of row 1: x0 = 8 + 264 = 272 and y0 = 8 + cell_h.
        int x0 = 8 + (i % 5) * cell_w, y0 = 8 + (i / 5) * cell_h;
        // A 1024x768 picture shrinks by exactly 4 to 256x192, so (128, 96) is its centre.
        const uint8_t* mid = px(x0 + 128, y0 + 96);
        // Entry 4 would have had red 120, so 90 can only come from the marker drawn in place of
        // its picture.
        if (i == 4) {
            EXPECT_EQ(mid[0], 90) << "the unreadable one is marked";
        } else {
            EXPECT_EQ(mid[0], 30 * i) << "picture " << i << " in its cell";
            EXPECT_EQ(mid[1], 200);
        }
        // Some ink in the label strip under the picture, none past its end.
        int ink = 0;
        for (int y = y0 + 192; y < y0 + 192 + 20; ++y)
            for (int x = x0; x < x0 + 256; ++x) ink += px(x, y)[0] > 200 && px(x, y)[1] > 200;
        EXPECT_GT(ink, 40) << "label " << i;
    }
    // The second line of the long label.
    int ink = 0;
    // This is entry 6's cell again, from 20 rows below its picture, where the first label line's
    // strip ends.
    for (int y = 8 + cell_h + 192 + 20; y < 8 + cell_h + 192 + 38; ++y)
        for (int x = 8 + cell_w; x < 8 + 2 * cell_w - 8; ++x) ink += px(x, y)[0] > 200 && px(x, y)[1] > 200;
    EXPECT_GT(ink, 40);
    // No entries give an empty image rather than a sheet of bare margins.
    EXPECT_EQ(app::makeContactSheet({}).width, 0);
}

}  // namespace
