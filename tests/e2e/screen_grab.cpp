/*
 * Copies pixels from the X server into timed RGB images over one display connection, which the
 * constructor opens and every grab uses. grab and grab_area both pass a drawable and a rectangle
 * to grab_from. grab_from brackets the XGetImage request with steady-clock readings and records
 * their midpoint as the moment of the copy. It then unpacks each pixel through the image's colour
 * masks into three bytes.
 */
#include "tests/e2e/screen_grab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdexcept>

struct screen_grabber::connection {
  Display* display = nullptr;
};

screen_grabber::screen_grabber(const std::string& display) : x_(std::make_unique<connection>()) {
  x_->display = XOpenDisplay(display.c_str());
  if (!x_->display) throw std::runtime_error("cannot open the display " + display);
}

screen_grabber::~screen_grabber() { XCloseDisplay(x_->display); }

namespace {

// Counts the zero bits below the mask's lowest set bit, which is how far a masked channel must
// slide down to reach bit 0: a mask of 0x00ff0000 gives 16, and a zero mask gives 0.
int shift_of(unsigned long mask) {
  int shift = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

}  // namespace

timed_image screen_grabber::grab(unsigned long window) {
  Display* display = x_->display;
  // A window of 0 stands for the root, so the whole screen is grabbed at the root's size.
  const Window drawable = window ? window : DefaultRootWindow(display);
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, drawable, &attributes)) throw std::runtime_error("no such window");
  return grab_from(drawable, 0, 0, attributes.width, attributes.height);
}

timed_image screen_grabber::grab_area(int left, int top, int width, int height) {
  return grab_from(DefaultRootWindow(x_->display), left, top, width, height);
}

timed_image screen_grabber::grab_from(unsigned long drawable, int left, int top, int width, int height) {
  const auto before = std::chrono::steady_clock::now();
  XImage* shot = XGetImage(x_->display, drawable, left, top, width, height, AllPlanes, ZPixmap);
  const auto after = std::chrono::steady_clock::now();
  if (!shot) throw std::runtime_error("XGetImage gave no picture");

  // The server copied its screen somewhere between before and after, so the midpoint is the best
  // single time to give; begin and end are kept so callers can drop grabs that took too long.
  timed_image result{{width, height, {}}, before + (after - before) / 2, before, after};
  result.image.rgb.resize(static_cast<std::size_t>(width) * height * 3);
  const int red_shift = shift_of(shot->red_mask), green_shift = shift_of(shot->green_mask),
            blue_shift = shift_of(shot->blue_mask);
  std::size_t at = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const unsigned long pixel = XGetPixel(shot, x, y);
      result.image.rgb[at++] = static_cast<std::uint8_t>((pixel & shot->red_mask) >> red_shift);
      result.image.rgb[at++] = static_cast<std::uint8_t>((pixel & shot->green_mask) >> green_shift);
      result.image.rgb[at++] = static_cast<std::uint8_t>((pixel & shot->blue_mask) >> blue_shift);
    }
  XDestroyImage(shot);
  return result;
}
