#include "bot.h"

#include <cstdio>

#include "platform/cp437.h"
#include "platform/host.h"
#include "platform/image.h"
#include "platform/keyboard.h"
#include "platform/numbers.h"
#include "platform/program.h"
#include "platform/screen.h"
#include "state/game_state.h"

namespace autoplay {

using game::state;

namespace {

constexpr Texts english{"PRESS ENTER", "Choose your option:", "INPUT NAME:", "SAVE GAME?", "Use a First-Aid Spray?",
                        "TELEPORT TO ROUD TOWN?", "EXIT?", "Press Enter", "Energy:"};
constexpr Texts spanish{"PRESIONE ENTER", "Elija su opción:"_cp, "INGRESE NOMBRE:", "¿SALVAR EL JUEGO?"_cp,
                        "¿Usar Spray de Primeros Auxilios?"_cp, "¿VOLVER AL PUEBLO ROUD?"_cp, "¿SALIR?"_cp,
                        "Presione Enter", "Energía"_cp};

const std::string hero_name = "AUTO";
// Play without a new flag or screen for this long is going round in circles: the longest honest
// stretch, the two final battles, takes about eight and a half minutes.
constexpr int no_progress_minutes = 12;

}  // namespace

std::string row(int r) { return platform::display().row_text(r); }
bool row_starts(int r, std::string_view text) { return row(r).rfind(text, 0) == 0; }
bool row_has(int r, std::string_view text) { return row(r).find(text) != std::string::npos; }

Bot::Bot(const Options& options) : options_(options), text_(options.spanish ? spanish : english) {}

void Bot::say(const std::string& text) {
  if (options_.quiet) return;
  long tenths = static_cast<long>(platform::host().now_ms() / 100.0);
  std::printf("[%3ld:%02ld.%ld] %s\n", tenths / 600, tenths / 10 % 60, tenths % 10,
              platform::cp437_to_utf8(text).c_str());
  std::fflush(stdout);
}

std::string Bot::next_key() {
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
      default: return "\r";  // dialogues, the saved message, the game over panel (CONTINUE is selected)
    }
  }
  if (d.mode == platform::ScreenMode::text) {
    if (state.language == 0) return options_.spanish ? "2" : "1";
    if (state.graphics_level == 0) return options_.detours ? "2" : "1";  // Lite or Normal graphics
    // The farewell after EXIT GAME waits for a key.
    const std::string_view thanks = options_.spanish ? "¡Gracias por jugar VORNATHEL 3!"_cp : "Thanks for playing VORNATHEL 3!";
    if (leaving_ && !farewell_seen_ && row_starts(1, thanks)) {
      farewell_seen_ = true;
      say("the farewell: " + platform::trim_right(row(1)));
    }
    return "\r";
  }
  if (d.mode == platform::ScreenMode::high) return title_key();
  // Play mode before play began: the studio intro, the name entry and the welcome text.
  if (state.screen == 0) {
    if (row_starts(1, text_.name_entry)) {
      for (char c : hero_name) queue_.push_back(std::string(1, c));
      queue_.push_back("\r");
      say("name entry: " + hero_name);
      return next_key();
    }
    return "\r";
  }
  // The questions of the main loop ("Y" means yes in both languages).
  if (row_starts(1, text_.save_question)) return "Y";
  if (row_starts(1, text_.spray_question)) return main_spraying_ ? "Y" : "N";
  if (row_has(1, text_.teleport_question)) return "Y";
  if (row_starts(5, text_.exit_question)) return leaving_ ? "Y" : "N";
  return play_key();
}

// The title and its file menu: file 1, and after the ending, file 1 once more.
std::string Bot::title_key() {
  if (ended_ && !back_at_title_ && row_has(21, text_.press_enter)) {
    back_at_title_ = true;
    say("back at the title screen after the ending");
    if (read_save() != save_before_ending_) anomaly("the ending changed the save file");
  } else if (leaving_ && row_has(14, text_.menu)) {
    say("EXIT GAME");
    for (int i = 0; i < 6; ++i) queue_.push_back(platform::key_down);
    queue_.push_back("\r");
    return next_key();
  } else if (options_.detours && !story_read_ && row_has(14, text_.menu)) {
    // Down from FILE 1 to STORY, then Enter; the menu comes back after the story.
    story_read_ = true;
    say("reading the story");
    for (int i = 0; i < 5; ++i) queue_.push_back(platform::key_down);
    queue_.push_back("\r");
    return next_key();
  } else if (back_at_title_ && !reloading_ && row_has(14, text_.menu)) {
    say("the file menu lists file 1 as: " + platform::trim_right(row(16)) + "; opening it again");
    reloading_ = true;
  }
  // The story's first page, typed out at its own pace, in a picture.
  if (story_read_ && !options_.snapshots.empty() && !pictured_.count("story") && !row_has(14, text_.menu)) {
    std::string box = row(1) + row(2) + row(3) + row(4);
    if (box != story_box_) story_box_ = box, story_still_ = 0;
    if (++story_still_ < 10) return "";  // still typing (a blank prints nothing, so wait a while)
    snapshot("story", 1);
  }
  return "\r";  // the title's Enter, then FILE 1 (the cursor starts there)
}

// The main loop: a milestone log, a save now and then, and the planner's next step.
std::string Bot::play_key() {
  if (reloading_ && !leaving_) {
    check_reloaded_game();
    if (!options_.detours) throw platform::ProgramExit{0};
    // The long way out: the exit question, then EXIT GAME in the file menu.
    leaving_ = true;
    say("leaving play with the exit question");
    return "\x1b";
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
  // A bot that walks in circles stops instead of using up the time limit.
  const double now = platform::host().now_ms();
  if (flag_count() != progress_flags_ || seen_screens_.size() != progress_screens_) {
    progress_flags_ = flag_count();
    progress_screens_ = seen_screens_.size();
    progress_ms_ = now;
  } else if (now - progress_ms_ > no_progress_minutes * 60'000.0) {
    say("no new flag and no new screen for " + std::to_string(no_progress_minutes) + " minutes");
    throw platform::ProgramExit{5};
  }
  if (state.max_energy != last_max_) {
    if (last_max_) say("maximum energy now " + std::to_string(state.max_energy));
    last_max_ = state.max_energy;
  }
  // After the planned loss, the spray question once, to fill the hearts again.
  if (options_.detours && lost_once_ && !main_sprayed_ && state.sprays >= 2 && state.energy < state.max_energy) {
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
  if (key == "T") {
    say("teleport to Roud Town");
    teleporting_ = true;
  }
  for (const std::string& note : planner_.log) say(note);
  if (planner_.current_goal() != goal_) {
    goal_ = planner_.current_goal();
    say("goal: " + goal_);
  }
  if (key.empty() && planner_.stuck()) {
    if (!stuck_reported_) {
      stuck_reported_ = true;
      say("no goal can be reached from here");
    }
    throw platform::ProgramExit{4};
  }
  return key;
}

// One line per world flag set, named by what it stands for.
void Bot::report_flags() {
  auto kind = [](int f) -> std::string {
    using namespace game;
    switch (f) {
      case flag_bomb_briefcase: case flag_used_ocarina: case flag_lawnmower: case flag_iron_boots:
      case flag_dragon_ring: case flag_heavy_axe: case flag_diving_suit: case flag_spiked_boots:
      case flag_key91: case flag_key46: case flag_key1: case flag_key94: case flag_key36:
        return "item";
      case flag_western_crystal: case flag_southern_crystal: case flag_northern_crystal: case flag_eastern_crystal:
        return "crystal";
      default:
        return f >= flag_heart12 && f <= flag_heart100 ? "heart" : "event";
    }
  };
  for (int i = 0; i < 66; ++i)
    if (state.world_flags[i] == 1 && seen_flags_[i] != 1)
      say(kind(i) + ": " + flag_name(i) + " (flag " + std::to_string(i) + ", " + std::to_string(flag_count()) + "/66)");
  seen_flags_ = state.world_flags;
}

void Bot::write_png(const std::string& why) {
  if (options_.png.empty()) return;
  if (platform::write_screen_png(options_.png)) say("screen picture (" + why + ") written to " + options_.png);
}

// A picture of an encounter the first time the bot is asked for a key there `polls` times.
void Bot::snapshot(const std::string& name, int polls) {
  if (options_.snapshots.empty() || pictured_.count(name)) return;
  if (++snapshot_polls_[name] < polls) return;
  pictured_.insert(name);
  platform::write_screen_png(options_.snapshots + "/" + name + ".png");
}

void Bot::summary(int status) {
  double s = platform::host().now_ms() / 1000.0;
  std::printf("summary: %s; flags set %d/66; energy %d/%d; sprays %d; continues %d; battles won %d, lost %d; "
              "screens seen %zu; anomalies %d; virtual time %d:%02d\n",
              ended_ ? "the ending was reached" : "the ending was NOT reached", flag_count(), state.energy,
              state.max_energy, state.sprays, state.continues_used, battles_won_, battles_lost_, seen_screens_.size(),
              anomalies_, static_cast<int>(s / 60), static_cast<int>(s) % 60);
  if (!ended_) {
    std::printf("stopped%s while: %s\n",
                status == 3   ? " at the time limit"
                : status == 4 ? " with no goal in reach"
                : status == 5 ? " making no progress"
                              : "",
                planner_.current_goal().c_str());
    std::printf("%s", planner_.stuck_report().c_str());
    std::printf("flags not set:");
    for (int i = 0; i < 66; ++i)
      if (state.world_flags[i] != 1) std::printf(" %d (%s);", i, flag_name(i));
    std::printf("\n");
  }
}

bool Bot::succeeded() const {
  return ended_ && back_at_title_ && reloaded_ && anomalies_ == 0 &&
         (!options_.detours || (story_read_ && lost_once_ && lost_sage_ && state.continues_used == 1 && farewell_seen_));
}

}  // namespace autoplay
