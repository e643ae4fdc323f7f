// Conversations, errands and the hosts of the mini-games.
#include "event_fixture.h"
#include "events/step_events.h"

namespace game::testing {
namespace {

using Calls = std::vector<std::string>;

// Steps the hero into people and special cells, and checks which texts, sounds and mini-games
// follow and what the world remembers. Several tests touch the same cell again after a flag has
// changed, so their steps build on each other and cannot be reordered. Mini-game results come from
// the outcomes queue. Since touch refills the grid with ground, tiles found elsewhere in it
// afterwards were put there by the event.
class Characters : public PlayFixture {};

TEST_F(Characters, MessageTileOfTheStartScreenOpensTheGameOnce) {
  touch(46, 27, 2, 14);
  EXPECT_TRUE(blocked());
  EXPECT_TRUE(flag_set(flag_game_started));
  EXPECT_EQ(calls, (Calls{"sound 3", "dialogue 1"}));
  touch(46, 27, 2, 14);
  EXPECT_EQ(calls, Calls{"dialogue 0"});
  // With the flags cleared, dialogue 0 on screen 45 comes from the screen itself and not from the
  // opening having been seen already.
  state.world_flags.fill(0);
  touch(45, 27, 2, 14);
  EXPECT_EQ(calls, Calls{"dialogue 0"});
}

TEST_F(Characters, PeopleWhoTalk) {
  struct Talk {
    int screen;
    Calls expected;
  };
  // The number of the screen picks the answer for the same tile 28. Screen 46 opens the status
  // display instead of a text, and screen 50 stays silent but still blocks the step.
  const Talk cases[] = {
      {7, {"dialogue 93"}}, {41, {"dialogue 8"}}, {99, {"dialogue 60"}}, {66, {"dialogue 7"}},
      {46, {"status"}},     {50, {}},
  };
  for (const Talk& c : cases) {
    touch(c.screen, 28);
    EXPECT_TRUE(blocked()) << c.screen;
    EXPECT_EQ(calls, c.expected) << c.screen;
  }
}

TEST_F(Characters, HiddenSpotThenGatekeeper) {
  // Asked before the hidden spot is found, the gatekeeper refuses. The same touch is repeated
  // below, once to open the door and once after it is open.
  touch(96, 32, 8, 4);
  EXPECT_EQ(calls, Calls{"dialogue 21"});

  touch(70, 8, 9, 5);
  EXPECT_TRUE(blocked());
  EXPECT_TRUE(flag_set(flag_hidden_spot));
  EXPECT_EQ(calls, (Calls{"sound 4", "dialogue 15"}));
  // The spot reacts once: with its flag set, the same step passes without a sound.
  touch(70, 8, 9, 5);
  EXPECT_FALSE(blocked());
  EXPECT_TRUE(calls.empty());
  touch(70, 8, 3, 3);
  EXPECT_FALSE(blocked());

  touch(96, 32, 8, 4);
  EXPECT_TRUE(flag_set(flag_door96_open));
  EXPECT_EQ(calls, Calls{"sound 1"});
  touch(96, 32, 8, 4);
  EXPECT_EQ(calls, Calls{"dialogue 20"});
}

TEST_F(Characters, FriendErrand) {
  // Nothing stops the hero here until the friend on screen 69 has been met; the same step below
  // then triggers the arrival.
  touch(68, 40, 5, 9);
  EXPECT_FALSE(blocked());
  touch(68, 42);
  EXPECT_EQ(calls, Calls{"dialogue 36"});

  map_cell(69, 9, 15, 5);
  touch(69, 41, 9, 15);
  EXPECT_TRUE(flag_set(flag_friend69_met));
  EXPECT_EQ(calls, (Calls{"sound 4", "dialogue 38"}));
  EXPECT_EQ(state.grid[9][15], 5);

  touch(68, 40, 5, 9);
  EXPECT_TRUE(blocked());
  EXPECT_TRUE(flag_set(flag_friend68_arrived));
  // The arrival puts the friend's tile 41 into the touched cell and a heart, tile 29, at (8,9).
  EXPECT_EQ(state.grid[5][9], 41);
  EXPECT_EQ(state.grid[8][9], 29);
  touch(68, 42);
  EXPECT_EQ(calls, Calls{"dialogue 37"});
}

TEST_F(Characters, WandererMovesOnAfterEachTalk) {
  struct Stop {
    int screen, dialogue, flag;
  };
  // Flags of earlier stops remain set while later ones are visited, so the stops are covered in
  // this order.
  for (Stop s : {Stop{41, 26, flag_wanderer41}, Stop{65, 27, flag_wanderer65}, Stop{82, 27, flag_wanderer82},
                 Stop{86, 28, flag_wanderer86}}) {
    touch(s.screen, 36);
    EXPECT_TRUE(flag_set(s.flag)) << s.screen;
    EXPECT_EQ(calls, Calls{"dialogue " + std::to_string(s.dialogue)}) << s.screen;
  }
}

TEST_F(Characters, HostsPutABoxWhereTheirGameIsWon) {
  // The host's cell and the box's cell are separate: a win turns the first into tile 3 and puts
  // box tile 44 on the second.
  struct Host {
    int screen, dialogue;
    std::string game;
    int host_row, host_col, box_row, box_col;
  };
  for (Host h : {Host{36, 81, "game 3,1", 7, 9, 7, 14}, Host{46, 29, "game 2,1", 2, 5, 6, 14},
                 Host{91, 23, "game 1,1", 6, 2, 9, 2}}) {
    outcomes = {1};
    touch(h.screen, 36, h.host_row, h.host_col);
    EXPECT_TRUE(blocked());
    EXPECT_EQ(calls, (Calls{"dialogue " + std::to_string(h.dialogue), h.game, "dialogue 25", "sound 1"}));
    EXPECT_EQ(state.grid[h.host_row][h.host_col], 3) << h.screen;
    EXPECT_EQ(state.grid[h.box_row][h.box_col], 44) << h.screen;

    // A won game can be played again. The touch has wiped the earlier box from the grid, so a 44
    // found now would have come from the lost game.
    outcomes = {0};
    touch(h.screen, 36, h.host_row, h.host_col);
    EXPECT_EQ(calls, (Calls{"dialogue " + std::to_string(h.dialogue), h.game, "dialogue 24"}));
    EXPECT_NE(state.grid[h.box_row][h.box_col], 44) << h.screen;
  }
}

TEST_F(Characters, NumberGameOfScreen39IsRemembered) {
  outcomes = {0};
  touch(39, 36, 3, 11);
  EXPECT_EQ(calls, (Calls{"dialogue 57", "game 3,1", "dialogue 24"}));
  // The map holds ground, tile 5, at (8,9), so the 13 after a loss is put there by the event.
  // After the win the cell stays 5.
  EXPECT_EQ(state.grid[8][9], 13);
  outcomes = {1};
  touch(39, 36, 3, 11);
  EXPECT_EQ(calls, (Calls{"dialogue 57", "game 3,1", "dialogue 58", "sound 1"}));
  EXPECT_TRUE(flag_set(flag_numbers39_won));
  EXPECT_EQ(state.grid[8][9], 5);
  EXPECT_EQ(state.grid[3][11], 5);
}

TEST_F(Characters, ThreeCardGamesInARowOnScreen97) {
  set_flag(flag_visited_88);
  outcomes = {0};
  touch(97, 36, 7, 14);
  EXPECT_EQ(calls, (Calls{"dialogue 61", "game 1,1", "dialogue 24"}));

  // Two wins lead on to the third game, whose loss gives no box. Just the first game asks for the
  // wipe, hence "1,1" followed by "1,0" twice.
  outcomes = {1, 1, 0};
  touch(97, 36, 7, 14);
  EXPECT_EQ(calls, (Calls{"dialogue 61", "game 1,1", "dialogue 69", "game 1,0", "dialogue 70", "game 1,0",
                          "dialogue 24"}));
  EXPECT_EQ(state.grid[8][10], 5);

  outcomes = {1, 1, 1};
  touch(97, 36, 7, 14);
  EXPECT_EQ(calls, (Calls{"dialogue 61", "game 1,1", "dialogue 69", "game 1,0", "dialogue 70", "game 1,0",
                          "dialogue 62", "sound 1"}));
  EXPECT_EQ(state.grid[7][14], 3);
  EXPECT_EQ(state.grid[8][10], 44);
}

TEST_F(Characters, VisitorsLeaveAfterTalking) {
  struct Visitor {
    int screen, flag, dialogue;
  };
  for (Visitor v : {Visitor{26, flag_visitor26_gone, 83}, Visitor{34, flag_visitor34_gone, 66},
                    Visitor{37, flag_visitor37_gone, 65}, Visitor{66, flag_visitor66_gone, 6}}) {
    touch(v.screen, 37);
    EXPECT_TRUE(flag_set(v.flag)) << v.screen;
    EXPECT_EQ(calls, (Calls{"dialogue " + std::to_string(v.dialogue), "sound 16"})) << v.screen;
  }
  // Tile 37 on a screen without a visitor still blocks the step but says nothing.
  touch(50, 37);
  EXPECT_TRUE(blocked());
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace game::testing
