// The autoplayer: plays the real game headless from the start-up questions to the ending, as a
// player watching the screen would, and reports how far it got.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "events/event_services.h"
#include "frontend/save_file.h"
#include "platform/files.h"
#include "platform/host/virtual_host.h"
#include "platform/image.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/numbers.h"
#include "platform/program.h"
#include "platform/screen.h"
#include "planner.h"
#include "shell/game_state.h"
#include "shell/reentry.h"

namespace fs = std::filesystem;
using game::state;

namespace autoplay {
namespace {

struct Options {
  fs::path data = ".";
  uint64_t seed = 1;
  double max_minutes = 300;
  std::string png = "autoplayer.png";
  std::string snapshots;  // a folder for a picture of every screen entered the first time
  bool quiet = false;
  bool spanish = false;
  bool lose_once = false;  // lose to the Sage once, and one battle that ends in a game over
};

// The texts the bot looks for, in the language it plays in.
struct Texts {
  std::string_view press_enter, menu, name_entry, save_question, spray_question, teleport_question, exit_question,
      mini_game_enter;
};
constexpr Texts english{"PRESS ENTER", "Choose your option:", "INPUT NAME:", "SAVE GAME?", "Use a First-Aid Spray?",
                        "TELEPORT TO ROUD TOWN?", "EXIT?", "Press Enter"};
constexpr Texts spanish{"PRESIONE ENTER", "Elija su opción:"_cp, "INGRESE NOMBRE:", "¿SALVAR EL JUEGO?"_cp,
                        "¿Usar Spray de Primeros Auxilios?"_cp, "¿VOLVER AL PUEBLO ROUD?"_cp, "¿SALIR?"_cp,
                        "Presione Enter"};

std::string row(int r) { return platform::display().row_text(r); }
bool row_starts(int r, std::string_view text) { return row(r).rfind(text, 0) == 0; }
bool row_has(int r, std::string_view text) { return row(r).find(text) != std::string::npos; }

// Where the game is when it asks for a key, as the services it entered tell it.
enum class Place { dialogue, battle, mini_game, save, game_over, ending, status, fanfare, wipe };

class Bot;
Bot* bot = nullptr;
game::EventServices real;

class Bot {
 public:
  explicit Bot(const Options& options) : options_(options), text_(options.spanish ? spanish : english) {}

  struct Frame {
    Place place;
    int arg;
  };
  std::vector<Frame> stack;
  bool ended = false;        // the ending has run
  bool back_at_title = false;
  bool lost_once = false;
  bool reloaded = false;  // file 1 was opened again after the ending
  struct Saved {
    std::array<int16_t, 66> flags;
    int energy, max_energy, sprays, continues;
  } saved{};  // the game as the last save wrote it
  bool continued = false;  // a game over has just sent play back to the start
  std::string save_before_ending;
  int anomalies = 0;  // the game and the bot's model or the save file disagreed

  void say(const std::string& text) {
    if (options_.quiet) return;
    long tenths = static_cast<long>(platform::host().now_ms() / 100.0);
    std::printf("[%3ld:%02ld.%ld] %s\n", tenths / 600, tenths / 10 % 60, tenths % 10,
                platform::cp437_to_utf8(text).c_str());
    std::fflush(stdout);
  }

  // The key a player would press now, or "" for none.
  std::string next_key() {
    if (!queue_.empty()) {
      std::string k = queue_.front();
      queue_.erase(queue_.begin());
      return k;
    }
    const auto& d = platform::display();
    if (!stack.empty()) {
      switch (stack.back().place) {
        case Place::battle: return battle_key();
        case Place::mini_game: return mini_game_key();
        case Place::ending: return ending_key();
        case Place::status: return status_key();
        default: return "\r";  // dialogues, the saved message, the status screen, the game over panel
      }
    }
    if (d.mode == platform::ScreenMode::text) {
      if (state.language == 0) return options_.spanish ? "2" : "1";
      if (state.graphics_level == 0) return "1";   // Normal graphics
      return "\r";
    }
    if (d.mode == platform::ScreenMode::high) {
      if (ended && !back_at_title && row_has(21, text_.press_enter)) {
        back_at_title = true;
        say("back at the title screen after the ending");
        if (read_save() != save_before_ending) anomaly("the ending changed the save file");
      } else if (back_at_title && !reloading_ && row_has(14, text_.menu)) {
        say("the file menu lists file 1 as: " + platform::trim_right(row(16)) + "; opening it again");
        reloading_ = true;
      }
      return "\r";  // the title's Enter, then FILE 1 (the cursor starts there)
    }
    // Play mode before play began: the studio intro, the name entry and the welcome text.
    if (state.screen == 0) {
      if (row_starts(1, text_.name_entry)) {
        for (char c : std::string("AUTO")) queue_.push_back(std::string(1, c));
        queue_.push_back("\r");
        say("name entry: AUTO");
        return next_key();
      }
      return "\r";
    }
    // The questions of the main loop.
    if (row_starts(1, text_.save_question)) return options_.spanish ? "S" : "Y";
    if (row_starts(1, text_.spray_question)) return main_spraying_ ? "Y" : "N";
    if (row_has(1, text_.teleport_question)) return options_.spanish ? "S" : "Y";
    if (row_starts(5, text_.exit_question)) return "N";
    return play_key();
  }

  void on_wait() {
    if (stack.empty() || stack.back().place != Place::mini_game) return;
    const auto& d = platform::display();
    if (stack.back().arg == 1 || stack.back().arg == 2) {
      for (int c = 1; c <= 40; ++c)
        if (d.char_at(13, c) == 219 && d.color_at(13, c) == 4) red_col_ = c;
    } else {
      std::string seq;
      for (int c = 15; c <= 23; ++c) {
        unsigned char ch = d.char_at(13, c);
        if (ch < '1' || ch > '9' || d.color_at(13, c) != 9) return;
        seq += static_cast<char>(ch);
      }
      if (sequences_.size() < 3 && (sequences_.empty() || sequences_.back() != seq)) sequences_.push_back(seq);
    }
  }

  void mini_game_begins() {
    red_col_ = 0;
    sequences_.clear();
    misses_.clear();
    attempt_pos_ = 0;
  }

  void report_flags() {
    for (int i = 0; i < 66; ++i)
      if (state.world_flags[i] == 1 && seen_flags_[i] != 1) say("flag " + std::to_string(i) + " set: " + flag_name(i));
    seen_flags_ = state.world_flags;
  }

  fs::path save_path;
  std::string read_save() const {
    std::ifstream f(save_path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }

  void write_png(const std::string& why) {
    if (options_.png.empty()) return;
    if (platform::write_screen_png(options_.png)) say("screen picture (" + why + ") written to " + options_.png);
  }

  void summary(int status) {
    double s = platform::host().now_ms() / 1000.0;
    std::printf("summary: %s; flags set %d/66; energy %d/%d; sprays %d; continues %d; battles won %d, lost %d; "
                "screens seen %zu; anomalies %d; virtual time %d:%02d\n",
                ended ? "the ending was reached" : "the ending was NOT reached", flag_count(), state.energy,
                state.max_energy, state.sprays, state.continues_used, battles_won_, battles_lost_, seen_screens_.size(), anomalies,
                static_cast<int>(s / 60), static_cast<int>(s) % 60);
    if (!ended) {
      std::printf("stopped %s while: %s\n", status == 3 ? "at the time limit" : "", planner_.current_goal().c_str());
      std::printf("%s", planner_.stuck_report().c_str());
      std::printf("flags not set:");
      for (int i = 0; i < 66; ++i)
        if (state.world_flags[i] != 1) std::printf(" %d (%s);", i, flag_name(i));
      std::printf("\n");
    }
  }

  void battle_begins() { sprayed_ = false; }

  void battle_result(int boss, int won) {
    // Battle 1, battle 8 and the bosses of screens 3, 30, 71 and 98 give a spray when won.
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

 private:
  // The main loop: a milestone log, a save now and then, and the planner's next step.
  // The strip right of the grid: the energy label, the hearts and the sprays held.
  void check_status_bar() {
    const auto& d = platform::display();
    std::string problem;
    if (!row_has(6, options_.spanish ? "Energía"_cp : "Energy:")) problem = "no energy label";
    if (platform::substring(row(14), 34, 7) != "Sprays:") problem = "no spray label";
    if (platform::trim_right(platform::substring(row(16), 33, 8)) != platform::number_to_text(state.sprays))
      problem = "the spray count reads '" + platform::substring(row(16), 33, 8) + "'";
    for (int i = 1; i <= state.max_energy; ++i) {
      int r = 8 + (i - 1) / 5, c = 34 + (i - 1) % 5;
      if (d.char_at(r, c) != 3 || d.color_at(r, c) != (i <= state.energy ? 12 : 8))
        problem = "heart " + std::to_string(i) + " is wrong";
    }
    if (!problem.empty() && problem != status_bar_problem_)
      anomaly("status bar with energy " + std::to_string(state.energy) + "/" + std::to_string(state.max_energy) +
              " and " + std::to_string(state.sprays) + " sprays: " + problem);
    status_bar_problem_ = problem;
  }

  std::string play_key() {
    if (reloading_) {
      // File 1 opened again after the ending: the game of the last save, at the start.
      bool same = state.world_flags == saved.flags && state.energy == saved.energy && state.sprays == saved.sprays &&
                  state.continues_used == saved.continues && state.max_energy == saved.max_energy &&
                  state.screen == 46 && state.hero_row == 3 && state.hero_col == 6;
      if (!same) anomaly("file 1 loaded again does not give the game of its last save");
      reloaded = true;
      say("file 1 loaded again: " + std::to_string(flag_count()) + " flags, energy " + std::to_string(state.energy) +
          "/" + std::to_string(state.max_energy) + ", sprays " + std::to_string(state.sprays) + ", continues " +
          std::to_string(state.continues_used));
      throw platform::ProgramExit{0};
    }
    check_rules();
    check_status_bar();
    report_flags();
    if (state.screen != last_screen_) {
      last_screen_ = state.screen;
      check_model();
      if (seen_screens_.insert(state.screen).second) {
        say("entered screen " + std::to_string(state.screen) + " for the first time");
        if (!options_.snapshots.empty())
          platform::write_screen_png(options_.snapshots + "/screen" + std::to_string(state.screen) + ".png");
      }
    }
    if (state.tile_under_hero != state.grid[state.hero_row][state.hero_col])
      anomaly("the tile under the hero is " + std::to_string(state.tile_under_hero) + ", the grid holds " +
              std::to_string(state.grid[state.hero_row][state.hero_col]));
    if (state.max_energy != last_max_) {
      if (last_max_) say("maximum energy now " + std::to_string(state.max_energy));
      last_max_ = state.max_energy;
    }
    // After the planned loss, the spray question once, to fill the hearts again.
    if (options_.lose_once && lost_once && !main_sprayed_ && state.sprays >= 2 && state.energy < state.max_energy) {
      main_sprayed_ = main_spraying_ = true;
      say("using a spray from the main loop");
      return " ";
    }
    int flags = flag_count();
    if (flags >= saved_flags_ + 3) {
      saved_flags_ = flags;
      say("saving (" + std::to_string(flags) + " flags)");
      return "S";
    }
    std::string key = planner_.next_key();
    if (key == "T") say("teleport to Roud Town"), teleporting_ = true;
    for (const std::string& note : planner_.log) say(note);
    if (planner_.current_goal() != goal_) {
      goal_ = planner_.current_goal();
      say("goal: " + goal_);
    }
    if (key.empty() && planner_.stuck()) {
      if (!stuck_reported_) {
        stuck_reported_ = true;
        say("no goal can be reached from here");
        std::printf("%s", planner_.stuck_report().c_str());
      }
      throw platform::ProgramExit{4};
    }
    return key;
  }

  void anomaly(const std::string& what) {
    ++anomalies;
    say("ANOMALY: " + what);
  }

  // What the rules say the last events did to the hero, against what the game shows.
  void check_rules() {
    struct Seen {
      std::array<int16_t, 66> flags;
      int energy, max_energy, sprays, continues;
    } now{state.world_flags, state.energy, state.max_energy, state.sprays, state.continues_used};
    auto n = [](int v) { return std::to_string(v); };
    if (have_prev_) {
      int hearts = 0, crystals = 0;
      for (int f = game::flag_heart12; f <= game::flag_heart100; ++f) hearts += now.flags[f] == 1 && prev_.flags[f] != 1;
      for (int f : {game::flag_western_crystal, game::flag_southern_crystal, game::flag_northern_crystal,
                    game::flag_eastern_crystal})
        crystals += now.flags[f] == 1 && prev_.flags[f] != 1;
      if (hearts && (now.max_energy != prev_.max_energy + 2 * hearts || now.energy != now.max_energy))
        anomaly("after a heart container: energy " + n(now.energy) + "/" + n(now.max_energy) + ", was " +
                n(prev_.energy) + "/" + n(prev_.max_energy));
      if (crystals && now.energy != now.max_energy)
        anomaly("a crystal did not refill the energy: " + n(now.energy) + "/" + n(now.max_energy));
      if (teleporting_) {
        int want = prev_.energy > 1 ? prev_.energy - 1 : prev_.energy;
        if (state.screen != 37 || state.hero_row != 4 || state.hero_col != 12 || now.energy != want)
          anomaly("the teleport ended on screen " + n(state.screen) + " (" + n(state.hero_row) + "," +
                  n(state.hero_col) + ") with energy " + n(now.energy) + ", not on 37 (4,12) with " + n(want));
      }
      if (continued) {
        int want = prev_.continues < 99 ? prev_.continues + 1 : 99;
        if (state.screen != 46 || state.hero_row != 3 || state.hero_col != 6 || now.energy != 5 ||
            now.continues != want || now.flags != prev_.flags)
          anomaly("after CONTINUE: screen " + n(state.screen) + " (" + n(state.hero_row) + "," + n(state.hero_col) +
                  "), energy " + n(now.energy) + ", continues " + n(now.continues));
      }
      if (now.sprays > 6) anomaly("more than six sprays: " + n(now.sprays));
      if (after_battle_ && !continued) {
        const int b = battle_boss_;
        bool gives = battle_won_ && (b == 1 || b == 8 || (battle_screen_ != 7 && b >= 3 && b <= 6));
        if (now.sprays != sprays_after_battle_ + (gives ? 1 : 0))
          anomaly("battle " + n(b) + " on screen " + n(battle_screen_) + (battle_won_ ? " won" : " lost") +
                  ": sprays " + n(now.sprays) + ", expected " + n(sprays_after_battle_ + (gives ? 1 : 0)));
        if (b == 1 && !battle_won_ &&
            (now.energy != now.max_energy || state.screen != battle_screen_ || now.flags[game::flag_teleport]))
          anomaly("after losing to the Sage: energy " + n(now.energy) + "/" + n(now.max_energy) + " on screen " +
                  n(state.screen));
      }
      if (main_spraying_ && (now.sprays != prev_.sprays - 1 || now.energy != now.max_energy))
        anomaly("after the spray question: sprays " + n(now.sprays) + ", energy " + n(now.energy) + "/" +
                n(now.max_energy));
    }
    teleporting_ = continued = main_spraying_ = after_battle_ = false;
    prev_ = {now.flags, now.energy, now.max_energy, now.sprays, now.continues};
    have_prev_ = true;
  }

  // The grid the game built on entry against the bot's model of the screen (the random tiles left out).
  void check_model() {
    int s = state.screen;
    if (s == 5 || s == 10 || s == 20 || s == 25) return;
    Grid m = model_grid(s);
    for (int r = 1; r <= 10; ++r)
      for (int c = 1; c <= 16; ++c)
        if (m[r][c] != state.grid[r][c])
          anomaly("screen " + std::to_string(s) + " (" + std::to_string(r) + "," + std::to_string(c) +
                  ") holds tile " + std::to_string(state.grid[r][c]) + " where the flags give " + std::to_string(m[r][c]));
  }

  // Battles: the marker under the lowest star names the lane to shoot; a spray when one heart is left.
  std::string battle_key() {
    if (row_starts(1, text_.spray_question)) return state.sprays > 0 ? "Y" : "N";
    if (spray_from_ >= 0) {
      if (state.sprays != spray_from_ - 1 || state.energy != state.max_energy || state.battle_mistakes != 0)
        anomaly("after a spray in battle: sprays " + std::to_string(state.sprays) + ", energy " +
                std::to_string(state.energy) + "/" + std::to_string(state.max_energy) + ", mistakes " +
                std::to_string(state.battle_mistakes));
      spray_from_ = -1;
    }
    int boss = stack.back().arg;
    snapshot("battle" + std::to_string(boss), 40);
    // Losing on purpose: the first battle with the Sage, and the first battle that ends in a game over.
    const bool losing = options_.lose_once && ((boss == 1 && !lost_sage_) || (!lost_once && boss != 1 && boss != 9));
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

  std::string mini_game_key() {
    if (row_has(13, text_.mini_game_enter)) return "\r";
    snapshot("game" + std::to_string(stack.back().arg), 1);
    const auto& d = platform::display();
    int pointer = 0;
    for (int c = 1; c <= 40; ++c)
      if (d.char_at(14, c) == '*') pointer = c;
    if (!pointer) return "";
    int kind = stack.back().arg;
    if (kind == 1 || kind == 2) {
      if (!red_col_ || pointer == red_col_) return "\r";
      return pointer < red_col_ ? platform::key_right : platform::key_left;
    }
    // The number game: the digits uncovered so far pick the sequences that can be the valid one.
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
      int want = static_cast<int>(seq.find(next)) + 1;
      int at = pointer - 14;
      if (at == want) {
        attempt_pos_ = want;
        attempt_digit_ = next;
        return "\r";
      }
      return at < want ? platform::key_right : platform::key_left;
    }
    return "\r";
  }

  // The status screen lists what is held, one row per item, the others blank.
  std::string status_key() {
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
    if (planner_.status_seen.insert(held).second) {
      for (const Item& item : items) {
        std::string text = platform::trim_right(row(item.row));
        std::string want;
        if (state.world_flags[item.flag] == 1)
          want = std::string(options_.spanish ? 12 : 14, ' ') + std::string(options_.spanish ? item.es : item.en);
        if (text != want) anomaly("status screen row " + std::to_string(item.row) + " is '" + text + "'");
      }
      if (!row_has(1, " STATUS ")) anomaly("the status screen has no title");
      say("looked at the status screen: " + std::to_string(held) + " of 12 items and crystals listed");
      snapshot("status" + std::to_string(held), 1);
    }
    return "\r";
  }

  std::string ending_key() {
    // The ranking title blinks on row 12 once the results wait for a key.
    if (!ended && platform::display().mode == platform::ScreenMode::high && row_has(10, "RANKING:") &&
        !platform::trim_right(row(12)).empty()) {
      ended = true;
      say("the ending: " + platform::trim_right(row(10)) + ", " + platform::trim_right(row(12)));
      // The results: sprays used, hearts not found, deaths.
      const int want[3] = {6 - state.sprays, 10 - (state.max_energy - 5) / 2, state.continues_used};
      for (int i = 0; i < 3; ++i) {
        std::string line = platform::trim_right(row(3 + 2 * i));
        size_t digits = line.find_last_not_of("0123456789");
        std::string value = digits == std::string::npos ? line : line.substr(digits + 1);
        if (value != std::to_string(want[i])) anomaly("results line '" + line + "' should end in " + std::to_string(want[i]));
      }
      write_png("the results of the ending");
    }
    return ended ? "\r" : "";
  }

  // A picture of an encounter the first time the bot is asked for a key there `polls` times.
  void snapshot(const std::string& name, int polls) {
    if (options_.snapshots.empty() || pictured_.count(name)) return;
    if (++snapshot_polls_[name] < polls) return;
    pictured_.insert(name);
    platform::write_screen_png(options_.snapshots + "/" + name + ".png");
  }

  const Options& options_;
  const Texts& text_;
  Planner planner_;
  std::set<std::string> pictured_;
  struct {
    std::array<int16_t, 66> flags;
    int energy, max_energy, sprays, continues;
  } prev_{};
  bool have_prev_ = false, teleporting_ = false, reloading_ = false;
  std::map<std::string, int> snapshot_polls_;

  std::vector<std::string> queue_;
  std::array<int16_t, 66> seen_flags_{};
  std::set<int> seen_screens_;
  int last_screen_ = 0, last_max_ = 0, saved_flags_ = 0;
  std::string goal_;
  bool stuck_reported_ = false, sprayed_ = false, main_sprayed_ = false, main_spraying_ = false;
  int spray_from_ = -1;
  std::string status_bar_problem_;
  // The last battle, checked at the next step of play.
  bool after_battle_ = false, battle_won_ = false, lost_sage_ = false;
  int battle_boss_ = 0, battle_screen_ = 0, sprays_after_battle_ = 0;
  int battles_won_ = 0, battles_lost_ = 0;
  // Mini-games.
  int red_col_ = 0;
  std::vector<std::string> sequences_;
  std::set<std::pair<int, char>> misses_;
  int attempt_pos_ = 0;
  char attempt_digit_ = 0;
};

struct Scope {
  Scope(Place p, int arg) { bot->stack.push_back({p, arg}); }
  ~Scope() { bot->stack.pop_back(); }
};

void show_dialogue(int n) {
  Scope s(Place::dialogue, n);
  real.show_dialogue(n);
}
int boss_battle(int boss) {
  Scope s(Place::battle, boss);
  bot->battle_begins();
  int won = real.boss_battle(boss);
  bot->battle_result(boss, won);
  return won;
}
int mini_game(int kind, int wipe) {
  Scope s(Place::mini_game, kind);
  bot->mini_game_begins();
  int won = real.mini_game(kind, wipe);
  bot->say(std::string(kind == 3 ? "number game" : "card game") + (won ? " won" : " lost"));
  return won;
}
void save_game() {
  Scope s(Place::save, 0);
  real.save_game();
  // What the file now holds in the slot must be the game as it stands.
  bot->saved = {state.world_flags, state.energy, state.max_energy, state.sprays, state.continues_used};
  game::SlotTable lines = game::read_slot_lines();
  if (lines[state.save_slot - 1] != game::encode_slot()) {
    ++bot->anomalies;
    bot->say("the save file's slot differs from the game state");
  }
}
void game_over() {
  Scope s(Place::game_over, 0);
  bot->say("game over; CONTINUE");
  bot->lost_once = true;
  bot->continued = true;
  real.game_over();
}
void ending_sequence() {
  Scope s(Place::ending, 0);
  bot->say("the final battle is won: the ending begins");
  bot->save_before_ending = bot->read_save();
  real.ending_sequence();
}
void show_status_screen() {
  Scope s(Place::status, 0);
  real.show_status_screen();
}
void item_fanfare() {
  Scope s(Place::fanfare, 0);
  real.item_fanfare();
}
void screen_wipe(int n) {
  Scope s(Place::wipe, n);
  real.screen_wipe(n);
}

class BotHost : public platform::VirtualHost {
 public:
  void idle_poll() override {
    VirtualHost::idle_poll();
    if (platform::key_waiting()) return;
    std::string key = bot->next_key();
    if (!key.empty()) platform::push_key(key);
  }
  void wait_until(double t_ms) override {
    bot->on_wait();
    VirtualHost::wait_until(t_ms);
  }
};

int usage() {
  std::cerr << "usage: autoplayer [--data GAMEDIR] [--seed N] [--max-minutes M] [--png FILE] [--snapshots DIR] "
               "[--quiet] [--spanish] [--lose-once]\n";
  return 2;
}

}  // namespace
}  // namespace autoplay

int main(int argc, char** argv) {
  using namespace autoplay;
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    std::optional<std::string> v;
    if (a == "--quiet") options.quiet = true;
    else if (a == "--spanish") options.spanish = true;
    else if (a == "--lose-once") options.lose_once = true;
    else if (a == "--data" && (v = value())) options.data = *v;
    else if (a == "--seed" && (v = value())) options.seed = std::stoull(*v);
    else if (a == "--max-minutes" && (v = value())) options.max_minutes = std::stod(*v);
    else if (a == "--png" && (v = value())) options.png = *v;
    else if (a == "--snapshots" && (v = value())) options.snapshots = *v;
    else return usage();
  }

  // The game writes its save file next to its data: play on a copy.
  fs::path dir = fs::temp_directory_path() / ("autoplayer_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  int copied = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(options.data, ec)) {
    std::string name = entry.path().filename().string();
    std::string up = platform::upper(name);
    if (up.size() > 4 && up.substr(up.size() - 4) == ".DAT" && up != "KRZ-SAV.DAT") {
      fs::copy_file(entry.path(), dir / name, fs::copy_options::overwrite_existing);
      ++copied;
    }
  }
  if (!copied) {
    std::cerr << "autoplayer: no data files in " << options.data << "\n";
    fs::remove_all(dir);
    return 2;
  }
  if (!options.snapshots.empty()) fs::create_directories(options.snapshots);

  Bot the_bot(options);
  the_bot.save_path = dir / "KRZ-SAV.DAT";
  bot = &the_bot;
  real = game::services;
  game::services.show_dialogue = show_dialogue;
  game::services.boss_battle = boss_battle;
  game::services.mini_game = mini_game;
  game::services.save_game = save_game;
  game::services.game_over = game_over;
  game::services.ending_sequence = ending_sequence;
  game::services.show_status_screen = show_status_screen;
  game::services.item_fanfare = item_fanfare;
  game::services.screen_wipe = screen_wipe;

  BotHost host;
  host.idle_ms = std::numeric_limits<double>::infinity();
  host.max_ms = options.max_minutes * 60'000.0;
  platform::set_host(&host);
  platform::set_data_dir(dir);
  platform::seed_random(options.seed);
  platform::reset_display();
  int status = 0;
  try {
    game::run_program();
  } catch (const platform::ProgramExit& e) {
    status = e.status;
  } catch (const std::exception& e) {
    std::cerr << "autoplayer: internal error: " << e.what() << "\n";
    status = 1;
  }
  platform::close_all_files();
  the_bot.report_flags();
  if (!the_bot.ended) the_bot.write_png("the last screen");
  the_bot.summary(status);
  platform::set_host(nullptr);
  fs::remove_all(dir);
  // Success: the ending and the title after it, nothing odd on the way, and the planned loss taken.
  bool ok = the_bot.ended && the_bot.back_at_title && the_bot.reloaded && the_bot.anomalies == 0 &&
            (!options.lose_once || (the_bot.lost_once && state.continues_used == 1));
  return ok ? 0 : 1;
}
