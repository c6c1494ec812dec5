// Display numbers for the tests' X servers, from a range of the suite's own, each held by one
// server at a time across every process on the machine: every suite, every checkout.
//
// A claim is a lock on one byte of a file that all of them share, the byte at the display's
// number.  The kernel lets it go when the claim's descriptor closes, however its process ends, so
// a run that was killed leaves no claim behind.
#pragma once

#include <functional>
#include <optional>

class display_claim {
 public:
  static constexpr int first_display = 400;  // far above the numbers servers pick for themselves
  static constexpr int display_count = 400;

  // The first number from `from` on that nobody holds, claimed; nothing when all are held.
  static std::optional<display_claim> first_free(int from = first_display);
  // The free numbers claimed one after another, each handed to `start` (which starts a server
  // there) until one gives true: that claim. Nothing when `tries` numbers have failed or none is
  // free. A number that fails is let go.
  static std::optional<display_claim> first_where(const std::function<bool(const display_claim&)>& start,
                                                  int tries = 20);

  display_claim(display_claim&& other) noexcept;
  display_claim& operator=(display_claim&&) = delete;
  ~display_claim();  // lets the number go

  int number() const { return number_; }

 private:
  display_claim(int fd, int number) : fd_(fd), number_(number) {}

  int fd_;
  int number_;
};
