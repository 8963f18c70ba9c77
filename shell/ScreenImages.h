// The image files each screen shows, so that they can be decoded ahead (the
// texture cache's prefetch) while another screen is up. The shell keeps only
// the mechanism: every list is declared by the screen that shows the images,
// next to its content, and registered with it (the levels in
// levels/Levels.cpp, the menus and the in-level settings fan in
// menus/GameScreens.cpp).
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace screen_images {

// One screen's images: what it loads as it opens, and what it brings in
// while it is played (close-ups, looks, frames, a tool's second state).
struct List {
    std::vector<std::string> opening;
    std::vector<std::string> later;

    // Both, opening first, each file once.
    std::vector<std::string> all() const;
};

// Names built from a pattern with one %d, for n = from..to: numbered("Look_%d.png", 1, 5).
std::vector<std::string> numbered(const std::string& pattern, int from, int to);
// Several screens' lists as one, in order.
List join(std::initializer_list<List> lists);

// ---------------------------------------------------------------- registering
// The main screen and the level screen, prefetched by the loading screen.
void setMenus(List list);
// The settings fan every level shows.
void setPanel(List list);
// Level 1..6 as the level screen numbers them; others are ignored.
void setLevel(int i, List list);

// ---------------------------------------------------------------- reading
const List& menus();
const List& panel();
// Empty outside 1..6 or when nothing is registered.
const List& level(int i);
// What the level on card `i` shows as it opens, with its settings fan
// (both of the fan's sound images: which one shows depends on the switch).
std::vector<std::string> forLevel(int i);

// ---------------------------------------------------------------- prefetching
// Asks the texture cache for the menus.
void prefetchMenus();
// Asks the texture cache for the level on card `i` (forLevel) and for what
// its neighbour shows as it opens. What a level brings in later (a
// close-up, a look) is loaded when it comes, as the cache's budget would
// not hold the later images of a whole level and its neighbour.
void prefetchLevelCard(int i);

}  // namespace screen_images
