// The card games and the number game, played by bots that watch the screen.
#include "encounters/mini_game.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "state/sound_effects.h"
#include "encounter_host.h"
#include "platform/cp437.h"

using namespace enc_test;
using game::state;

namespace {

const std::string enter = "\r";
constexpr char block = '\xDB';

// Column of the pointer "*" on row 14, 0 when there is none.
int pointer_column() {
  for (int col = 1; col <= 40; ++col)
    if (cell_has(14, col, '*')) return col;
  return 0;
}

std::string move_towards(int column, int target) { return column < target ? platform::key_right : platform::key_left; }

std::string text_after_last_flush;  // row 20 while the closing sound plays
std::string row13_after_last_flush;

class MiniGameTest : public EncounterTest {
 protected:
  void SetUp() override {
    EncounterTest::SetUp();
    text_after_last_flush.clear();
    host.on_flush = [] {
      text_after_last_flush = trimmed_row(20);
      row13_after_last_flush = row_text(13);
    };
  }
};

// ---- card games ----

struct Cards {
  int kind;
  int count;
  int first_column;  // column of card 1
  int language;
  int wipe;
};

int card_column(const Cards& c, int card) { return c.first_column + 2 * (card - 1); }

// The card shown in red (colour 4) on row 13, 0 when none.
int red_card(const Cards& c) {
  for (int card = 1; card <= c.count; ++card) {
    int col = card_column(c, card);
    if (cell_has(13, col, block) && platform::display().color_at(13, col) == 4) return card;
  }
  return 0;
}

class CardGameTest : public MiniGameTest, public ::testing::WithParamInterface<Cards> {
 protected:
  // Red cards seen at each note of the shuffle, and the colours of the other cards.
  std::vector<int> reds;
  std::set<int> row_colours;
  void watch_shuffle() {
    host.on_wait = [this] {
      const Cards& c = GetParam();
      int red = red_card(c);
      if (red == 0) return;
      reds.push_back(red);
      int other = red == 1 ? 2 : 1;
      row_colours.insert(platform::display().color_at(13, card_column(c, other)));
      if (reds.size() == 20) platform::write_screen_png("/tmp/enc_cards_" + std::to_string(c.kind) + ".png");
    };
  }
  int answer() const { return reds.empty() ? 0 : reds.back(); }

  // Starts the game with Enter, then points at `choice(answer)` and presses Enter.
  void play(const std::function<int(int)>& choice) {
    host.bot = [this, choice]() -> std::string {
      const Cards& c = GetParam();
      if (reds.empty()) {
        // before the shuffle: the prompt under the instructions
        EXPECT_NE(trimmed_row(13).find(c.language == 2 ? "Presione Enter para comenzar." : "    Press Enter to begin."),
                  std::string::npos);
        return enter;
      }
      // the cards are all yellow again, the prompt is gone and the instructions stay
      EXPECT_EQ(red_card(c), 0);
      std::string cards(c.first_column - 1, ' ');
      for (int card = 1; card <= c.count; ++card) cards += card == 1 ? "\xDB" : " \xDB";
      EXPECT_EQ(trimmed_row(13), cards);
      EXPECT_EQ(trimmed_row(1), c.language == 2 ? "Observa atentamente los naipes" : "Pay attention to the cards");
      int target = card_column(c, choice(answer()));
      int at = pointer_column();
      return at == target ? enter : move_towards(at, target);
    };
  }
};

TEST_P(CardGameTest, PointingAtTheRedCardWins) {
  const Cards& c = GetParam();
  state.language = static_cast<game::i16>(c.language);
  auto won = tones_of([] { game::play_sound_effect(5); });
  watch_shuffle();
  play([](int red) { return red; });

  EXPECT_EQ(game::mini_game(c.kind, c.wipe), 1);
  EXPECT_EQ(text_after_last_flush, c.language == 2 ? "¡Has ganado!"_cp : "You win!");
  EXPECT_TRUE(ends_with(tones_logged(host), won));

  // one red card per step of the shuffle, never the same one twice in a row
  // the red card of every step of the shuffle, then once more when the answer is shown
  ASSERT_EQ(reds.size(), 43u + 1);
  for (size_t i = 1; i < 43; ++i) EXPECT_NE(reds[i], reds[i - 1]) << "step " << i;
  if (c.kind == 1) EXPECT_EQ(row_colours, std::set<int>{14});
  else {
    EXPECT_GT(row_colours.size(), 2u);
    EXPECT_GE(*row_colours.begin(), 8);
    EXPECT_LE(*row_colours.rbegin(), 15);
  }
}

TEST_P(CardGameTest, PointingAtAnotherCardLosesAndShowsTheRedOne) {
  const Cards& c = GetParam();
  state.language = static_cast<game::i16>(c.language);
  auto lost = tones_of([] { game::play_sound_effect(15); });
  watch_shuffle();
  int shown_red = 0;
  host.on_flush = [&] {
    text_after_last_flush = trimmed_row(20);
    shown_red = red_card(c);
  };
  play([&](int red) { return red % c.count + 1; });

  EXPECT_EQ(game::mini_game(c.kind, c.wipe), 0);
  EXPECT_EQ(text_after_last_flush, c.language == 2 ? "¡Has perdido!"_cp : "You lose!");
  EXPECT_EQ(shown_red, answer());
  EXPECT_TRUE(ends_with(tones_logged(host), lost));
  const auto& pixels = platform::display().pixels;  // the screen is cleared at the end
  EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](uint8_t p) { return p == 0; }));
}

INSTANTIATE_TEST_SUITE_P(Kinds, CardGameTest,
                         ::testing::Values(Cards{1, 4, 18, 1, 0}, Cards{2, 5, 16, 1, 0}, Cards{1, 4, 18, 2, 1},
                                           Cards{2, 5, 16, 2, 0}));

TEST_F(MiniGameTest, ThePointerStopsAtTheEndsAndOtherKeysAreIgnored) {
  Cards c{2, 5, 16, 1, 0};
  // keys before Enter do not start the game; keys after it are read in the choice loop
  std::vector<std::string> keys{"x",  " ", platform::key_left, enter, platform::key_left, "z",
                                platform::key_up, platform::key_right, platform::key_right, platform::key_right,
                                platform::key_right, platform::key_right, platform::key_right};
  std::vector<int> expected_pointer{0, 0, 0, 0, 16, 16, 16, 16, 18, 20, 22, 24, 24, 24};
  size_t next = 0;
  int clicks_before_enter = -1;
  host.bot = [&] {
    EXPECT_EQ(pointer_column(), expected_pointer[next]) << "before key " << next;
    if (next == 3) clicks_before_enter = static_cast<int>(tones_logged(host).size());
    if (next < keys.size()) return keys[next++];
    ++next;
    return enter;
  };
  int red = 0;
  host.on_wait = [&] {
    if (red_card(c)) red = red_card(c);
  };
  EXPECT_EQ(game::mini_game(2, 0), red == 5 ? 1 : 0);
  EXPECT_EQ(next, keys.size() + 1);
  EXPECT_EQ(clicks_before_enter, 0);
}

TEST_F(MiniGameTest, AnEnterPressedDuringTheShuffleAnswersWithTheFirstCard) {
  Cards c{1, 4, 18, 1, 0};
  int waits = 0, red = 0;
  host.on_wait = [&] {
    if (++waits == 10) platform::push_key(enter);
    if (red_card(c)) red = red_card(c);
  };
  host.bot = [] { return enter; };  // only the Enter that starts the game
  int result = game::mini_game(1, 0);
  EXPECT_EQ(host.bot_calls, 1);
  EXPECT_EQ(result, red == 1 ? 1 : 0);
}

// ---- number game ----

struct Board {
  std::array<char, 10> shown{};  // uncovered digit of cell j, 0 when covered
  int found = 0;
};

Board read_board() {
  Board b;
  for (int j = 1; j <= 9; ++j) {
    char ch = static_cast<char>(platform::display().char_at(13, 14 + j));
    if (ch >= '1' && ch <= '9' && platform::display().color_at(13, 14 + j) == 15) {
      b.shown[j] = ch;
      ++b.found;
    }
  }
  return b;
}

class NumberGameTest : public MiniGameTest {
 protected:
  std::vector<std::string> sequences;  // as flashed, in order
  void watch_sequences() {
    host.on_wait = [this] {
      std::string row = row_text(13).substr(14, 9);
      bool all_digits = std::all_of(row.begin(), row.end(), [](char ch) { return ch >= '1' && ch <= '9'; });
      if (all_digits && platform::display().color_at(13, 15) == 9 && sequences.size() < 3) sequences.push_back(row);
    };
  }
  // Eighth-note C's of octave 3: the sound of a miss.
  int miss_sounds() const {
    int n = 0;
    for (const auto& e : host.sound_log())
      if (std::abs(e.hz - 1193180.0 / (18078 >> 3)) < 0.5 && std::abs(e.duration_ms - 250 * 7 / 8.0) < 1) ++n;
    return n;
  }
};

// Plays to win: keeps the flashed sequences that agree with the uncovered digits and follows the
// first of them, dropping it when its digit gets covered again. Presses the uncovered 1 first.
struct WinningBot {
  explicit WinningBot(std::vector<std::string>* flashed) : sequences(flashed) {}
  std::vector<std::string>* sequences;
  std::vector<int> candidates{0, 1, 2};
  int pressed_candidate = -1, pressed_cell = 0, dropped = 0;
  bool tried_the_one = false, png = false;
  std::vector<std::string> rules;

  std::string operator()() {
    if (sequences->size() < 3) {
      for (int r = 1; r <= 6; ++r) rules.push_back(trimmed_row(r));
      return enter;
    }
    Board b = read_board();
    if (pressed_candidate >= 0) {
      if (!b.shown[pressed_cell]) {  // covered again: that was not the valid sequence
        std::erase(candidates, pressed_candidate);
        ++dropped;
      }
      pressed_candidate = -1;
    }
    std::erase_if(candidates, [&](int c) {
      for (int j = 1; j <= 9; ++j)
        if (b.shown[j] && (*sequences)[c][j - 1] != b.shown[j]) return true;
      return false;
    });
    EXPECT_FALSE(candidates.empty());
    if (candidates.empty()) return enter;
    const std::string& followed = (*sequences)[candidates[0]];
    char wanted = tried_the_one ? static_cast<char>('1' + b.found) : '1';
    int target = static_cast<int>(followed.find(wanted)) + 1;
    int at = pointer_column() - 14;
    if (at != target) return move_towards(at, target);
    if (!tried_the_one) tried_the_one = true;
    else pressed_candidate = candidates[0], pressed_cell = target;
    if (b.found == 4 && !png) png = platform::write_screen_png("/tmp/enc_numbers.png");
    return enter;
  }
};

TEST_F(NumberGameTest, FindingTwoToNineInTheValidSequenceWins) {
  watch_sequences();
  WinningBot bot(&sequences);
  host.bot = std::ref(bot);

  EXPECT_EQ(game::mini_game(3, 0), 1);
  EXPECT_EQ(text_after_last_flush, "You win!");
  ASSERT_EQ(bot.rules.size(), 6u);
  EXPECT_EQ(bot.rules[0], "Pay attention to the numbers.");
  EXPECT_EQ(bot.rules[5], "You can miss five times.");
  EXPECT_LE(bot.dropped, 2);
  EXPECT_EQ(miss_sounds(), bot.dropped);  // the uncovered 1 pressed again was no miss
  EXPECT_TRUE(bot.png);
  for (const auto& s : sequences) EXPECT_EQ(std::set<char>(s.begin(), s.end()).size(), 9u) << s;
}

TEST_F(NumberGameTest, AnyOfTheThreeSequencesMayBeTheValidOne) {
  std::set<long> valid_indexes;
  for (int seed = 1; seed <= 12; ++seed) {
    sequences.clear();
    platform::seed_random(seed);
    watch_sequences();
    WinningBot bot(&sequences);
    host.bot = std::ref(bot);
    ASSERT_EQ(game::mini_game(3, 0), 1) << "seed " << seed;
    std::string board = row13_after_last_flush.substr(14, 9);
    valid_indexes.insert(std::find(sequences.begin(), sequences.end(), board) - sequences.begin());
  }
  EXPECT_EQ(valid_indexes, (std::set<long>{0, 1, 2}));
}

TEST_F(NumberGameTest, TheSixthMissLosesAndShowsTheValidSequence) {
  state.language = 2;
  watch_sequences();
  int misses_made = 0, pressed_cell = 0;
  bool revealed_during_miss = true;
  std::vector<int> pointer_seen;
  auto on_wait = host.on_wait;
  host.on_wait = [&] {
    on_wait();
    if (pressed_cell) {  // the missed digit stays visible while the miss sounds
      char ch = static_cast<char>(platform::display().char_at(13, 14 + pressed_cell));
      revealed_during_miss = revealed_during_miss && ch >= '1' && ch <= '9';
    }
  };
  // first a sweep past both ends of the row, then Enter on cells where no sequence has the 2
  std::vector<std::string> sweep{platform::key_left};
  for (int i = 0; i < 10; ++i) sweep.push_back(platform::key_right);
  size_t swept = 0;
  host.bot = [&]() -> std::string {
    if (sequences.size() < 3) return enter;
    int at = pointer_column() - 14;
    if (swept < sweep.size()) {
      pointer_seen.push_back(at);
      return sweep[swept++];
    }
    if (pressed_cell) {
      EXPECT_EQ(platform::display().char_at(13, 14 + pressed_cell), static_cast<uint8_t>(block));
      EXPECT_EQ(platform::display().color_at(13, 14 + pressed_cell), 14);
      pressed_cell = 0;
    }
    Board b = read_board();
    EXPECT_EQ(b.found, 1);
    int target = 0;
    for (int j = 9; j >= 1 && !target; --j) {
      bool someone_has_two = false;
      for (const auto& s : sequences) someone_has_two = someone_has_two || s[j - 1] == '2';
      if (!someone_has_two && !b.shown[j]) target = j;
    }
    if (at != target) return move_towards(at, target);
    pressed_cell = target;
    ++misses_made;
    return enter;
  };

  EXPECT_EQ(game::mini_game(3, 0), 0);
  EXPECT_EQ(misses_made, 6);  // five misses are allowed, the sixth ends the game at once
  EXPECT_EQ(miss_sounds(), 6);
  EXPECT_TRUE(revealed_during_miss);
  EXPECT_EQ(text_after_last_flush, "¡Has perdido!"_cp);
  std::string shown = row13_after_last_flush.substr(14, 9);
  EXPECT_NE(std::find(sequences.begin(), sequences.end(), shown), sequences.end()) << shown;
  EXPECT_EQ(pointer_seen, (std::vector<int>{1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9}));
}

}  // namespace
