// The 51 tile pictures of KRZ-TILE.DAT and drawing one tile on the play screen.
#pragma once

namespace game {
void load_tile_set();
void draw_tile(int tile_no, int x, int y);
}  // namespace game
