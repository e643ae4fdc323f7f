// The status screen: the frame, the title, and a row for each item or crystal held.
#include <gtest/gtest.h>

#include "front_fixture.h"
#include "frontend/status_screen.h"

namespace front_test {
namespace {

using game::state;
using StatusScreen = Front;

// World flags are set, the status screen is drawn, and the emulated display is read back as text
// rows, colours and single pixels. Each item or crystal has a fixed row, so the order of the flags
// does not matter and missing ones leave gaps. The screen stays up until a key arrives, so tests
// that queue none end with status 0 and can inspect it while it is still showing.
TEST_F(StatusScreen, ListsHeldItemsOnTheirOwnRows) {
  struct Case {
    const char* what;
    int language;
    std::vector<int> flags;
    std::vector<std::tuple<int, int, const char*, int>> rows;  // row, column, text, colour
  };
  const Case cases[] = {
      {"nothing", 1, {}, {}},
      {"western crystal", 1, {24}, {{23, 15, "Western Crystal", 11}}},
      {"western crystal in Spanish", 2, {24}, {{23, 13, "Cristal del Oeste", 11}}},
      {"boots and a crystal", 2, {30, 65, 46}, {{3, 13, "Botas de Hierro", 9}, {15, 13, "Botas con Púas", 9},
                                                {20, 13, "Cristal del Norte", 11}}},
      {"everything", 1, {30, 2, 4, 6, 43, 48, 65, 53, 46, 39, 58, 24},
       {{3, 15, "Iron Boots", 9}, {5, 15, "Bomb Briefcase", 9}, {7, 15, "Used Ocarina", 9},
        {9, 15, "Lawnmower", 9}, {11, 15, "Dragon Ring", 9}, {13, 15, "Heavy Axe", 9},
        {15, 15, "Spiked Boots", 9}, {17, 15, "Diving Suit", 9}, {20, 15, "Northern Crystal", 11},
        {21, 15, "Southern Crystal", 11}, {22, 15, "Eastern Crystal", 11}, {23, 15, "Western Crystal", 11}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    state.language = static_cast<game::i16>(c.language);
    state.world_flags.fill(0);
    for (int f : c.flags) state.world_flags[f] = 1;
    // Flags of other things (hearts, keys) list nothing.
    state.world_flags[11] = state.world_flags[21] = 1;
    Stop stop = run_until_stop(game::show_status_screen);  // no key: it waits on the screen
    EXPECT_EQ(stop.status, 0);
    EXPECT_EQ(row(1), "                 STATUS");
    EXPECT_EQ(colour_at(1, 18), 14);
    // Rows count from 1, so 26 entries allow direct indexing up to 25. Those not filled in stay
    // empty, and the last loop thereby also catches text that should not be there.
    std::vector<std::string> expected(26);
    for (auto& [r, col, text, colour] : c.rows) {
      expected[r] = std::string(col - 1, ' ') + text;
      EXPECT_EQ(colour_at(r, col), colour) << text;
    }
    for (int r = 2; r <= 25; ++r) EXPECT_EQ(row(r), expected[r]) << r;
  }
}

TEST_F(StatusScreen, FrameIsADoubleRectangleCutByTheTitle) {
  Stop stop = run_until_stop(game::show_status_screen);
  EXPECT_EQ(stop.status, 0);
  const auto& d = platform::display();
  // The outer rectangle runs from (0, 3) to (319, 199) and the inner one lies a pixel further in.
  // On the top edge x = 100 and x = 200 are still drawn, while 130 and 190 fall in the gap for the
  // title.
  for (auto [x, y] : {std::pair{0, 3}, {319, 199}, {1, 4}, {318, 198}, {0, 100}, {319, 100}, {160, 199},
                      {100, 3}, {200, 4}, {1, 100}})
    EXPECT_EQ(d.pixel(x, y), 12) << x << "," << y;
  for (auto [x, y] : {std::pair{2, 5}, {160, 100}, {130, 3}, {190, 4}}) EXPECT_EQ(d.pixel(x, y), 0) << x << "," << y;
}

TEST_F(StatusScreen, AKeyFromBeforeDoesNotCloseItAKeyAfterDoes) {
  // This key is already waiting when the screen opens. Ending with status 0 shows that it was
  // discarded and the screen went on waiting.
  platform::push_key("x");
  Stop stop = run_until_stop(game::show_status_screen);
  EXPECT_EQ(stop.status, 0);
  EXPECT_EQ(row(1), "                 STATUS");

  // The crystal's row is printed in colour 11, and that colour is still the current one after the
  // screen has been cleared.
  state.world_flags[24] = 1;
  key("x");
  game::show_status_screen();
  EXPECT_EQ(platform::screen_text_utf8().find_first_not_of("\n"), std::string::npos);
  EXPECT_EQ(platform::display().pixel(0, 3), 0);
  EXPECT_EQ(platform::display().color, 11);
}

}  // namespace
}  // namespace front_test
