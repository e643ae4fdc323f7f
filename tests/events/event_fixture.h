// A play screen without data files: solid-colour tiles, a flat map, and stand-ins for the
// texts, sounds, battles and games that record what an event asked for, in order.
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "events/event_services.h"
#include "events/step_events.h"
#include "platform/host.h"
#include "hosts/virtual_host.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "state/game_state.h"

namespace game::testing {

inline std::vector<std::string> calls;  // "dialogue 3", "sound 1", "battle 2", ...
inline std::deque<int> outcomes;        // results handed out by the battle and game stand-ins

struct GameOverReached {};

inline int next_outcome() {
  if (outcomes.empty()) return 1;
  int r = outcomes.front();
  outcomes.pop_front();
  return r;
}

inline EventServices recording_services() {
  EventServices s;
  s.show_dialogue = [](int n) { calls.push_back("dialogue " + std::to_string(n)); };
  s.play_sound_effect = [](int n) { calls.push_back("sound " + std::to_string(n)); };
  s.draw_portrait = [](int n) { calls.push_back("portrait " + std::to_string(n)); };
  s.boss_battle = [](int n) {
    calls.push_back("battle " + std::to_string(n));
    return next_outcome();
  };
  s.mini_game = [](int kind, int wipe) {
    calls.push_back("game " + std::to_string(kind) + "," + std::to_string(wipe));
    return next_outcome();
  };
  s.screen_wipe = [](int n) { calls.push_back("wipe " + std::to_string(n)); };
  s.item_fanfare = [] { calls.push_back("fanfare " + std::to_string(state.scratch_j)); };
  s.show_status_screen = [] { calls.push_back("status"); };
  s.save_game = [] { calls.push_back("save"); };
  s.game_over = [] {
    calls.push_back("game over");
    throw GameOverReached{};
  };
  s.ending_sequence = [] { calls.push_back("ending"); };
  return s;
}

// The map character of a tile number.
inline char tile_char(int tile) { return static_cast<char>(40 + tile); }

class PlayFixture : public ::testing::Test {
 protected:
  hosts::VirtualHost host;

  void SetUp() override {
    platform::set_host(&host);
    host.idle_ms = 2000;  // a test waiting for a key that never comes ends instead of hanging
    platform::clear_keys();
    reset_state();
    platform::set_screen_mode(platform::ScreenMode::play);
    // Tile t is a square of colour t mod 16, so the screen shows which tile a cell holds.
    for (int t = 0; t <= 50; ++t) {
      auto& block = state.tile_store[t];
      block.fill(0);
      block[0] = 16;
      block[1] = 16;
      const int colour = t % 16;
      for (int row = 0; row < 16; ++row)
        for (int plane = 0; plane < 4; ++plane)  // planes of value 8, 4, 2, 1
          block[2 + row * 4 + plane] = (colour & (8 >> plane)) ? 0xFFFF : 0;
    }
    state.cached_tile = 255;
    for (int s = 1; s <= 100; ++s) state.map_lines[s] = std::string(160, tile_char(5));
    state.language = 1;
    state.max_energy = 5;
    state.energy = 5;
    calls.clear();
    outcomes.clear();
    services = recording_services();
  }

  void TearDown() override {
    services = default_services();
    platform::clear_keys();
    platform::set_host(nullptr);
  }

  // Puts a tile into the map line of a screen.
  static void map_cell(int screen, int row, int col, int tile) {
    state.map_lines[screen][(row - 1) * 16 + (col - 1)] = tile_char(tile);
  }
  static void set_flags(std::initializer_list<int> flags) {
    for (int f : flags) set_flag(f);
  }
  // The hero on a screen whose grid is ground but for the cells the test writes.
  static void place(int screen, int row, int col, int facing) {
    state.screen = static_cast<i16>(screen);
    state.hero_row = static_cast<i16>(row);
    state.hero_col = static_cast<i16>(col);
    state.facing = static_cast<i16>(facing);
    for (auto& r : state.grid) r.fill(5);
    state.tile_under_hero = 5;
  }
  // Aims the step at a cell, as the main loop does before step_events.
  static void aim(int row, int col) {
    state.target_row = static_cast<i16>(row);
    state.target_col = static_cast<i16>(col);
  }
  // The hero at (row, col - 1) steps right towards a cell holding the tile.
  static void touch(int screen, int tile, int row = 5, int col = 6) {
    place(screen, row, col - 1, 1);
    state.grid[row][col] = static_cast<i16>(tile);
    aim(row, col);
    calls.clear();
    step_events();
  }
  static bool blocked() { return state.target_row == state.hero_row && state.target_col == state.hero_col; }
  // The colour of the middle of a grid cell on screen.
  static int cell_colour(int row, int col) { return platform::display().pixel(16 * (col - 1) + 8, 16 * row + 24 + 8); }
};

}  // namespace game::testing
