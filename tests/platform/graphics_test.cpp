/*
 * Draws on the one global display and checks the result pixel by pixel or by counting a colour
 * over the whole screen. Each test begins with a mode change, which blanks the screen and restores
 * palette and pen, so the tests do not depend on each other's order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/draw_macro.h"
#include "platform/program.h"
#include "platform/screen.h"

using namespace platform;

namespace {
int count(int colour) {
  int n = 0;
  for (uint8_t p : display().pixels) n += p == colour;
  return n;
}
}  // namespace

TEST(PutBlock, PlacesATileAndReadsPlanesInOrder) {
  set_screen_mode(ScreenMode::play);
  // Plane of value 8 all set, plane of value 1 set only in the left half: colours 9 and 8.
  std::vector<uint16_t> tile(66, 0);
  // The block starts with its two dimensions, then holds four plane words for each of 16 rows: 2 +
  // 16 * 4 = 66 words.
  tile[0] = tile[1] = 16;
  for (int row = 0; row < 16; ++row) {
    tile[2 + row * 4 + 0] = 0xFFFF;  // value 8
    tile[2 + row * 4 + 3] = 0x00FF;  // value 1: low byte first = leftmost 8 pixels
  }
  put_block(240, 184, tile);
  for (int y = 184; y < 200; ++y)
    for (int x = 240; x < 256; ++x) ASSERT_EQ(display().pixel(x, y), x < 248 ? 9 : 8) << x << "," << y;
  EXPECT_EQ(display().pixel(239, 184), 0);
  EXPECT_EQ(count(9) + count(8), 256);
  // The most significant bit is the leftmost pixel.
  std::vector<uint16_t> dot = {1, 1, 0x0080, 0x0000};
  // Planes are padded to whole bytes, not words: at width 1 the four planes take four bytes, or
  // two words, and the low byte 0x80 is the plane of value 8.
  put_block(0, 0, dot);
  EXPECT_EQ(display().pixel(0, 0), 8);
}

TEST(Palette, RecoloursWhatIsAlreadyDrawn) {
  set_screen_mode(ScreenMode::play);
  draw_line(10, 10, 20, 20, 4, LineStyle::filled_box);
  // Pixels hold colour numbers and the palette is applied on lookup, so the pixel stays 4 while
  // its shown colour turns black.
  set_palette(4, 0);
  EXPECT_EQ(display().pixel(15, 15), 4);
  EXPECT_EQ(attribute_rgb(display().pixel(15, 15)), 0x000000u);
  reset_palette();
  EXPECT_EQ(attribute_rgb(display().pixel(15, 15)), 0xAA0000u);
}

TEST(Lines, BoxesAndClipping) {
  set_screen_mode(ScreenMode::play);
  draw_line(-10, 5, 400, 5, 2);
  EXPECT_EQ(count(2), 320);
  draw_line(10, 10, 19, 14, 3, LineStyle::box);
  // The box is 10 wide and 5 high: two full rows of 10, plus 3 remaining pixels on each side.
  EXPECT_EQ(count(3), 2 * 10 + 2 * 3);
  draw_line(19, 14, 10, 10, 5, LineStyle::filled_box);
  EXPECT_EQ(count(5), 50);
  draw_line(300, 150, 400, 300, 6, LineStyle::filled_box);
  // Clipping leaves columns 300 to 319 and rows 150 to 199.
  EXPECT_EQ(count(6), 20 * 50);
}

TEST(FloodFill, StopsAtTheBorderAndFillsAWholeScreen) {
  set_screen_mode(ScreenMode::play);
  draw_line(100, 100, 120, 110, 4, LineStyle::box);
  flood_fill(110, 105, 14, 4);
  EXPECT_EQ(count(14), 19 * 9);
  set_screen_mode(ScreenMode::high);
  flood_fill(320, 240, 1);  // no border given: only colour 1 stops it
  EXPECT_EQ(count(1), 640 * 480);
}

TEST(Circle, IsFlattenedInPlayModeOnly) {
  set_screen_mode(ScreenMode::play);
  draw_circle(160, 100, 60, 7);
  // The vertical radius is 60 * 5 / 6 = 50 here, so the top is at 100 - 50; an unflattened circle
  // would reach row 40.
  EXPECT_EQ(display().pixel(160, 50), 7);
  EXPECT_EQ(display().pixel(220, 100), 7);
  EXPECT_EQ(display().pixel(160, 40), 0);
  set_screen_mode(ScreenMode::high);
  draw_circle(320, 240, 60, 7);
  EXPECT_EQ(display().pixel(320, 180), 7);
  EXPECT_EQ(display().pixel(380, 240), 7);
}

TEST(DrawMacro, OutlinesColoursAndDiagonals) {
  set_screen_mode(ScreenMode::play);
  // The pen goes from 120,58 to 132,58, 135,61, 135,64, 132,67, 120,67 and ends at 120,59.
  run_draw_macro("BM120,58R12F3D3G3L12U8");
  // The last move ends one pixel below the start, whose pixel the first move drew: closed.
  EXPECT_EQ(pen_state().x, 120);
  EXPECT_EQ(pen_state().y, 59);
  EXPECT_EQ(display().pixel(120, 58), 15);
  EXPECT_EQ(display().pixel(132, 58), 15);
  EXPECT_EQ(display().pixel(135, 61), 15);
  EXPECT_EQ(display().pixel(120, 66), 15);
  EXPECT_EQ(display().pixel(160, 100), 0);  // the blind move from the centre drew nothing

  run_draw_macro("C4 BM 10, 10");
  // A letter without a number moves one pixel, and the position and colour come from the macro
  // before.
  run_draw_macro("FRRF3");
  for (auto [x, y] : {std::pair{10, 10}, {11, 11}, {12, 11}, {13, 11}, {14, 12}, {16, 14}})
    EXPECT_EQ(display().pixel(x, y), 4) << x << "," << y;
  EXPECT_EQ(pen_state().x, 16);
  EXPECT_EQ(pen_state().y, 14);

  run_draw_macro("C0");
  run_draw_macro("BM10,10R5");
  EXPECT_EQ(display().pixel(12, 10), 0);
  set_screen_mode(ScreenMode::play);
  EXPECT_EQ(pen_state().colour, 15);
  EXPECT_EQ(pen_state().x, 160);
}

TEST(DrawMacro, RejectsCommandsItDoesNotKnow) {
  set_screen_mode(ScreenMode::play);
  for (const char* bad : {"A2", "P1,2", "M-5,3", "U5X"}) EXPECT_THROW(run_draw_macro(bad), ProgramExit) << bad;
}
