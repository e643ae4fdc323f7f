// The bot in battles and mini-games: it reads the lanes, follows the red card and remembers the
// flashed sequences, as a player with quick hands and a good memory would.
#include "bot.h"

#include "platform/keyboard.h"
#include "platform/screen.h"
#include "state/game_state.h"

namespace autoplay {

using game::state;

void Bot::battle_begins() { sprayed_ = false; }

void Bot::battle_result(int boss, int won) {
  after_battle_ = true;
  battle_boss_ = boss;
  battle_screen_ = state.screen;
  battle_won_ = won;
  sprays_after_battle_ = state.sprays;
  if (boss == 1 && !won) lost_sage_ = true;
  (won ? battles_won_ : battles_lost_)++;
  say(std::string("battle ") + std::to_string(boss) + (won ? " won" : " lost") + " (energy " +
      std::to_string(state.energy) + "/" + std::to_string(state.max_energy) + ", sprays " +
      std::to_string(state.sprays) + ")");
}

void Bot::game_over_begins() {
  say("game over; CONTINUE");
  lost_once_ = true;
  continued_ = true;
}

// The marker under the lowest star names the lane to shoot; a spray when one heart is left.
std::string Bot::battle_key() {
  if (row_starts(1, text_.spray_question)) return state.sprays > 0 ? "Y" : "N";
  if (spray_from_ >= 0) {
    if (state.sprays != spray_from_ - 1 || state.energy != state.max_energy || state.battle_mistakes != 0)
      anomaly("after a spray in battle: sprays " + std::to_string(state.sprays) + ", energy " +
              std::to_string(state.energy) + "/" + std::to_string(state.max_energy) + ", mistakes " +
              std::to_string(state.battle_mistakes));
    spray_from_ = -1;
  }
  const int boss = stack.back().arg;
  snapshot("battle" + std::to_string(boss), 40);
  // Losing on purpose: the first battle with the Sage, and the first battle that ends in a game over.
  const bool losing = options_.detours && ((boss == 1 && !lost_sage_) || (!lost_once_ && boss != 1 && boss != 9));
  if (state.energy <= 1 && state.sprays > 0 && boss != 9 && !sprayed_) {
    sprayed_ = true;
    spray_from_ = state.sprays;
    say("using a spray in battle " + std::to_string(boss));
    return " ";
  }
  const auto& d = platform::display();
  for (int c = 2; c <= 18; c += 2)
    if (d.char_at(19, c) == '*') return losing ? (c == 2 ? "2" : "1") : std::string(1, static_cast<char>('0' + c / 2));
  return "";
}

void Bot::mini_game_begins() {
  red_col_ = 0;
  sequences_.clear();
  misses_.clear();
  attempt_pos_ = 0;
}

// While the game plays its clicks and pauses: where the red card is, which sequence is flashed.
void Bot::on_wait() {
  if (stack.empty() || stack.back().place != Place::mini_game) return;
  const auto& d = platform::display();
  if (stack.back().arg == 1 || stack.back().arg == 2) {
    for (int c = 1; c <= 40; ++c)
      if (d.char_at(13, c) == 219 && d.color_at(13, c) == 4) red_col_ = c;
    return;
  }
  std::string seq;
  for (int c = 15; c <= 23; ++c) {
    unsigned char ch = d.char_at(13, c);
    if (ch < '1' || ch > '9' || d.color_at(13, c) != 9) return;
    seq += static_cast<char>(ch);
  }
  if (sequences_.size() < 3 && (sequences_.empty() || sequences_.back() != seq)) sequences_.push_back(seq);
}

std::string Bot::mini_game_key() {
  if (row_has(13, text_.mini_game_enter)) return "\r";
  snapshot("game" + std::to_string(stack.back().arg), 1);
  const auto& d = platform::display();
  int pointer = 0;
  for (int c = 1; c <= 40; ++c)
    if (d.char_at(14, c) == '*') pointer = c;
  if (!pointer) return "";
  const int kind = stack.back().arg;
  if (kind == 1 || kind == 2) {
    if (!red_col_ || pointer == red_col_) return "\r";
    return pointer < red_col_ ? platform::key_right : platform::key_left;
  }
  // The number game: the digits uncovered so far and the misses rule out sequences.
  std::string shown(9, ' ');
  int found = 0;
  for (int j = 1; j <= 9; ++j) {
    unsigned char ch = d.char_at(13, 14 + j);
    if (ch >= '1' && ch <= '9') shown[j - 1] = static_cast<char>(ch), ++found;
  }
  if (attempt_pos_ && shown[attempt_pos_ - 1] != attempt_digit_) misses_.insert({attempt_pos_, attempt_digit_});
  attempt_pos_ = 0;
  const char next = static_cast<char>('0' + found + 1);
  for (const std::string& seq : sequences_) {
    bool fits = true;
    for (int j = 0; j < 9; ++j)
      if (shown[j] != ' ' && shown[j] != seq[j]) fits = false;
    for (auto [pos, digit] : misses_)
      if (seq[pos - 1] == digit) fits = false;
    if (!fits) continue;
    const int want = static_cast<int>(seq.find(next)) + 1;
    const int at = pointer - 14;
    if (at == want) {
      attempt_pos_ = want;
      attempt_digit_ = next;
      return "\r";
    }
    return at < want ? platform::key_right : platform::key_left;
  }
  return "\r";
}

}  // namespace autoplay
