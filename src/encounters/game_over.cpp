// Game over: the hero spins and slows down on a grey screen, then a panel offers CONTINUE
// (play again from the start screen, progress kept) or QUIT (back to the title screen).
#include "encounters/game_over.h"

#include <string>
#include <string_view>

#include "state/sound_effects.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "state/game_state.h"
#include "state/reentry.h"
#include "world/sprites.h"

namespace game {
namespace {

using namespace platform;

// The panel's tune, read in units of two characters: a unit starting with a blank is a rest.
constexpr std::string_view tune_half_1 =
    "o4e e e e o3b b b b         o4e f+g+a b b b b                 b b o5c d e e e e       "
    "          e e d c o4b b b b                 b b b b a a ";
constexpr std::string_view tune_half_2 =
    "b b o5c c c c         o4b b a a g g a a b b b b         a a g g f+f+g+g+a+a+a+a+        "
    "o5c+c+c+c+o4b b b b                         ";
// Even lengths guarantee that substr(at, 2) yields whole units, so a note and its sharp sign stay
// together. The halves have 71 and 66 units; an edit to the tune must keep the pairs aligned.
static_assert(tune_half_1.size() == 2 * 71 && tune_half_2.size() == 2 * 66);

constexpr int continue_row = 20;
constexpr int quit_row = 22;
const std::string pointer(1, '\x10');

// Runs 60 frames. The tempo falls from 255 to 137, which lengthens the rest between frames, while
// the tone sinks from 706 to 470.
void spin() {
  int tempo = 255;
  for (int turn = 1; turn <= 15; ++turn)
    for (int f = 1; f <= 4; ++f) {
      // Repaints the grey background first, so the previous frame does not show through the new
      // one.
      draw_line(150, 100, 168, 118, 8, LineStyle::filled_box);
      draw_sprite(f, 150, 100);
      play_music("t" + trim_left(number_to_text(tempo)) + "p16");
      flush_keys();
      tempo -= 2;
      play_tone(200 + 2 * tempo, 0.3);
    }
}

void draw_panel() {
  draw_line(80, 127, 239, 184, 0, LineStyle::filled_box);
  draw_line(78, 125, 241, 186, 0, LineStyle::box);
  set_text_color(9);
  locate(18, 16);
  print_text("GAME OVER!");
  set_text_color(7);
  locate(continue_row, 17);
  print_text(pick({"CONTINUE"_cp, "CONTINUAR"_cp}));
  locate(quit_row, 17);
  print_text(pick({"QUIT"_cp, "QUITAR"_cp}));
}

// Erases the mark at the old row before updating selected, which serves both as the choice and as
// the screen row.
void move_pointer(int& selected, int to) {
  locate(selected, 15);
  print_text(" ");
  selected = to;
  locate(selected, 15);
  print_text(pointer);
}

// The energy must be restored before either jump, since neither returns here. The continue counter
// stops at 99, but continuing is still allowed after that.
[[noreturn]] void choose(int selected) {
  clear_screen();
  state.energy = 5;
  if (selected == continue_row) {
    if (state.continues_used < 99) state.continues_used += 1;
    jump_to(Reentry::begin_play);
  }
  jump_to(Reentry::title_loop);
}

}  // namespace

void game_over() {
  clear_screen();
  flood_fill(1, 1, 8);
  spin();
  draw_line(150, 100, 168, 118, 8, LineStyle::filled_box);
  draw_sprite(5, 150, 100);

  play_sound_effect(16);
  int half = 1;
  // Sets sixteenth notes and legato for the whole tune, whose units carry just notes, octaves and
  // rests.
  play_music("p2l16mlp64");
  flush_keys();

  draw_panel();
  int selected = continue_row;
  set_text_color(13);
  locate(selected, 15);
  print_text(pointer);

  // Leaves only through choose.
  for (;;) {
    std::string_view tune = half == 1 ? tune_half_1 : tune_half_2;
    for (size_t at = 0; at < tune.size(); at += 2) {
      std::string_view unit = tune.substr(at, 2);
      play_music(unit[0] == ' ' ? std::string_view("p16") : unit);
      // Polling after every unit keeps the panel responsive while the tune plays. An arrow
      // pointing past the end of the menu does nothing.
      for (int poll = 1; poll <= 4; ++poll) {
        state.key_string = upper(poll_key());
        if (state.key_string == key_up && selected == quit_row) move_pointer(selected, continue_row);
        else if (state.key_string == key_down && selected == continue_row) move_pointer(selected, quit_row);
        else if (state.key_string == "\r") choose(selected);
      }
    }
    half = half == 1 ? 2 : 1;
  }
}

}  // namespace game
