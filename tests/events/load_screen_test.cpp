// Building a screen: world flags laid over the map line, counters, entry events, pictures.
#include "event_fixture.h"
#include "events/load_screen.h"

namespace game::testing {
namespace {

using Calls = std::vector<std::string>;

// One build to check: the flags set beforehand and the single cell read afterwards. Since the map
// holds 5, an expected 5 says that plain ground shows there, and another number says that a rule
// laid something over the map.
struct OverrideCase {
  const char* name;
  int screen;
  std::vector<int> flags;
  int row, col, tile;  // expected tile of the cell after the build (the map holds 5)
};

// Every test here sets flags or map cells first and then calls build, because the rules read the
// flags while the grid is being filled. A flag set after a build shows only in the next one.
class LoadScreen : public PlayFixture {
 protected:
  // The hero is put on (3, 3) before load_screen runs, because the build also notes the tile of
  // the hero's cell.
  void build(int screen) {
    state.screen = static_cast<i16>(screen);
    state.hero_row = 3;
    state.hero_col = 3;
    load_screen();
  }
};

TEST_F(LoadScreen, FlagsDecideWhatStandsOnTheMap) {
  // Many rows come in pairs that differ by one flag, which pins the exact condition. The arena
  // door on screen 7 stays 31 with three boss flags set and turns to 5 with the fourth.
  const OverrideCase cases[] = {
      {"box of screen 1 until taken", 1, {}, 9, 13, 44},
      {"box of screen 1 taken", 1, {flag_key1}, 9, 13, 5},
      {"lawnmower box needs the crystal", 3, {}, 6, 7, 5},
      {"lawnmower box after the crystal", 3, {flag_northern_crystal}, 6, 7, 44},
      {"lawnmower taken", 3, {flag_northern_crystal, flag_lawnmower}, 6, 7, 5},
      {"arena door while a boss is left", 7, {flag_arena_boss3, flag_arena_boss4, flag_arena_boss5}, 10, 9, 31},
      {"arena door with all four beaten", 7,
       {flag_arena_boss3, flag_arena_boss4, flag_arena_boss5, flag_arena_boss6}, 10, 9, 5},
      {"arena boss beaten", 7, {flag_arena_boss4}, 7, 9, 5},
      {"spiked boots guard", 17, {}, 7, 9, 46},
      {"spiked boots door", 17, {}, 10, 8, 31},
      {"diving suit opens 19", 19, {flag_diving_suit}, 8, 11, 5},
      {"diving suit opens 28", 28, {flag_diving_suit}, 9, 11, 0},
      {"gambler's walls", 27, {}, 6, 1, 18},
      {"no heart before the gambler is beaten", 27, {}, 8, 14, 5},
      {"heart after the gambler", 27, {flag_gambler_beaten}, 8, 14, 29},
      {"screen 36 door needs four crystals", 36,
       {flag_western_crystal, flag_southern_crystal, flag_northern_crystal}, 5, 9, 31},
      {"screen 36 door open", 36,
       {flag_western_crystal, flag_southern_crystal, flag_northern_crystal, flag_eastern_crystal}, 5, 9, 5},
      {"crystal shown on 36", 36, {flag_eastern_crystal}, 2, 10, 39},
      {"crystal not held", 36, {}, 6, 7, 5},
      {"host of 36 after key 94", 36, {flag_key94}, 7, 9, 36},
      {"visitor on 34 after 37", 34, {flag_visitor37_gone}, 2, 11, 37},
      {"visitor 34 gone", 34, {flag_visitor37_gone, flag_visitor34_gone}, 1, 9, 5},
      {"water of 43", 43, {}, 5, 8, 25},
      {"lever pulled", 43, {flag_lever43_pulled}, 5, 9, 5},
      {"teleport doors", 56, {}, 10, 9, 31},
      {"teleport doors open", 45, {flag_teleport}, 6, 1, 5},
      {"wanderer waits for the crystal", 41, {}, 5, 4, 5},
      {"wanderer on 41", 41, {flag_western_crystal}, 5, 4, 36},
      {"wanderer moved on to 65", 65, {flag_wanderer41}, 2, 14, 36},
      {"wanderer left 65", 65, {flag_wanderer41, flag_wanderer65}, 2, 14, 5},
      {"wanderer hosts on 46", 46, {flag_wanderer86}, 2, 5, 36},
      {"friend arrived on 68", 68, {flag_friend68_arrived}, 5, 9, 41},
      {"heart of 68", 68, {flag_friend68_arrived}, 8, 9, 29},
      {"ocarina door of 88 with four spots", 88,
       {flag_ocarina51, flag_ocarina93, flag_ocarina23, flag_ocarina32}, 6, 16, 31},
      {"ocarina door of 88 open", 88,
       {flag_ocarina51, flag_ocarina93, flag_ocarina23, flag_ocarina32, flag_ocarina88}, 6, 16, 5},
      {"person of 99", 99, {flag_southern_crystal}, 7, 13, 28},
      {"screen without rules", 50, {}, 5, 5, 5},
  };
  for (const OverrideCase& c : cases) {
    // Flags from the row before would otherwise still be set, so clearing them keeps the cases
    // independent of their order.
    state.world_flags.fill(0);
    for (int f : c.flags) set_flag(f);
    build(c.screen);
    EXPECT_EQ(state.grid[c.row][c.col], c.tile) << c.name;
  }
}

// The visited flag links two screens. Screen 97 shows plain ground at (7, 14) until 88 has been
// built once, then shows 36 until the ocarina has been used. Tile 49 must already appear in the
// first build of 88, so the flag has to be set before that screen's rules are applied.
TEST_F(LoadScreen, Screen88IsMarkedVisitedBeforeItsRulesAndBrings97sHost) {
  build(97);
  EXPECT_EQ(state.grid[7][14], 5);
  build(88);
  EXPECT_TRUE(flag_set(flag_visited_88));
  EXPECT_EQ(state.grid[4][15], 49);
  build(97);
  EXPECT_EQ(state.grid[7][14], 36);
  set_flag(flag_used_ocarina);
  build(97);
  EXPECT_EQ(state.grid[7][14], 5);
}

TEST_F(LoadScreen, EveryBuildResetsTheCountersAndNotesTheHerosTile) {
  // Gives the hero's cell a tile other than 5, so the noted tile can only have come from the cell
  // (3, 3).
  map_cell(50, 3, 3, 2);
  // Both counters start above zero so that the reset is visible. The north walk starts at 0:
  // screen 50 must leave it there, and only the build of 80 turns it to 1.
  state.mowed_count = 5;
  state.trampled_count = 9;
  state.north_walk = 0;
  build(50);
  EXPECT_EQ(state.mowed_count, 0);
  EXPECT_EQ(state.trampled_count, 0);
  EXPECT_EQ(state.tile_under_hero, 2);
  EXPECT_EQ(state.north_walk, 0);
  build(80);
  EXPECT_EQ(state.north_walk, 1);
}

TEST_F(LoadScreen, DrawsTheGridAndTheStatusBar) {
  // A second colour in the far corner shows that drawing follows the grid to its last row and
  // column.
  map_cell(50, 10, 16, 12);
  build(50);
  EXPECT_EQ(cell_colour(10, 16), 12);
  EXPECT_EQ(cell_colour(1, 1), 5);
  EXPECT_EQ(platform::display().char_at(8, 34), 3);  // the first heart
}

TEST_F(LoadScreen, UnbeatenBossesShowTheirPictures) {
  build(7);
  EXPECT_EQ(calls, (Calls{"portrait 25", "portrait 26", "portrait 28"}));
  calls.clear();
  // Screen 7 has four boss flags but draws three pictures. With boss3 and boss6 set, pictures 25
  // and 28 drop out and 26 stays.
  set_flags({flag_arena_boss3, flag_arena_boss6});
  build(7);
  EXPECT_EQ(calls, Calls{"portrait 26"});
  for (int screen : {30, 71, 98}) {
    calls.clear();
    build(screen);
    EXPECT_EQ(calls.size(), 1u) << screen;
  }
  calls.clear();
  set_flags({flag_boss30_beaten, flag_boss71_beaten, flag_boss98_beaten});
  // The log is not cleared between these builds, so a picture from one of the three screens would
  // make the final check fail.
  for (int screen : {30, 71, 98}) build(screen);
  EXPECT_TRUE(calls.empty());
}

TEST_F(LoadScreen, Screen15ShowsOnlyItsOuterRing) {
  build(15);
  EXPECT_EQ(cell_colour(1, 1), 5);
  EXPECT_EQ(cell_colour(10, 16), 5);
  EXPECT_EQ(cell_colour(2, 2), 0);
  EXPECT_EQ(cell_colour(9, 15), 0);
  // These two pixels are diagonal neighbours, so the edge between the black inside and the ring
  // must run exactly between them.
  EXPECT_EQ(platform::display().pixel(239, 183), 0);
  EXPECT_EQ(platform::display().pixel(240, 184), 5);
}

}  // namespace
}  // namespace game::testing
