// What stands in for an image that cannot be loaded: a plain box of the
// image's listed size, so that a missing or damaged button keeps its place
// and can still be pressed.
#pragma once

#include <string>

#include "engine/Geometry.h"

namespace engine {

// The table of image sizes shipped in the resources folder, one
// "file<TAB>width<TAB>height" a line ('#' starts a comment).
inline constexpr const char* kImageSizeTable = "image_sizes.tsv";
// The side of the square used for an image the table does not list.
inline constexpr float kPlaceholderSide = 100;

// The size a missing `file` is drawn at. Writes one log line per file and
// process, the first time that file is asked for.
Size placeholderSize(const std::string& file);

}  // namespace engine
