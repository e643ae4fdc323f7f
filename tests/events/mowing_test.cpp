// Mowing and trampling counters, and the walk due north to screen 40.
#include "event_fixture.h"
#include "events/step_events.h"

namespace game::testing {
namespace {

using Calls = std::vector<std::string>;

// The counting rules live in step_events, and the counters in state. Tests pick a screen with
// place and then walk with step_on, so counts run on from one step_on call to the next until a
// test resets them.
class Secrets : public PlayFixture {
 protected:
  // Steps the hero towards a fresh cell of the given tile, as many times as asked;
  // returns how many of those steps were stopped.
  int step_on(int tile, int times) {
    int stops = 0;
    for (int i = 0; i < times; ++i) {
      // Walks the inner cells, 14 to a row over 8 rows: step 0 is (2, 2), step 13 is (2, 15), step
      // 14 is (3, 2), and step 112 would be (2, 2) again. Each call starts over at (2, 2). The
      // outer ring is left alone, so tiles set there survive.
      const int row = 2 + i / 14 % 8, col = 2 + i % 14;
      // The hero stands one row below the cell and faces up, which is direction 4.
      state.hero_row = static_cast<i16>(row + 1);
      state.hero_col = static_cast<i16>(col);
      state.facing = 4;
      state.grid[row][col] = static_cast<i16>(tile);
      aim(row, col);
      step_events();
      stops += blocked();
    }
    return stops;
  }
};

// Without the flag the grass is neither cut nor counted, but it doesn't stop the hero either.
TEST_F(Secrets, GrassNeedsTheLawnmower) {
  place(25, 5, 5, 1);
  EXPECT_EQ(step_on(2, 10), 0);
  EXPECT_EQ(state.mowed_count, 0);
  EXPECT_EQ(state.grid[2][2], 2);
  EXPECT_TRUE(calls.empty());
}

TEST_F(Secrets, SixthMowedCellOfScreen25OpensThePassageOnce) {
  set_flag(flag_lawnmower);
  place(25, 5, 5, 1);
  state.grid[1][2] = 18;
  EXPECT_EQ(step_on(2, 5), 0);
  EXPECT_EQ(state.grid[1][2], 18);
  EXPECT_EQ(step_on(2, 1), 1);
  EXPECT_TRUE(flag_set(flag_secret25_open));
  EXPECT_EQ(state.grid[1][2], 5);
  EXPECT_EQ(calls, Calls{"sound 1"});
  // The count goes on after the passage has opened: 5 + 1 + 3 = 9, and only the sixth cell stopped
  // the hero.
  EXPECT_EQ(step_on(2, 3), 0);
  EXPECT_EQ(state.mowed_count, 9);

  // A later visit mows six cells without anything special.
  place(25, 5, 5, 1);
  // Starts the count afresh, so the sixth cell comes round again while the flag from the first
  // visit is still set.
  state.mowed_count = 0;
  calls.clear();
  EXPECT_EQ(step_on(2, 6), 0);
  EXPECT_TRUE(calls.empty());
}

// The count is the mowed cell that sets off the change, so count - 1 steps must pass and the next
// one must stop.
struct MowCase {
  int screen, count, row, col, tile;  // row 0: the cell just mowed
};

TEST_F(Secrets, MowingCountsOfTheOtherScreens) {
  const MowCase cases[] = {
      {29, 78, 1, 9, 0},
      {32, 14, 0, 0, 29},
      {94, 49, 5, 9, 12},
      {96, 23, 9, 15, 29},
  };
  for (const MowCase& c : cases) {
    state.world_flags.fill(0);
    set_flag(flag_lawnmower);
    place(c.screen, 5, 5, 1);
    // A solid tile is put there first, so the expected tile has to come from the event. The walk
    // doesn't overwrite it: on screen 94 the 48th step ends at (5, 7), two columns short of (5,
    // 9).
    if (c.row) state.grid[c.row][c.col] = 13;
    state.mowed_count = 0;
    calls.clear();
    EXPECT_EQ(step_on(2, c.count - 1), 0) << c.screen;
    EXPECT_EQ(step_on(2, 1), 1) << c.screen;
    if (c.row) {
      EXPECT_EQ(state.grid[c.row][c.col], c.tile) << c.screen;
    } else {
      // A stopped step leaves the target on the hero's own cell, here (3, 2), so the row above it
      // is the cell just mowed.
      EXPECT_EQ(state.grid[state.target_row - 1][state.hero_col], c.tile) << c.screen;
    }
    EXPECT_EQ(calls, Calls{"sound 1"}) << c.screen;
  }
  // Hearts already taken are not placed again.
  set_flags({flag_heart32, flag_heart96});
  // The lawnmower flag is still set from the last case, and 30 cells go past both 14 and 23.
  for (int screen : {32, 96}) {
    place(screen, 5, 5, 1);
    state.mowed_count = 0;
    EXPECT_EQ(step_on(2, 30), 0) << screen;
  }
}

// Tile 1 becomes 0 and tile 10 becomes 5, yet both add to the same counter. The second call starts
// at (2, 2) again.
TEST_F(Secrets, CountedGroundTurnsIntoPlainGroundEverywhere) {
  place(50, 5, 5, 1);
  step_on(1, 1);
  EXPECT_EQ(state.grid[2][2], 0);
  step_on(10, 1);
  EXPECT_EQ(state.grid[2][2], 5);
  EXPECT_EQ(state.trampled_count, 2);
  EXPECT_TRUE(calls.empty());
}

TEST_F(Secrets, Screen6OpensOnTheFirstStepAndFreezesOnTheSecond) {
  place(6, 5, 5, 1);
  EXPECT_EQ(step_on(1, 1), 1);
  EXPECT_EQ(state.grid[2][14], 5);
  EXPECT_EQ(step_on(1, 1), 1);
  EXPECT_EQ(state.grid[8][10], 43);
  EXPECT_EQ(step_on(1, 3), 0);
  EXPECT_EQ(calls, (Calls{"sound 1", "sound 1"}));
}

TEST_F(Secrets, SomeScreensReactToEveryCountedStep) {
  struct Every {
    int screen, row, col, tile;
  };
  for (Every c : {Every{18, 2, 12, 5}, Every{19, 7, 14, 5}, Every{61, 10, 15, 5}, Every{83, 2, 4, 28},
                  Every{95, 9, 15, 28}}) {
    place(c.screen, 5, 5, 1);
    calls.clear();
    EXPECT_EQ(step_on(10, 3), 3) << c.screen;
    EXPECT_EQ(state.grid[c.row][c.col], c.tile) << c.screen;
    EXPECT_EQ(calls, (Calls{"sound 1", "sound 1", "sound 1"})) << c.screen;
  }
}

// The walk crosses (5, 8) on its 49th step, long before the heart is laid there on the 90th.
TEST_F(Secrets, NinetiethStepOnScreen100PlacesTheHeart) {
  place(100, 5, 5, 1);
  EXPECT_EQ(step_on(1, 89), 0);
  EXPECT_EQ(step_on(1, 1), 1);
  EXPECT_EQ(state.grid[5][8], 29);
}

TEST_F(Secrets, WalkDueNorthOpensTheDoorOfScreen40) {
  // The map holds plain ground here, so a 5 after the rebuild means that no door was laid over it.
  map_cell(40, 5, 1, 5);
  place(40, 5, 5, 4);
  state.north_walk = 0;
  EXPECT_EQ(step_on(1, 1), 0);
  EXPECT_FALSE(flag_set(flag_secret40_open));

  // Building screen 80 sets this in play; the test sets it by hand to skip the walk.
  state.north_walk = 1;
  EXPECT_EQ(step_on(1, 1), 1);
  EXPECT_TRUE(flag_set(flag_secret40_open));
  EXPECT_EQ(calls, Calls{"sound 1"});
  EXPECT_EQ(state.grid[5][1], 5);  // rebuilt without the door
  EXPECT_EQ(step_on(1, 1), 0);
}

}  // namespace
}  // namespace game::testing
