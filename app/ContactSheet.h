// One PNG with a run's screenshots in a labelled grid, in the order taken.
#pragma once

#include <string>
#include <vector>

#include "engine/Image.h"

namespace app {

struct SheetEntry {
    std::string label;          // shown under the picture ("07_level_card_3")
    engine::Image image;        // full size; shrunk to a thumbnail
};

struct SheetLayout {
    int columns = 5;
    int thumb_width = 256;      // each picture is shrunk by a whole factor to about this
};

// Builds the sheet in memory; empty image for no entries.
engine::Image makeContactSheet(const std::vector<SheetEntry>& entries, const SheetLayout& layout = {});

}  // namespace app
