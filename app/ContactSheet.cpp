/*
 * Lays a run's pictures out in a grid and returns it as one RGBA image in memory. The first pass
 * over the entries shrinks the pictures and a second wraps the labels, which together settle one
 * cell size for the whole sheet; a last pass then copies thumbnails and draws labels into place.
 * Files are the caller's business, both reading the pictures and writing the sheet.
 */
#include "app/ContactSheet.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/PixelFont.h"

namespace app {

namespace {

// The rectangle is clipped to the image on all four sides, so one that hangs over an edge, or
// misses the image, is harmless.
void fill(engine::Image& img, int x0, int y0, int w, int h, const uint8_t rgba[4]) {
    int x1 = std::min(img.width, x0 + w), y1 = std::min(img.height, y0 + h);
    for (int y = std::max(0, y0); y < y1; ++y)
        for (int x = std::max(0, x0); x < x1; ++x)
            std::copy(rgba, rgba + 4, &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4]);
}

// A box-filtered copy, `f` source pixels a side for each one.
engine::Image shrink(const engine::Image& src, int f) {
    engine::Image out;
    out.width = std::max(1, src.width / f);
    out.height = std::max(1, src.height / f);
    out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            // The box is clipped at the source's edge and `n` counts the pixels really summed: a
            // 1000x2 picture at f = 3 gives one row whose boxes hold 6 pixels, not 9.
            unsigned sum[4] = {};
            int n = 0;
            for (int sy = y * f; sy < std::min(src.height, (y + 1) * f); ++sy)
                for (int sx = x * f; sx < std::min(src.width, (x + 1) * f); ++sx, ++n)
                    for (int k = 0; k < 4; ++k) sum[k] += src.rgba[(static_cast<size_t>(sy) * src.width + sx) * 4 + k];
            for (int k = 0; k < 4; ++k)
                out.rgba[(static_cast<size_t>(y) * out.width + x) * 4 + k] = static_cast<uint8_t>(n ? sum[k] / n : 0);
        }
    return out;
}

// A label in lines that fit `width` at scale 2: whole, or broken after an
// underscore, space or dash into two; the second line cut if it must be.
std::vector<std::string> labelLines(const std::string& label, int width) {
    if (engine::textWidth(label, 2) <= width) return {label};
    // Searching from the end makes the first hit the longest first line that fits. The separator
    // stays on that line, and the second gets at least one character.
    for (size_t cut = label.size() - 1; cut > 0; --cut) {
        if (label[cut - 1] != '_' && label[cut - 1] != ' ' && label[cut - 1] != '-') continue;
        std::string first = label.substr(0, cut);
        if (engine::textWidth(first, 2) > width) continue;
        std::string rest = label.substr(cut);
        while (!rest.empty() && engine::textWidth(rest, 2) > width) rest.pop_back();
        return {first, rest};
    }
    std::string cut = label;
    while (!cut.empty() && engine::textWidth(cut, 2) > width) cut.pop_back();
    return {cut};
}

}  // namespace

engine::Image makeContactSheet(const std::vector<SheetEntry>& entries, const SheetLayout& layout) {
    engine::Image sheet;
    if (entries.empty()) return sheet;
    constexpr int kGap = 8, kLine = 2 * engine::kGlyphHeight + 4;
    const uint8_t background[4] = {40, 40, 46, 255}, ink[4] = {235, 235, 235, 255}, missing[4] = {90, 20, 20, 255};

    // One cell size for all: the largest thumbnail.
    std::vector<engine::Image> thumbs;
    int cw = 0, ch = 0;
    for (const SheetEntry& e : entries) {
        // The factor rounds down, so a wide picture never ends up narrower than asked: 1024 / 256
        // is 4 and gives 256, 1000 / 256 is 3 and gives 333. Narrower pictures keep their size.
        int f = std::max(1, e.image.width / std::max(1, layout.thumb_width));
        thumbs.push_back(e.image.width > 0 ? shrink(e.image, f) : engine::Image{});
        cw = std::max(cw, thumbs.back().width);
        ch = std::max(ch, thumbs.back().height);
    }
    if (cw == 0) cw = layout.thumb_width, ch = layout.thumb_width * 3 / 4;
    std::vector<std::vector<std::string>> labels;
    size_t most_lines = 1;
    for (const SheetEntry& e : entries) {
        labels.push_back(labelLines(e.label, cw));
        most_lines = std::max(most_lines, labels.back().size());
    }
    const int kLabel = 4 + static_cast<int>(most_lines) * kLine;
    int cols = std::clamp(layout.columns, 1, static_cast<int>(entries.size()));
    // Rounded up: 7 entries in 5 columns make (7 + 4) / 5 = 2 rows.
    int rows = (static_cast<int>(entries.size()) + cols - 1) / cols;
    sheet.width = kGap + cols * (cw + kGap);
    sheet.height = kGap + rows * (ch + kLabel + kGap);
    sheet.rgba.resize(static_cast<size_t>(sheet.width) * sheet.height * 4);
    fill(sheet, 0, 0, sheet.width, sheet.height, background);

    for (size_t i = 0; i < entries.size(); ++i) {
        int x0 = kGap + static_cast<int>(i % cols) * (cw + kGap);
        int y0 = kGap + static_cast<int>(i / cols) * (ch + kLabel + kGap);
        const engine::Image& t = thumbs[i];
        if (t.width == 0) {
            fill(sheet, x0, y0, cw, ch, missing);   // a screenshot that could not be read
        } else {
            // Rows are copied unclipped, which holds because no thumbnail is larger than cw by ch.
            for (int y = 0; y < t.height; ++y)
                std::copy_n(&t.rgba[static_cast<size_t>(y) * t.width * 4], t.width * 4,
                            &sheet.rgba[(static_cast<size_t>(y0 + y) * sheet.width + x0) * 4]);
        }
        for (size_t l = 0; l < labels[i].size(); ++l)
            engine::drawText(sheet, x0, y0 + ch + 5 + static_cast<int>(l) * kLine, labels[i][l], 2, ink);
    }
    return sheet;
}

}  // namespace app
