// The tile pictures: read once from KRZ-TILE.DAT, drawn through a one-tile buffer.
#include "world/tile_set.h"

#include <cstdint>
#include <string>

#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/numbers.h"
#include "platform/program.h"
#include "platform/screen.h"
#include "state/game_state.h"

namespace game {
namespace {

constexpr const char* tile_file = "KRZ-TILE.DAT";
constexpr int tile_count = 51;
constexpr int tile_words = 66;

// The file ending early is fatal: there is no partial tile set.
std::string next_tile_line(int tile) {
  if (platform::end_of_file(1)) {
    platform::close_file(1);
    platform::fatal_error(std::string(tile_file) + ": the file ends inside tile " + std::to_string(tile));
  }
  return platform::read_line(1);
}

}  // namespace

void load_tile_set() {
  platform::open_file(tile_file, platform::FileMode::input, 1);
  for (int t = 0; t < tile_count; ++t) {
    // Free text before a section's "[" header is skipped.
    for (;;) {
      std::string line = next_tile_line(t);
      if (!line.empty() && line[0] == '[') break;
    }
    auto& words = state.tile_store[t];
    for (int w = 0; w < tile_words; ++w) {
      // The word is the number's 16-bit two's-complement pattern: -1 sets all 16 bits.
      double value = platform::text_to_number(next_tile_line(t));
      // A number no 16-bit word can hold would overflow the integer it is stored in.
      if (!(value > -32768.5 && value < 32767.5)) {
        platform::close_file(1);
        platform::fatal_error(std::string(tile_file) + ": tile " + std::to_string(t) + ", word " +
                              std::to_string(w) + ": " + platform::trim_left(platform::number_to_text(value)) +
                              " is outside -32768..32767");
      }
      words[w] = static_cast<uint16_t>(platform::store_int(value));
    }
    // Every drawing of a tile assumes a 16 by 16 block.
    if (words[0] != 16 || words[1] != 16) {
      platform::close_file(1);
      platform::fatal_error(std::string(tile_file) + ": tile " + std::to_string(t) + " is " +
                            std::to_string(static_cast<int16_t>(words[0])) + " by " +
                            std::to_string(static_cast<int16_t>(words[1])) +
                            " pixels, not 16 by 16");
    }
    platform::flush_keys();
  }
  platform::close_file(1);
}

void draw_tile(int tile_no, int x, int y) {
  if (tile_no < 0 || tile_no >= tile_count)
    platform::fatal_error("tile number " + std::to_string(tile_no) + " is outside the tile set");
  // A run of equal tiles is drawn from the buffer without copying again.
  if (tile_no != state.cached_tile) {
    state.tile_buffer = state.tile_store[tile_no];
    state.cached_tile = static_cast<i16>(tile_no);
  }
  platform::put_block(x, y, state.tile_buffer);
}

}  // namespace game
