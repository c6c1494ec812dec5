// How the 320 x 200 page fills the window: the steps of Alt+Enter.
#pragma once

enum class presentation_mode {
  stretched,           // full screen, the page stretched to fill it
  stretched_smoothed,  // the same, filtered
  square_pixels,       // full screen, the page as large as it fits with square pixels
  square_smoothed,     // the same, filtered
  windowed,            // a window, the page stretched to fill it
};

// Alt+Enter: each mode to the next, the window back to stretched full screen.
presentation_mode next_mode(presentation_mode mode);
bool is_full_screen(presentation_mode mode);
bool is_smoothed(presentation_mode mode);

// Where the page goes in a drawable of the given size, in OpenGL's window coordinates (x from
// the left, y from the bottom).
struct page_area {
  int x, y, width, height;
};
page_area place_page(presentation_mode mode, int width, int height);
