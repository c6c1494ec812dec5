#include "platform/desktop/window/presentation_modes.h"

#include "platform/software_page.h"

// The cycle is stretched, stretched_smoothed, square_pixels, square_smoothed, windowed, then back
// to stretched. The closing return also covers any value outside the enumerators.
presentation_mode next_mode(presentation_mode mode) {
  switch (mode) {
    case presentation_mode::stretched: return presentation_mode::stretched_smoothed;
    case presentation_mode::stretched_smoothed: return presentation_mode::square_pixels;
    case presentation_mode::square_pixels: return presentation_mode::square_smoothed;
    case presentation_mode::square_smoothed: return presentation_mode::windowed;
    case presentation_mode::windowed: break;
  }
  return presentation_mode::stretched;
}

bool is_full_screen(presentation_mode mode) { return mode != presentation_mode::windowed; }

bool is_smoothed(presentation_mode mode) {
  return mode == presentation_mode::stretched_smoothed || mode == presentation_mode::square_smoothed;
}

// Stretched modes fill the whole drawable. Square modes fit the page's aspect first by width, then
// by height if too tall, with integer division. For example, at 1920 x 1080 the width-fitted
// height of 1200 is too tall, so the height becomes 1080 and the width 1728. That gives x = 96 and
// y = 0.
page_area place_page(presentation_mode mode, int width, int height) {
  if (mode != presentation_mode::square_pixels && mode != presentation_mode::square_smoothed)
    return {0, 0, width, height};
  // The largest 320 x 200 shape that fits, centred, with the rest left black.
  int fitted_width = width;
  int fitted_height = width * screen_height / screen_width;
  if (fitted_height > height) {
    fitted_height = height;
    fitted_width = height * screen_width / screen_height;
  }
  return {(width - fitted_width) / 2, (height - fitted_height) / 2, fitted_width, fitted_height};
}
