// Name entry: which keys are taken, which beep, and the padded result.
#include <gtest/gtest.h>

#include "front_fixture.h"
#include "frontend/name_entry.h"

namespace front_test {
namespace {

using NameEntry = Front;

// Each test queues its keys first and then calls enter_hero_name, so the routine consumes a script
// that is already complete. It either returns a name padded with blanks to ten characters or stops
// when the script runs out before a valid Enter. The tests read the outcome from the returned
// name, the sound log and the emulated display. A refused Enter leaves the typed text in place,
// which is why several scripts need backspaces before their second name.
const std::string enter = "\r", bksp = "\b";

TEST_F(NameEntry, KeysBuildThePaddedName) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    std::string name;
    int beeps;
  };
  // In the fifth-name case "Empty" is refused with one beep, then a blank is added and refused
  // with a second. Six backspaces remove that blank and the five letters without beeping, and
  // "EMPTY" passes because only the exact spelling is barred.
  const Case cases[] = {
      {"three letters", {"A", "n", "a", enter}, "Ana       ", 0},
      {"nothing typed", {enter, "A", enter}, "A         ", 1},
      {"only blanks", {" ", " ", enter, bksp, bksp, "Z", enter}, "Z         ", 1},
      {"Empty alone and between blanks",
       {"E", "m", "p", "t", "y", enter, " ", enter, bksp, bksp, bksp, bksp, bksp, bksp, "E", "M", "P", "T", "Y", enter},
       "EMPTY     ", 2},
      {"small letters", {"e", "m", "p", "t", "y", enter}, "empty     ", 0},
      {"eleventh character", {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", enter}, "ABCDEFGHIJ", 1},
      {"backspace on nothing", {bksp, "B", enter}, "B         ", 1},
      {"backspace removes", {"X", "Y", bksp, "Z", enter}, "XZ        ", 0},
      {"ignored keys",
       {platform::key_up, platform::key_delete, "\x1b", "\t", "\x01", "\xae", "\xff", "Q", enter},
       "Q         ", 0},
      {"accented letters", {"\x82", "\xa4", "\xad", enter}, "\x82\xa4\xad       ", 0},
      {"leading blank", {" ", "A", "l", enter}, " Al       ", 0},
  };
  for (const Case& c : cases) {
    // The cases share one host, so without this the beeps of earlier cases would be counted again.
    host_.clear_sound_log();
    for (const auto& k : c.keys) key(k);
    Stop stop;
    std::string name;
    stop = run_until_stop([&] { name = game::enter_hero_name(); });
    ASSERT_FALSE(stop.stopped) << c.what;
    EXPECT_EQ(name, c.name) << c.what;
    EXPECT_EQ(beeps(), c.beeps) << c.what;
    EXPECT_EQ(row(1), "") << c.what;
    EXPECT_EQ(platform::display().color, 7) << c.what;
  }
}

TEST_F(NameEntry, ShowsThePromptAndTheTypedNameFromColumn17) {
  for (int language : {1, 2}) {
    game::state.language = static_cast<game::i16>(language);
    type("Ana\x82");
    Stop stop = run_until_stop([] { game::enter_hero_name(); });
    EXPECT_EQ(stop.status, 0);  // still waiting for Enter when the script ran out
    std::string label = language == 1 ? "INPUT NAME:" : "INGRESE NOMBRE:";
    // The name starts in column 17 because the label is filled to 16 characters: 11 + 5 blanks in
    // English, 15 + 1 in Spanish. The cut is at 21 bytes since é takes two bytes in UTF-8, which
    // leaves out the cursor cell.
    EXPECT_EQ(row(1).substr(0, 21), label + std::string(16 - label.size(), ' ') + "Anaé");
    EXPECT_EQ(colour_at(1, 1), 7);
    EXPECT_EQ(colour_at(1, 17), 15);
  }
}

// Every pass of the loop rests one 64th note and flips the cursor.
TEST_F(NameEntry, TheCursorBlinksAtThePaceOfTheRests) {
  std::vector<std::pair<double, uint8_t>> cursor;
  // The hook writes to a local vector, so it has to be removed before the test returns.
  host_.on_wait = [&](double now) { cursor.emplace_back(now, platform::display().char_at(1, 17)); };
  // At 31.25 ms a pass, 400 ms gives about 12 passes, roughly six for each cursor state, hence the
  // bound of five below.
  host_.add_wait(400);
  type("B");
  key(enter);
  game::enter_hero_name();
  host_.on_wait = nullptr;
  ASSERT_GE(cursor.size(), 8u);
  // Before the first key the cell under the cursor alternates blank and underscore.
  int underscores = 0, blanks = 0;
  for (auto& [t, ch] : cursor)
    if (t < 390) (ch == '_' ? underscores : blanks) += 1;
  EXPECT_GE(underscores, 5);
  EXPECT_GE(blanks, 5);
  EXPECT_NEAR(cursor[2].first - cursor[1].first, 31.25, 1.5);
}

}  // namespace
}  // namespace front_test
