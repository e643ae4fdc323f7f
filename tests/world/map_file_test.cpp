// The map check, loading the map, decoding a screen's grid and drawing it.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/image.h"
#include "world/map_file.h"
#include "world/tile_set.h"
#include "world_test_support.h"

namespace {

using world_test::PlayScreen;

// A map line of 160 tile characters: screen n, cell k gets a tile that varies with both.
std::string map_line(int n) {
  std::string line;
  for (int k = 0; k < 160; ++k) line += static_cast<char>('(' + (n * 7 + k * 3) % 51);
  return line;
}

// The 32 checksum lines of a map line: the sums of its five-character groups.
std::vector<std::string> checksums(const std::string& line) {
  std::vector<std::string> sums;
  for (size_t p = 0; p + 5 <= line.size(); p += 5) {
    int sum = 0;
    for (size_t k = p; k < p + 5; ++k) sum += static_cast<unsigned char>(line[k]);
    // Plain decimal digits without padding; the cases below show that a blank on either side fails
    // the check.
    sums.push_back(std::to_string(sum));
  }
  return sums;
}

std::vector<std::string> world_map(int lines = 100) {
  std::vector<std::string> map;
  // Screens count from 1 and the vector from 0, so screen n is found at map[n - 1].
  for (int n = 1; n <= lines; ++n) map.push_back(map_line(n));
  return map;
}

std::vector<std::string> checksum_file(const std::vector<std::string>& map) {
  std::vector<std::string> chk;
  for (const auto& line : map)
    for (auto& s : checksums(line)) chk.push_back(s);
  return chk;
}

// A failed check clears the screen, shows its message and waits for a key. A silent end leaves the
// screen as it was and waits for nothing.
enum class Outcome { passes, check_failed, ends_silently };

struct CheckCase {
  const char* name;
  // Changes the map after the checksums were computed, or the checksums themselves.
  void (*tamper)(std::vector<std::string>& map, std::vector<std::string>& chk);
  Outcome outcome;
  const char* says = "";  // what stderr names for a failed check
};

// GoogleTest finds this by its name and uses it to print the parameter; otherwise it would dump
// the bytes of the struct.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

// A sum does not depend on order, so a swap inside one group passes, while any change to a group's
// total is caught.
const CheckCase check_cases[] = {
    {"untouched", [](auto&, auto&) {}, Outcome::passes},
    {"swap_inside_a_group",
     [](auto& map, auto&) { std::swap(map[41][10], map[41][14]); },  // characters 11 and 15
     Outcome::passes},
    {"lines_after_the_hundredth_are_checked_too",
     [](auto& map, auto& chk) {
       map.push_back(map_line(101));
       for (auto& s : checksums(map.back())) chk.push_back(s);
       map.back()[0] = static_cast<char>(map.back()[0] + 1);
     },
     Outcome::check_failed, "KRZ-MAP.DAT line 101, characters 1 to 5 sum to"},
    {"one_character_changed", [](auto& map, auto&) { map[99][159] = map[99][159] == 'Z' ? 'Y' : 'Z'; },
     Outcome::check_failed, "line 100, characters 156 to 160 sum to"},
    {"compensated_across_two_groups",
     [](auto& map, auto&) {  // characters 5 and 6 lie in different groups
       // One character goes down and its neighbour goes up, so the line's total stays the same.
       // The group sums still change, from 265 to 264 and from 340 to 341.
       map[0][4] = static_cast<char>(map[0][4] == '(' ? ')' : map[0][4] - 1);
       map[0][5] = static_cast<char>(map[0][5] == 'Z' ? 'Y' : map[0][5] + 1);
     },
     Outcome::check_failed, "line 1, characters 1 to 5 sum to"},
    {"blank_before_the_digits", [](auto&, auto& chk) { chk[31] = " " + chk[31]; }, Outcome::check_failed,
     "line 1, characters 156 to 160 sum to 295, which is not line 32 of KRZ-CHK.DAT"},
    {"blank_after_the_digits", [](auto&, auto& chk) { chk[600] += " "; }, Outcome::check_failed,
     "line 19, characters 121 to 125 sum to"},
    {"line_of_159", [](auto& map, auto&) { map[50].pop_back(); }, Outcome::ends_silently},
    {"line_of_161", [](auto& map, auto&) { map[50] += "("; }, Outcome::ends_silently},
};

class MapCheck : public PlayScreen, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(MapCheck, Outcome) {
  const CheckCase& c = GetParam();
  auto map = world_map();
  auto chk = checksum_file(map);
  // The checksums already exist at this point, so a change to the map no longer agrees with them.
  c.tamper(map, chk);
  write("KRZ-MAP.DAT", map);
  write("KRZ-CHK.DAT", chk);
  platform::set_screen_mode(platform::ScreenMode::text);
  // This text tells the outcomes apart: it is gone after a failed check and still there after a
  // silent end.
  platform::print_text("left by the start-up questions");
  // The key comes only after 700 ms, so the clock shows whether the routine waited for it.
  host_.add_wait(700);
  host_.add_key("x");

  auto stop = run_until_stop([] { game::check_map_file(); });
  std::string screen = platform::screen_text_utf8();
  switch (c.outcome) {
    case Outcome::passes:
      EXPECT_FALSE(stop.stopped);
      // Both files are closed again: they can be opened once more.
      platform::open_file("KRZ-MAP.DAT", platform::FileMode::input, 1);
      platform::open_file("KRZ-CHK.DAT", platform::FileMode::input, 2);
      break;
    case Outcome::check_failed:
      ASSERT_TRUE(stop.stopped);
      EXPECT_EQ(screen.rfind("Check failed!", 0), 0u) << screen;  // on a cleared screen
      EXPECT_EQ(platform::display().color_at(1, 1), 7);
      EXPECT_GE(host_.now_ms(), 700) << "ends only after a key";
      EXPECT_TRUE(host_.script_done());
      EXPECT_EQ(stop.status, 1);
      EXPECT_NE(stop.message.find(c.says), std::string::npos) << stop.message;
      // Exactly one line goes to stderr, so the report stops at the first group that fails.
      EXPECT_EQ(std::count(stop.message.begin(), stop.message.end(), '\n'), 1) << stop.message;
      break;
    case Outcome::ends_silently:
      ASSERT_TRUE(stop.stopped);
      EXPECT_NE(stop.status, 0);
      EXPECT_EQ(screen.rfind("left by the start-up questions", 0), 0u) << screen;
      EXPECT_LT(host_.now_ms(), 700) << "no key awaited";
      break;
  }
}

// The case names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MapCheck, ::testing::ValuesIn(check_cases),
                         [](const auto& info) { return std::string(info.param.name); });

class MapFile : public PlayScreen {
 protected:
  void load(const std::vector<std::string>& map) {
    write("KRZ-MAP.DAT", map);
    game::load_map_file();
  }
};

TEST_F(MapFile, LoadsTheFirstHundredLinesByScreenNumber) {
  auto map = world_map();
  // This line has the wrong length and lower-case letters outside the tile range, so loading it by
  // mistake would not go unnoticed.
  map.push_back("lines after the hundredth are not loaded");
  load(map);
  EXPECT_EQ(game::state.map_lines[1], map_line(1));
  EXPECT_EQ(game::state.map_lines[100], map_line(100));
}

TEST_F(MapFile, ACharacterOutsideTheTileRangeIsRejectedWithItsPlace) {
  auto map = world_map();
  map[11][36] = 'a';
  write("KRZ-MAP.DAT", map);
  auto stop = run_until_stop([] { game::load_map_file(); });
  ASSERT_TRUE(stop.stopped);
  EXPECT_NE(stop.status, 0);
  EXPECT_NE(stop.message.find("line 12"), std::string::npos) << stop.message;
  EXPECT_NE(stop.message.find("column 37"), std::string::npos) << stop.message;
}

TEST_F(MapFile, AMapOfFewerThanAHundredLinesIsFatal) {
  write("KRZ-MAP.DAT", world_map(99));
  auto stop = run_until_stop([] { game::load_map_file(); });
  ASSERT_TRUE(stop.stopped);
  EXPECT_NE(stop.status, 0);
}

TEST_F(MapFile, TheGridIsTheScreensLineSixteenCharactersARow) {
  auto map = world_map();
  // Index 45 is screen 46. Within a line, a cell is at (row - 1) * 16 + column - 1, so index 16 is
  // row 2, column 1 and index 159 is row 10, column 16.
  map[45].replace(0, 4, "((((");
  map[45][16] = 'Z';   // row 2, column 1
  map[45][159] = ')';  // row 10, column 16
  load(map);
  game::state.screen = 46;
  game::build_screen_grid();
  for (int col = 1; col <= 4; ++col) EXPECT_EQ(game::state.grid[1][col], 0);
  EXPECT_EQ(game::state.grid[2][1], 50);
  EXPECT_EQ(game::state.grid[10][16], 1);
  EXPECT_EQ(game::state.grid[5][7], map[45][4 * 16 + 6] - 40);
}

// Tile 3 shows colour 3 and tile 4 colour 4; the buffer starts holding "tile 3" drawn in
// colour 12. Cells drawn before the first other tile show colour 12, so the pattern tells
// the order: column by column puts 12 down the whole left column, row by row only at (1, 1).
TEST_F(MapFile, TheGridIsDrawnColumnByColumnThroughTheTileBuffer) {
  auto solid = [](int colour) {
    // Two words for width and height, then 16 rows of four plane words: 2 + 16 * 4 = 66.
    std::array<uint16_t, 66> words{};
    words[0] = words[1] = 16;
    for (int y = 0; y < 16; ++y)
      for (int plane = 0; plane < 4; ++plane)
        words[2 + 4 * y + plane] = (colour & (8 >> plane)) ? 0xFFFF : 0;
    return words;
  };
  game::state.tile_store[3] = solid(3);
  game::state.tile_store[4] = solid(4);
  game::state.tile_buffer = solid(12);
  // The buffer claims to hold tile 3, so it is used as it is, in colour 12, until another tile
  // number is asked for.
  game::state.cached_tile = 3;
  for (int row = 1; row <= 10; ++row)
    for (int col = 1; col <= 16; ++col) game::state.grid[row][col] = 3;
  game::state.grid[1][2] = 4;
  platform::push_key("x");

  game::draw_screen_grid();
  for (int row = 1; row <= 10; ++row)
    EXPECT_EQ(pixel(game::cell_x(1) + 8, game::cell_y(row) + 8), 12) << "row " << row;
  EXPECT_EQ(pixel(game::cell_x(2) + 8, game::cell_y(1) + 8), 4);
  // Tile 4 above has replaced the buffer, so tile 3 is fetched from the store again and now shows
  // its own colour.
  EXPECT_EQ(pixel(game::cell_x(2) + 8, game::cell_y(2) + 8), 3);
  // The last pixel of the grid: 16 columns of 16 end at x 255, and 10 rows starting at y 40 end at
  // y 199.
  EXPECT_EQ(pixel(255, 199), 3);
  EXPECT_EQ(pixel(0, 39), 0) << "nothing above the grid";
  EXPECT_EQ(pixel(256, 100), 0) << "nothing right of the grid";
  EXPECT_FALSE(platform::key_waiting()) << "keys typed while drawing are dropped";
}

}  // namespace
