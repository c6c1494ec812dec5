// The win and loss screens with their final line of input, and the line input's echo.
#include <gtest/gtest.h>

#include "game/frame_steps.h"
#include "tests/support/game_fixtures.h"
#include "tests/support/text_reader.h"

namespace {

// ASCII backspace and carriage return, fed to the line input as typed keys.
constexpr char backspace = 8;
constexpr char enter = 13;

// A game near its end: every slot with its own chewing sound, the page holding a frame of play.
struct ending_game {
  headless_platform p;
  game_state game;

  // Opens one sound per slot in turn and loops slot 2's. The first test expects their handles to
  // be 1 to 6 in slot order.
  ending_game() {
    for (bug_slot& slot : game.slots) slot.chew_sound = p.open_sound("chew.ogg");
    p.loop_sound(game.slots[2].chew_sound);
    prepare_play_page(p);
    game.ammo = 300;
    game.castle_walls = 3;
    game.bugs_left = 1;
    draw_status_rows(game, p);
    draw_castle_outline(p);
    // Clearing the log here leaves only the sound calls that the end screen itself makes.
    p.sounds.clear();
  }

  void press_now(std::string_view keys) {
    for (char key : keys) p.press_now({static_cast<std::uint8_t>(key), 0});
  }

  run_ending show(outcome result) {
    // The end screen can leave by throwing game_thread_end; catching it lets the test read
    // p.ending afterwards.
    try {
      show_end_screen(result, game, p);
    } catch (const game_thread_end&) {
    }
    return p.ending;
  }

  // Reads one text row drawn in the given foreground on black.
  std::string row(int number, int foreground) const { return read_row(p.page().pixels(), number, foreground, 0); }
};

}  // namespace

TEST(end_screen, shows_the_outcome_on_black_and_quits_after_the_line) {
  struct screen_case {
    outcome result;
    int colour;
    const char* first_line;
    const char* second_line;
  };
  const screen_case cases[] = {
      {outcome::won, 1, "You killed enough bugs!! you win!!", "THE END :)"},
      {outcome::lost, 4, "Your castle has been eaten up!!", "GAME OVER :("},
  };
  for (const screen_case& c : cases) {
    SCOPED_TRACE(c.first_line);
    ending_game end;
    end.p.type_at(0, 0, std::string("ok") + enter);
    EXPECT_EQ(end.show(c.result), run_ending::program_stopped);

    // The chewing stops first, slot by slot, before anything waits for the line.
    const std::vector<sound_event>& sounds = end.p.sounds;
    // Six stops with handles 1 to 6 in slot order, and no other sound call.
    ASSERT_EQ(sounds.size(), 6u);
    for (int slot = 0; slot < 6; ++slot) {
      EXPECT_EQ(sounds[slot].call, sound_call::stop);
      EXPECT_EQ(sounds[slot].handle, slot + 1);
    }
    EXPECT_EQ(end.row(1, c.colour), full_row(c.first_line));
    EXPECT_EQ(end.row(2, c.colour), full_row(c.second_line));
    EXPECT_EQ(end.row(3, c.colour), full_row("? ok"));
    // Everything from pixel row 24 down, below the three 8-pixel text rows, is black.
    EXPECT_EQ(pixels_of_colour(end.p.page().pixels(), 0, {0, 24, screen_width - 1, screen_height - 1}).size(),
              std::size_t{screen_width} * (screen_height - 24));
    EXPECT_EQ(end.game.end_reply, "ok");
    // Enter moved the cursor to the row after the prompt line.
    EXPECT_EQ(end.p.page().cursor_row(), 4);
    EXPECT_TRUE(end.p.close_requested());
  }
}

TEST(end_screen, takes_keys_already_waiting_first_and_an_enter_among_them_ends_at_once) {
  ending_game end;
  // Enter is the third waiting key, so the reply is "hi", and both "z" and the timed "later" stay
  // unread.
  end.press_now(std::string("hi") + enter + "z");
  end.p.type_at(0, 0, std::string("later") + enter);
  EXPECT_EQ(end.show(outcome::won), run_ending::program_stopped);
  EXPECT_EQ(end.game.end_reply, "hi");
  EXPECT_EQ(end.row(3, 1), full_row("? hi"));
  EXPECT_TRUE(end.p.close_requested());
  // Nothing more was read after Enter.
  EXPECT_EQ(end.p.read_key(), "z");
  EXPECT_EQ(end.p.read_key(), "l");
}

TEST(end_screen, quits_without_waiting_again_even_on_an_empty_line) {
  ending_game end;
  end.press_now(std::string(1, enter));
  EXPECT_EQ(end.show(outcome::lost), run_ending::program_stopped);  // no key left: a wait would stall
  EXPECT_EQ(end.game.end_reply, "");
  EXPECT_TRUE(end.p.close_requested());
}

TEST(end_screen, backspace_takes_back_typed_characters_but_never_the_prompt) {
  ending_game end;
  // "abc" less two backspaces, plus "d", gives "ad".
  end.p.type_at(0, 0, std::string("abc") + backspace + backspace + "d");
  end.p.press_at(0, 10, {0, 0x4B});  // the left arrow: no character, passed over
  // Four backspaces remove "ad", and the last two reach only the prompt, which stays. The "q" that
  // follows is then the whole reply.
  end.p.type_at(0, 11, std::string(4, backspace) + "q" + enter);
  end.show(outcome::lost);
  EXPECT_EQ(end.game.end_reply, "q");
  EXPECT_EQ(end.row(3, 4), full_row("? q"));
}

TEST(end_screen, a_stop_while_the_prompt_waits_ends_at_once_without_the_close_request) {
  ending_game end;
  // The platform stops the program once line input begins, so no key is read.
  end.p.stop_during_line_input = true;
  end.press_now(std::string("abc") + enter);
  EXPECT_EQ(end.show(outcome::won), run_ending::program_stopped);
  EXPECT_TRUE(end.p.line_input_began);
  EXPECT_FALSE(end.p.close_requested());
  EXPECT_EQ(end.game.end_reply, "");
  // Only the prompt was echoed, and the waiting "a" is still queued.
  EXPECT_EQ(end.row(3, 1), full_row("? "));
  EXPECT_EQ(end.p.read_key(), "a");
}

TEST(line_input, echo_wraps_and_scrolls_and_backspace_crosses_back_over_a_row_start) {
  headless_platform p;
  p.set_screen_mode();
  // Row 2, so that the scroll later moves it to row 1.
  p.locate_cursor(2, 1);
  p.print_text("TOP", false);
  // Column 39 of the last row leaves two columns before the wrap.
  p.locate_cursor(25, 39);
  // "ab" fill the last row, "c" wraps and scrolls the page up one row, "d" follows it.
  p.type_at(0, 0, "abcd");
  // Three backspaces remove d, c and b; the second crosses back over row 25's start to the end of
  // row 24. Then "x" takes b's place.
  p.type_at(0, 4, std::string(3, backspace) + "x" + enter);

  std::string reply = "before";
  // true asks for a line end after Enter, which moves the cursor to column 1 of the next row. The
  // reply replaces "before" rather than adding to it.
  EXPECT_TRUE(p.input_line(reply, true));
  EXPECT_EQ(reply, "ax");
  const page_pixels& page = p.page().pixels();
  EXPECT_EQ(read_row(page, 1, 15, 0), full_row("TOP"));
  EXPECT_EQ(read_row(page, 24, 15, 0), full_row(std::string(38, ' ') + "ax"));
  EXPECT_EQ(read_row(page, 25, 15, 0), full_row(""));
  EXPECT_EQ(p.page().cursor_row(), 25);
  EXPECT_EQ(p.page().cursor_column(), 1);
}

TEST(line_input, echo_before_enter_shows_each_wrap) {
  headless_platform p;
  p.set_screen_mode();
  // Columns 38 to 40 take "abc", and "de" wraps onto row 4.
  p.locate_cursor(3, 38);
  p.type_at(0, 0, std::string("abcde") + enter);
  std::string reply;
  EXPECT_TRUE(p.input_line(reply, false));
  EXPECT_EQ(reply, "abcde");
  EXPECT_EQ(read_row(p.page().pixels(), 3, 15, 0), full_row(std::string(37, ' ') + "abc"));
  EXPECT_EQ(read_row(p.page().pixels(), 4, 15, 0), full_row("de"));
  // Without the line end the cursor stays after the text.
  EXPECT_EQ(p.page().cursor_row(), 4);
  EXPECT_EQ(p.page().cursor_column(), 3);
}

TEST(line_input, keys_without_a_character_type_nothing_not_even_a_blank) {
  headless_platform p;
  p.set_screen_mode();
  p.type_at(0, 0, "a");
  p.press_at(0, 1, {0, 0x4B});  // the left arrow
  p.press_at(0, 2, {0, 0x3B});  // F1
  p.type_at(0, 3, std::string("b") + enter);
  std::string reply;
  EXPECT_TRUE(p.input_line(reply, false));
  EXPECT_EQ(reply, "ab");
  // The echo matches the reply, with no blank for the skipped keys.
  EXPECT_EQ(read_row(p.page().pixels(), 1, 15, 0), full_row("ab"));
}
