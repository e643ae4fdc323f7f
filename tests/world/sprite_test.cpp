// The hero's figures: outlines from drawing macros, wading, and the hex-art front view.
#include <string>
#include <vector>

#include "platform/image.h"
#include "world/sprites.h"
#include "world_test_support.h"

namespace {

using world_test::PlayScreen;

constexpr int background = 1;
constexpr int X = 96, Y = 88;  // a cell corner

class Sprite : public PlayScreen {
 protected:
  // The 16 x 16 cell after drawing figure k on a blue cell; -1 marks a pixel outside the cell
  // that the figure changed.
  std::vector<int> draw(int k, int tile_under_hero = 0) {
    platform::set_screen_mode(platform::ScreenMode::play);
    platform::draw_line(X - 16, Y - 16, X + 31, Y + 31, background, platform::LineStyle::filled_box);
    game::state.tile_under_hero = static_cast<game::i16>(tile_under_hero);
    game::draw_sprite(k, X, Y);
    std::vector<int> cell;
    for (int y = Y - 16; y < Y + 32; ++y)
      for (int x = X - 16; x < X + 32; ++x) {
        bool inside = x >= X && x < X + 16 && y >= Y && y < Y + 16;
        if (inside)
          cell.push_back(pixel(x, y));
        else if (pixel(x, y) != background)
          cell.push_back(-1);
      }
    return cell;
  }
  static int at(const std::vector<int>& cell, int x, int y) { return cell[y * 16 + x]; }
  static std::vector<int> mirrored(const std::vector<int>& cell) {
    std::vector<int> m(cell.size());
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) m[y * 16 + x] = cell[y * 16 + 15 - x];
    return m;
  }
  static int drawn_pixels_from_row(const std::vector<int>& cell, int first_row) {
    int n = 0;
    for (int i = first_row * 16; i < 256; ++i) n += cell[i] != background;
    return n;
  }
};

TEST_F(Sprite, EveryFigureStaysInsideItsCellAndKeepsTheGroundAroundIt) {
  for (int wading : {0, 25})
    for (int k = 1; k <= 5; ++k) {
      auto cell = draw(k, wading);
      ASSERT_EQ(cell.size(), 256u) << "k " << k << " drew outside its cell";
      int drawn = 0;
      for (int c : cell) drawn += c != background;
      EXPECT_GT(drawn, 40) << "k " << k;
      EXPECT_LT(drawn, 256) << "k " << k << " left no ground visible";
    }
}

// Left and right are mirror images of each other, and the wading figure facing down is
// symmetric: its two upper halves mirror each other and the water line is centred.
TEST_F(Sprite, MirroredFiguresMatchPixelForPixel) {
  EXPECT_EQ(draw(3), mirrored(draw(1)));
  EXPECT_EQ(draw(3, 25), mirrored(draw(1, 25)));
  auto down_wading = draw(2, 25);
  EXPECT_EQ(down_wading, mirrored(down_wading));
}

TEST_F(Sprite, WadingDrawsTheWaterLineInPlaceOfTheLowerPart) {
  for (int k = 1; k <= 4; ++k) {
    auto dry = draw(k, 0);
    auto wet = draw(k, 25);
    EXPECT_GT(drawn_pixels_from_row(dry, 13), 0) << "k " << k << ": legs below the waterline";
    EXPECT_EQ(drawn_pixels_from_row(wet, 13), 0) << "k " << k << ": nothing below the waterline";
    for (int x = 1; x <= 14; ++x) EXPECT_EQ(at(wet, x, 12), 11) << "k " << k << " x " << x;
    EXPECT_EQ(at(wet, 0, 12), background);
    EXPECT_EQ(at(wet, 15, 12), background);
    // The upper part is the same wet or dry above the row where the lower part begins.
    EXPECT_TRUE(std::equal(dry.begin(), dry.begin() + 11 * 16, wet.begin())) << "k " << k;
  }
}

TEST_F(Sprite, DirectionsOutsideOneToFourFallBackToUpOrFront) {
  auto up = draw(4);
  auto front = draw(5);
  EXPECT_NE(up, front);
  EXPECT_EQ(draw(0), up);
  EXPECT_EQ(draw(-3), up);
  EXPECT_EQ(draw(9), front);
  for (int k = 1; k <= 3; ++k) EXPECT_NE(draw(k), up) << "k " << k;
}

TEST_F(Sprite, TheFrontViewIsTheHexArtWithTransparentX) {
  auto front = draw(5, 25);  // never wades
  for (int x = 0; x < 16; ++x) EXPECT_EQ(at(front, x, 0), background) << "row 1 is empty";
  EXPECT_EQ(at(front, 4, 1), background);  // "XXXXX000000"
  EXPECT_EQ(at(front, 5, 1), 0);
  EXPECT_EQ(at(front, 10, 1), 0);
  EXPECT_EQ(at(front, 11, 1), background) << "a short row ends transparent";
  EXPECT_EQ(at(front, 3, 6), 14);  // "XX0E0EE00EE0E0"
  EXPECT_EQ(at(front, 2, 9), 11);  // "X0BB0E0000E0BB0"
  EXPECT_EQ(at(front, 0, 12), 6);  // "6E03330BB03330E6"
  EXPECT_EQ(at(front, 15, 12), 6);
  EXPECT_EQ(at(front, 3, 12), 3);
  EXPECT_EQ(at(front, 5, 15), 0);  // "XXXX00XXXX00"
  EXPECT_EQ(at(front, 6, 15), background);
  for (int row = 11; row <= 13; ++row)
    for (int x = 0; x < 16; ++x) EXPECT_NE(at(front, x, row), background) << "row " << row + 1;
}

// A picture to look at: every figure dry and wading over a grass-green cell.
}  // namespace
