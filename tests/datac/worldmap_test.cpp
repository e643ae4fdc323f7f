// The world renderer: pictures of the right size, drawn from the compiled files.
#include <gtest/gtest.h>

#include "datac_fixtures.h"
#include "worldmap.h"

namespace {

using namespace game::datac;
using datac_test::DatacFolder;

// Width and height from a PNG file's header.
std::pair<int, int> png_size(const std::string& bytes) {
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  auto be32 = [&](size_t at) {
    int v = 0;
    for (size_t k = 0; k < 4; ++k) v = v << 8 | static_cast<unsigned char>(bytes[at + k]);
    return v;
  };
  return {be32(16), be32(20)};
}

TEST_F(DatacFolder, WorldmapRendersTheThreeSheetsOfAFolder) {
  write("KRZ-TILE.DAT", compile_tiles(datac_test::tiles_source()));
  MapFiles map = compile_map(datac_test::screens_source(), datac_test::legend_source());
  write("KRZ-MAP.DAT", map.map);
  write("krz-ret.dat", compile_portraits(datac_test::portraits_source()));

  auto written = game::worldmap::render_folder(dir_, dir_ / "png");
  ASSERT_EQ(written.size(), 3u);
  EXPECT_EQ(png_size(read(dir_ / "png/world.png")), std::make_pair(2560, 1600));
  EXPECT_EQ(png_size(read(dir_ / "png/tiles.png")), std::make_pair(960, 576));
  // Three portraits, one row of 648 x 508 cells.
  EXPECT_EQ(png_size(read(dir_ / "png/portraits.png")), std::make_pair(3 * 648, 508));
}

TEST_F(DatacFolder, WorldmapPutsEachScreenInItsPlaceOfTheTenByTenMap) {
  TileFile tiles = read_tile_file({"t", compile_tiles(datac_test::tiles_source())});
  auto map = read_map_file({"m", compile_map(datac_test::screens_source(), datac_test::legend_source()).map});
  game::worldmap::Picture pic = game::worldmap::render_world(tiles.words, map);
  ASSERT_EQ(pic.width, 2560);
  for (int s : {1, 10, 46, 91, 100})
    for (auto [r, c] : {std::pair{10, 16}, std::pair{5, 3}}) {
      // Pixel (15, 15) of the cell: the bottom-right one.
      int x = (s - 1) % 10 * 256 + 16 * (c - 1) + 15, y = (s - 1) / 10 * 160 + 16 * (r - 1) + 15;
      int colour = datac_test::tile_colour(datac_test::screen_tile(s, r, c), 15, 15);
      EXPECT_EQ(pic.rgb[static_cast<size_t>(y) * pic.width + x], platform::colour_rgb(colour)) << "screen " << s;
    }
}

TEST(WorldmapPortraitModes, TitleAndEndingPicturesAndLargeOnesUseTheHighMode) {
  EXPECT_TRUE(game::worldmap::shown_in_high_mode({38, 1, 1, "", {"0"}}));
  EXPECT_TRUE(game::worldmap::shown_in_high_mode({41, 1, 1, "", {"0"}}));
  EXPECT_FALSE(game::worldmap::shown_in_high_mode({7, 1, 1, "", {"0"}}));
  // The last character of the row lands at x = X - 2 + 16 = 319, still on the play screen.
  EXPECT_FALSE(game::worldmap::shown_in_high_mode({7, 305, 1, "", {std::string(16, '0')}}));
  EXPECT_TRUE(game::worldmap::shown_in_high_mode({7, 306, 1, "", {std::string(16, '0')}}));
}

}  // namespace
