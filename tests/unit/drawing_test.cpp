// Points, paths and circles on the page, pixel by pixel.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "tests/support/circle_points.h"
#include "tests/support/game_fixtures.h"

namespace {

constexpr int brown = 6;

using pixel_set = std::set<std::pair<int, int>>;

// A page cleared to brown, as every frame of the game starts.
software_page brown_page() {
  software_page page;
  // clear_screen after this leaves every pixel at colour 6, which drawn_pixels relies on to tell
  // drawn pixels from untouched ones.
  page.set_colors(15, brown);
  page.clear_screen();
  return page;
}

// Every pixel of the page that is not brown.
pixel_set drawn_pixels(const software_page& page) {
  pixel_set drawn;
  // Scans the whole screen, so a stray pixel anywhere fails a test, not only one near the expected
  // pixels.
  for (int y = 0; y < screen_height; ++y)
    for (int x = 0; x < screen_width; ++x)
      if (page.pixel(x, y) != brown) drawn.insert({x, y});
  return drawn;
}

}  // namespace

// ---- plot_point ----

TEST(plot_point, rounds_to_the_nearest_pixel_with_halves_to_even) {
  struct rounding_case {
    float x, y;
    int pixel_x, pixel_y;
  };
  // Halves go to the even neighbour on both axes: 2.5 gives 2 but 3.5 gives 4, and both -0.5 and
  // 0.5 give 0; 199.49 is below the half, so it stays 199.
  const std::vector<rounding_case> cases{
      {2.5f, 3.5f, 2, 4}, {3.5f, 2.5f, 4, 2}, {10.4f, 10.6f, 10, 11}, {-0.5f, 0.5f, 0, 0}, {319.4f, 199.49f, 319, 199},
  };
  // Each case gets a fresh page, so exactly one pixel should differ from brown, and the cursor and
  // the drawing colour must follow the rounded point.
  for (const rounding_case& c : cases) {
    software_page page = brown_page();
    page.plot_point(c.x, c.y, 2);
    EXPECT_EQ(drawn_pixels(page), (pixel_set{{c.pixel_x, c.pixel_y}})) << c.x << ", " << c.y;
    EXPECT_EQ(page.graphics_x(), c.pixel_x);
    EXPECT_EQ(page.graphics_y(), c.pixel_y);
    EXPECT_EQ(page.drawing_colour(), 2);
  }
}

TEST(plot_point, off_the_page_changes_nothing_and_is_no_error_but_moves_the_cursor) {
  // Each point rounds off the page: 319.5 goes to the even 320, one past the last column, and the
  // huge values must still draw nothing.
  const std::vector<std::pair<float, float>> points{
      {-1, 0}, {320, 0}, {0, -1}, {0, 200}, {319.5f, 10}, {-13, -13}, {326, 226}, {1e10f, -1e10f},
  };
  for (const auto& [x, y] : points) {
    headless_platform p;
    p.set_colors(15, brown);
    p.clear_screen();
    p.plot_point(x, y, 9);
    EXPECT_TRUE(drawn_pixels(p.page()).empty()) << x << ", " << y;
    // Unlike a refused path, a point off the page raises no error on the platform.
    EXPECT_TRUE(p.errors.empty());
    EXPECT_EQ(p.page().drawing_colour(), 9);
  }
  // The cursor keeps the point even off the page, so a later path starts from there.
  software_page page = brown_page();
  page.plot_point(-5, 300, 9);
  EXPECT_EQ(page.graphics_x(), -5);
  EXPECT_EQ(page.graphics_y(), 300);
}

// ---- draw_path ----

TEST(draw_path, moves_from_the_graphics_cursor_in_the_drawing_colour_with_both_ends_drawn) {
  software_page page = brown_page();
  page.plot_point(1, 1, 2);
  page.plot_point(2, 1, 4);  // the last point plotted gives the start and the colour
  // From (2, 1) in colour 4, R4 reaches (6, 1), D3 reaches (6, 4), L2 reaches (4, 4) and U1
  // reaches (4, 3). Pixel (1, 1) keeps its 2 because the path starts one pixel to its right.
  EXPECT_TRUE(page.draw_path("R4D3L2U1"));
  EXPECT_EQ(colour_picture(page.pixels(), 0, 0, 8, 6), (std::vector<std::string>{
                                                           "........",
                                                           ".244444.",
                                                           "......4.",
                                                           "....4.4.",
                                                           "....444.",
                                                           "........",
                                                       }));
  // The cursor ends where the last move stops.
  EXPECT_EQ(page.graphics_x(), 4);
  EXPECT_EQ(page.graphics_y(), 3);
}

TEST(draw_path, starts_at_the_screen_centre_with_scale_1_after_a_clear) {
  software_page page = brown_page();
  page.plot_point(10, 10, 0);
  // Clearing erases the point at (10, 10) and puts the cursor back at the screen centre, (160,
  // 100).
  page.clear_screen();
  EXPECT_TRUE(page.draw_path("R5"));
  // R5 covers its start plus five steps: six pixels, from 160 to 165.
  EXPECT_EQ(drawn_pixels(page), (pixel_set{{160, 100}, {161, 100}, {162, 100}, {163, 100}, {164, 100}, {165, 100}}));
}

TEST(draw_path, partly_off_the_page_draws_the_part_on_it) {
  software_page page = brown_page();
  page.plot_point(317, 0, 4);
  EXPECT_TRUE(page.draw_path("R5U3"));
  // Only x 317 to 319 fit on row 0, and U3 runs wholly above the page, yet the cursor still
  // advances to (322, -3).
  EXPECT_EQ(drawn_pixels(page), (pixel_set{{317, 0}, {318, 0}, {319, 0}}));
  EXPECT_EQ(page.graphics_x(), 322);
  EXPECT_EQ(page.graphics_y(), -3);
}

TEST(draw_path, anything_but_counted_moves_r_d_l_u_is_refused) {
  // The refused forms are an unknown letter, a lowercase move, a missing count, a space, a
  // separator, an absolute move, a negative count, a prefix and an oversized count.
  for (const char* path : {"X5", "r5", "R", "R5 D5", "R5;", "M10,10", "R-5", "BR5", "R99999999"}) {
    software_page page = brown_page();
    page.plot_point(50, 50, 0);
    EXPECT_FALSE(page.draw_path(path)) << path;
  }
  software_page page = brown_page();
  // An empty path has no moves and is accepted.
  EXPECT_TRUE(page.draw_path(""));
}

TEST(draw_path, the_platform_reports_a_refused_path_as_illegal_function_call) {
  headless_platform p;
  p.plot_point(50, 50, 4);
  // The fault is the Q after R3, so the first move stays drawn up to x 53, and x 54 keeps the
  // page's untouched colour 0.
  p.draw_path("R3Q1R3");
  ASSERT_EQ(p.errors.size(), 1u);
  EXPECT_EQ(p.errors[0].number, 5);
  EXPECT_STREQ(p.errors[0].message, "Illegal function call");
  EXPECT_EQ(p.page().pixel(53, 50), 4);  // the moves before the fault stand
  EXPECT_EQ(p.page().pixel(54, 50), 0);

  // Clearing the list shows that a later valid path adds no error of its own.
  p.errors.clear();
  p.draw_path("D2R2");
  EXPECT_TRUE(p.errors.empty());
}

// ---- draw_circle ----

TEST(draw_circle, sets_exactly_the_outline_points_of_each_radius_at_their_four_mirrored_places) {
  // Each radius's quarter offsets are mirrored to all four sign combinations at two centres;
  // offsets lying on an axis collapse into one entry in the set.
  for (const auto& [radius, points] : circle_quarter_points()) {
    for (const auto& [cx, cy] : std::vector<std::pair<int, int>>{{160, 100}, {37, 151}}) {
      software_page page = brown_page();
      page.draw_circle(static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(radius), 4);
      pixel_set expected;
      for (const auto& [dx, dy] : points) {
        expected.insert({cx + dx, cy - dy});
        expected.insert({cx - dx, cy - dy});
        expected.insert({cx - dx, cy + dy});
        expected.insert({cx + dx, cy + dy});
      }
      EXPECT_EQ(drawn_pixels(page), expected) << "radius " << radius << " at " << cx << ", " << cy;
      // The colour check is separate, because drawn_pixels only proves that the pixels are not
      // brown.
      for (const auto& [x, y] : expected) EXPECT_EQ(page.pixel(x, y), 4);
    }
  }
}

TEST(draw_circle, centred_at_the_origin_it_shows_only_its_lower_right_quarter_without_error) {
  headless_platform p;
  p.set_colors(15, brown);
  p.clear_screen();
  // The three quarters at negative coordinates are clipped silently. The quarter left has 7
  // pixels, reaching x 5 across but only row 4 down.
  p.draw_circle(0, 0, 5, 0);
  EXPECT_TRUE(p.errors.empty());
  EXPECT_EQ(colour_picture(p.page().pixels(), 0, 0, 7, 6), (std::vector<std::string>{
                                                               ".....0.",
                                                               ".....0.",
                                                               "....0..",
                                                               "...0...",
                                                               "000....",
                                                               ".......",
                                                           }));
  EXPECT_EQ(drawn_pixels(p.page()).size(), 7u);
}

TEST(draw_circle, radius_9_reaches_8_rows_from_the_centre_at_dx_0_only) {
  software_page page = brown_page();
  // Radius 9 reaches row 92, eight rows above the centre, with a single pixel at dx 0, while row
  // 93 spans dx 1 to 4 on each side. Rows 107 and 108 mirror this below the centre.
  page.draw_circle(160, 100, 9, 0);
  EXPECT_EQ(colour_picture(page.pixels(), 155, 92, 11, 2), (std::vector<std::string>{
                                                               ".....0.....",
                                                               ".0000.0000.",
                                                           }));
  EXPECT_EQ(colour_picture(page.pixels(), 155, 107, 11, 2), (std::vector<std::string>{
                                                                ".0000.0000.",
                                                                ".....0.....",
                                                            }));
}

TEST(draw_circle, moves_the_graphics_cursor_to_the_centre) {
  software_page page = brown_page();
  page.draw_circle(40.5f, 20, 5, 2);  // the centre rounds half away from zero
  // This differs from plot_point, which would round 40.5 to the even 40.
  EXPECT_EQ(page.graphics_x(), 41);
  EXPECT_EQ(page.graphics_y(), 20);
  EXPECT_EQ(page.drawing_colour(), 2);
  // Pixel (46, 20) is the circle's rightmost point: the rounded centre 41 plus the radius 5.
  EXPECT_EQ(page.pixel(46, 20), 2);
}
