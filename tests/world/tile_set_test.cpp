// The tile file, the tile buffer and the placement of a tile's pixels.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "world/tile_set.h"
#include "world_test_support.h"

namespace {

using world_test::PlayScreen;
using Picture = std::function<int(int x, int y)>;  // colour of pixel (x, y) of a tile

// The 66 words of a tile: size, then per row the plane words of values 8, 4, 2, 1.
std::array<uint16_t, 66> encode_tile(const Picture& colour) {
  std::array<uint16_t, 66> words{};
  words[0] = 16;
  words[1] = 16;
  for (int y = 0; y < 16; ++y)
    for (int plane = 0; plane < 4; ++plane) {
      int value = 8 >> plane;
      uint16_t word = 0;
      for (int p = 0; p < 16; ++p)
        if (colour(p, y) & value) word |= static_cast<uint16_t>(1u << (p < 8 ? 7 - p : 23 - p));
      words[2 + 4 * y + plane] = word;
    }
  return words;
}

// Tile t shows colour (x + y + t) mod 16, so every tile and every pixel differs.
int tile_colour(int t, int x, int y) { return (x + y + t) % 16; }

std::vector<std::string> tile_file(bool with_comments, int tiles = 51) {
  std::vector<std::string> lines;
  for (int t = 0; t < tiles; ++t) {
    if (with_comments) {
      lines.push_back("tile " + std::to_string(t) + " comes next");
      lines.push_back("");
    }
    lines.push_back("[" + std::to_string(t) + "] some name");
    auto words = encode_tile([t](int x, int y) { return tile_colour(t, x, y); });
    for (uint16_t w : words) lines.push_back(std::to_string(static_cast<int16_t>(w)));
  }
  lines.push_back("lines after the last tile are never read");
  return lines;
}

class TileSet : public PlayScreen {};

TEST_F(TileSet, FreeTextBeforeHeadersLoadsTheSameTiles) {
  write("KRZ-TILE.DAT", tile_file(false));
  game::load_tile_set();
  auto plain = game::state.tile_store;
  write("KRZ-TILE.DAT", tile_file(true));
  game::state.tile_store = {};
  game::load_tile_set();
  EXPECT_EQ(game::state.tile_store, plain);
  for (int t : {0, 25, 50})
    EXPECT_EQ(game::state.tile_store[t], encode_tile([t](int x, int y) { return tile_colour(t, x, y); }))
        << "tile " << t;
}

TEST_F(TileSet, MinusOneSetsAllSixteenBitsAndMoreNumberFormsAreRead) {
  auto lines = tile_file(false);
  // Tile 0's first row, plane of value 8: every pixel gets the plane's bit.
  lines[3] = "-1";
  lines[4] = "  42 and words";  // leading blanks and text after the number
  lines[5] = "no digit";         // gives 0
  write("KRZ-TILE.DAT", lines);
  game::load_tile_set();
  EXPECT_EQ(game::state.tile_store[0][2], 0xFFFF);
  EXPECT_EQ(game::state.tile_store[0][3], 42);
  EXPECT_EQ(game::state.tile_store[0][4], 0);
  game::draw_tile(0, 0, 40);
  for (int x = 0; x < 16; ++x) EXPECT_EQ(pixel(x, 40) & 8, 8) << "x " << x;
}

TEST_F(TileSet, ATileThatIsNotSixteenBySixteenIsRejectedByName) {
  auto lines = tile_file(false);
  // Tile 3's height word: header line of tile 3 is at 3 * 67, its words follow.
  lines[3 * 67 + 2] = "8";
  write("KRZ-TILE.DAT", lines);
  auto stop = run_until_stop([] { game::load_tile_set(); });
  ASSERT_TRUE(stop.stopped);
  EXPECT_NE(stop.status, 0);
  EXPECT_NE(stop.message.find("KRZ-TILE.DAT"), std::string::npos) << stop.message;
  EXPECT_NE(stop.message.find("tile 3 "), std::string::npos) << stop.message;
}

TEST_F(TileSet, WordsAreStoredAsSixteenBitIntegersAndLargerNumbersAreRefused) {
  struct Case {
    const char* text;
    int word;  // -1: the load stops
  };
  const Case cases[] = {{"32767", 0x7FFF}, {"-32768", 0x8000}, {"2.5", 2}, {"3.5", 4},
                        {"32768", -1},     {"-32769", -1},     {"32767.5", -1},
                        {"22222222222222222222222222222222222222222222222222222222222222222", -1}};
  for (const Case& c : cases) {
    auto lines = tile_file(false);
    lines[3 * 67 + 5] = c.text;  // tile 3, word 4
    write("KRZ-TILE.DAT", lines);
    auto stop = run_until_stop([] { game::load_tile_set(); });
    if (c.word < 0) {
      ASSERT_TRUE(stop.stopped) << c.text;
      EXPECT_NE(stop.status, 0);
      EXPECT_NE(stop.message.find("tile 3, word 4"), std::string::npos) << stop.message;
    } else {
      ASSERT_FALSE(stop.stopped) << c.text << ": " << stop.message;
      EXPECT_EQ(game::state.tile_store[3][4], c.word) << c.text;
    }
  }
}

TEST_F(TileSet, AFileEndingBeforeTheLastWordIsFatal) {
  auto lines = tile_file(false);
  lines.resize(lines.size() - 2);  // tile 50 loses its last word (and the trailing text)
  write("KRZ-TILE.DAT", lines);
  auto stop = run_until_stop([] { game::load_tile_set(); });
  ASSERT_TRUE(stop.stopped);
  EXPECT_NE(stop.status, 0);
  EXPECT_NE(stop.message.find("KRZ-TILE.DAT"), std::string::npos) << stop.message;
}

TEST_F(TileSet, AMissingFileIsFatal) {
  auto stop = run_until_stop([] { game::load_tile_set(); });
  ASSERT_TRUE(stop.stopped);
  EXPECT_NE(stop.status, 0);
}

TEST_F(TileSet, DrawTilePutsEveryPixelInItsCellAndNothingAround) {
  write("KRZ-TILE.DAT", tile_file(false));
  game::load_tile_set();
  platform::draw_line(220, 170, 280, 199, 9, platform::LineStyle::filled_box);
  game::draw_tile(37, 240, 184);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      ASSERT_EQ(pixel(240 + x, 184 + y), tile_colour(37, x, y)) << "x " << x << " y " << y;
  EXPECT_EQ(pixel(239, 190), 9);
  EXPECT_EQ(pixel(256, 190), 9);
  EXPECT_EQ(pixel(245, 183), 9);
}

// The buffer is copied only when the tile number changes: a tile changed in the store after
// it was drawn shows its old picture while the buffer still holds it.
TEST_F(TileSet, TheBufferIsCopiedOnlyWhenTheTileNumberChanges) {
  write("KRZ-TILE.DAT", tile_file(false));
  game::load_tile_set();
  auto fresh = [](int x, int y) { return 15 - (x + y) % 16; };

  game::draw_tile(7, 0, 40);
  game::state.tile_store[7] = encode_tile(fresh);
  game::draw_tile(7, 16, 40);  // 7, 7: no second copy
  EXPECT_EQ(pixel(16 + 3, 40 + 5), tile_colour(7, 3, 5));
  EXPECT_EQ(game::state.cached_tile, 7);

  game::draw_tile(8, 32, 40);
  game::draw_tile(7, 48, 40);  // 7, 8, 7: copied again
  EXPECT_EQ(pixel(32 + 3, 40 + 5), tile_colour(8, 3, 5));
  EXPECT_EQ(pixel(48 + 3, 40 + 5), fresh(3, 5));
  EXPECT_EQ(game::state.cached_tile, 7);
}

}  // namespace
