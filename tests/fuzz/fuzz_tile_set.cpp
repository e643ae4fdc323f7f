// KRZ-TILE.DAT on arbitrary bytes: loading, then every tile drawn where the grid puts tiles.
#include "world/map_file.h"
#include "world/tile_set.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Machine machine;
  fuzz::write_file("KRZ-TILE.DAT", fuzz::bytes(data, size));
  if (!fuzz::runs_to_end(game::load_tile_set)) return 0;
  fuzz::runs_to_end([] {
    for (int t = 0; t < 51; ++t) {
      game::draw_tile(t, game::cell_x(1 + t % 16), game::cell_y(1 + t % 10));
      game::draw_tile(t, game::cell_x(16), game::cell_y(10));  // the bottom-right cell
    }
  });
  return 0;
}
