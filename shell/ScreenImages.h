// The images each screen shows from its first frame, so that they can be
// decoded ahead (the texture cache's prefetch) while another screen is up.
// A level's list is what its screen loads as it opens, so that a level
// entered after its prefetch decodes nothing; the level tests name any image
// a level loads that its list lacks.
#pragma once

#include <string>
#include <vector>

namespace screen_images {

constexpr int kLevels = 6;

// The main screen and the level screen.
const std::vector<std::string>& menus();
// Level 1..6 as the level screen numbers them; empty outside that.
const std::vector<std::string>& level(int i);

// Asks the texture cache for the menus.
void prefetchMenus();
// Asks the texture cache for the level on card `i` and its neighbour.
void prefetchLevelCard(int i);

}  // namespace screen_images
