// Play: placing the hero, the paced main loop, moving, and the four questions on the top rows.
#include "shell/main_loop.h"

#include <string_view>

#include "events/event_services.h"
#include "events/load_screen.h"
#include "events/step_events.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "state/game_state.h"
#include "shell/program.h"
#include "world/status_bar.h"
#include "world/map_file.h"
#include "world/sprites.h"
#include "world/tile_set.h"

namespace game {
namespace {

// Tile numbers as they stand in state.grid; water_ripple is drawn here but not stored there.
constexpr i16 water = 25, water_ripple = 26, ground = 5, sand_wall = 15, monster = 50;

struct Move {
  char scan;          // second character of the arrow key
  i16 facing;
  // Set for every direction but up; move_hero then zeroes state.north_walk, so a run of steps
  // north is broken by any other arrow, even one that leads nowhere.
  bool ends_north_walk;
  int d_row, d_col;
};

constexpr Move moves[] = {
    {'K', 3, true, 0, -1},   // left
    {'M', 1, true, 0, 1},    // right
    {'H', 4, false, -1, 0},  // up
    {'P', 2, true, 1, 0},    // down
};

bool is_hero_cell(int row, int col) { return row == state.hero_row && col == state.hero_col; }

// Ripples at tick 9 and calms at tick 19. Only the picture changes; the grid keeps the water
// number, so the next search finds the same cells. The hero's cell is skipped because the tile
// would paint over him.
void animate_water() {
  if (state.anim_tick != 9 && state.anim_tick != 19) return;
  const int picture = state.anim_tick == 9 ? water_ripple : water;
  for (int col = 1; col <= 16; ++col)
    for (int row = 1; row <= 10; ++row)
      if (state.grid[row][col] == water && !is_hero_cell(row, col)) draw_tile(picture, cell_x(col), cell_y(row));
}

// Monsters rise from the sand of screens 10, 20 and 25; on screen 5 walls come and go.
void random_tile_changes() {
  for (int i = 0; i < 2; ++i) {
    // The target fields serve as scratch here; move_hero sets both anew before it calls
    // step_events().
    state.target_col = static_cast<i16>(2 + platform::random_int(14));
    state.target_row = static_cast<i16>(2 + platform::random_int(8));
    const int row = state.target_row, col = state.target_col;
    if (is_hero_cell(row, col)) continue;
    // A reference, so the assignments below change the grid itself, and each is followed by a draw
    // to keep the picture in step.
    i16& tile = state.grid[row][col];
    if (state.screen == 10 || state.screen == 20 || state.screen == 25) {
      if (tile == ground) {
        tile = monster;
        draw_tile(tile, cell_x(col), cell_y(row));
      }
    } else if (state.screen == 5) {
      if (tile == ground || tile == sand_wall) {
        tile = tile == ground ? sand_wall : ground;
        draw_tile(tile, cell_x(col), cell_y(row));
      }
    }
  }
}

// The world's outer edge has no screens beyond it.
bool leaves_world(const Move& move) {
  if (move.d_col < 0) return state.screen % 10 == 1;
  if (move.d_col > 0) return state.screen % 10 == 0;
  if (move.d_row < 0) return state.screen <= 10;
  return state.screen > 90;
}

// Inside the grid the target is set first, step_events() runs, and the hero's place is read back
// from the target, so a step event can hold or divert him by changing it. Only the coordinate
// along the move is read back.
void move_hero(const Move& move) {
  state.facing = move.facing;
  if (move.ends_north_walk) state.north_walk = 0;
  const int row = state.hero_row + move.d_row, col = state.hero_col + move.d_col;
  if (row >= 1 && row <= 10 && col >= 1 && col <= 16) {
    state.target_row = static_cast<i16>(row);
    state.target_col = static_cast<i16>(col);
    step_events();
    // Must run while hero_row and hero_col still name the old cell and tile_under_hero still holds
    // its tile.
    restore_hero_cell();
    if (move.d_col != 0)
      state.hero_col = state.target_col;
    else
      state.hero_row = state.target_row;
  } else if (leaves_world(move)) {
    restore_hero_cell();  // a refused crossing only turns the hero
  } else {
    // The hero enters at the opposite edge: right from column 16 of screen 46 leads to column 1 of
    // screen 47, up from row 1 to row 10 of screen 36. load_screen() comes after the new number is
    // set.
    if (move.d_col != 0) {
      state.hero_col = move.d_col < 0 ? 16 : 1;
      state.screen = static_cast<i16>(state.screen + move.d_col);
    } else {
      state.hero_row = move.d_row < 0 ? 10 : 1;
      state.screen = static_cast<i16>(state.screen + 10 * move.d_row);
    }
    load_screen();
  }
  // Remembers the tile of the new cell before the hero covers it; the next restore_hero_cell()
  // depends on it.
  state.tile_under_hero = state.grid[state.hero_row][state.hero_col];
  draw_hero();
  draw_status_bar();
}

void ask(int row, std::string_view text) {
  platform::set_text_color(15);
  platform::locate(row, 1);
  platform::print_text(text);
  platform::print_newline();
}

// Waits for an answer: true for "Y" or "S", false for "N"; other keys are ignored.
bool yes_or_no() {
  for (;;) {
    state.key_string = platform::upper(platform::poll_key());
    if (state.key_string == "Y" || state.key_string == "S") return true;
    if (state.key_string == "N") return false;
  }
}

// Ends on "N" or once a spray is used. A yes with one spray or none beeps and waits for another
// answer, with the question still on the screen.
void spray_question() {
  ask(1, pick({"Use a First-Aid Spray? [y/n]"_cp, "¿Usar Spray de Primeros Auxilios? [s/n]"_cp}));
  while (yes_or_no()) {
    // The last spray is kept for battle, where one is enough.
    if (state.sprays > 1) {
      --state.sprays;
      state.energy = state.max_energy;
      state.battle_mistakes = 0;
      services.play_sound_effect(21);
      draw_status_bar();
      break;
    }
    platform::beep();
    platform::flush_keys();
  }
  platform::locate(1, 1);
  platform::print_text(platform::blanks(40));
}

void save_question() {
  ask(1, pick({"SAVE GAME? [y/n]"_cp, "¿SALVAR EL JUEGO? [s/n]"_cp}));
  if (yes_or_no()) services.save_game();
  platform::locate(1, 1);
  platform::print_text(platform::blanks(30));
  platform::print_newline();
}

// Without the flag nothing is asked, but the four rows are blanked all the same. The trip costs
// one energy point, though it cannot take the last one.
void teleport_question() {
  if (flag_set(flag_teleport)) {
    ask(1, pick({"     TELEPORT TO ROUD TOWN? [Y/N]"_cp, "     ¿VOLVER AL PUEBLO ROUD? [S/N]"_cp}));
    services.draw_portrait(4);
    if (yes_or_no()) {
      if (state.energy > 1) --state.energy;
      state.screen = 37;
      state.hero_col = 12;
      state.hero_row = 4;
      load_screen();
      draw_hero();
    }
  }
  for (int row = 1; row <= 4; ++row) {
    platform::locate(row, 1);
    platform::print_text(platform::blanks(39));
  }
}

// A yes leaves through jump_to, so the row is blanked just for a no.
void exit_question() {
  ask(5, pick({"EXIT? [Y/N]"_cp, "¿SALIR? [S/N]"_cp}));
  if (yes_or_no()) jump_to(Reentry::title_loop);
  platform::locate(5, 1);
  platform::print_text(platform::blanks(13));
  platform::print_newline();
}

}  // namespace

void restore_hero_cell() { draw_tile(state.tile_under_hero, cell_x(state.hero_col), cell_y(state.hero_row)); }

// state.facing doubles as the sprite number, so the values in moves must match the hero's
// pictures.
void draw_hero() { draw_sprite(state.facing, cell_x(state.hero_col), cell_y(state.hero_row)); }

// Restores tempo 120, on which the pace of the main loop depends, and puts the hero at a fixed
// start. It does not return, since main_loop() has no exit but a jump.
void begin_play() {
  platform::play_music("t120mn");
  state.battle_mistakes = 0;
  state.screen = 46;
  state.hero_col = 6;
  state.hero_row = 3;
  state.anim_tick = 0;
  state.facing = 2;
  load_screen();
  draw_hero();
  main_loop();
}

void main_loop() {
  for (;;) main_loop_pass();
}

// The rest is the game's clock: at tempo 120 a p64 lasts 31.25 ms, so the 19-tick cycle takes
// about 594 ms. The counter is reset after animate_water(), which has to see 19.
void main_loop_pass() {
  platform::play_music("p64");
  ++state.anim_tick;
  animate_water();
  if (state.anim_tick == 19) {
    random_tile_changes();
    state.anim_tick = 0;
  }
  state.key_string = platform::upper(platform::poll_key());
  handle_play_key();
}

// key is an alias of state.key_string, which the questions overwrite with their answers; returning
// at once keeps an answer from being tested as a command. Arrow keys arrive as two characters, a
// zero and then the scan letter, so a typed "H" does not move the hero.
void handle_play_key() {
  const std::string& key = state.key_string;
  if (key == " ") return spray_question();
  if (key == "S") return save_question();
  if (key == "T") return teleport_question();
  if (key == "\x1b") return exit_question();
  if (key.size() == 2 && key[0] == '\0')
    for (const Move& move : moves)
      if (key[1] == move.scan) return move_hero(move);
}

}  // namespace game
