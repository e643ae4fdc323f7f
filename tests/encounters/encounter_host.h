// A headless host that plays like a person watching the screen: the test's bot is asked for a
// key whenever the game polls an empty keyboard, and hooks see every wait and keyboard flush.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/files.h"
#include "hosts/virtual_host.h"
#include "platform/image.h"
#include "platform/keyboard.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "state/game_state.h"

namespace enc_test {

class BotHost : public hosts::VirtualHost {
 public:
  std::function<std::string()> bot;     // the key to press now, or "" for none
  std::function<void()> on_wait;        // before the clock moves on for a note or rest
  std::function<void()> on_flush;       // before the keyboard is emptied
  int bot_calls = 0;

  void idle_poll() override {
    VirtualHost::idle_poll();
    if (bot && !platform::key_waiting()) {
      ++bot_calls;
      std::string key = bot();
      if (!key.empty()) platform::push_key(key);
    }
  }
  void wait_until(double t_ms) override {
    if (on_wait) on_wait();
    VirtualHost::wait_until(t_ms);
  }
  void pump() override {
    if (on_flush) on_flush();
  }
};

// Frequencies of the notes a piece of code sounds, played on a scratch host.
inline std::vector<double> tones_of(const std::function<void()>& play) {
  platform::Host& previous = platform::host();
  hosts::VirtualHost scratch;
  platform::set_host(&scratch);
  play();
  platform::set_host(&previous);
  platform::reset_music_state();
  std::vector<double> hz;
  for (const auto& e : scratch.sound_log())
    if (e.hz > 0) hz.push_back(e.hz);
  return hz;
}

inline std::vector<double> tones_logged(const hosts::VirtualHost& host) {
  std::vector<double> hz;
  for (const auto& e : host.sound_log())
    if (e.hz > 0) hz.push_back(e.hz);
  return hz;
}

inline bool ends_with(const std::vector<double>& all, const std::vector<double>& tail) {
  return all.size() >= tail.size() && std::equal(tail.begin(), tail.end(), all.end() - tail.size());
}

inline std::string row_text(int row) { return platform::display().row_text(row); }
inline std::string trimmed_row(int row) { return platform::trim_right(row_text(row)); }
inline bool cell_has(int row, int col, char c) {
  return platform::display().char_at(row, col) == static_cast<unsigned char>(c);
}

// A play-mode screen, a fresh game state, a portrait file in a temporary folder, and the bot host.
class EncounterTest : public ::testing::Test {
 protected:
  BotHost host;
  std::filesystem::path dir;

  void SetUp() override {
    game::reset_state();
    game::state.language = 1;
    game::state.cached_tile = 255;
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    dir = std::filesystem::temp_directory_path() / ("enc_test_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::create_directories(dir);
    write_portraits();
    platform::set_data_dir(dir);
    host.idle_ms = std::numeric_limits<double>::infinity();
    host.max_ms = 30 * 60 * 1000.0;  // a runaway loop ends the test instead of hanging it
    platform::set_host(&host);
    platform::clear_keys();
    platform::reset_music_state();
    platform::set_screen_mode(platform::ScreenMode::play);
    platform::seed_random(1234);
  }
  void TearDown() override {
    platform::close_all_files();
    std::filesystem::remove_all(dir);
  }

  // Each portrait n is a solid rectangle in colour 1 + n % 15; where it lies matches the places
  // the encounters expect (the hero's side at the top right, the boss below it, items centred).
  void write_portraits() {
    std::ofstream out(dir / "krz-ret.dat", std::ios::binary);
    for (int n = 0; n <= 41; ++n) {
      int x = 120, y = 40, w = 24, h = 16;
      if (n == 29) x = 200, y = 20, w = 40, h = 40;              // the hero in battle
      else if (n >= 30 && n <= 37) x = 200, y = 96, w = 40, h = 40;  // bosses
      else if (n == 22 || n == 23) x = 10, y = 170, w = 8, h = 4;
      else if ((n >= 10 && n <= 17) || n == 24) x = 150, y = 60, w = 16, h = 16;
      out << "[" << n << "]\r\n" << x << "\r\n" << y << "\r\n";
      std::string row(w, platform::hex_text(1 + n % 15)[0]);
      for (int r = 0; r < h; ++r) out << row << "\r\n";
    }
    out << "[\r\n";
  }
};

}  // namespace enc_test
