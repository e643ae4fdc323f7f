// The step handlers behind step_events, one per tile family, and the small helpers they share.
#pragma once
#include "state/game_state.h"

namespace game {

// Terrain (walls, water, ice, the warp, levers, rocks, blocks).
void step_solid();
void step_water();
void step_iron_ground();
void step_ice();
void step_warp();
void step_lever();
void step_cracked_wall();
void step_rock();
void step_cracked_rock();
void step_broken_rock();
void step_block();

// Mowing and trampling secrets.
void step_tall_grass();
void step_counted_ground();

// Item boxes, locked doors, heart containers and ocarina spots.
void step_item_box();
void step_locked_door();
void step_heart();
void step_ocarina_spot();

// Characters and their errands.
void step_message_tile();
void step_talker();
void step_hidden_spot();
void step_gatekeeper();
void step_waiting_person();
void step_friend();
void step_meeting_spot();
void step_host();      // tile 36
void step_visitor();   // tile 37

// Battles, crystals and the ending.
void step_sage();             // tile 30, battle 1
void step_guard();            // tile 46, battle 2
void step_boss();             // tile 48
void step_monster();          // tile 50, battle 7
void step_gambler();          // tile 36 on screen 27, battle 8
void step_crystal();          // tile 39
void step_final_enemy();      // tile 37 on screen 16

// The hero stays on his cell.
inline void block_step() {
  state.target_row = state.hero_row;
  state.target_col = state.hero_col;
}
inline bool target_is(int row, int col) { return state.target_row == row && state.target_col == col; }
inline i16& target_cell() { return state.grid[state.target_row][state.target_col]; }
inline i16& cell(int row, int col) { return state.grid[row][col]; }

// A cell of the grid; row 0 stands for the target cell in the tables of the handlers.
struct Cell {
  i16 row = 0, col = 0;
};
inline i16& cell(Cell c) { return c.row == 0 ? target_cell() : state.grid[c.row][c.col]; }

// Runs a battle whose loss ends play: a lost one goes on to the game over and never comes back.
void fight_or_lose(int boss);

}  // namespace game
