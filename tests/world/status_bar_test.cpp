// The status bar beside the grid: labels, hearts five to a row, the spray count.
#include <string>

#include "world/status_bar.h"
#include "world_test_support.h"

namespace {

using world_test::PlayScreen;

// Puts language, energy and sprays into the shared game state, draws the bar on the emulated
// screen and reads characters and colours back cell by cell. Hearts run five to a row from row 8,
// column 34, and energy decides only their colour: 12 when full, 8 when empty.
constexpr unsigned char heart = 3;

class StatusBar : public PlayScreen {
 protected:
  void draw(int language, int energy, int max_energy, int sprays) {
    game::state.language = static_cast<game::i16>(language);
    game::state.energy = static_cast<game::i16>(energy);
    game::state.max_energy = static_cast<game::i16>(max_energy);
    game::state.sprays = static_cast<game::i16>(sprays);
    game::draw_status_bar();
  }
  // Columns count from 1 but the string from 0, so column 34 is character 33.
  static std::string text(int row, int col, int length) {
    return platform::display().row_text(row).substr(col - 1, length);
  }
  static const platform::Display& d() { return platform::display(); }
};

TEST_F(StatusBar, FiveHeartsThreeFull) {
  draw(1, 3, 5, 2);
  EXPECT_EQ(text(6, 34, 7), "Energy:");
  EXPECT_EQ(d().color_at(6, 34), 9);
  EXPECT_EQ(text(14, 34, 7), "Sprays:");
  EXPECT_EQ(d().color_at(14, 34), 9);
  for (int col = 34; col <= 38; ++col) {
    EXPECT_EQ(d().char_at(8, col), heart);
    EXPECT_EQ(d().color_at(8, col), col <= 36 ? 12 : 8) << "column " << col;
  }
  for (int row = 9; row <= 12; ++row)
    for (int col = 33; col <= 40; ++col) EXPECT_EQ(d().char_at(row, col), ' ') << row << "," << col;
  EXPECT_EQ(text(16, 33, 3), " 2 ");
  EXPECT_EQ(d().color_at(16, 34), 14);
}

TEST_F(StatusBar, TwentyFiveHeartsFillTheBlock) {
  draw(1, 25, 25, 6);
  for (int row = 8; row <= 12; ++row)
    for (int col = 34; col <= 38; ++col) {
      EXPECT_EQ(d().char_at(row, col), heart) << row << "," << col;
      EXPECT_EQ(d().color_at(row, col), 12);
    }
  // Drawn over 25 full hearts without clearing, so lost hearts must be repainted. Heart 17 is at
  // row 8 + 16 / 5 = 11, column 34 + 16 % 5 = 35.
  draw(1, 17, 25, 6);
  EXPECT_EQ(d().color_at(11, 35), 12);  // heart 17
  EXPECT_EQ(d().color_at(11, 36), 8);   // heart 18
  EXPECT_EQ(d().char_at(8, 33), ' ');
  EXPECT_EQ(d().char_at(8, 39), ' ');
}

TEST_F(StatusBar, SpanishLabelAndNoSprays) {
  draw(2, 5, 5, 0);
  // The literal is split because the hex escape would otherwise take the "a" as another digit.
  EXPECT_EQ(text(6, 34, 7), "Energ\xA1" "a");  // no colon
  EXPECT_EQ(text(14, 34, 7), "Sprays:");
  EXPECT_EQ(d().char_at(16, 34), '0');
  EXPECT_EQ(d().char_at(16, 33), ' ');
}

}  // namespace
