// Small world sources made in the tests, and a fresh emulated PC for reading the compiled
// files with the game's own loaders.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "datac.h"
#include "../support/test_machine.h"
#include "platform/files.h"
#include "hosts/virtual_host.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "state/game_state.h"

namespace datac_test {

using game::datac::Source;

inline std::string hex(int colour) { return std::string(1, "0123456789ABCDEF"[colour & 15]); }

// Tile t shows colour (x + 2y + t) mod 16; the tiles are given from 50 down to 0.
inline int tile_colour(int t, int x, int y) { return (x + 2 * y + t) % 16; }
inline Source tiles_source() {
  std::string text = "; test tiles\n";
  for (int t = 50; t >= 0; --t) {
    text += "tile " + std::to_string(t) + " tile number " + std::to_string(t) + "\n";
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) text += hex(tile_colour(t, x, y));
      text += y == 3 ? "   ; a row with a comment\n" : "\n";
    }
    text += "\n";
  }
  return {"tiles.txt", text};
}

inline Source legend_source() { return game::datac::read_source(std::filesystem::path(SOURCE_DIR) / "data/legend.txt"); }

// The legend characters by tile number, read the plain way.
inline std::vector<char> legend_chars() {
  std::vector<char> chars(51);
  std::istringstream in(legend_source().text);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty() && line[0] != ';') chars[std::stoi(line.substr(1))] = line[0];
  return chars;
}

// Tile of screen s, row r, column c (all from 1).
inline int screen_tile(int s, int r, int c) { return (3 * s + 5 * r + c) % 51; }
inline Source screens_source() {
  auto chars = legend_chars();
  std::string text = "; test screens\n";
  for (int s = 100; s >= 1; --s) {
    text += "screen " + std::to_string(s) + " a screen\n";
    for (int r = 1; r <= 10; ++r) {
      for (int c = 1; c <= 16; ++c) text += chars[screen_tile(s, r, c)];
      text += r == 1 ? "\t; the top row\n" : "\n";
    }
    if (s % 2) text += "; between screens\n\n";
  }
  return {"screens.txt", text};
}

inline Source portraits_source() {
  return {"portraits.txt",
          "; test portraits\n"
          "portrait 7 20 30 Señor Ñandú\n"
          "XX1\n"
          "\n"
          "; a comment is not a row\n"
          "F0XX\n"
          "portrait 41 100 200 ending\n"
          "0123456789ABCDEF\n"
          "XXXXXXXX\n"
          "portrait 3 1 2\n"
          "E\n"};
}

inline Source dialogues_source() {
  return {"dialogues_en.txt",
          "; test dialogues\n"
          "[5]\n"
          "3Hello*World\n"
          "\n"
          "1¡Señor! ░▒▓ ½ ñ*two*three*four\n"
          "[0]\n"
          "0\n"
          "[104]\n"
          "9Thirty-five characters, exactly!!!!*x\n"};
}

// A fresh emulated PC on a virtual clock reading its files from a temporary folder.
class DatacFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test_support::fresh_test_folder("datac_");
    platform::set_host(&host_);
    platform::set_data_dir(dir_);
    platform::close_all_files();
    platform::clear_keys();
    platform::reset_display();
    game::reset_state();
    game::state.cached_tile = 255;
    platform::set_screen_mode(platform::ScreenMode::play);
  }
  void TearDown() override {
    platform::close_all_files();
    std::filesystem::remove_all(dir_);
  }
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::string read(const std::filesystem::path& path) const { return game::datac::read_source(path).text; }

  hosts::VirtualHost host_;
  std::filesystem::path dir_;
};

}  // namespace datac_test
