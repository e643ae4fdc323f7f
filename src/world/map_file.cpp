// The map: 100 lines of 160 tile characters, checked against KRZ-CHK.DAT before loading.
#include "world/map_file.h"

#include <string>

#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/numbers.h"
#include "platform/program.h"
#include "platform/screen.h"
#include "state/game_state.h"
#include "world/tile_set.h"

namespace game {
namespace {

constexpr const char* map_file = "KRZ-MAP.DAT";
constexpr const char* check_file = "KRZ-CHK.DAT";
// One character per grid cell: 10 rows of 16.
constexpr int line_length = 160;
// Must divide line_length evenly, or the last group would read past the end of the line. 160 / 5
// gives 32 check lines for each map line.
constexpr int group_length = 5;
constexpr int first_tile_char = '(';  // tile 0
constexpr int last_tile_char = 'Z';   // tile 50

// The screen says only "Check failed!"; stderr says which group of which line.
[[noreturn]] void check_failed(int line_no, int first_char, int sum, int check_line_no) {
  platform::close_all_files();
  platform::set_text_color(7);
  platform::clear_screen();
  platform::print_text("Check failed!");
  platform::print_newline();
  platform::fail_after_key("Check failed: " + std::string(map_file) + " line " + std::to_string(line_no) +
                           ", characters " + std::to_string(first_char) + " to " +
                           std::to_string(first_char + group_length - 1) + " sum to " + std::to_string(sum) +
                           ", which is not line " + std::to_string(check_line_no) + " of " + check_file);
}

}  // namespace

// Reads both files in step: each map line uses up the next 32 lines of the check file, one
// character sum per line. Five "(" characters, code 40 each, need a check line reading 200.
void check_map_file() {
  platform::open_file(map_file, platform::FileMode::input, 1);
  platform::open_file(check_file, platform::FileMode::input, 2);
  int line_no = 0;
  do {
    std::string line = platform::read_line(1);
    ++line_no;
    // Must come before the sums, which index the line up to character 159 without a further test.
    if (static_cast<int>(line.size()) != line_length) {
      platform::close_all_files();
      platform::fail_quietly(std::string(map_file) + ": line " + std::to_string(line_no) + " has " +
                             std::to_string(line.size()) + " characters, not 160");
    }
    for (int p = 0; p < line_length; p += group_length) {
      int sum = 0;
      // The cast keeps codes above 127 positive where char is signed.
      for (int k = p; k < p + group_length; ++k) sum += static_cast<unsigned char>(line[k]);
      // Compared as text: a blank or a sign before the digits fails.
      std::string expected = platform::trim_left(platform::trim_right(platform::number_to_text(sum)));
      if (platform::read_line(2) != expected)
        check_failed(line_no, p + 1, sum, (line_no - 1) * (line_length / group_length) + p / group_length + 1);
    }
  } while (!platform::end_of_file(1));
  platform::close_file(1);
  platform::close_file(2);
}

// Fills map_lines 1 to 100, so the index is the screen number and entry 0 stays empty. Line length
// is not tested here; build_screen_grid refuses a line that is not 160 characters long.
void load_map_file() {
  platform::open_file(map_file, platform::FileMode::input, 1);
  for (int n = 1; n <= 100; ++n) {
    std::string line = platform::read_line(1);
    // The check only proves the sums; a character that is no tile is refused here.
    for (size_t k = 0; k < line.size(); ++k) {
      int code = static_cast<unsigned char>(line[k]);
      if (code < first_tile_char || code > last_tile_char) {
        platform::close_file(1);
        platform::fatal_error(std::string(map_file) + ": line " + std::to_string(n) + ", column " +
                              std::to_string(k + 1) + ": character code " + std::to_string(code) +
                              " is not a tile (\"(\" to \"Z\")");
      }
    }
    state.map_lines[n] = std::move(line);
  }
  platform::close_file(1);
}

// Decodes the current screen's line row by row into grid: row 2, column 1 comes from character 16,
// and a "+" (code 43) becomes tile 3. Writing the grid anew discards changes made to its cells
// since the last build.
void build_screen_grid() {
  // The range test comes first so that map_lines is not indexed with a bad screen number.
  if (state.screen < 1 || state.screen > 100 ||
      static_cast<int>(state.map_lines[state.screen].size()) != line_length)
    platform::fatal_error("screen " + std::to_string(state.screen) + " has no map line");
  const std::string& line = state.map_lines[state.screen];
  size_t k = 0;
  for (int row = 1; row <= 10; ++row)
    for (int col = 1; col <= 16; ++col, ++k)
      state.grid[row][col] = static_cast<i16>(static_cast<unsigned char>(line[k]) - first_tile_char);
}

// Draws the grid as it stands, so build_screen_grid has to run first after a change of screen. A
// cell outside 0..50 ends in draw_tile's fatal error.
void draw_screen_grid() {
  // Column by column, so runs of equal tiles down a column reuse the tile buffer.
  for (int col = 1; col <= 16; ++col)
    for (int row = 1; row <= 10; ++row) draw_tile(state.grid[row][col], cell_x(col), cell_y(row));
  // Drops keys typed while the screen was being drawn.
  platform::flush_keys();
}

}  // namespace game
