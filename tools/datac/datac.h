// The data compiler: turns the readable world sources of data/ into the six files the game
// reads (CP437, CR LF) and back again, refusing bad sources with the file and line at fault.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace game::datac {

// A refused source or data file; the message reads "file:line: reason".
struct DataError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The text of one file and the name used for it in messages.
struct Source {
  std::string name;
  std::string text;
};

inline constexpr int tile_count = 51;
inline constexpr int tile_words = 66;
inline constexpr int screen_count = 100;
inline constexpr int screen_rows = 10;
inline constexpr int screen_cols = 16;
inline constexpr int map_line_length = screen_rows * screen_cols;
inline constexpr int checksum_groups = map_line_length / 5;
inline constexpr int max_page_rows = 4;
inline constexpr int max_row_chars = 35;
// Written after the last portrait and the last dialogue: both readers stop only at a "[" line,
// and no caller asks for number -1.
inline constexpr std::string_view end_marker = "[-1]";

using TileSet = std::array<std::array<uint16_t, tile_words>, tile_count>;

// Sources -> data files (the returned strings are the exact file bytes).
std::string compile_tiles(const Source& tiles);
struct MapFiles {
  std::string map;        // KRZ-MAP.DAT
  std::string checksums;  // KRZ-CHK.DAT
};
MapFiles compile_map(const Source& screens, const Source& legend);
std::string compile_portraits(const Source& portraits);
std::string compile_dialogues(const Source& dialogues);

// Data files -> sources (UTF-8, LF).
std::string decompile_tiles(const Source& tile_file);
// The checksum file is checked against the map when it is given (non-empty name).
std::string decompile_map(const Source& map_file, const Source& checksum_file, const Source& legend);
std::string decompile_portraits(const Source& portrait_file);
std::string decompile_dialogues(const Source& dialogue_file);
// The legend the world was made with, for decompiling without one.
std::string default_legend();

// The data files read as the game reads them, for the tools that draw the world.
struct TileFile {
  TileSet words{};
  std::array<std::string, tile_count> names;  // CP437, from the section headers
};
TileFile read_tile_file(const Source& tile_file);
std::vector<std::string> read_map_file(const Source& map_file);  // 100 lines of tile codes
struct Portrait {
  int number = 0;
  int x = 0, y = 0;
  std::string name;               // CP437, from the header after the number
  std::vector<std::string> rows;  // hex-art rows
};
std::vector<Portrait> read_portrait_file(const Source& portrait_file);

// The parts of the world, each a set of sources and the data files made from them.
enum class Part { tiles, map, portraits, text_en, text_es };
struct PartFiles {
  Part part;
  std::string_view name;  // as given to --only
  std::vector<std::string_view> sources;
  std::vector<std::string_view> outputs;
};
const std::vector<PartFiles>& parts();

Source read_source(const std::filesystem::path& path);  // throws DataError when unreadable
// Compiles one part from data_dir into out_dir; outputs are replaced only when all succeed.
void compile_part(Part part, const std::filesystem::path& data_dir, const std::filesystem::path& out_dir);
// Decompiles one part; legend_file may be empty (the default legend is used).
void decompile_part(Part part, const std::filesystem::path& in_dir, const std::filesystem::path& out_dir,
                    const std::filesystem::path& legend_file);

}  // namespace game::datac
