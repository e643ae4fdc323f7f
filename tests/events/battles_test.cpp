// Battle triggers, their outcomes, the crystals and the final enemy.
#include "event_fixture.h"
#include "events/step_events.h"
#include "state/reentry.h"

namespace game::testing {
namespace {

using Calls = std::vector<std::string>;

class Battles : public PlayFixture {
 protected:
  // Replaces any leftover results with a single loss, so the first battle of the step is the lost
  // one. calls keeps its entries after the throw, and callers may still inspect what led up to it.
  void expect_game_over(int screen, int tile, int row = 5, int col = 6) {
    outcomes = {0};
    EXPECT_THROW(touch(screen, tile, row, col), GameOverReached) << screen;
  }
};

TEST_F(Battles, FirstBattleMayBeLostAndTriedAgain) {
  // Energy starts below the maximum and the mistake count above zero, so the refill to 7 and the
  // reset to 0 both show as changes after the loss.
  state.max_energy = 7;
  state.energy = 2;
  state.battle_mistakes = 4;
  outcomes = {0};
  touch(47, 30);
  EXPECT_TRUE(blocked());
  EXPECT_EQ(calls, (Calls{"dialogue 3", "wipe 2", "battle 1", "dialogue 5"}));
  EXPECT_EQ(state.energy, 7);
  EXPECT_EQ(state.battle_mistakes, 0);
  EXPECT_FALSE(flag_set(flag_teleport));

  // The win sets the flag, so the reminder of an already beaten opponent follows at once.
  outcomes = {1};
  touch(47, 30);
  EXPECT_EQ(calls, (Calls{"dialogue 3", "wipe 2", "battle 1", "dialogue 4", "dialogue 49"}));
  EXPECT_TRUE(flag_set(flag_teleport));
  EXPECT_EQ(state.sprays, 1);

  // Made nonzero again to show that the count is reset even when the step brings no battle.
  state.battle_mistakes = 3;
  touch(47, 30);
  EXPECT_EQ(calls, Calls{"dialogue 49"});
  EXPECT_EQ(state.battle_mistakes, 0);
}

TEST_F(Battles, GuardsHandOverABoxThatIsNotRemembered) {
  outcomes = {1};
  touch(9, 46, 8, 11);
  EXPECT_TRUE(blocked());
  EXPECT_EQ(calls, (Calls{"dialogue 48", "wipe 2", "battle 2", "dialogue 34", "sound 1"}));
  EXPECT_EQ(state.grid[8][11], 3);
  EXPECT_EQ(state.grid[6][3], 44);
  // On screen 40 the same tile opens with dialogue 33 instead of 48, and here a loss is final,
  // unlike the first battle.
  expect_game_over(40, 46, 4, 3);
  EXPECT_EQ(calls, (Calls{"dialogue 33", "wipe 2", "battle 2", "game over"}));
  // A guard tile on a screen without a guard event asks for no service at all, not even a wipe.
  touch(50, 46);
  EXPECT_TRUE(calls.empty());
}

TEST_F(Battles, BossesOfTheFourCrystalScreens) {
  struct Boss {
    int screen, dialogue, battle, flag;
  };
  for (Boss b : {Boss{3, 74, 5, flag_boss3_beaten}, Boss{30, 77, 6, flag_boss30_beaten},
                 Boss{71, 75, 3, flag_boss71_beaten}, Boss{98, 76, 4, flag_boss98_beaten}}) {
    // Sprays add up over the four rounds because touch does not reset them, so each win is
    // measured against the count just before it.
    const int sprays = state.sprays;
    outcomes = {1};
    touch(b.screen, 48);
    EXPECT_TRUE(flag_set(b.flag)) << b.screen;
    EXPECT_EQ(state.sprays, sprays + 1);
    EXPECT_EQ(calls, (Calls{"dialogue " + std::to_string(b.dialogue), "wipe 2", "battle " + std::to_string(b.battle),
                            "dialogue 84", "sound 1"}))
        << b.screen;
  }
  // The flag of screen 3 is still set from the loop, yet the step is expected to start a fight
  // again. The lost fight adds no spray, which leaves the 4 from the wins.
  expect_game_over(3, 48);
  EXPECT_EQ(state.sprays, 4);
}

TEST_F(Battles, ArenaWipesFirstThenFightsTheBossOfTheCell) {
  outcomes = {1};
  touch(7, 48, 3, 9);
  EXPECT_EQ(calls, (Calls{"wipe 2", "battle 5", "sound 1", "portrait 25", "portrait 26", "portrait 28"}));
  EXPECT_TRUE(flag_set(flag_arena_boss5));
  EXPECT_EQ(state.sprays, 0);
  // No boss belongs to cell (2,2), so the step ends after the wipe. This shows that the wipe comes
  // before the cell is looked up.
  touch(7, 48, 2, 2);
  EXPECT_EQ(calls, Calls{"wipe 2"});
  expect_game_over(7, 48, 5, 13);
  EXPECT_FALSE(flag_set(flag_arena_boss6));
}

TEST_F(Battles, RoamingMonstersAndTheGambler) {
  outcomes = {1};
  touch(10, 50);
  EXPECT_EQ(calls, (Calls{"wipe 2", "battle 7"}));
  EXPECT_EQ(state.grid[5][6], 5);
  expect_game_over(20, 50);

  outcomes = {1};
  touch(27, 36, 6, 9);
  EXPECT_EQ(calls, (Calls{"dialogue 85", "wipe 2", "battle 8", "dialogue 95", "sound 21", "dialogue 96", "sound 1"}));
  EXPECT_TRUE(flag_set(flag_gambler_beaten));
  EXPECT_EQ(state.sprays, 1);
  EXPECT_EQ(state.grid[8][14], 29);  // the rebuilt screen shows the heart
}

TEST_F(Battles, CrystalsAreTakenAndRefillEnergy) {
  state.max_energy = 9;
  set_flags({flag_boss30_beaten, flag_boss71_beaten, flag_boss98_beaten});  // no boss pictures
  struct Crystal {
    int screen, flag, dialogue;
  };
  for (Crystal c : {Crystal{30, flag_eastern_crystal, 47}, Crystal{71, flag_western_crystal, 44},
                    Crystal{98, flag_southern_crystal, 45}}) {
    // Lowered in every round, otherwise the refill by the previous crystal would hide a missing
    // one.
    state.energy = 1;
    touch(c.screen, 39);
    EXPECT_TRUE(blocked());
    EXPECT_TRUE(flag_set(c.flag));
    EXPECT_EQ(state.energy, 9);
    EXPECT_EQ(calls, (Calls{"sound 17", "sound 18", "dialogue " + std::to_string(c.dialogue)}));
  }
  // Screen 36 has a crystal tile too, but touching it refills the energy without sound or text.
  state.energy = 1;
  touch(36, 39, 2, 10);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(state.energy, 9);
}

TEST_F(Battles, NorthernCrystalIsGuarded) {
  state.max_energy = 9;
  state.energy = 2;
  outcomes = {1};
  touch(3, 39, 4, 14);
  EXPECT_EQ(calls, (Calls{"sound 17", "sound 18", "dialogue 46", "dialogue 73", "sound 20", "battle 2",
                          "dialogue 34", "sound 1"}));
  EXPECT_TRUE(flag_set(flag_northern_crystal));
  EXPECT_EQ(state.energy, 9);
  EXPECT_EQ(state.grid[6][7], 44);  // the lawnmower's box is placed

  // Forgets the crystal won above, so that the last check can tell whether a lost battle still
  // sets its flag.
  state.world_flags.fill(0);
  expect_game_over(3, 39, 4, 14);
  EXPECT_FALSE(flag_set(flag_northern_crystal));
}

TEST_F(Battles, FinalBattlesLeadToTheEndingAndTheTitle) {
  state.max_energy = 11;
  outcomes = {0, 1};  // battle 9 lost does not matter
  // Caught by hand because the test must look at the jump's destination, which EXPECT_THROW would
  // not show.
  try {
    touch(16, 37);
    FAIL() << "no jump";
  } catch (const Jump& jump) {
    EXPECT_EQ(jump.to, Reentry::title_loop);
  }
  Calls expected = {"dialogue 97", "wipe 2", "battle 9", "dialogue 98", "sound 21", "dialogue 99", "battle 10",
                    "dialogue 101"};
  for (int i = 0; i < 40; ++i) expected.push_back("sound 11");
  for (const char* c : {"sound 16", "dialogue 102", "dialogue 103", "ending"}) expected.push_back(c);
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(state.energy, 11);
  EXPECT_EQ(platform::display().palette[0], 0);

  // The results swapped: battle 9 takes the 1 and battle 10 the 0, so winning the first does not
  // make up for losing the second.
  outcomes = {1, 0};
  EXPECT_THROW(touch(16, 37), GameOverReached);
  EXPECT_EQ(calls.back(), "game over");
}

}  // namespace
}  // namespace game::testing
