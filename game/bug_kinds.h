// The five kinds of bug: their circles, colour, bite damage and hit box.
#pragma once

#include <array>
#include <span>

struct bug_circle {
  float y_offset;  // from the bug's centre, downwards
  float radius;
};

struct bug_kind {
  std::array<bug_circle, 5> circles;  // the first `circle_count`, top to bottom, in drawing order
  int circle_count;
  int colour;
  float bite;
  // The hit box, edges included: x - half width to x + half width, y - above to y + below.
  float hit_half_width;
  float hit_above;
  float hit_below;

  std::span<const bug_circle> shape() const { return {circles.data(), static_cast<std::size_t>(circle_count)}; }
};

inline constexpr int kind_count = 5;

// clang-format off
inline constexpr std::array<bug_kind, kind_count> bug_kinds{{
    {{{{-5, 5}, {0, 5}, {5, 5}}},                          3, 0, 1, 3, 7, 7},
    {{{{-7, 7}, {0, 7}, {7, 7}}},                          3, 4, 2, 4, 8, 8},
    {{{{-12, 12}, {0, 6}}},                                2, 0, 5, 8, 8, 3},
    {{{{-9, 9}, {0, 6}, {6, 6}}},                          3, 0, 3, 6, 6, 4},
    {{{{-14, 7}, {-7, 7}, {0, 7}, {7, 7}, {14, 7}}},       5, 2, 7, 3, 14, 14},
}};
// clang-format on
