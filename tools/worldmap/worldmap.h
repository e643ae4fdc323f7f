// Pictures of the compiled world for checking it by eye: the 100 screens as one map, the tile
// sheet and the portrait sheet, drawn with the game's own display.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "datac.h"

namespace game::worldmap {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;  // 0xRRGGBB, row-major
};

// 10 x 10 screens of 256 x 160 pixels, screen 1 at the top left, each with its number.
Picture render_world(const datac::TileSet& tiles, const std::vector<std::string>& map_lines);
// Every tile four times enlarged with its number and name.
Picture render_tiles(const datac::TileFile& tiles);
// Every portrait on a black screen of the mode it is shown in, with its number and name.
Picture render_portraits(const std::vector<datac::Portrait>& portraits);

// The screen mode a portrait is drawn in: the title and ending pictures, and any picture
// too large for the play screen, belong to the 640 x 480 mode.
bool shown_in_high_mode(const datac::Portrait& portrait);

// Reads the data files of data_dir and writes world.png, tiles.png and portraits.png for
// those it finds; returns the paths written. Throws datac::DataError on a bad file.
std::vector<std::filesystem::path> render_folder(const std::filesystem::path& data_dir,
                                                 const std::filesystem::path& out_dir);

}  // namespace game::worldmap
