// The boss battle played by a bot that reads the lanes off the screen.
#include "encounters/boss_battle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "state/sound_effects.h"
#include "encounter_host.h"
#include "platform/cp437.h"

using namespace enc_test;
using game::state;

namespace {

constexpr double pass_ms = 31.25;  // one "p64" at tempo 120

// The lane under the marker "*" on row 19, 0 when there is none.
int marker_lane() {
  for (int lane = 1; lane <= 9; ++lane)
    if (cell_has(19, 2 * lane, '*')) return lane;
  return 0;
}
std::string digit(int lane) { return std::string(1, static_cast<char>('0' + lane)); }
const std::string win_key(1, game::battle_win_key);

// Stars on the field as (lane, field row), lowest first.
std::vector<std::pair<int, int>> stars_on_field() {
  std::vector<std::pair<int, int>> stars;
  for (int lane = 1; lane <= 9; ++lane)
    for (int r = 1; r <= 10; ++r)
      if (cell_has(7 + r, 2 * lane, '*')) stars.push_back({lane, r});
  std::sort(stars.begin(), stars.end(), [](auto a, auto b) { return a.second > b.second; });
  return stars;
}

bool screen_is_black() {
  const auto& d = platform::display();
  return std::all_of(d.pixels.begin(), d.pixels.end(), [](uint8_t p) { return p == 0; });
}

class BossBattleTest : public EncounterTest {
 protected:
  void hero(int energy, int max_energy, int sprays, int mistakes) {
    state.energy = energy;
    state.max_energy = max_energy;
    state.sprays = sprays;
    state.battle_mistakes = mistakes;
  }
  std::string row1_at_last_flush;
  void watch_flushes() {
    host.on_flush = [this] { row1_at_last_flush = trimmed_row(1); };
  }
};

TEST_F(BossBattleTest, ShootingTheLowestStarEveryTimeWinsAndKeepsTheHerosState) {
  hero(4, 5, 2, 3);
  watch_flushes();
  auto won_sound = tones_of([] { game::play_sound_effect(5); });

  double first_poll = -1;
  std::string mistakes_row, hearts_row;
  host.bot = [&] {
    if (first_poll < 0) {
      first_poll = host.now_ms();
      mistakes_row = trimmed_row(21);
      hearts_row = trimmed_row(23);
    }
    return digit(marker_lane());
  };
  int result = game::boss_battle(1);

  EXPECT_EQ(result, 1);
  EXPECT_EQ(host.bot_calls, 40);  // The Sage has 40 points of energy, one per hit
  // the first star comes on the 25th pass, not at once
  EXPECT_GE(first_poll, 25 * pass_ms);
  EXPECT_LT(first_poll, 25 * pass_ms + 2);
  // mistakes carried over from an earlier battle show at the start
  EXPECT_EQ(mistakes_row.substr(0, 16), "Mistakes: 3 / 10");
  EXPECT_NE(mistakes_row.find("Spray: 2"), std::string::npos);
  EXPECT_EQ(hearts_row, "\x03\x03\x03\x03\x03");
  EXPECT_EQ(state.energy, 4);
  EXPECT_EQ(state.sprays, 2);
  EXPECT_EQ(state.battle_mistakes, 3);
  EXPECT_EQ(row1_at_last_flush, "YOU WIN!");
  EXPECT_TRUE(ends_with(tones_logged(host), won_sound));
  EXPECT_TRUE(screen_is_black());
}

TEST_F(BossBattleTest, WrongDigitsCostHeartsUntilTheBattleIsLost) {
  state.language = 2;
  hero(2, 5, 0, 0);
  watch_flushes();
  auto heart_sound = tones_of([] { game::play_sound_effect(16); });
  auto lost_sound = tones_of([] { game::play_sound_effect(15); });

  std::vector<int> shown_mistakes;
  std::vector<int> energy_seen;
  int warning_colour = -1;
  std::string warning;
  host.bot = [&] {
    std::string line = row_text(21);
    EXPECT_EQ(line.substr(0, 8), "Errores:");
    shown_mistakes.push_back(static_cast<int>(platform::text_to_number(line.substr(8))));
    energy_seen.push_back(state.energy);
    if (warning_colour < 0) {
      warning_colour = platform::display().color_at(2, 1);
      warning = trimmed_row(2);
    }
    return digit(marker_lane() % 4 + 1);  // always the wrong lane of Zude's four
  };
  int result = game::boss_battle(2);

  EXPECT_EQ(result, 0);
  EXPECT_EQ(state.energy, 0);
  EXPECT_EQ(state.battle_mistakes, 0);  // the count carried into the next battle starts over
  // a wrong digit that makes the tenth mistake takes the line from 9 straight to 0
  std::vector<int> expected;
  for (int round = 0; round < 2; ++round)
    for (int m = 0; m <= 9; ++m) expected.push_back(m);
  EXPECT_EQ(shown_mistakes, expected);
  EXPECT_EQ(energy_seen.front(), 2);
  EXPECT_EQ(energy_seen.back(), 1);
  // the low-energy warning shows yellow first
  EXPECT_EQ(warning_colour, 14);
  EXPECT_EQ(warning, "¡BAJA ENERGIA!"_cp);
  EXPECT_EQ(row1_at_last_flush, "¡HAS PERDIDO!"_cp);
  // a heart lost, then the battle lost: 16, then 16 and 15
  std::vector<double> sounds = heart_sound;
  sounds.insert(sounds.end(), heart_sound.begin(), heart_sound.end());
  sounds.insert(sounds.end(), lost_sound.begin(), lost_sound.end());
  EXPECT_EQ(tones_logged(host), sounds);
}

TEST_F(BossBattleTest, OnlyTheLowestStarsLaneHitsAndDigitsBeyondTheLanesAreIgnored) {
  hero(5, 5, 0, 0);
  // "lowest" shoots the lowest star, "again" presses the same digit once more, "wrong" another lane
  const std::vector<std::string> plan{"7", "0", "a", "wrong", "lowest", "again"};
  size_t next = 0;
  int expected_mistakes = 0;
  int pressed = 0;
  host.bot = [&] {
    EXPECT_EQ(state.battle_mistakes, expected_mistakes) << "after " << (next ? plan[next - 1] : "nothing");
    auto stars = stars_on_field();
    if (next == 0 && stars.size() < 3) return std::string();  // let three stars gather first
    if (next == plan.size()) return win_key;
    const std::string& step = plan[next++];
    int lowest = stars.front().first;
    EXPECT_EQ(marker_lane(), lowest);
    if (step == "wrong") {
      expected_mistakes += 1;
      return digit(lowest % 4 + 1);
    }
    if (step == "lowest") {
      pressed = lowest;
      return digit(lowest);
    }
    if (step == "again") {
      EXPECT_EQ(stars.size(), 2u);  // the hit took the oldest star; the marker moved to the next
      if (lowest != pressed) expected_mistakes += 1;
      return digit(pressed);
    }
    return step;
  };
  EXPECT_EQ(game::boss_battle(1), 1);
  EXPECT_EQ(next, plan.size());
}

TEST_F(BossBattleTest, StarsSinkingOutAreMistakesAndTheWarningBlinks) {
  hero(2, 5, 0, 0);
  int most_stars = 0;
  int stars_when_first_mistake = -1;
  int shown_when_reset = -1;
  std::vector<int> warning_colours;
  bool png_written = false;
  host.bot = [&] {
    int stars = static_cast<int>(stars_on_field().size());
    most_stars = std::max(most_stars, stars);
    if (state.battle_mistakes == 1 && stars_when_first_mistake < 0) stars_when_first_mistake = stars;
    // the tenth mistake from a sinking star: the line still shows 10 while the count is back at 0
    if (state.energy == 1 && shown_when_reset < 0)
      shown_when_reset = static_cast<int>(platform::text_to_number(row_text(21).substr(9)));
    int colour = platform::display().color_at(2, 1);
    if (warning_colours.empty() || warning_colours.back() != colour) warning_colours.push_back(colour);
    if (stars == 6 && !png_written) png_written = platform::write_screen_png("/tmp/enc_battle.png");
    return std::string();  // the player does nothing
  };
  EXPECT_EQ(game::boss_battle(1), 0);
  EXPECT_EQ(most_stars, 10);
  EXPECT_EQ(stars_when_first_mistake, 10);  // the eleventh star pushed the oldest out
  EXPECT_EQ(shown_when_reset, 10);
  EXPECT_EQ(state.energy, 0);
  EXPECT_EQ(state.battle_mistakes, 0);
  ASSERT_GE(warning_colours.size(), 4u);
  for (size_t i = 0; i < warning_colours.size(); ++i) EXPECT_EQ(warning_colours[i], i % 2 == 0 ? 14 : 12);
  EXPECT_TRUE(png_written);
}

TEST_F(BossBattleTest, ASprayEmptiesTheFieldAndRestoresTheHearts) {
  hero(2, 7, 1, 4);
  auto spray_sound = tones_of([] { game::play_sound_effect(21); });
  platform::push_key(" ");  // pressed before any star: it waits in the buffer
  double asked_at = -1;
  bool checked_after = false;
  host.bot = [&] {
    if (trimmed_row(1) == "Use a First-Aid Spray? [y/n]") {
      if (asked_at < 0) asked_at = host.now_ms();
      return std::string("y");
    }
    if (asked_at >= 0 && !checked_after) {
      checked_after = true;
      EXPECT_EQ(state.energy, 7);
      EXPECT_EQ(state.sprays, 0);
      EXPECT_EQ(state.battle_mistakes, 0);
      EXPECT_EQ(trimmed_row(2), "");  // the low-energy warning is gone
      EXPECT_EQ(trimmed_row(23), std::string(7, '\x03'));
      for (int i = 1; i <= 7; ++i) EXPECT_EQ(platform::display().color_at(23, i), 12);
      EXPECT_EQ(stars_on_field().size(), 1u);  // only the star that came since
      EXPECT_EQ(row_text(21).substr(0, 12), "Mistakes: 0 ");
    }
    return win_key;
  };
  EXPECT_EQ(game::boss_battle(2), 1);
  EXPECT_GE(asked_at, 23 * pass_ms);  // not before the first star
  EXPECT_TRUE(checked_after);
  auto tones = tones_logged(host);
  ASSERT_GE(tones.size(), spray_sound.size());
  EXPECT_TRUE(std::equal(spray_sound.begin(), spray_sound.end(), tones.begin()));
}

TEST_F(BossBattleTest, WithoutSpraysYesBeepsAndOnlyNoClosesTheQuestion) {
  hero(3, 5, 0, 2);
  auto beep_sound = tones_of([] { platform::beep(); });
  auto won_sound = tones_of([] { game::play_sound_effect(5); });
  std::vector<std::string> answers{" ", "Y", "s", "x", "N"};
  size_t next = 0;
  host.bot = [&] {
    bool asking = trimmed_row(1) == "Use a First-Aid Spray? [y/n]";
    EXPECT_EQ(asking, next >= 1 && next <= 4) << "at answer " << next;
    if (next < answers.size()) return answers[next++];
    EXPECT_EQ(trimmed_row(1), "");
    return win_key;
  };
  EXPECT_EQ(game::boss_battle(3), 1);
  EXPECT_EQ(state.sprays, 0);
  EXPECT_EQ(state.energy, 3);
  EXPECT_EQ(state.battle_mistakes, 2);
  std::vector<double> sounds = beep_sound;
  sounds.insert(sounds.end(), beep_sound.begin(), beep_sound.end());
  sounds.insert(sounds.end(), won_sound.begin(), won_sound.end());
  EXPECT_EQ(tones_logged(host), sounds);
}

// Passes between the first `count` stars, with every star shot at once.
std::vector<int> star_intervals(BotHost& host, int boss, int count, bool ask_for_spray) {
  std::vector<double> times;
  bool asked = false;
  host.bot = [&] {
    if (ask_for_spray && !asked) {
      asked = true;
      return std::string(" ");
    }
    if (ask_for_spray) {
      EXPECT_EQ(trimmed_row(1), "Sprays are disabled!");
    }
    times.push_back(host.now_ms());
    if (static_cast<int>(times.size()) > count) return win_key;
    return digit(marker_lane());
  };
  EXPECT_EQ(game::boss_battle(boss), 1);
  std::vector<int> passes;
  // from the second star on: the first may have waited for the spray question
  for (size_t i = 2; i < times.size(); ++i)
    passes.push_back(static_cast<int>(std::lround((times[i] - times[i - 1]) / pass_ms)));
  return passes;
}

TEST_F(BossBattleTest, DharkanRefusesSpraysAndSpeedsUpAt4995And4990) {
  hero(5, 5, 3, 0);
  auto passes = star_intervals(host, 9, 13, true);
  EXPECT_EQ(passes, (std::vector<int>{25, 25, 25, 12, 12, 12, 12, 12, 1, 1, 1, 1}));
  EXPECT_EQ(state.sprays, 3);
}

TEST_F(BossBattleTest, BossNumbersBeyondTenPlayLikeTenButNeverSpeedUp) {
  hero(5, 5, 0, 0);
  // Dharkan's second form speeds up at 400, a hundred hits in
  auto ten = star_intervals(host, 10, 102, false);
  // (entry j is the wait between stars j + 2 and j + 3)
  EXPECT_EQ(ten[97], 25);
  EXPECT_EQ(ten[98], 23);
  auto eleven = star_intervals(host, 11, 102, false);
  EXPECT_EQ(eleven[98], 25);
}

struct Opening {
  int boss;
  int language;
  std::string digits;
  std::string name;
  std::string enemy;
  int first_star_pass;
  int won_sound;  // 5, or 17 for 17 and 18
};

class BossOpeningTest : public BossBattleTest, public ::testing::WithParamInterface<Opening> {};

TEST_P(BossOpeningTest, ShowsTheLanesNameAndEnergyAndPlaysItsVictory) {
  const Opening& o = GetParam();
  state.language = static_cast<game::i16>(o.language);
  hero(5, 5, 0, 0);
  auto won = o.won_sound == 5 ? tones_of([] { game::play_sound_effect(5); }) : tones_of([] {
    game::play_sound_effect(17);
    game::play_sound_effect(18);
  });
  host.bot = [&] {
    EXPECT_EQ(trimmed_row(18), o.digits);
    EXPECT_EQ(trimmed_row(19).substr(23), o.name);
    EXPECT_EQ(trimmed_row(5), o.enemy);
    EXPECT_GE(host.now_ms(), o.first_star_pass * pass_ms);
    EXPECT_LT(host.now_ms(), o.first_star_pass * pass_ms + 2);
    EXPECT_EQ(trimmed_row(22), "Revo-Reriza:");
    EXPECT_EQ(trimmed_row(10).substr(23), "Revo-Reriza");
    return win_key;
  };
  EXPECT_EQ(game::boss_battle(o.boss), 1);
  EXPECT_EQ(host.bot_calls, 1);
  EXPECT_TRUE(ends_with(tones_logged(host), won));
}

INSTANTIATE_TEST_SUITE_P(
    Bosses, BossOpeningTest,
    ::testing::Values(Opening{1, 2, " 1 2 3 4", "El Sabio", "ENEMIGO: 40", 25, 5},
                      Opening{3, 1, " 1 2 3", "Klawkill", "ENEMY: 200", 20, 5},
                      Opening{7, 1, " 1 2 3", "Klawkill", "ENEMY: 50", 17, 5},
                      Opening{8, 2, " 1 2 3 4 5 6 7", "El Jugador", "ENEMIGO: 400", 24, 5},
                      Opening{9, 1, " 1 2 3 4 5 6 7 8 9", "Dharkan", "ENEMY: 5000", 25, 5},
                      Opening{10, 1, " 1 2 3 4 5 6 7 8 9", "Dharkan", "ENEMY: 500", 25, 17},
                      Opening{0, 1, " 1 2 3 4 5 6 7 8 9", "Dharkan", "ENEMY: 500", 25, 5}));

TEST_F(BossBattleTest, NoEnergyLosesDuringSetUp) {
  hero(0, 5, 2, 0);
  host.bot = [] { return std::string("1"); };
  EXPECT_EQ(game::boss_battle(2), 0);
  EXPECT_EQ(host.bot_calls, 0);
  EXPECT_EQ(state.sprays, 2);
}

}  // namespace
