// Item boxes, locked doors, heart containers and ocarina spots.
#include "event_fixture.h"
#include "events/step_events.h"

namespace game::testing {
namespace {

using Calls = std::vector<std::string>;

// Checks the tiles that change what the hero owns or where he can go: boxes, doors, hearts and
// ocarina spots. In each test touch runs one step event, and the recorded calls are compared with
// the flags, energy and grid it leaves. The screen number, and for some tiles the cell, decides
// which flag is involved. Flags last until the test clears them, so keys and the ocarina are
// granted midway to compare the refusal with the success.
class Items : public PlayFixture {};

struct BoxCase {
  int screen, flag, portrait, dialogue;
};

TEST_F(Items, ABoxGivesItsItemWithFanfareAndText) {
  const BoxCase cases[] = {
      {1, flag_key1, 10, 39},       {3, flag_lawnmower, 16, 54},  {17, flag_spiked_boots, 24, 91},
      {39, flag_bomb_briefcase, 12, 41}, {58, flag_iron_boots, 11, 40}, {97, flag_used_ocarina, 17, 71},
  };
  for (const BoxCase& c : cases) {
    // Each case starts without the items of the cases before it.
    state.world_flags.fill(0);
    touch(c.screen, 44);
    EXPECT_TRUE(blocked()) << c.screen;
    EXPECT_TRUE(flag_set(c.flag)) << c.screen;
    EXPECT_EQ(calls, (Calls{"fanfare " + std::to_string(c.portrait), "dialogue " + std::to_string(c.dialogue)}))
        << c.screen;
    EXPECT_EQ(state.grid[5][6], 5) << "the screen was rebuilt from its map";
  }
}

TEST_F(Items, ABoxOnAnyOtherScreenOnlyRebuildsIt) {
  touch(50, 44);
  EXPECT_TRUE(blocked());
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(state.grid[5][6], 5);
  for (int f = 0; f < 66; ++f) EXPECT_FALSE(flag_set(f));
}

TEST_F(Items, EachDoorOpensWithItsOwnKey) {
  map_cell(49, 5, 3, 5);
  set_flag(flag_key1);  // the key of screen 38, not of 49
  touch(49, 31, 5, 3);
  EXPECT_EQ(calls, Calls{"dialogue 2"});
  EXPECT_FALSE(flag_set(flag_door49_open));

  // Now both keys are held, and the one for this door is enough.
  set_flag(flag_key36);
  touch(49, 31, 5, 3);
  EXPECT_TRUE(blocked());
  EXPECT_EQ(calls, Calls{"sound 1"});
  EXPECT_TRUE(flag_set(flag_door49_open));
  EXPECT_EQ(state.grid[5][3], 5);
  EXPECT_TRUE(flag_set(flag_key36));  // keys are not used up
}

TEST_F(Items, StartDoorWaitsForTheOpeningTalk) {
  touch(46, 31, 10, 9);
  EXPECT_EQ(calls, Calls{"dialogue 2"});
  set_flag(flag_game_started);
  touch(46, 31, 10, 9);
  EXPECT_TRUE(flag_set(flag_start_door_open));
  // Doors that only events open just answer.
  set_flags({flag_key1, flag_key36, flag_key46, flag_key91, flag_key94});
  touch(96, 31);
  EXPECT_EQ(calls, Calls{"dialogue 2"});
}

TEST_F(Items, HeartRaisesAndFillsTheEnergy) {
  // The maximum rises by 2, from 23 to 25, and the energy jumps from 4 to the new maximum, not the
  // old one.
  state.max_energy = 23;
  state.energy = 4;
  touch(68, 29);
  EXPECT_TRUE(blocked());
  EXPECT_TRUE(flag_set(flag_heart68));
  EXPECT_EQ(state.max_energy, 25);
  EXPECT_EQ(state.energy, 25);
  EXPECT_EQ(state.grid[5][6], 4);
  // touch changes the grid without drawing, so colour 4 in the middle of the cell means the event
  // also drew tile 4 on the screen.
  EXPECT_EQ(cell_colour(5, 6), 4);
  EXPECT_EQ(calls, (Calls{"sound 5", "dialogue 22"}));
}

// The maximum goes from the fixture's 5 to 7, as with a listed heart.
TEST_F(Items, HeartOnAnUnlistedScreenIsTheOneOf100) {
  touch(63, 29);
  EXPECT_TRUE(flag_set(flag_heart100));
  EXPECT_EQ(state.max_energy, 7);
}

TEST_F(Items, OcarinaSpotsNeedTheOcarinaAndTheFifthOpensTheWay) {
  touch(51, 49, 7, 14);
  EXPECT_TRUE(blocked());
  EXPECT_EQ(calls, Calls{"dialogue 64"});
  EXPECT_FALSE(flag_set(flag_ocarina51));

  set_flag(flag_used_ocarina);
  struct Spot {
    int screen, row, col, flag;
  };
  // These four spots, in this order, give the same calls; what follows the fifth depends on their
  // flags being set.
  const Spot spots[] = {{93, 9, 12, flag_ocarina93}, {88, 4, 15, flag_ocarina88}, {23, 8, 15, flag_ocarina23},
                        {51, 7, 14, flag_ocarina51}};
  for (Spot s : spots) {
    touch(s.screen, 49, s.row, s.col);
    EXPECT_TRUE(flag_set(s.flag)) << s.screen;
    EXPECT_EQ(calls, (Calls{"dialogue 63", "sound 19", "sound 1"})) << s.screen;
  }
  // The fifth spot: the screen is cleared before dialogue 72.
  platform::locate(1, 1);
  platform::print_text("X");
  // Notes at the moment of each dialogue whether the X is still in the corner. Dialogue 63 must
  // appear without " on clear" and dialogue 72 with it, which places the clearing between them.
  // TearDown puts the default services back.
  services.show_dialogue = [](int n) {
    calls.push_back("dialogue " + std::to_string(n) + (platform::display().char_at(1, 1) == 'X' ? "" : " on clear"));
  };
  touch(32, 49, 2, 4);
  EXPECT_TRUE(flag_set(flag_ocarina32));
  EXPECT_EQ(calls, (Calls{"dialogue 63", "sound 19", "sound 1", "dialogue 72 on clear"}));
}

}  // namespace
}  // namespace game::testing
