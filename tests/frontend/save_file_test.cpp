// The save file: slot encoding, the checks on load, the length rule and safe rewriting.
#include <gtest/gtest.h>

#include "front_fixture.h"
#include "frontend/file_menu.h"
#include "frontend/save_file.h"

namespace front_test {
namespace {

using game::state;

// Known values go into the game state, and the tests follow them through encoding, saving and
// loading, comparing the file byte for byte. A slot line has 24 characters: ten for the name, ten
// for the flags, then energy, sprays, check and continues. Damaged files are written directly and
// the resulting stop is inspected: status 1 means the program ended itself, status 0 that the key
// script ran out while it waited. Saving and loading both act on state.save_slot, which must be
// set first.
void set_ana() {
  state.hero_name = "ANA       ";
  state.world_flags = {};
  for (int f : {0, 2, 11}) state.world_flags[f] = 1;
  state.energy = 7;
  state.sprays = 2;
  state.continues_used = 3;
}

// One line of a started game with flag 0 set and the given values (check computed).
std::string started_line(int energy, int sprays, int continues, int check_delta = 0) {
  // The check is 35 plus the number of set flags, the energy and the sprays. For energy 5 and no
  // sprays that is 35 + 1 + 5 + 0 = 41. Code 192 is 128 + 64, and the 64 stands for flag 0.
  // Continues are left out of the check.
  return "Hero      " + codes({192, 128, 128, 128, 128, 128, 128, 128, 128, 128, 40 + energy, 40 + sprays,
                               35 + 1 + energy + sprays + check_delta, 35 + continues});
}

// The last line gets its line end too, so five slots make 5 * (24 + 2) = 130 bytes.
std::string lines(const std::vector<std::string>& list) {
  std::string bytes;
  for (const auto& l : list) bytes += l + "\r\n";
  return bytes;
}

const std::string empty_line{game::empty_slot_line};

using SaveFile = Front;

TEST_F(SaveFile, EncodesStateAsTheSlotLine) {
  struct Case {
    const char* what;
    std::function<void()> set;
    std::string line;
  };
  // Nine groups of seven flags hold 63 and the tenth holds the last three, so it is 128 + 64 + 32
  // + 16 = 240. Energy is 40 + 25 = 65, sprays 40 + 6 = 46, and the check 35 + 66 + 25 + 6 = 132.
  const std::string all_flags = "Zude      " + codes({255, 255, 255, 255, 255, 255, 255, 255, 255, 240, 65, 46, 132, 35});
  const Case cases[] = {
      {"worked example", set_ana, ana_line},
      {"every flag, full energy and sprays",
       [] {
         state.hero_name = "Zude      ";
         state.world_flags.fill(1);
         state.energy = 25;
         state.sprays = 6;
         state.continues_used = 0;
       },
       all_flags},
      {"new game",
       [] {
         state.hero_name = "Empty     ";
         state.world_flags = {};
         state.energy = 5;
         state.sprays = 0;
         state.continues_used = 0;
       },
       empty_line},
  };
  // State is not reset between cases, so each setter has to assign all the values that go into the
  // line.
  for (const Case& c : cases) {
    c.set();
    EXPECT_EQ(game::encode_slot(), c.line) << c.what;
  }
}

// Flag characters are read through their two hex digits: the low seven bits for the codes the
// format writes, and the same digit route for the odd codes of a damaged line.
TEST_F(SaveFile, DecodesFlagCharactersThroughTheirHexDigits) {
  struct Case {
    int code;
    std::vector<int> flags;  // set flags of the first group
  };
  // The first hex digit gives flags 0 to 2 from its low three bits, the second gives flags 3 to 6.
  // Code 200 is C8: C sets flag 0 and 8 sets flag 3. Code 9 has a single digit, which sets flag 2,
  // and the absent second digit counts as all four flags set.
  const Case cases[] = {{128, {}}, {255, {0, 1, 2, 3, 4, 5, 6}}, {208, {0, 2}}, {129, {6}},
                        {200, {0, 3}}, {65, {0, 6}}, {9, {2, 3, 4, 5, 6}}, {0, {3, 4, 5, 6}}};
  for (const Case& c : cases) {
    std::string line = "Hero      " + codes({c.code, 128, 128, 128, 128, 128, 128, 128, 128, 240, 45, 40, 40, 35});
    int set = 0;
    std::array<int, 66> flags = game::decode_slot_flags(line, &set);
    std::array<int, 66> expected{};
    for (int f : c.flags) expected[f] = 1;
    for (int f = 63; f < 66; ++f) expected[f] = 1;  // 240 in the last group: flags 63 to 65
    EXPECT_EQ(flags, expected) << c.code;
    EXPECT_EQ(set, static_cast<int>(c.flags.size()) + 3) << c.code;
  }
}

TEST_F(SaveFile, SavingTheWorkedExampleWritesItsBytesAndLoadsBack) {
  set_ana();
  state.save_slot = 2;
  // Queued ahead because save_game waits for a key once the file is written.
  key("x");
  game::save_game();
  EXPECT_EQ(save_bytes(), lines({empty_line, ana_line, empty_line, empty_line, empty_line}));
  EXPECT_EQ(save_bytes().size(), 130u);
  EXPECT_EQ(row(1), "");  // the confirmation is gone after the key

  // Clears the values set above, so the checks below can only pass on what was read from the file.
  game::reset_state();
  state.language = 1;
  state.save_slot = 2;
  game::load_game();
  EXPECT_EQ(state.hero_name, "ANA       ");
  for (int f = 0; f < 66; ++f) EXPECT_EQ(state.world_flags[f], (f == 0 || f == 2 || f == 11) ? 1 : 0) << f;
  EXPECT_EQ(state.energy, 7);
  // The maximum has no character of its own in the line. It follows from the flags: 7 with flags
  // 0, 2 and 11 here, 25 with all of them set.
  EXPECT_EQ(state.max_energy, 7);
  EXPECT_EQ(state.sprays, 2);
  EXPECT_EQ(state.continues_used, 3);
}

TEST_F(SaveFile, LoadsEveryFlagAndTheBoundaryValues) {
  const std::string all = "Zude      " + codes({255, 255, 255, 255, 255, 255, 255, 255, 255, 240, 65, 46, 132, 35 + 99});
  write_save({empty_line, empty_line, all, empty_line, empty_line});
  state.save_slot = 3;
  game::load_game();
  for (int f = 0; f < 66; ++f) EXPECT_EQ(state.world_flags[f], 1) << f;
  EXPECT_EQ(state.max_energy, 25);
  EXPECT_EQ(state.energy, 25);
  EXPECT_EQ(state.sprays, 6);
  EXPECT_EQ(state.continues_used, 99);
}

TEST_F(SaveFile, SlotsFailingTheirChecksAreReportedAsCorrupt) {
  struct Case {
    const char* what;
    std::string line;
    int language;
    const char* message;
  };
  std::string energy_changed = ana_line;
  // Energy drops from 7 to 6, which is still in range, but the check character stays at 47 while
  // the contents now add up to 35 + 3 + 6 + 2 = 46.
  energy_changed[20] = 46;
  // Apart from the first case the check values are right, so each line is refused for its range
  // alone. With only flag 0 set the maximum energy is 5, which makes 6 too high.
  const Case cases[] = {
      {"check value", energy_changed, 1, "KRZ-SAV.DAT is corrupt! Press any key."},
      {"energy 0", started_line(0, 0, 0), 1, "KRZ-SAV.DAT is corrupt! Press any key."},
      {"energy above the maximum", started_line(6, 0, 0), 2, "¡KRZ-SAV.DAT está dañado! Presione cualquier tecla."},
      {"sprays 7", started_line(5, 7, 0), 1, "KRZ-SAV.DAT is corrupt! Press any key."},
      {"continues 100", started_line(5, 0, 100), 1, "KRZ-SAV.DAT is corrupt! Press any key."},
  };
  for (const Case& c : cases) {
    write_save({c.line, empty_line, empty_line, empty_line, empty_line});
    const std::string before = save_bytes();
    state.language = static_cast<game::i16>(c.language);
    state.save_slot = 1;
    key("x");
    Stop stop = run_until_stop(game::load_game);
    EXPECT_TRUE(stop.stopped) << c.what;
    EXPECT_EQ(stop.status, 1) << c.what;
    EXPECT_NE(stop.message.find("corrupt"), std::string::npos) << c.what;
    EXPECT_EQ(platform::display().mode, platform::ScreenMode::text) << c.what;
    EXPECT_EQ(row(1), c.message) << c.what;
    EXPECT_TRUE(host_.script_done()) << c.what;  // it waited for the key
    EXPECT_EQ(save_bytes(), before) << c.what;
  }
  // The same values one step inside the ranges load.
  write_save({started_line(5, 6, 99), empty_line, empty_line, empty_line, empty_line});
  state.save_slot = 1;
  game::load_game();
  EXPECT_EQ(state.energy, 5);
}

TEST_F(SaveFile, ALineOfTheWrongLengthEndsTheProgramQuietly) {
  for (int length : {23, 25}) {
    // Both lines keep the first 23 characters of a good slot. Length 23 adds nothing, length 25
    // adds two, so they sit one either side of the required 24.
    write_save({ana_line.substr(0, 23) + std::string(length - 23, 'x'), empty_line, empty_line, empty_line, empty_line});
    state.save_slot = 1;
    // No key is queued, so status 1 also shows that this stop does not wait for one, unlike the
    // corrupt message.
    Stop stop = run_until_stop(game::load_game);
    EXPECT_TRUE(stop.stopped) << length;
    EXPECT_EQ(stop.status, 1) << length;
    EXPECT_NE(stop.message.find("KRZ-SAV.DAT: line 1 is " + std::to_string(length)), std::string::npos) << stop.message;
    EXPECT_EQ(platform::display().mode, platform::ScreenMode::text);
    EXPECT_EQ(platform::screen_text_utf8().find_first_not_of("\n"), std::string::npos);  // a blank screen
  }
}

TEST_F(SaveFile, ADamagedLaterLineStopsSavesAndTheMenuButNotAnEarlierLoad) {
  write_save({empty_line, ana_line, empty_line, empty_line, "short"});
  state.save_slot = 2;
  game::load_game();
  EXPECT_EQ(state.hero_name, "ANA       ");

  // Loading slot 2 got by without the fifth line, but saving has to carry over the other slots and
  // so meets the short one.
  Stop save = run_until_stop(game::save_game);
  EXPECT_EQ(save.status, 1);
  EXPECT_NE(save.message.find("line 5"), std::string::npos);

  key("\r");
  Stop menu = run_until_stop([] { game::file_menu(); });
  EXPECT_EQ(menu.status, 1);
  EXPECT_NE(menu.message.find("line 5"), std::string::npos);
  EXPECT_EQ(platform::display().mode, platform::ScreenMode::text);
}

TEST_F(SaveFile, MissingAndZeroByteFilesBecomeFiveEmptySlotsAOneByteFileStays) {
  game::ensure_save_file();
  EXPECT_EQ(save_bytes(), five_empty());

  write_text("KRZ-SAV.DAT", "");
  game::ensure_save_file();
  EXPECT_EQ(save_bytes(), five_empty());

  // Only a length of zero counts as missing. A single byte is kept, and the load then fails on it.
  write_text("KRZ-SAV.DAT", "A");
  game::ensure_save_file();
  EXPECT_EQ(save_bytes(), "A");
  state.save_slot = 1;
  EXPECT_EQ(run_until_stop(game::load_game).status, 1);
}

TEST_F(SaveFile, SavingKeepsTheOtherLinesAsReadAndDropsLinesAfterTheFifth) {
  std::string odd_check = ana_line;
  odd_check[22] = 50;  // a slot that would fail its checks stays as it is
  // Differs from the empty slot only in the case of the name, so it shows whether the line is
  // copied or written afresh.
  const std::string named_empty = "EMPTY     " + empty_line.substr(10);
  write_save({named_empty, empty_line, odd_check, ana_line, empty_line, "extra line", "and another"});
  set_ana();
  state.hero_name = "Bo        ";
  state.save_slot = 2;
  key("x");
  game::save_game();
  // The name is not part of the check, so everything from index 10 on is the same as in Ana's
  // line.
  std::string bo_line = "Bo        " + ana_line.substr(10);
  EXPECT_EQ(save_bytes(), lines({named_empty, bo_line, odd_check, ana_line, empty_line}));
}

TEST_F(SaveFile, TheConfirmationWaitsForAKeyAfterTheFileIsWritten) {
  set_ana();
  state.save_slot = 1;
  Stop stop = run_until_stop(game::save_game);  // no key: the run ends while it waits
  EXPECT_TRUE(stop.stopped);
  EXPECT_EQ(stop.status, 0);
  EXPECT_EQ(row(1), "GAME SAVED. PRESS ANY KEY.");
  EXPECT_EQ(colour_at(1, 1), 15);
  EXPECT_EQ(save_bytes().substr(0, 24), ana_line);
}

TEST_F(SaveFile, AWriteFailingHalfwayLeavesTheOldFile) {
  write_save({empty_line, ana_line, empty_line, empty_line, empty_line});
  const std::string before = save_bytes();
  set_ana();
  state.hero_name = "Bo        ";
  state.save_slot = 1;
  platform::fail_writes_after(2);
  Stop stop = run_until_stop(game::save_game);
  // Files are closed before the comparison, so the old bytes must hold after the close as well.
  platform::close_all_files();
  EXPECT_EQ(stop.status, 1);
  EXPECT_EQ(save_bytes(), before);

  // Slot and state are still those of the failed attempt, and saving again must succeed with
  // nothing left over from it.
  key("x");
  game::save_game();
  EXPECT_EQ(save_bytes().substr(0, 24), "Bo        " + ana_line.substr(10));
}

// A process killed in the middle of writing the file leaves the old one whole.
TEST_F(SaveFile, AProcessDyingMidWriteLeavesTheOldFile) {
  write_save({empty_line, ana_line, empty_line, empty_line, empty_line});
  const std::string before = save_bytes();
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    platform::open_file("KRZ-SAV.DAT", platform::FileMode::output, 1);
    platform::write_line(1, empty_line);
    platform::write_line(1, empty_line);
    // _exit skips destructors, exit handlers and stream flushing, so nothing gets a chance to
    // finish the file.
    _exit(9);  // dies before the close
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Code 9 proves that the child got past both writes and did not end earlier for another reason.
  EXPECT_EQ(WEXITSTATUS(status), 9);
  EXPECT_EQ(save_bytes(), before);
}

// Loading an empty slot asks for a name, shows the welcome and starts with the new-game values.
TEST_F(SaveFile, AnEmptySlotStartsANewGame) {
  for (int language : {1, 2}) {
    SCOPED_TRACE(language);
    write_save({ana_line, empty_line, empty_line, empty_line, empty_line});
    // Starts from all flags set, so the zeros expected at the end show that a new game clears
    // them.
    state.world_flags.fill(1);
    state.language = static_cast<game::i16>(language);
    state.save_slot = 2;
    std::string welcome, wish;
    // The welcome is gone by the time load_game returns, so both rows are copied during a wait,
    // the first time the title is seen.
    host_.on_wait = [&](double) {
      if (welcome.empty() && row(12).find("VORNATHEL 3") != std::string::npos) {
        welcome = row(12);
        wish = row(13);
      }
    };
    type("Ana");
    key("\r");
    // Holds the last key back so that it is not used up before the dialogue is shown.
    host_.add_wait(3000);
    key("x");  // turns the page of dialogue 100
    Stop stop = run_until_stop(game::load_game);
    host_.on_wait = nullptr;
    ASSERT_FALSE(stop.stopped) << stop.status << " " << stop.message << " at " << host_.now_ms() << "\n" << platform::screen_text_utf8();
    EXPECT_EQ(state.hero_name, "Ana       ");
    EXPECT_EQ(state.energy, 5);
    EXPECT_EQ(state.max_energy, 5);
    EXPECT_EQ(state.sprays, 0);
    EXPECT_EQ(state.continues_used, 0);
    for (int f = 0; f < 66; ++f) EXPECT_EQ(state.world_flags[f], 0) << f;
    if (language == 1) {
      EXPECT_EQ(welcome, "        WELCOME TO VORNATHEL 3");
      EXPECT_EQ(wish, "  WE WISH YOU GOOD LUCK ON YOUR QUEST");
    } else {
      EXPECT_EQ(welcome, "        BIENVENIDO A VORNATHEL 3");
      EXPECT_EQ(wish, " LE DESEAMOS BUENA SUERTE EN SU MISION");
    }
    EXPECT_EQ(platform::screen_text_utf8().find_first_not_of("\n"), std::string::npos);
    // The slot stays empty on disk until the game is saved.
    EXPECT_EQ(save_bytes().substr(26, 24), empty_line);
  }
}

}  // namespace
}  // namespace front_test
