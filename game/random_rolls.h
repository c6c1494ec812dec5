// The game's timer and its pseudo-random generator, to the bit.
//
// Every roll re-seeds the generator from the timer, which moves only 18.2 times a second, and the
// re-seed replaces only the upper 16 of the 24 state bits: how often and where bugs appear rests
// on exactly this arithmetic, so none of it may be "improved".
#pragma once

#include <cstdint>

class platform;

// Run once at program start, before the game thread exists: waits for the calendar second to
// change (at most one second) and takes the timer's base from the platform's clocks.
void set_timer_base(platform& p);

// Seconds since midnight in steps of 1/18.2 s.
float read_timer(platform& p);

void seed_random(std::uint32_t& random_state, double x);
float next_random(std::uint32_t& random_state);

// A whole number from 0 to n - 1: read the timer, re-seed, draw once.
float random_roll(float n, std::uint32_t& random_state, platform& p);
