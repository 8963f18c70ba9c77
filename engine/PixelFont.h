// A small built-in 5x7 pixel font for the runner's and the platforms' own
// labels (the contact sheet, the desktop's host notes): no font file needed.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Image.h"

namespace engine {

inline constexpr int kGlyphHeight = 7;   // dots; a glyph is 5 wide, 6 with its gap

// Draws `text` with the font, `scale` pixels a dot, top left at (x, y);
// clipped to the image. Letters show as capitals.
void drawText(Image& img, int x, int y, const std::string& text, int scale, const uint8_t rgba[4]);
int textWidth(const std::string& text, int scale);

}  // namespace engine
