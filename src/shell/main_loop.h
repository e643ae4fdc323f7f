// The pieces of play's main loop, for tests (begin_play and main_loop themselves are
// re-entry points, declared in program.h).
#pragma once

namespace game {

// One pass: the rest that paces the game, the water, the random tile changes, one key.
void main_loop_pass();
// Acts on one key as the main loop does (key_string already upper-cased).
void handle_play_key();
// Draws tile_under_hero over the hero's cell.
void restore_hero_cell();
// Draws the hero facing his way on his cell.
void draw_hero();

}  // namespace game
