// Hands the six levels to the shell: each one's factory and image list, by
// level number.
#pragma once

#include <string>
#include <vector>

// Level 1 house front, 2 bedroom, 3 bathroom, 4 kitchen, 5 animal farm, 6 garden.
void registerLevels();

// Every image file level 1..6 shows, from its first frame to its last
// (empty for another number). The settings fan's own images are not among
// them; nothing needs to be registered first. For tools that pack a
// level's files, e.g. the web page's download of one level at a time; the
// runner prints the same with --list-images N.
std::vector<std::string> levelImages(int level);
