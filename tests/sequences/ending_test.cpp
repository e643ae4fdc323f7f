// The ending: the credits' texts, colours and pace, the results, the score, grade and title.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "../frontend/front_fixture.h"
#include "sequences/ending.h"

namespace front_test {
namespace {

using game::state;

TEST(PenaltyScore, SumsThePointsOfTheThreeTables) {
  struct Case {
    int sprays, max_energy, continues, score;
  };
  // Full marks are 6 sprays, 25 energy and 0 continues, so rows that spoil a single value show one
  // table alone: 10 continues cost 4 points, energy 5 costs 4. With 3 points for no sprays the
  // worst total is 3 + 4 + 4 = 11, and 99 continues cost no more than 10.
  const Case cases[] = {
      {6, 25, 0, 0},  {5, 25, 0, 1},  {4, 23, 1, 3},  {3, 19, 3, 4},  {2, 17, 4, 6},  {1, 13, 6, 7},
      {0, 11, 7, 9}, {2, 11, 7, 8},  {1, 15, 12, 9}, {0, 7, 9, 9},   {0, 7, 10, 10}, {0, 5, 10, 11}, {0, 5, 99, 11},
      {6, 5, 0, 4},   {6, 9, 0, 3},   {6, 21, 0, 1},  {6, 25, 10, 4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::penalty_score(c.sprays, c.max_energy, c.continues), c.score)
        << c.sprays << " " << c.max_energy << " " << c.continues;
}

class Ending : public Front {
 protected:
  void SetUp() override {
    Front::SetUp();
    // No key: the run stops a few seconds into the results, while the title blinks.
    host_.idle_ms = 52'000;
  }
};

TEST_F(Ending, ResultsGradeTitleAndPictureAtTheCornersOfTheTable) {
  struct Case {
    int language, sprays, max_energy, continues;
    const char* values[3];
    const char* grade;
    const char* title;
    bool picture, congratulations;
  };
  // The values shown are what is lacking: 6 minus the sprays, half of 25 minus the energy, and the
  // continues as they are. With 1, 15 and 12 that gives 5, 5 and 12. Its 9 penalty points still
  // earn the picture, while the rows with 10 and 11 points lose it.
  const Case cases[] = {
      {1, 6, 25, 0, {"0", "0", "0"}, "A+", "Ultimate VORNATHEL Deity", true, true},
      {2, 6, 25, 0, {"0", "0", "0"}, "A+", "Deidad Definitiva de VORNATHEL", true, true},
      {1, 1, 15, 12, {"5", "5", "12"}, "E", "Soldier", true, false},
      {1, 0, 7, 10, {"6", "9", "10"}, "F", "Rookie", false, false},
      {2, 0, 5, 10, {"6", "10", "10"}, "F-", "Perdedor Patético", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    state.language = static_cast<game::i16>(c.language);
    state.sprays = static_cast<game::i16>(c.sprays);
    state.max_energy = static_cast<game::i16>(c.max_energy);
    state.continues_used = static_cast<game::i16>(c.continues);
    // Each case needs a new clock, since the run before has used up its idle time.
    new_clock(52'000);
    Stop stop = run_until_stop(game::ending_sequence);
    EXPECT_EQ(stop.status, 0);
    ASSERT_EQ(platform::display().mode, platform::ScreenMode::high);
    bool en = c.language == 1;
    EXPECT_EQ(row(1), en ? "RESULTS:" : "RESULTADOS:");
    EXPECT_EQ(row(3), std::string(en ? "SPRAYS USED ────── " : "SPRAYS USADOS ───────── ") + c.values[0]);
    EXPECT_EQ(row(5), std::string(en ? "HEARTS NOT FOUND ─ " : "CORAZONES NO HALLADOS ─ ") + c.values[1]);
    EXPECT_EQ(row(7), std::string(en ? "DEATHS ─────────── " : "MUERTES ─────────────── ") + c.values[2]);
    EXPECT_EQ(colour_at(3, 1), 9);
    // The column follows from the label's width in characters: 19 before the digit in English and
    // 24 in Spanish.
    EXPECT_EQ(colour_at(3, en ? 20 : 25), 14);  // the value's digit
    EXPECT_EQ(row(10), std::string("RANKING: ") + c.grade);
    EXPECT_EQ(colour_at(10, 1), 15);
    EXPECT_EQ(colour_at(10, 10), 14);
    EXPECT_EQ(row(12), c.title);
    // The run may stop in either phase of the blink, so both colours are accepted.
    int title_colour = colour_at(12, 1);
    EXPECT_TRUE(title_colour == 15 || title_colour == 12) << title_colour;
    EXPECT_EQ(platform::display().pixel(299, 298), c.picture ? 14 : 0);
    if (c.congratulations) {
      EXPECT_EQ(row(14), en ? "Congratulations!" : "¡Felicitaciones!");
      EXPECT_EQ(row(15), en ? "You mastered VORNATHEL 3!" : "¡Has dominado VORNATHEL 3!");
      EXPECT_EQ(row(16), en ? "Do people call you \"Magical Fingers\"?" : "¿No te dirán \"Dedos Mágicos\"?");
      EXPECT_EQ(colour_at(14, 1), 9);
    } else {
      EXPECT_EQ(row(14), "");
    }
  }
}

// The title alternates white and light red, one 32nd-note rest per change.
TEST_F(Ending, TheTitleBlinks) {
  std::vector<std::pair<double, int>> colours;
  // Samples are taken at each wait, but only once the results mode is on and the title has been
  // printed. The callback refers to a local vector, so it is removed after the run.
  host_.on_wait = [&](double now) {
    if (platform::display().mode == platform::ScreenMode::high && platform::display().char_at(12, 1) != ' ')
      colours.emplace_back(now, platform::display().color_at(12, 1));
  };
  run_until_stop(game::ending_sequence);
  host_.on_wait = nullptr;
  // Without enough samples the loop below would pass while checking nothing.
  ASSERT_GE(colours.size(), 10u);
  for (size_t i = 1; i < colours.size(); ++i) {
    EXPECT_NE(colours[i].second, colours[i - 1].second) << i;
    // At tempo 120 a thirty-second is 2000 / 32 = 62.5 ms.
    EXPECT_NEAR(colours[i].first - colours[i - 1].first, 62.5, 0.5) << i;
  }
}

// Every credit line is printed on row 24 and scrolls up with its end of line; at the start of
// its first rest, line n therefore stands on row 23.
TEST_F(Ending, CreditLinesHaveTheirTextsColoursAndPlaces) {
  struct Case {
    int language, line;
    const char* text;
    int colour;
  };
  const char* separator = "────══ * O * ══────";
  const Case cases[] = {
      {1, 1, "-  V O R N A T H E L   3  -", 14},
      {1, 3, "\"Morvaleth\"", 14},
      {1, 6, separator, 12},
      {2, 9, "Programación, gráficos, guión, etc.", 9},
      {1, 17, "Game-Testers:", 9},
      {2, 24, "\"Son años...\"", 7},
      {1, 33, "Reinventing video-games", 7},
      {2, 34, "videojuegos desde 1981", 7},
      {1, 45, "Zude's original creator", 7},
      {1, 51, "\"Winners don't use drugs\"", 9},
      {2, 62, "ha sido completamente a propósito.", 9},
      {1, 69, "Quorvane !!! Inc.", 14},
      {1, 72, "presentation.", 14},
      {2, 72, "", 14},
      {1, 74, "", 15},
      {1, 75, separator, 12},
      {2, 74, separator, 12},
      {2, 75, "", 15},
      {1, 97, "", 15},
  };
  // Language, then line number, leads to the text of row 23 and its colour.
  std::map<int, std::map<int, std::pair<std::string, int>>> seen;
  for (int language : {1, 2}) {
    state.language = static_cast<game::i16>(language);
    std::map<int, std::pair<std::string, int>> lines;
    host_.on_wait = [&lines](double now) {
      if (platform::display().mode != platform::ScreenMode::text) return;
      double in_line = std::fmod(now, 500.0);
      // The exact comparison works only while the simulated clock gathers no rounding error or
      // drift; a shifted line would be missing from the map and fail the count of 97.
      if (in_line != 0) return;  // each line's first rest starts on a multiple of 500 ms
      int line = static_cast<int>(now / 500) + 1;
      std::string text = platform::display().row_text(23);
      size_t first = text.find_first_not_of(' ');
      // The colour is read at the first visible character. A blank line has none, so column 40 is
      // used, where its single space is printed.
      int column = first == std::string::npos ? 40 : static_cast<int>(first) + 1;
      lines[line] = {platform::cp437_to_utf8(text), platform::display().color_at(23, column)};
    };
    double start = host_.now_ms();
    ASSERT_EQ(start, 0);
    run_until_stop(game::ending_sequence);
    host_.on_wait = nullptr;
    seen[language] = lines;
    EXPECT_EQ(lines.size(), 97u);
    // The second language must start at time 0 again, or the line numbers worked out from the
    // clock would be wrong.
    new_clock(52'000);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.language) + ":" + std::to_string(c.line));
    auto& [text, colour] = seen[c.language][c.line];
    // The length is taken after conversion to the code page, where each character is one byte; in
    // UTF-8 accents and line characters take several and would spoil the centring.
    int length = static_cast<int>(platform::utf8_to_cp437(c.text[0] ? c.text : " ")->size());
    // Half the length, rounded down, is taken from 39 blanks: the 11 characters of "Morvaleth"
    // with its quotes get 39 - 5 = 34 and start in column 35.
    std::string expected = c.text[0] ? std::string(39 - length / 2, ' ') + c.text : std::string(39, ' ') + " ";
    while (!text.empty() && text.back() == ' ' && text.size() > expected.size()) text.pop_back();
    EXPECT_EQ(text.substr(0, expected.size()), expected);
    EXPECT_EQ(colour, c.colour);
  }
}

TEST_F(Ending, KeysDuringTheCreditsAreLostAndTheResultsWaitForANewKey) {
  double results_at = -1;
  host_.on_wait = [&](double now) {
    if (results_at < 0 && platform::display().mode == platform::ScreenMode::high) results_at = now;
  };
  // All four keys come before the credits end at 48,500 ms, the last only half a second earlier,
  // so a key kept from the credits would close the results at once.
  for (double t : {100.0, 10'000.0, 30'000.0, 48'000.0}) host_.timed_keys.push_back({t, "x"});
  host_.timed_keys.push_back({50'000.0, "x"});
  Stop stop = run_until_stop(game::ending_sequence);
  host_.on_wait = nullptr;
  // Here the sequence returns by itself, unlike the runs without a key, which the idle limit
  // stops.
  EXPECT_FALSE(stop.stopped);
  EXPECT_NEAR(results_at, 97 * 500.0, 1.0);  // half a second per credit line
  // The tolerance allows for one blink rest of 62.5 ms, during which the key may arrive.
  EXPECT_NEAR(host_.now_ms(), 50'000, 63);   // ended by the key after the results appeared
  EXPECT_EQ(platform::display().mode, platform::ScreenMode::high);
  // Only line ends remain in the screen's text, so the results are wiped on leaving although the
  // mode stays the same.
  EXPECT_EQ(platform::screen_text_utf8().find_first_not_of("\n"), std::string::npos);
}

}  // namespace
}  // namespace front_test
