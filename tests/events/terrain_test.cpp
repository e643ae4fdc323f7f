// Dispatch and the terrain handlers: walls, water, boots ground, ice, warp, levers, rocks, blocks.
#include "event_fixture.h"
#include "events/step_events.h"

namespace game::testing {
namespace {

using Calls = std::vector<std::string>;

// Each test places the hero, puts a tile next to him, aims at it and runs step_events, then reads
// whether the step was stopped and which sounds or dialogues were called. The last argument of
// place is the direction: 1 right, 2 down, 3 left, 4 up.
class Terrain : public PlayFixture {};

// Passing also means leaving the tile as it was, with no sound or dialogue.
TEST_F(Terrain, GroundAndUnhandledTilesLetTheHeroPass) {
  for (int tile : {0, 3, 4, 5, 6, 7, 9, 26, 35, 38}) {
    place(50, 5, 5, 1);
    state.grid[5][6] = static_cast<i16>(tile);
    aim(5, 6);
    step_events();
    EXPECT_FALSE(blocked()) << "tile " << tile;
    EXPECT_EQ(state.grid[5][6], tile);
  }
  EXPECT_TRUE(calls.empty());
}

TEST_F(Terrain, SolidTilesBlockSilently) {
  for (int tile : {13, 14, 15, 16, 17, 18, 20, 33, 34}) {
    place(50, 5, 5, 2);
    state.grid[6][5] = static_cast<i16>(tile);
    aim(6, 5);
    step_events();
    EXPECT_TRUE(blocked()) << "tile " << tile;
  }
  EXPECT_TRUE(calls.empty());
}

// A tile that stops the hero with a dialogue until the item's flag is set, and is then walked on
// silently.
struct NeedsItem {
  int tile, item, dialogue;
};

TEST_F(Terrain, WaterAndBootsGroundNeedTheirItem) {
  for (NeedsItem c : {NeedsItem{25, flag_diving_suit, 59}, NeedsItem{19, flag_iron_boots, 43}}) {
    // Drops the item of the case before, so each tile is first met with nothing in hand.
    state.world_flags.fill(0);
    place(50, 5, 5, 1);
    state.grid[5][6] = static_cast<i16>(c.tile);
    aim(5, 6);
    calls.clear();
    step_events();
    EXPECT_TRUE(blocked());
    EXPECT_EQ(calls, Calls{"dialogue " + std::to_string(c.dialogue)});

    set_flag(c.item);
    // The stopped step has changed the target, so the same cell must be aimed at again.
    aim(5, 6);
    calls.clear();
    step_events();
    EXPECT_FALSE(blocked());
    EXPECT_TRUE(calls.empty());
  }
}

// The hero aims at column 3 and slides on to 4 and 5, with one sound for each extra cell, so two
// in all. The slide ends on the last ice cell and not on the ground behind it.
TEST_F(Terrain, IceSlidesToTheLastIceCellOfTheRun) {
  place(50, 5, 2, 1);
  for (int c = 3; c <= 5; ++c) state.grid[5][c] = 43;
  aim(5, 3);
  step_events();
  EXPECT_EQ(state.target_row, 5);
  EXPECT_EQ(state.target_col, 5);
  EXPECT_EQ(calls, (Calls{"sound 11", "sound 11"}));

  // A single ice cell: one cell, no slide sound.
  place(50, 5, 2, 1);
  state.grid[5][3] = 43;
  aim(5, 3);
  calls.clear();
  step_events();
  EXPECT_EQ(state.target_col, 3);
  EXPECT_TRUE(calls.empty());
}

TEST_F(Terrain, IceStopsAtTheScreenEdgeAndSpikedBootsGrip) {
  place(50, 3, 7, 4);
  // The run of ice reaches row 1, the top of the grid, so the slide has to end on the edge as well
  // as on a change of tile. One extra cell gives one sound.
  for (int r = 1; r <= 2; ++r) state.grid[r][7] = 43;
  aim(2, 7);
  step_events();
  EXPECT_EQ(state.target_row, 1);
  EXPECT_EQ(calls, Calls{"sound 11"});

  set_flag(flag_spiked_boots);
  aim(2, 7);
  calls.clear();
  step_events();
  // With the boots the target stays on the cell aimed at, although the ice goes on.
  EXPECT_EQ(state.target_row, 2);
  EXPECT_TRUE(calls.empty());
}

TEST_F(Terrain, WarpTakesTheHeroToScreen77) {
  place(50, 5, 5, 3);
  state.grid[5][4] = 45;
  aim(5, 4);
  step_events();
  EXPECT_EQ(state.screen, 77);
  EXPECT_EQ(state.hero_row, 5);
  EXPECT_EQ(state.hero_col, 10);
  // The target moves along with the hero. The old one, (5, 4), belonged to the screen he has left.
  EXPECT_EQ(state.target_row, 5);
  EXPECT_EQ(state.target_col, 10);
  EXPECT_EQ(state.facing, 3);
  EXPECT_EQ(calls, Calls{"sound 16"});
}

TEST_F(Terrain, LeverOfScreen43DrainsTheWaterForGood) {
  // The map itself holds ground in these cells. Water is laid over it only while the lever's flag
  // is unset, so the rebuild after the pull shows 5.
  for (int c = 7; c <= 9; ++c) map_cell(43, 5, c, 5);
  place(43, 4, 10, 1);
  state.grid[4][11] = 11;
  aim(4, 11);
  step_events();
  EXPECT_TRUE(blocked());
  EXPECT_TRUE(flag_set(flag_lever43_pulled));
  EXPECT_EQ(calls, Calls{"sound 1"});
  EXPECT_EQ(state.grid[5][8], 5);  // rebuilt without the water

  // Pulled once: the lever only blocks.
  aim(4, 11);
  calls.clear();
  step_events();
  EXPECT_TRUE(calls.empty());
}

TEST_F(Terrain, LeverOfScreen86OpensTheWayWithoutAFlag) {
  place(86, 4, 10, 4);
  state.grid[3][10] = 11;
  // A solid tile stands in the way until the lever turns it into 3. The grid alone holds this
  // change, since no flag records it.
  state.grid[10][8] = 13;
  aim(3, 10);
  step_events();
  EXPECT_TRUE(blocked());
  EXPECT_EQ(state.grid[10][8], 3);
  EXPECT_EQ(calls, Calls{"sound 1"});
  // A lever elsewhere on the screen does nothing.
  place(86, 5, 10, 4);
  // The same tile one row lower: what a lever does depends on its screen and cell, and it stops
  // the hero in either case.
  state.grid[4][10] = 11;
  aim(4, 10);
  calls.clear();
  step_events();
  EXPECT_TRUE(blocked());
  EXPECT_TRUE(calls.empty());
}

// Breaking the wall uses up the step: the cell turns into 0 but the hero is still stopped, so he
// can walk through only on a later step.
TEST_F(Terrain, CrackedWallNeedsTheBombBriefcase) {
  place(50, 5, 5, 1);
  state.grid[5][6] = 47;
  aim(5, 6);
  step_events();
  EXPECT_EQ(calls, Calls{"dialogue 78"});
  EXPECT_EQ(state.grid[5][6], 47);

  set_flag(flag_bomb_briefcase);
  aim(5, 6);
  calls.clear();
  step_events();
  EXPECT_TRUE(blocked());
  EXPECT_EQ(calls, Calls{"sound 16"});
  EXPECT_EQ(state.grid[5][6], 0);
  EXPECT_EQ(cell_colour(5, 6), 0);  // the grid was redrawn
}

TEST_F(Terrain, RockTakesThreeBlowsWithTheAxe) {
  place(50, 5, 5, 1);
  state.grid[5][6] = 12;
  aim(5, 6);
  step_events();
  EXPECT_EQ(state.grid[5][6], 12);
  EXPECT_TRUE(calls.empty());

  set_flag(flag_heavy_axe);
  // The tile itself counts the blows, 12 to 23 to 24 to 0, and every blow stops the hero, even the
  // last.
  for (int expected : {23, 24, 0}) {
    aim(5, 6);
    step_events();
    EXPECT_TRUE(blocked());
    EXPECT_EQ(state.grid[5][6], expected);
  }
  EXPECT_EQ(calls, (Calls{"sound 16", "sound 16", "sound 16"}));
}

TEST_F(Terrain, BrokenRockHidesTheHeartOf54AndTheBoxOf94) {
  place(54, 5, 5, 1);
  // Tile 24 is a rock one blow from breaking, which skips the first two. On screen 54 the heart
  // takes the rock's own cell, while on 94 the box appears at (5, 5) and the rock's cell becomes
  // 0.
  state.grid[5][6] = 24;
  aim(5, 6);
  step_events();
  EXPECT_EQ(state.grid[5][6], 29);
  EXPECT_EQ(calls, (Calls{"sound 16", "sound 1"}));

  place(94, 8, 8, 2);
  state.grid[9][8] = 24;
  aim(9, 8);
  calls.clear();
  step_events();
  EXPECT_EQ(state.grid[9][8], 0);
  EXPECT_EQ(state.grid[5][5], 44);
  EXPECT_EQ(calls, (Calls{"sound 16", "sound 1"}));

  // Once their prizes were taken the rocks only break.
  set_flags({flag_heart54, flag_key94});
  for (int screen : {54, 94}) {
    place(screen, 8, 8, 2);
    state.grid[9][8] = 24;
    aim(9, 8);
    calls.clear();
    step_events();
    EXPECT_EQ(state.grid[9][8], 0);
    EXPECT_EQ(state.grid[5][5], 5);
    EXPECT_EQ(calls, Calls{"sound 16"});
  }
}

// The block stands right of the hero and the beyond tile right of the block; the after fields are
// those two cells once the step is done.
struct PushCase {
  const char* name;
  bool ring;
  int block, beyond_tile, hero_col;
  int after_target, after_beyond;
};

TEST_F(Terrain, BlocksMoveOnlyOntoSlidingFloorWithTheDragonRing) {
  // A block's tile holds the pushes it has left: 22 two, 21 one, 20 none. Pushing 22 onto floor 7
  // leaves 7 behind and puts 21 in the next cell. The hero is stopped even when the block moves.
  const PushCase cases[] = {
      {"two pushes left", true, 22, 7, 5, 7, 21},
      {"one push left", true, 21, 7, 5, 7, 20},
      {"no ring", false, 22, 7, 5, 22, 7},
      {"onto ground", true, 22, 5, 5, 22, 5},
      {"spent block", true, 20, 7, 5, 20, 7},
  };
  for (const PushCase& c : cases) {
    state.world_flags.fill(0);
    if (c.ring) set_flag(flag_dragon_ring);
    place(50, 5, c.hero_col, 1);
    state.grid[5][c.hero_col + 1] = static_cast<i16>(c.block);
    state.grid[5][c.hero_col + 2] = static_cast<i16>(c.beyond_tile);
    aim(5, c.hero_col + 1);
    step_events();
    EXPECT_TRUE(blocked()) << c.name;
    EXPECT_EQ(state.grid[5][c.hero_col + 1], c.after_target) << c.name;
    EXPECT_EQ(state.grid[5][c.hero_col + 2], c.after_beyond) << c.name;
  }
  // Against the screen edge nothing moves.
  place(50, 5, 15, 1);
  set_flag(flag_dragon_ring);
  // Column 16 is the last one, so there is no cell beyond to push into, and the block must stay
  // whole.
  state.grid[5][16] = 22;
  aim(5, 16);
  step_events();
  EXPECT_EQ(state.grid[5][16], 22);
}

}  // namespace
}  // namespace game::testing
