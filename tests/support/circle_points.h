#pragma once

#include <map>
#include <utility>
#include <vector>

// The plotted (dx, dy) points of one quarter of a circle outline, by radius, for the radii the game
// draws: each point is set at its four mirrored places around the centre pixel.
const std::map<int, std::vector<std::pair<int, int>>>& circle_quarter_points();
