// What the bot checks on its way: the game against its own rules (hearts, crystals, sprays, the
// teleport, CONTINUE, the status bar and screen, the results, the save file) and against the
// bot's model of each screen. Each disagreement is an anomaly and fails the run.
#include <fstream>
#include <iterator>

#include "bot.h"
#include "platform/cp437.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "state/game_state.h"

namespace autoplay {

using game::state;

namespace {
std::string n(int v) { return std::to_string(v); }
}  // namespace

// The run goes on after an anomaly, but succeeded() wants a count of zero, so a single one makes
// the exit status 1. The count rises even under --quiet, where say() prints nothing.
void Bot::anomaly(const std::string& what) {
  ++anomalies_;
  say("ANOMALY: " + what);
}

// What the events since the last step of play did to the hero, against what the rules say.
void Bot::check_rules() {
  // play_key calls this before it picks a key, so prev_ holds the game as it stood at the previous
  // step of play, and several events may lie between the two.
  const Resources now{state.world_flags, state.energy, state.max_energy, state.sprays, state.continues_used};
  if (have_prev_) {
    int hearts = 0, crystals = 0;
    for (int f = game::flag_heart12; f <= game::flag_heart100; ++f) hearts += now.flags[f] == 1 && prev_.flags[f] != 1;
    for (int f : {game::flag_western_crystal, game::flag_southern_crystal, game::flag_northern_crystal,
                  game::flag_eastern_crystal})
      crystals += now.flags[f] == 1 && prev_.flags[f] != 1;
    // Each new heart adds two to the maximum and fills the energy: two found since the last step
    // turn a maximum of 9 into 13, with energy 13.
    if (hearts && (now.max_energy != prev_.max_energy + 2 * hearts || now.energy != now.max_energy))
      anomaly("after a heart container: energy " + n(now.energy) + "/" + n(now.max_energy) + ", was " +
              n(prev_.energy) + "/" + n(prev_.max_energy));
    if (crystals && now.energy != now.max_energy)
      anomaly("a crystal did not refill the energy: " + n(now.energy) + "/" + n(now.max_energy));
    if (teleporting_) {
      // The teleport costs one energy but not the last one: 7 becomes 6, while 1 stays 1.
      int want = prev_.energy > 1 ? prev_.energy - 1 : prev_.energy;
      if (state.screen != 37 || state.hero_row != 4 || state.hero_col != 12 || now.energy != want)
        anomaly("the teleport ended on screen " + n(state.screen) + " (" + n(state.hero_row) + "," +
                n(state.hero_col) + ") with energy " + n(now.energy) + ", not on 37 (4,12) with " + n(want));
    }
    if (continued_) {
      // The count of continues stops at 99, so a further CONTINUE at 99 must leave it there.
      int want = prev_.continues < 99 ? prev_.continues + 1 : 99;
      if (state.screen != 46 || state.hero_row != 3 || state.hero_col != 6 || now.energy != 5 ||
          now.continues != want || now.flags != prev_.flags)
        anomaly("after CONTINUE: screen " + n(state.screen) + " (" + n(state.hero_row) + "," + n(state.hero_col) +
                "), energy " + n(now.energy) + ", continues " + n(now.continues));
    }
    if (now.sprays > 6) anomaly("more than six sprays: " + n(now.sprays));
    // Battle 1, battle 8 and the bosses of screens 3, 30, 71 and 98 give a spray when won.
    if (after_battle_ && !continued_) {
      const int b = battle_boss_;
      // Bosses 3 to 6 give their spray anywhere but on screen 7: boss 4 beaten there must leave
      // the count unchanged.
      const bool gives = battle_won_ && (b == 1 || b == 8 || (battle_screen_ != 7 && b >= 3 && b <= 6));
      // The count is compared with sprays_after_battle_ and not with prev_.sprays, because a spray
      // can also be spent during a battle.
      if (now.sprays != sprays_after_battle_ + (gives ? 1 : 0))
        anomaly("battle " + n(b) + " on screen " + n(battle_screen_) + (battle_won_ ? " won" : " lost") +
                ": sprays " + n(now.sprays) + ", expected " + n(sprays_after_battle_ + (gives ? 1 : 0)));
      // Losing battle 1 is not a game over: the hero stays on the same screen with full energy,
      // and the teleport flag must still be unset.
      if (b == 1 && !battle_won_ &&
          (now.energy != now.max_energy || state.screen != battle_screen_ || now.flags[game::flag_teleport]))
        anomaly("after losing to the Sage: energy " + n(now.energy) + "/" + n(now.max_energy) + " on screen " +
                n(state.screen));
    }
    if (main_spraying_ && (now.sprays != prev_.sprays - 1 || now.energy != now.max_energy))
      anomaly("after the spray question: sprays " + n(now.sprays) + ", energy " + n(now.energy) + "/" +
              n(now.max_energy));
  }
  // This needs no previous step, so it stands outside the have_prev_ block and holds from the
  // first call on.
  if (state.tile_under_hero != state.grid[state.hero_row][state.hero_col])
    anomaly("the tile under the hero is " + n(state.tile_under_hero) + ", the grid holds " +
            n(state.grid[state.hero_row][state.hero_col]));
  // These marks cover one step only. Left set, they would test the next step against an event that
  // is already over, and main_spraying_ would also keep next_key answering yes to the spray
  // question.
  teleporting_ = continued_ = main_spraying_ = after_battle_ = false;
  prev_ = now;
  have_prev_ = true;
}

// The strip right of the grid: the energy label, the hearts and the sprays held.
void Bot::check_status_bar() {
  const auto& d = platform::display();
  // Later checks overwrite earlier ones, so only the last problem found is reported.
  std::string problem;
  if (!row_has(6, text_.energy_label)) problem = "no energy label";
  if (platform::substring(row(14), 34, 7) != "Sprays:") problem = "no spray label";
  if (platform::trim_right(platform::substring(row(16), 33, 8)) != platform::number_to_text(state.sprays))
    problem = "the spray count reads '" + platform::substring(row(16), 33, 8) + "'";
  for (int i = 1; i <= state.max_energy; ++i) {
    // Hearts fill rows of five from row 8, column 34: heart 7 gives row 8 + 6 / 5 = 9 and column
    // 34 + 6 % 5 = 35.
    int r = 8 + (i - 1) / 5, c = 34 + (i - 1) % 5;
    // Character 3 is the CP437 heart. With energy 5 of 7, hearts 1 to 5 must have colour 12 and
    // hearts 6 and 7 colour 8.
    if (d.char_at(r, c) != 3 || d.color_at(r, c) != (i <= state.energy ? 12 : 8)) problem = "heart " + n(i) + " is wrong";
  }
  // The bar is checked at each step of play, so a lasting problem is reported once. A clean bar
  // empties status_bar_problem_, and the same problem is then reported again if it returns.
  if (!problem.empty() && problem != status_bar_problem_)
    anomaly("status bar with energy " + n(state.energy) + "/" + n(state.max_energy) + " and " + n(state.sprays) +
            " sprays: " + problem);
  status_bar_problem_ = problem;
}

// The grid the game built on entry against the bot's model of the screen (the random tiles left out).
void Bot::check_model() {
  const int s = state.screen;
  // These four screens are not compared at all. On the others, each differing tile counts as an
  // anomaly of its own.
  if (s == 5 || s == 10 || s == 20 || s == 25) return;
  Grid m = model_grid(s);
  for (int r = 1; r <= 10; ++r)
    for (int c = 1; c <= 16; ++c)
      if (m[r][c] != state.grid[r][c])
        anomaly("screen " + n(s) + " (" + n(r) + "," + n(c) + ") holds tile " + n(state.grid[r][c]) +
                " where the flags give " + n(m[r][c]));
}

// The status screen lists what is held, one row per item, the others blank.
std::string Bot::status_key() {
  struct Item {
    int row, flag;
    std::string_view en, es;
  };
  static constexpr Item items[] = {
      {3, game::flag_iron_boots, "Iron Boots", "Botas de Hierro"},
      {5, game::flag_bomb_briefcase, "Bomb Briefcase", "Maletín de Bombas"_cp},
      {7, game::flag_used_ocarina, "Used Ocarina", "Ocarina Usada"},
      {9, game::flag_lawnmower, "Lawnmower", "Cortadora de Césped"_cp},
      {11, game::flag_dragon_ring, "Dragon Ring", "Anillo del Dragón"_cp},
      {13, game::flag_heavy_axe, "Heavy Axe", "Hacha Pesada"},
      {15, game::flag_spiked_boots, "Spiked Boots", "Botas con Púas"_cp},
      {17, game::flag_diving_suit, "Diving Suit", "Equipo de Buceo"},
      {20, game::flag_northern_crystal, "Northern Crystal", "Cristal del Norte"},
      {21, game::flag_southern_crystal, "Southern Crystal", "Cristal del Sur"},
      {22, game::flag_eastern_crystal, "Eastern Crystal", "Cristal del Este"},
      {23, game::flag_western_crystal, "Western Crystal", "Cristal del Oeste"},
  };
  const int held = items_held();
  // The list is compared once for each value of items_held(); later visits with the same value
  // just press Enter.
  if (planner_.status_seen.insert(held).second) {
    for (const Item& item : items) {
      std::string text = platform::trim_right(row(item.row));
      std::string want;
      // A held item must stand behind exactly 12 blanks in Spanish or 14 in English. For one not
      // held, want stays empty, so the trimmed row must be blank.
      if (state.world_flags[item.flag] == 1)
        want = std::string(options_.spanish ? 12 : 14, ' ') + std::string(options_.spanish ? item.es : item.en);
      if (text != want) anomaly("status screen row " + n(item.row) + " is '" + text + "'");
    }
    if (!row_has(1, " STATUS ")) anomaly("the status screen has no title");
    say("looked at the status screen: " + n(held) + " of 12 items and crystals listed");
    snapshot("status" + n(held), 1);
  }
  return "\r";
}

// Runs before the real ending sequence starts, so that title_key can later compare the file with
// this copy and notice if the ending changed it.
void Bot::ending_begins() {
  say("the final battle is won: the ending begins");
  save_before_ending_ = read_save();
}

// The results wait for a key; the ranking title blinks on row 12 once they are all shown.
std::string Bot::ending_key() {
  // Since the title on row 12 blinks, a poll may find the row blank; the bot then presses nothing
  // and looks again at the next poll.
  if (!ended_ && platform::display().mode == platform::ScreenMode::high && row_has(10, "RANKING:") &&
      !platform::trim_right(row(12)).empty()) {
    ended_ = true;
    say("the ending: " + platform::trim_right(row(10)) + ", " + platform::trim_right(row(12)));
    // Sprays used, hearts not found, deaths.
    const int want[3] = {6 - state.sprays, 10 - (state.max_energy - 5) / 2, state.continues_used};
    // The three results stand on rows 3, 5 and 7. With 2 sprays left and a maximum energy of 21,
    // the first two must be 6 - 2 = 4 and 10 - 16 / 2 = 2.
    for (int i = 0; i < 3; ++i) {
      std::string line = platform::trim_right(row(3 + 2 * i));
      // Takes the digits at the end of the line, whatever label precedes them. An empty line gives
      // an empty value, which matches no number and is reported.
      size_t digits = line.find_last_not_of("0123456789");
      std::string value = digits == std::string::npos ? line : line.substr(digits + 1);
      if (value != n(want[i])) anomaly("results line '" + line + "' should end in " + n(want[i]));
    }
    write_png("the results of the ending");
  }
  return ended_ ? "\r" : "";
}

// A file that cannot be opened reads as an empty string.
std::string Bot::read_save() const {
  std::ifstream f(save_path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Called after each save; the latest copy replaces the one before and is what check_reloaded_game
// compares with.
void Bot::saved_game(bool slot_matches) {
  saved_ = {state.world_flags, state.energy, state.max_energy, state.sprays, state.continues_used};
  if (!slot_matches) anomaly("the save file's slot differs from the game state");
}

// File 1 opened again after the ending: the game of the last save, at the start.
void Bot::check_reloaded_game() {
  // A loaded game starts on screen 46 at (3,6), the same place as after CONTINUE, not where it was
  // saved.
  const bool same = state.world_flags == saved_.flags && state.energy == saved_.energy &&
                    state.sprays == saved_.sprays && state.continues_used == saved_.continues &&
                    state.max_energy == saved_.max_energy && state.screen == 46 && state.hero_row == 3 &&
                    state.hero_col == 6;
  if (!same) anomaly("file 1 loaded again does not give the game of its last save");
  // Set even after a mismatch: it says only that the reload was reached, and the anomaly fails the
  // run by itself.
  reloaded_ = true;
  say("file 1 loaded again: " + n(flag_count()) + " flags, energy " + n(state.energy) + "/" + n(state.max_energy) +
      ", sprays " + n(state.sprays) + ", continues " + n(state.continues_used));
}

}  // namespace autoplay
