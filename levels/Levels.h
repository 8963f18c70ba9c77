// Hands the six levels to the shell's factory table, by level number.
#pragma once

// Level 1 house front, 2 bedroom, 3 bathroom, 4 kitchen, 5 animal farm, 6 garden.
void registerLevels();
