// The data files made from the sources, byte for byte, and read back by the game's loaders.
#include <gtest/gtest.h>

#include <sstream>

#include "datac_fixtures.h"
#include "dialogue/text_box.h"
#include "platform/cp437.h"
#include "world/map_file.h"
#include "world/portraits.h"
#include "world/tile_set.h"

namespace {

using namespace game::datac;
using datac_test::DatacFolder;

// The lines of a data file; every line must end with CR LF.
std::vector<std::string> dos_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find("\r\n", pos);
    EXPECT_NE(end, std::string::npos) << "a line without CR LF at byte " << pos;
    if (end == std::string::npos) break;
    lines.push_back(bytes.substr(pos, end - pos));
    EXPECT_EQ(lines.back().find('\n'), std::string::npos);
    pos = end + 2;
  }
  return lines;
}

TEST(DatacTileFile, PlaneWordsAndNumberForms) {
  // Tile 0: pixel 0 of row 1 has colour 8, pixel 8 colour 1; row 2 is all white; the rest 0.
  std::string text = "tile 0 probe\n8000000010000000\n" + std::string(16, 'F') + "\n";
  for (int r = 2; r < 16; ++r) text += std::string(16, '0') + "\n";
  for (int t = 1; t <= 50; ++t) {
    text += "tile " + std::to_string(t) + "\n";
    for (int r = 0; r < 16; ++r) text += std::string(16, '0') + "\n";
  }
  auto lines = dos_lines(compile_tiles({"t.txt", text}));
  ASSERT_EQ(lines.size(), 51u * 67u);
  std::vector<std::string> head(lines.begin(), lines.begin() + 11);
  EXPECT_EQ(head, (std::vector<std::string>{"[0] probe", "16", "16", "128", "0", "0", "-32768", "-1", "-1", "-1", "-1"}));
  EXPECT_EQ(lines[67], "[1]");
}

TEST_F(DatacFolder, TheGameLoadsAndDrawsTheCompiledTiles) {
  write("KRZ-TILE.DAT", compile_tiles(datac_test::tiles_source()));
  game::load_tile_set();
  for (int t = 0; t < 51; ++t) {
    game::draw_tile(t, 16 * (t % 16), 40 + 16 * (t / 16));
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        ASSERT_EQ(platform::display().pixel(16 * (t % 16) + x, 40 + 16 * (t / 16) + y), datac_test::tile_colour(t, x, y))
            << "tile " << t << " pixel " << x << "," << y;
  }
}

TEST_F(DatacFolder, TheGameChecksAndLoadsTheCompiledMap) {
  MapFiles files = compile_map(datac_test::screens_source(), datac_test::legend_source());
  auto map = dos_lines(files.map);
  auto sums = dos_lines(files.checksums);
  ASSERT_EQ(map.size(), 100u);
  ASSERT_EQ(sums.size(), 3200u);
  // Screen 1, row 1, column 1 is tile (3 + 5 + 1) mod 51 = 9, written as code 49.
  EXPECT_EQ(map[0][0], '1');
  int sum = 0;
  for (int k = 5; k < 10; ++k) sum += static_cast<unsigned char>(map[0][k]);
  EXPECT_EQ(sums[1], std::to_string(sum));

  write("KRZ-MAP.DAT", files.map);
  write("KRZ-CHK.DAT", files.checksums);
  game::check_map_file();  // returns only when every line passes
  game::load_map_file();
  for (int s : {1, 46, 100}) {
    game::state.screen = static_cast<game::i16>(s);
    game::build_screen_grid();
    for (int r = 1; r <= 10; ++r)
      for (int c = 1; c <= 16; ++c)
        ASSERT_EQ(game::state.grid[r][c], datac_test::screen_tile(s, r, c)) << "screen " << s << " " << r << "," << c;
  }
}

TEST_F(DatacFolder, PortraitSectionsAreDrawnWhereTheirHeadersSay) {
  std::string bytes = compile_portraits(datac_test::portraits_source());
  EXPECT_EQ(dos_lines(bytes),
            (std::vector<std::string>{"[7] " + std::string("Señor Ñandú"_cp), "20", "30", "XX1", "", "F0XX",
                                      "[41] ending", "100", "200", "0123456789ABCDEF", "XXXXXXXX", "[3]", "1", "2", "E",
                                      "[-1]"}));
  write("krz-ret.dat", bytes);
  game::draw_portrait(7);
  // The first character of row 1 lands at (X - 1, Y - 2); the empty row still moves down one.
  EXPECT_EQ(platform::display().pixel(21, 28), 1);
  EXPECT_EQ(platform::display().pixel(19, 30), 15);
  EXPECT_EQ(platform::display().pixel(20, 30), 0);
  game::draw_portrait(3);  // the last section, ended by the closing line
  EXPECT_EQ(platform::display().pixel(0, 0), 14);
}

TEST(DatacDialogueFile, PagesAreStoredBackwardsAndRaised) {
  auto lines = dos_lines(compile_dialogues(datac_test::dialogues_source()));
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "[5]");
  EXPECT_EQ(lines[5], "[104]");
  EXPECT_EQ(lines.back(), "[-1]");
  auto shown = [](const std::string& stored) {
    std::string s(stored.rbegin(), stored.rend());
    for (char& c : s) c = static_cast<char>(static_cast<unsigned char>(c) - game::dialogue_scramble_offset);
    return s;
  };
  EXPECT_EQ(static_cast<unsigned char>(lines[1][0]), 'd' + 64);  // the last character, raised
  EXPECT_EQ(shown(lines[1]), "3Hello*World");
  EXPECT_EQ(shown(lines[2]), std::string("1¡Señor! ░▒▓ ½ ñ*two*three*four"_cp));
  EXPECT_EQ(shown(lines[4]), "0");
}

}  // namespace
