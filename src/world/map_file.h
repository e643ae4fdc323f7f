// The map file with its checksum check, and the grid of the current screen.
#pragma once

namespace game {
void check_map_file();
void load_map_file();
void build_screen_grid();
void draw_screen_grid();
// Top-left pixel of a grid cell.
inline int cell_x(int col) { return 16 * (col - 1); }
inline int cell_y(int row) { return 16 * row + 24; }
}  // namespace game
