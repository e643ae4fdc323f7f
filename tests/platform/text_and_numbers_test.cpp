/*
 * Covers number and string conversion, random numbers and code page 437, then the text grid that
 * prints on the shared display. The grid keeps characters and colours for each cell and also draws
 * them as pixels, and the tests check both sides. A mode change before each grid test puts the
 * cursor and colours back to their defaults.
 */
#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/numbers.h"
#include "platform/program.h"
#include "platform/screen.h"

using namespace platform;

TEST(NumberText, FormatsLikeThePc) {
  struct Case { double x; const char* text; };
  // Numbers from zero up carry a blank in place of the sign, the zero before a decimal point is
  // dropped, and 1/3 shows that seven digits are kept.
  const Case cases[] = {{5, " 5"},         {-5, "-5"},      {120, " 120"},  {0, " 0"},
                        {2.5, " 2.5"},     {0.5, " .5"},    {-0.25, "-.25"}, {1.0 / 3, " .3333333"},
                        {32767, " 32767"}, {-32768, "-32768"}, {12.125, " 12.125"}};
  for (const Case& c : cases) EXPECT_EQ(number_to_text(c.x), c.text) << c.x;
  EXPECT_EQ(trim_left(number_to_text(120)), "120");
}

TEST(NumberText, ReadsAndConverts) {
  // Leading blanks are skipped and reading stops at the first character that does not fit; with no
  // number at all the result is 0.
  EXPECT_EQ(text_to_number("  42abc"), 42);
  EXPECT_EQ(text_to_number("-7.5"), -7.5);
  EXPECT_EQ(text_to_number("x1"), 0);
  EXPECT_EQ(text_to_number(""), 0);
  EXPECT_EQ(hex_text(0), "0");
  EXPECT_EQ(hex_text(208), "D0");
  // Negative values are shown as their 16-bit two's complement.
  EXPECT_EQ(hex_text(-1), "FFFF");
  struct Bits { const char* d; const char* bits; };
  // Text that is no hex digit, the empty string included, gives the same bits as F.
  for (Bits b : {Bits{"0", "0000"}, {"9", "1001"}, {"A", "1010"}, {"E", "1110"}, {"F", "1111"}, {"", "1111"}, {"g", "1111"}})
    EXPECT_EQ(hex_digit_bits(b.d), b.bits) << b.d;
  // Positions count from 1, so 3 with length 4 takes characters 3 to 6. A start past the end gives
  // an empty string.
  EXPECT_EQ(substring("Morvaleth", 3, 4), "rval");
  EXPECT_EQ(substring("Morvaleth", 8), "th");
  EXPECT_EQ(substring("abc", 4, 1), "");
  EXPECT_EQ(trim_right("ab  "), "ab");
  // Accented letters such as ñ are left as they are.
  EXPECT_EQ(upper("añb z"_cp), "AñB Z"_cp);
  // Halves round to the even neighbour: 2.5 goes down to 2 and 3.5 up to 4.
  EXPECT_EQ(store_int(2.5), 2);
  EXPECT_EQ(store_int(3.5), 4);
  EXPECT_EQ(store_int(-2.5), -2);
  EXPECT_EQ(int_floor(-0.5), -1);
}

TEST(NumberText, IntegerStoresKeepSixteenBitsOrStopTheProgram) {
  EXPECT_EQ(store_int(32767.4), 32767);
  EXPECT_EQ(store_int(-32768.5), -32768);  // halves to even
  EXPECT_EQ(int_floor(-32767.5), -32768);
  // Values read from a data file can be anything text_to_number gives.
  const double huge = text_to_number(std::string(400, '9'));  // infinity
  struct Case {
    double x;
    bool store_stops, floor_stops;
  };
  // The two limits differ at the halves: 32767.5 rounds to 32768 and overflows but floors to
  // 32767, while -32768.5 rounds to -32768 and fits but floors to -32769.
  const Case cases[] = {{32767.5, true, false}, {32768, true, true},     {-32768.5, false, true},
                        {-32769, true, true},   {9.11111e30, true, true}, {-huge, true, true}, {huge, true, true}};
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    bool store_stopped = false, floor_stopped = false;
    try { store_int(c.x); } catch (const ProgramExit&) { store_stopped = true; }
    try { int_floor(c.x); } catch (const ProgramExit&) { floor_stopped = true; }
    std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(store_stopped, c.store_stops) << c.x;
    EXPECT_EQ(floor_stopped, c.floor_stops) << c.x;
    if (c.store_stops) {
      EXPECT_NE(message.find("Overflow"), std::string::npos) << c.x;
    }
  }
}

TEST(Random, StaysInRangeAndRepeatsForASeed) {
  seed_random(7);
  double first = random_unit();
  for (int i = 0; i < 10000; ++i) {
    double r = random_unit();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    int k = random_int(6);
    ASSERT_GE(k, 0);
    ASSERT_LE(k, 5);
  }
  // The same seed restarts the sequence, however many numbers were drawn in between.
  seed_random(7);
  EXPECT_EQ(random_unit(), first);
}

TEST(Cp437, ConvertsBothWays) {
  // The literal is split after \xA1 because a hex escape would otherwise take the following a as
  // another digit.
  EXPECT_EQ("Energía ¿¡ñé"_cp, std::string("Energ\xA1" "a \xA8\xAD\xA4\x82"));
  EXPECT_EQ(utf8_to_cp437("Vacío."), std::optional<std::string>("Vac\xA1o."));
  // Curly quotes do not exist in the code page, so the whole conversion yields no value.
  EXPECT_FALSE(utf8_to_cp437("“quoted”"));
  EXPECT_EQ(cp437_to_utf8("\x03\xDB"), "♥█");
  EXPECT_EQ(utf8_to_cp437("⌂"), std::optional<std::string>("\x7F"));
  EXPECT_EQ("⌂"_cp, "\x7F");
}

class TextGrid : public ::testing::Test {
 protected:
  void SetUp() override { set_screen_mode(ScreenMode::play); }
};

TEST_F(TextGrid, PrintNumberAddsBlanks) {
  locate(2, 1);
  print_number(5);
  print_number(-5);
  // Each number is followed by a blank, and positive ones also have one in front, which makes six
  // characters and leaves the cursor in column 7.
  EXPECT_EQ(display().row_text(2).substr(0, 6), " 5 -5 ");
  EXPECT_EQ(display().cursor_col, 7);
}

TEST_F(TextGrid, WrapsAndScrollsAboveTheBottomRow) {
  locate(25, 1);
  print_text("bottom");
  locate(24, 38);
  // Columns 38 to 40 take abc; the scroll then lifts them to row 23, and de starts the emptied row
  // 24. Row 25 is outside the scrolled area.
  print_text("abcde");  // wraps past column 40 of the last scrolling row: scrolls
  EXPECT_EQ(display().row_text(23).substr(37, 3), "abc");
  EXPECT_EQ(display().row_text(24).substr(0, 2), "de");
  EXPECT_EQ(display().row_text(25).substr(0, 6), "bottom");
  EXPECT_EQ(display().cursor_row, 24);
  EXPECT_EQ(display().cursor_col, 3);
  // The scrolled pixels moved too: row 23 now shows the glyph of 'a' at column 38.
  auto a = glyph('a', 8);
  // Column 38 starts at x = 37 * 8 and row 23 at y = 22 * 8; bit 0x80 is the leftmost pixel of a
  // glyph row.
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c)
      ASSERT_EQ(display().pixel(37 * 8 + c, 22 * 8 + r), (a[r] & (0x80 >> c)) ? 15 : 0);
}

TEST_F(TextGrid, CharactersOverwriteTheirWholeCell) {
  draw_line(0, 0, 7, 7, 4, LineStyle::filled_box);
  set_text_color(14);
  locate(1, 1);
  print_text("\xDB");  // full block
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(display().pixel(x, y), 14);
  locate(1, 1);
  print_text(" ");
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(display().pixel(x, y), 0);
  // The blank cell still records the text colour, though none of its pixels show it.
  EXPECT_EQ(display().color_at(1, 1), 14);
}

TEST(Glyphs, AreTheStandardShapes) {
  const uint8_t heart8[8] = {0x6C, 0xFE, 0xFE, 0xFE, 0x7C, 0x38, 0x10, 0x00};
  auto h = glyph(3, 8);
  for (int r = 0; r < 8; ++r) EXPECT_EQ(h[r], heart8[r]) << "row " << r;
  const uint8_t heart16[16] = {0, 0, 0, 0, 0x6C, 0xFE, 0xFE, 0xFE, 0xFE, 0x7C, 0x38, 0x10, 0, 0, 0, 0};
  auto h16 = glyph(3, 16);
  for (int r = 0; r < 16; ++r) EXPECT_EQ(h16[r], heart16[r]) << "row " << r;
  for (int height : {8, 16})
    for (uint8_t row : glyph(219, height)) EXPECT_EQ(row, 0xFF);
  for (uint8_t row : glyph(32, 16)) EXPECT_EQ(row, 0);
}

TEST(Modes, HaveTheirGeometryAndDefaults) {
  struct Case { ScreenMode mode; int w, h, cols, rows, colour; };
  for (Case c : {Case{ScreenMode::text, 640, 400, 80, 25, 7}, {ScreenMode::play, 320, 200, 40, 25, 15},
                 {ScreenMode::high, 640, 480, 80, 30, 15}}) {
    // Palette, text colour and cursor are changed first, so the checks below prove that the mode
    // change restores them.
    set_palette(3, 0);
    set_text_color(2);
    locate(5, 5);
    set_screen_mode(c.mode);
    EXPECT_EQ(display().width, c.w);
    EXPECT_EQ(display().height, c.h);
    EXPECT_EQ(display().cols, c.cols);
    EXPECT_EQ(display().rows, c.rows);
    EXPECT_EQ(display().color, c.colour);
    EXPECT_EQ(display().palette[3], 3);
    EXPECT_EQ(display().cursor_row, 1);
  }
}
