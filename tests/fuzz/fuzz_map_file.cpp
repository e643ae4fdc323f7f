// KRZ-MAP.DAT and KRZ-CHK.DAT from one input split in two: the check, the loader (whether or
// not the check passed) and the grids of a few screens drawn with a plain tile set.
#include <array>
#include <cstdint>

#include "world/map_file.h"
#include "world/tile_set.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto [map, checksums] = fuzz::split(fuzz::bytes(data, size));
  fuzz::write_file("KRZ-MAP.DAT", map);
  fuzz::write_file("KRZ-CHK.DAT", checksums);
  {
    fuzz::Machine machine;
    fuzz::runs_to_end(game::check_map_file);
  }
  fuzz::Machine machine;
  if (!fuzz::runs_to_end(game::load_map_file)) return 0;
  for (auto& tile : game::state.tile_store) {
    tile = {};
    tile[0] = tile[1] = 16;
  }
  for (int screen : {1, 46, 100, 1 + static_cast<int>(size % 100)}) {
    game::state.screen = static_cast<game::i16>(screen);
    fuzz::runs_to_end([] {
      game::build_screen_grid();
      game::draw_screen_grid();
    });
  }
  return 0;
}
