// The main loop: its pace, moving and crossing screens, the random changes and the questions.
#include "../events/event_fixture.h"
#include "events/load_screen.h"
#include "platform/cp437.h"
#include "platform/numbers.h"
#include "platform/program.h"
#include "platform/sound.h"
#include "shell/main_loop.h"
#include "shell/program.h"

namespace game::testing {
namespace {

using Calls = std::vector<std::string>;

// The tests here drive main_loop_pass one pass at a time with scripted keys, then compare `state`,
// the display and the `calls` log.
class MainLoop : public PlayFixture {
 protected:
  // The hero stands on a built screen, as after begin_play.
  void enter(int screen, int row, int col, int facing = 2) {
    state.screen = static_cast<i16>(screen);
    state.hero_row = static_cast<i16>(row);
    state.hero_col = static_cast<i16>(col);
    state.facing = static_cast<i16>(facing);
    // Builds the grid for the screen just set, so a test places its cells with map_cell before it
    // calls enter.
    load_screen();
    // Drops whatever building the screen logged, so later checks on `calls` see only what the
    // passes did.
    calls.clear();
  }
  // One pass of the loop with these keys typed: the first is the loop's, the rest answer.
  void press(std::initializer_list<std::string> keys) {
    // All keys are queued before the pass starts, because a question asked during the pass reads
    // its answers from the same queue.
    for (const std::string& key : keys) host.add_key(key);
    main_loop_pass();
  }
  // The braces pick the initializer-list overload; a bare press(key) would call itself without
  // end.
  void press(const std::string& key) { press({key}); }
  std::string row_text(int row) { return platform::display().row_text(row); }
};

TEST_F(MainLoop, EachPassRestsOneSixtyFourthNote) {
  // At tempo 120 a quarter note lasts 500 ms and a whole note 2000 ms, so a 1/64 rest is 2000 / 64
  // = 31.25 ms.
  platform::play_music("t120mn");
  enter(50, 5, 5);
  // Without this, sounds from the music line or the screen set-up could upset the exact count of
  // 40 entries.
  host.clear_sound_log();
  const double start = host.now_ms();
  for (int i = 0; i < 40; ++i) main_loop_pass();
  const auto& log = host.sound_log();
  ASSERT_EQ(log.size(), 40u);
  for (size_t i = 0; i < log.size(); ++i) {
    EXPECT_EQ(log[i].hz, 0);
    EXPECT_DOUBLE_EQ(log[i].duration_ms, 31.25);
    if (i > 0) {
      // Each rest begins exactly where the previous one ended, so a pass adds no delay of its own.
      EXPECT_DOUBLE_EQ(log[i].start_ms - log[i - 1].start_ms, 31.25);
    }
  }
  EXPECT_NEAR(host.now_ms() - start, 40 * 31.25, 2.0);
  EXPECT_EQ(state.anim_tick, 2);  // back to 0 after 19, twice, then two more passes
}

TEST_F(MainLoop, BeginPlayStartsOnScreen46FacingDown) {
  // Values from an earlier game, which begin_play has to overwrite.
  state.screen = 12;
  state.battle_mistakes = 7;
  host.idle_ms = 100;  // the loop then runs until the host ends the run
  EXPECT_THROW(begin_play(), platform::ProgramExit);
  EXPECT_EQ(state.screen, 46);
  EXPECT_EQ(state.hero_row, 3);
  EXPECT_EQ(state.hero_col, 6);
  EXPECT_EQ(state.facing, 2);
  EXPECT_EQ(state.battle_mistakes, 0);
  EXPECT_EQ(platform::music_state().tempo, 120);
}

struct Crossing {
  const char* name;
  std::string key;
  int row, col;              // hero before
  int screen, new_row, new_col;  // after
};

// The world is ten screens wide: up and down change the number by 10, left and right by 1. The
// hero arrives on the opposite edge in the same row or column, so going up from (1, 7) on screen
// 46 leads to (10, 7) on screen 36.
TEST_F(MainLoop, CrossingAnEdgeChangesTheScreenWithoutExaminingTheArrivalCell) {
  const Crossing cases[] = {
      {"up", platform::key_up, 1, 7, 36, 10, 7},
      {"down", platform::key_down, 10, 7, 56, 1, 7},
      {"left", platform::key_left, 4, 1, 45, 4, 16},
      {"right", platform::key_right, 4, 16, 47, 4, 1},
  };
  for (const Crossing& c : cases) {
    // An item box waits on the arrival cell: stepping onto it would open it.
    map_cell(c.screen, c.new_row, c.new_col, 44);
    enter(46, c.row, c.col);
    press(c.key);
    EXPECT_EQ(state.screen, c.screen) << c.name;
    EXPECT_EQ(state.hero_row, c.new_row) << c.name;
    EXPECT_EQ(state.hero_col, c.new_col) << c.name;
    // The box is noted as the tile under the hero although it is not opened; the empty `calls`
    // below shows that nothing else happened.
    EXPECT_EQ(state.tile_under_hero, 44) << c.name;
    EXPECT_TRUE(calls.empty()) << c.name;
  }
}

// Each case leaves the ten by ten world. Left from 41 would give 40 and right from 60 would give
// 61, both existing screens but at the far end of a neighbouring row, so checking for the range 1
// to 100 is not enough.
TEST_F(MainLoop, TheOuterEdgeOfTheWorldTurnsTheHeroBack) {
  const Crossing cases[] = {
      {"up from 3", platform::key_up, 1, 7, 3, 1, 7},
      {"down from 95", platform::key_down, 10, 7, 95, 10, 7},
      {"left from 41", platform::key_left, 4, 1, 41, 4, 1},
      {"right from 60", platform::key_right, 4, 16, 60, 4, 16},
  };
  for (const Crossing& c : cases) {
    enter(c.screen, c.row, c.col);
    press(c.key);
    EXPECT_EQ(state.screen, c.screen) << c.name;
    EXPECT_EQ(state.hero_row, c.new_row) << c.name;
    EXPECT_EQ(state.hero_col, c.new_col) << c.name;
  }
}

TEST_F(MainLoop, ArrowsStepTurnAndBumpIntoWalls) {
  // Tile 13 serves as the wall and tile 25 as the water; the untouched cells hold 5.
  map_cell(50, 5, 6, 13);
  map_cell(50, 4, 5, 25);
  enter(50, 5, 5);
  press(platform::key_right);  // into the wall
  EXPECT_EQ(state.hero_col, 5);
  // The hero turns even when the step is refused. Facings are 1 right, 2 down, 3 left and 4 up.
  EXPECT_EQ(state.facing, 1);
  EXPECT_EQ(state.tile_under_hero, 5);
  press(platform::key_down);
  EXPECT_EQ(state.hero_row, 6);
  EXPECT_EQ(state.facing, 2);
  press(platform::key_left);
  EXPECT_EQ(state.hero_col, 4);
  EXPECT_EQ(state.facing, 3);
  // Lower-case scan codes count as the capitals: NUL + "h" is up.
  press(std::string{'\0', 'h'});
  EXPECT_EQ(state.hero_row, 5);
  EXPECT_EQ(state.facing, 4);
  // With the diving suit the hero wades into the water.
  set_flag(flag_diving_suit);
  // The hero is at (5, 4) by now: right leads to (5, 5), then up into the water at (4, 5).
  press(platform::key_right);
  press(platform::key_up);
  EXPECT_EQ(state.hero_row, 4);
  EXPECT_EQ(state.tile_under_hero, 25);
}

TEST_F(MainLoop, OnlyTheUpKeyKeepsTheNorthWalk) {
  // The wall above the hero makes both up keys fail, which shows that the key counts and not the
  // step.
  map_cell(50, 4, 5, 13);
  enter(50, 5, 5);
  state.north_walk = 1;
  press(platform::key_up);  // refused, still an up key
  press(platform::key_up);
  press("X");
  EXPECT_EQ(state.north_walk, 1);
  for (const std::string& key : {platform::key_left, platform::key_right, platform::key_down}) {
    // Set again for each key, since the key before it has just cleared it.
    state.north_walk = 1;
    press(key);
    EXPECT_EQ(state.north_walk, 0);
  }
  // Any entry of screen 80 starts a new walk.
  enter(70, 10, 8);
  // The last key of the loop above left north_walk at 0, so the 1 found here comes from entering
  // screen 80, ten below 70.
  press(platform::key_down);
  EXPECT_EQ(state.screen, 80);
  EXPECT_EQ(state.north_walk, 1);
}

TEST_F(MainLoop, WaterRipplesOnTwoPassesInTwenty) {
  map_cell(50, 3, 3, 25);
  map_cell(50, 5, 5, 25);
  enter(50, 5, 5);  // the hero wades in one of the two water cells
  for (int i = 0; i < 9; ++i) main_loop_pass();
  // The expected colour is the tile number modulo 16: 26 gives 10 for the ripple and 25 gives 9
  // for still water.
  EXPECT_EQ(cell_colour(3, 3), 26 % 16);
  // Only the picture changes; the grid keeps the water tile, so rules that read the grid are not
  // affected.
  EXPECT_EQ(state.grid[3][3], 25);
  // The ripple passes over the hero's cell, where it would paint over the hero.
  EXPECT_NE(cell_colour(5, 5), 26 % 16);
  for (int i = 0; i < 10; ++i) main_loop_pass();
  // After 19 passes in all, still water is drawn again.
  EXPECT_EQ(cell_colour(3, 3), 25 % 16);
}

TEST_F(MainLoop, RandomChangesSpareTheBorderAndTheHero) {
  // A fixed seed makes the random changes the same on every run.
  platform::seed_random(7);
  host.idle_ms = 1e9;  // many passes without a key
  enter(10, 5, 5);
  // One animation cycle is 19 passes, so this runs 150 cycles and gives the random changes many
  // chances.
  for (int i = 0; i < 19 * 150; ++i) main_loop_pass();
  int monsters = 0;
  for (int r = 1; r <= 10; ++r)
    for (int c = 1; c <= 16; ++c) {
      // Changes may touch rows 2 to 9 and columns 2 to 15, which is 8 * 14 = 112 cells, or 111
      // without the hero's.
      bool inner = r >= 2 && r <= 9 && c >= 2 && c <= 15;
      if (state.grid[r][c] == 50) ++monsters;
      if (!inner || (r == 5 && c == 5)) {
        EXPECT_EQ(state.grid[r][c], 5) << r << "," << c;
      }
    }
  EXPECT_GT(monsters, 50);

  // On screen 5 the sand walls come and go; other screens never change.
  enter(5, 5, 5);
  for (int i = 0; i < 19 * 10; ++i) main_loop_pass();
  int walls = 0;
  for (int r = 1; r <= 10; ++r)
    for (int c = 1; c <= 16; ++c) walls += state.grid[r][c] == 15;
  EXPECT_GT(walls, 0);
  enter(50, 5, 5);
  for (int i = 0; i < 19 * 10; ++i) main_loop_pass();
  for (int r = 1; r <= 10; ++r)
    for (int c = 1; c <= 16; ++c) EXPECT_EQ(state.grid[r][c], 5);
}

TEST_F(MainLoop, SprayNeedsTwoSpraysAndOnlyNoClosesTheQuestion) {
  enter(50, 5, 5);
  state.sprays = 1;
  state.energy = 2;
  // The space opens the question, Y is refused because one spray is too few, Q is ignored and N
  // closes it. All four keys are used up within a single pass.
  press({" ", "Y", "Q", "N"});
  EXPECT_EQ(state.sprays, 1);
  EXPECT_EQ(state.energy, 2);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(host.script_done());

  state.sprays = 2;
  state.battle_mistakes = 6;
  press({" ", "s"});  // the Spanish yes, in lower case
  // One spray is spent, and the 1 that remains is the amount refused above.
  EXPECT_EQ(state.sprays, 1);
  EXPECT_EQ(state.energy, 5);
  EXPECT_EQ(state.battle_mistakes, 0);
  EXPECT_EQ(calls, Calls{"sound 21"});
  // The question is wiped from row 1 once it has been answered.
  EXPECT_EQ(row_text(1), std::string(40, ' '));
}

// Remembers the top text rows each time the game waits for a key.
struct PeekingHost : hosts::VirtualHost {
  std::vector<std::string> seen;
  void idle_poll() override {
    // The questions appear on row 1 or row 5. Trailing blanks are cut but leading ones stay,
    // because the teleport question is expected with its indent.
    for (int row : {1, 5}) {
      std::string text = platform::display().row_text(row);
      while (!text.empty() && text.back() == ' ') text.pop_back();
      // Polling repeats while the game waits, so a text equal to the last one kept is not stored
      // again.
      if (!text.empty() && (seen.empty() || seen.back() != text)) seen.push_back(text);
    }
    VirtualHost::idle_poll();
  }
};

// The expected texts go through _cp because the display holds code page 437 bytes, not UTF-8.
struct QuestionText {
  int language;
  std::string key;
  std::string_view text;
};

TEST_F(MainLoop, QuestionsAreAskedInTheLanguageOfTheGame) {
  const QuestionText cases[] = {
      {1, " ", "Use a First-Aid Spray? [y/n]"_cp},
      {2, " ", "¿Usar Spray de Primeros Auxilios? [s/n]"_cp},
      {1, "S", "SAVE GAME? [y/n]"_cp},
      {2, "S", "¿SALVAR EL JUEGO? [s/n]"_cp},
      {1, "T", "     TELEPORT TO ROUD TOWN? [Y/N]"_cp},
      {2, "T", "     ¿VOLVER AL PUEBLO ROUD? [S/N]"_cp},
      {1, "\x1b", "EXIT? [Y/N]"_cp},
      {2, "\x1b", "¿SALIR? [S/N]"_cp},
  };
  // Without this flag the T key asks nothing.
  set_flag(flag_teleport);
  for (const QuestionText& c : cases) {
    PeekingHost peeking;
    platform::set_host(&peeking);
    state.language = static_cast<i16>(c.language);
    enter(50, 5, 5);
    peeking.add_key(c.key);
    // N means no in both languages, so it ends every question without carrying out the action.
    peeking.add_key("N");
    main_loop_pass();
    ASSERT_FALSE(peeking.seen.empty());
    EXPECT_EQ(peeking.seen.back(), c.text);
    // `peeking` is destroyed at the end of this iteration, so the fixture's host has to be back in
    // place first.
    platform::set_host(&host);
  }
}

TEST_F(MainLoop, HoldingSAnswersTheSaveQuestionWithYes) {
  enter(50, 5, 5);
  press({"S", "S"});
  EXPECT_EQ(calls, Calls{"save"});
  press({"s", "N"});
  // `calls` is not cleared between the two presses, so a single entry means the second question
  // saved nothing.
  EXPECT_EQ(calls, Calls{"save"});
}

struct TeleportCase {
  int energy, expected;
};

TEST_F(MainLoop, TeleportCostsAHeartButNeverTheLast) {
  for (TeleportCase c : {TeleportCase{4, 3}, TeleportCase{1, 1}}) {
    // Each case starts with the teleport flag alone, whatever the case before it set.
    state.world_flags.fill(0);
    set_flag(flag_teleport);
    enter(50, 5, 5);
    state.energy = static_cast<i16>(c.energy);
    press({"T", "Y"});
    EXPECT_EQ(state.energy, c.expected);
    EXPECT_EQ(state.screen, 37);
    EXPECT_EQ(state.hero_row, 4);
    EXPECT_EQ(state.hero_col, 12);
    EXPECT_EQ(calls, Calls{"portrait 4"});
  }
}

TEST_F(MainLoop, TeleportKeyWithoutTheFlagOnlyClearsTheTopRows) {
  enter(50, 5, 5);
  platform::locate(3, 1);
  platform::print_text("leftover");
  press("T");
  EXPECT_EQ(state.screen, 50);
  EXPECT_TRUE(calls.empty());
  // Only the first 39 columns are compared; the last one is left open.
  EXPECT_EQ(row_text(3).substr(0, 39), std::string(39, ' '));
}

TEST_F(MainLoop, ExitQuestionLeavesForTheTitleOnYes) {
  enter(50, 5, 5);
  press({"\x1b", "N"});
  // 13 characters cover the longer, Spanish form of the question, "¿SALIR? [S/N]".
  EXPECT_EQ(row_text(5).substr(0, 13), std::string(13, ' '));
  try {
    // Yes throws a Jump out of the pass, so press does not return and reaching FAIL means that no
    // exception came.
    press({"\x1b", "Y"});
    FAIL() << "no jump";
  } catch (const Jump& jump) {
    EXPECT_EQ(jump.to, Reentry::title_loop);
  }
}

}  // namespace
}  // namespace game::testing
