// The player the autoplayer puts in front of the game: asked for a key whenever the game polls an
// empty keyboard, it looks at the screen and the game state, presses what a player would, and
// checks on the way that the game does what its rules say.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "planner.h"

namespace autoplay {

struct Options {
  std::filesystem::path data = ".";
  uint64_t seed = 1;
  double max_minutes = 300;
  std::string png = "autoplayer.png";
  std::string snapshots;  // a folder for pictures of screens and encounters met the first time
  bool quiet = false;
  bool spanish = false;
  // The long way: Lite graphics, the story from the file menu, a lost first battle with the Sage,
  // a battle lost to a game over and CONTINUE, a spray in battle and one from the main loop, and
  // at the end the exit question, EXIT GAME and the farewell.
  bool detours = false;
};

// The texts the bot looks for, in the language it plays in.
struct Texts {
  std::string_view press_enter, menu, name_entry, save_question, spray_question, teleport_question, exit_question,
      mini_game_enter, energy_label;
};

// Where the game is when it asks for a key, as the services it entered tell it.
enum class Place { dialogue, battle, mini_game, save, game_over, ending, status, fanfare, wipe };

// The rows of the screen as CP437 text.
std::string row(int r);
bool row_starts(int r, std::string_view text);
bool row_has(int r, std::string_view text);

class Bot {
 public:
  explicit Bot(const Options& options);

  // The key a player would press now, or "" for none.
  std::string next_key();
  // The game is about to wait for the clock: the mini-games flash what must be remembered.
  void on_wait();

  // Told by the services the game enters.
  struct Frame {
    Place place;
    int arg;
  };
  std::vector<Frame> stack;
  void battle_begins();
  void battle_result(int boss, int won);
  void mini_game_begins();
  void saved_game(bool slot_matches);
  void game_over_begins();
  void ending_begins();

  // Log lines with the game time, the milestones, and the account at the end.
  void say(const std::string& text);
  void report_flags();
  void write_png(const std::string& why);
  void summary(int status);
  // Success: the ending and the title after it, nothing odd on the way, and the planned loss taken.
  bool succeeded() const;
  bool ended() const { return ended_; }

  std::filesystem::path save_path;

 private:
  std::string play_key();
  std::string battle_key();
  std::string mini_game_key();
  std::string status_key();
  std::string ending_key();
  std::string title_key();

  // Checks of what the game shows against its rules.
  void anomaly(const std::string& what);
  void check_rules();
  void check_status_bar();
  void check_model();
  void check_reloaded_game();
  std::string read_save() const;
  void snapshot(const std::string& name, int polls);

  const Options& options_;
  const Texts& text_;
  Planner planner_;
  std::vector<std::string> queue_;  // keys to press next, in order (the hero's name)

  // How far the run got.
  bool ended_ = false, back_at_title_ = false, reloading_ = false, reloaded_ = false;
  bool lost_once_ = false, lost_sage_ = false, story_read_ = false, leaving_ = false, farewell_seen_ = false;
  int anomalies_ = 0;
  int battles_won_ = 0, battles_lost_ = 0;
  std::array<int16_t, 66> seen_flags_{};
  std::set<int> seen_screens_;
  int last_screen_ = 0, last_max_ = 0, saved_flags_ = 0;
  std::string goal_;
  bool stuck_reported_ = false;
  int progress_flags_ = -1;
  size_t progress_screens_ = 0;
  double progress_ms_ = 0;

  // The game as the last save wrote it, and the save file when the ending began.
  struct Resources {
    std::array<int16_t, 66> flags;
    int energy, max_energy, sprays, continues;
  };
  Resources saved_{};
  std::string save_before_ending_;

  // The state at the previous step of play, and what happened since, for check_rules.
  Resources prev_{};
  bool have_prev_ = false, teleporting_ = false, continued_ = false;
  bool after_battle_ = false, battle_won_ = false;
  int battle_boss_ = 0, battle_screen_ = 0, sprays_after_battle_ = 0;
  std::string status_bar_problem_;

  // Sprays: one in a battle when a single heart is left, one from the main loop after the planned loss.
  bool sprayed_ = false, main_sprayed_ = false, main_spraying_ = false;
  int spray_from_ = -1;

  // Mini-games: the red card's column, the three flashed sequences, the misses of the number game.
  int red_col_ = 0;
  std::vector<std::string> sequences_;
  std::set<std::pair<int, char>> misses_;
  int attempt_pos_ = 0;
  char attempt_digit_ = 0;

  std::set<std::string> pictured_;
  std::string story_box_;
  int story_still_ = 0;
  std::map<std::string, int> snapshot_polls_;
};

}  // namespace autoplay
