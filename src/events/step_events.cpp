// The dispatch on the tile the hero steps towards, and the terrain handlers.
#include "events/step_events.h"

#include <exception>

#include "events/event_services.h"
#include "events/handlers.h"
#include "events/load_screen.h"
#include "platform/keyboard.h"
#include "world/map_file.h"
#include "world/sprites.h"

namespace game {
namespace {

using Handler = void (*)();

// Tile numbers are unique in the table below, so the order of its rows does not matter.
struct TileHandler {
  i16 tile;
  Handler run;
};

// Tiles not listed (0, 3, 4, 5, 6, 7, 9, 26, 35, 38) have no handler: the hero walks onto them.
constexpr TileHandler tile_handlers[] = {
    {1, step_counted_ground},  {2, step_tall_grass},
    {8, step_hidden_spot},     {10, step_counted_ground}, {11, step_lever},
    {12, step_rock},           {13, step_solid},          {14, step_solid},
    {15, step_solid},          {16, step_solid},          {17, step_solid},
    {18, step_solid},          {19, step_iron_ground},    {20, step_solid},
    {21, step_block},          {22, step_block},          {23, step_cracked_rock},
    {24, step_broken_rock},    {25, step_water},          {27, step_message_tile},
    {28, step_talker},         {29, step_heart},          {30, step_sage},
    {31, step_locked_door},    {32, step_gatekeeper},     {33, step_solid},
    {34, step_solid},          {36, step_host},           {37, step_visitor},
    {39, step_crystal},        {40, step_meeting_spot},   {41, step_friend},
    {42, step_waiting_person}, {43, step_ice},            {44, step_item_box},
    {45, step_warp},           {46, step_guard},          {47, step_cracked_wall},
    {48, step_boss},           {49, step_ocarina_spot},   {50, step_monster},
};

// The neighbour of (row, col) in the facing direction; false when it lies off the screen.
bool beyond(int facing, int& row, int& col) {
  // Facing 1 is right, 2 down, 3 left and any other value up. row and col are changed even when
  // the result is false, so callers pass copies: from column 16 facing right, col comes back as
  // 17.
  switch (facing) {
    case 1: ++col; break;
    case 2: ++row; break;
    case 3: --col; break;
    default: --row; break;
  }
  return row >= 1 && row <= 10 && col >= 1 && col <= 16;
}

void draw_hero_at_target() { draw_sprite(state.facing, cell_x(state.target_col), cell_y(state.target_row)); }

}  // namespace

// Handlers answer through the target: one that leaves it alone lets the hero in, one that calls
// block_step sets it back to his own cell. A tile without a handler changes nothing.
void step_events() {
  // Copied before the handler runs, since handlers may overwrite the cell; the new tile is not
  // handled in the same step.
  const i16 tile = state.grid[state.target_row][state.target_col];
  for (const TileHandler& entry : tile_handlers) {
    if (entry.tile != tile) continue;
    entry.run();
    return;
  }
}

// The battle's result also stays in state.scratch_i after a win; 0 means lost. A test's
// replacement for game_over must leave by a jump or exception too, or the process ends here.
void fight_or_lose(int boss) {
  state.scratch_i = static_cast<i16>(services.boss_battle(boss));
  if (state.scratch_i == 0) {
    services.game_over();
    std::terminate();  // game_over leaves by a jump and never comes back
  }
}

void step_solid() { block_step(); }

// Returning without block_step is what lets the hero into the water.
void step_water() {
  if (flag_set(flag_diving_suit)) return;
  services.show_dialogue(59);
  block_step();
}

void step_iron_ground() {
  if (flag_set(flag_iron_boots)) return;
  services.show_dialogue(43);
  block_step();
}

// Without the spiked boots the target is pushed on while the next cell is also tile 43. Facing
// right onto ice in columns 5 to 7, it goes from 5 to 7 and stops there, because column 8 is not
// ice.
void step_ice() {
  if (flag_set(flag_spiked_boots)) return;
  draw_hero_at_target();
  for (;;) {
    int row = state.target_row, col = state.target_col;
    if (!beyond(state.facing, row, col) || state.grid[row][col] != 43) break;
    state.target_row = static_cast<i16>(row);
    state.target_col = static_cast<i16>(col);
    draw_hero_at_target();
    services.play_sound_effect(11);
    platform::flush_keys();
  }
  // Paints over the hero pictures left on the cells he slid across.
  draw_screen_grid();
}

// Hero and target get the same cell, so the step ends there without block_step. They are set
// before load_screen, which reads the tile under the hero.
void step_warp() {
  services.play_sound_effect(16);
  state.screen = 77;
  state.hero_row = 5;
  state.hero_col = 10;
  state.target_row = 5;
  state.target_col = 10;
  load_screen();
}

// On screen 43 the pull is kept in a flag, and the reload then leaves out the three water cells at
// (5, 7) to (5, 9).
void step_lever() {
  if (state.screen == 43 && target_is(4, 11) && !flag_set(flag_lever43_pulled)) {
    set_flag(flag_lever43_pulled);
    services.play_sound_effect(1);
    load_screen();
  }
  if (state.screen == 86 && target_is(3, 10)) {
    // Changes only the grid, so the next rebuild of screen 86 undoes it.
    cell(10, 8) = 3;
    services.play_sound_effect(1);
    draw_screen_grid();
  }
  block_step();
}

// The opened wall is not recorded in a flag and returns when the screen is rebuilt.
void step_cracked_wall() {
  if (flag_set(flag_bomb_briefcase)) {
    services.play_sound_effect(16);
    target_cell() = 0;
    draw_screen_grid();
  } else {
    services.show_dialogue(78);
  }
  block_step();
}

// First of three blows: 12 becomes 23, then 24, then 0. Only this one needs the axe, and the hero
// stays in place for each.
void step_rock() {
  if (flag_set(flag_heavy_axe)) {
    services.play_sound_effect(16);
    target_cell() = 23;
    draw_screen_grid();
  }
  block_step();
}

void step_cracked_rock() {
  services.play_sound_effect(16);
  target_cell() = 24;
  draw_screen_grid();
  block_step();
}

// The last blow clears the cell unless something lies beneath it: on screen 54 tile 29 takes its
// place, and on screen 94 breaking any such rock puts tile 44 at (5, 5), each only while its flag
// is clear.
void step_broken_rock() {
  services.play_sound_effect(16);
  target_cell() = 0;
  if (state.screen == 54 && !flag_set(flag_heart54)) {
    target_cell() = 29;
    services.play_sound_effect(1);
  }
  if (state.screen == 94 && !flag_set(flag_key94)) {
    cell(5, 5) = 44;
    services.play_sound_effect(1);
  }
  draw_screen_grid();
  block_step();
}

// A push needs the dragon ring and tile 7 in the cell behind the block. Tile 22 moves on as 21 and
// 21 as 20, which is solid, so a block can be pushed twice at most.
void step_block() {
  int row = state.target_row, col = state.target_col;
  if (flag_set(flag_dragon_ring) && beyond(state.facing, row, col) && state.grid[row][col] == 7) {
    // Must come before the next line, which overwrites the tile number tested here.
    state.grid[row][col] = target_cell() == 21 ? 20 : 21;
    target_cell() = 7;
    draw_screen_grid();
  }
  block_step();
}

}  // namespace game
