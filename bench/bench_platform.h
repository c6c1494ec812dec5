// What the desktop benchmarks share: a desktop platform past its first present_frame, a field in
// full play, and a frame's drawing as the game does it.
#pragma once

#include <memory>

#include "game/frame_steps.h"
#include "platform/desktop/desktop_platform.h"

// Past its first present_frame, so that every present makes its frame on the calling thread as
// in play; the main-loop thread's passes are stood in for until then.
std::unique_ptr<desktop_platform> presenting_platform();
// A field in full play: a bug of every kind, and a sixth, spread around the castle.
game_state busy_field();
// A frame without its polls: clear, status rows, castle, player, bugs, then the frame made.
void draw_and_present(game_state& game, desktop_platform& p);
