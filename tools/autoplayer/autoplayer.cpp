// The autoplayer: plays the real game headless from the start-up questions to the ending, as a
// player watching the screen would, and reports how far it got.
//
//   autoplayer [--data GAMEDIR] [--seed N] [--max-minutes M] [--png FILE] [--snapshots DIR]
//              [--quiet] [--spanish] [--detours]
//
// The game runs in-process on a virtual clock; the bot is asked for a key whenever the game
// polls an empty keyboard. Exit status 0 when the ending was reached and nothing odd was seen.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>
#include <string>

#include "bot.h"
#include "events/event_services.h"
#include "frontend/save_file.h"
#include "platform/files.h"
#include "hosts/virtual_host.h"
#include "platform/keyboard.h"
#include "platform/numbers.h"
#include "platform/program.h"
#include "platform/screen.h"
#include "state/game_state.h"
#include "shell/program.h"

namespace fs = std::filesystem;
using game::state;

namespace autoplay {
namespace {

Bot* bot = nullptr;
game::EventServices real;

// The game's services, passed through, telling the bot where the game is while they run.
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
  bot->saved_game(game::read_slot_lines()[state.save_slot - 1] == game::encode_slot());
}
void game_over() {
  Scope s(Place::game_over, 0);
  bot->game_over_begins();
  real.game_over();
}
void ending_sequence() {
  Scope s(Place::ending, 0);
  bot->ending_begins();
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

void wrap_services() {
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
}

class BotHost : public hosts::VirtualHost {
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
               "[--quiet] [--spanish] [--detours]\n";
  return 2;
}

std::optional<Options> parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    std::optional<std::string> v;
    try {
      if (a == "--quiet") options.quiet = true;
      else if (a == "--spanish") options.spanish = true;
      else if (a == "--detours") options.detours = true;
      else if (a == "--data" && (v = value())) options.data = *v;
      else if (a == "--seed" && (v = value())) options.seed = std::stoull(*v);
      else if (a == "--max-minutes" && (v = value())) options.max_minutes = std::stod(*v);
      else if (a == "--png" && (v = value())) options.png = *v;
      else if (a == "--snapshots" && (v = value())) options.snapshots = *v;
      else return std::nullopt;
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  return options;
}

// The game writes its save file next to its data: it plays on a copy of the data files.
bool copy_data(const fs::path& from, const fs::path& to) {
  int copied = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(from, ec)) {
    std::string up = platform::upper(entry.path().filename().string());
    if (up.size() > 4 && up.substr(up.size() - 4) == ".DAT" && up != "KRZ-SAV.DAT") {
      fs::copy_file(entry.path(), to / entry.path().filename(), fs::copy_options::overwrite_existing);
      ++copied;
    }
  }
  return copied > 0;
}

}  // namespace
}  // namespace autoplay

int main(int argc, char** argv) {
  using namespace autoplay;
  std::optional<Options> parsed = parse(argc, argv);
  if (!parsed) return usage();
  const Options& options = *parsed;

  fs::path dir = fs::temp_directory_path() / ("autoplayer_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  if (!copy_data(options.data, dir)) {
    std::cerr << "autoplayer: no data files in " << options.data << "\n";
    fs::remove_all(dir);
    return 2;
  }
  if (!options.snapshots.empty()) fs::create_directories(options.snapshots);

  Bot the_bot(options);
  the_bot.save_path = dir / "KRZ-SAV.DAT";
  bot = &the_bot;
  wrap_services();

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
  if (!the_bot.ended()) the_bot.write_png("the last screen");
  the_bot.summary(status);
  platform::set_host(nullptr);
  fs::remove_all(dir);
  return the_bot.succeeded() ? 0 : 1;
}
