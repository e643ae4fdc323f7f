// Shared by the world and dialogue tests: a fresh emulated PC on a virtual clock, fixture
// files in a temporary folder, and the message a stopped program printed.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "../support/test_machine.h"
#include "platform/draw_macro.h"
#include "platform/files.h"
#include "platform/image.h"
#include "hosts/virtual_host.h"
#include "platform/keyboard.h"
#include "platform/program.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "state/game_state.h"

namespace world_test {

// Writes text lines as a DOS file (CR LF after each line).
inline void write_dos_file(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary);
  for (const auto& line : lines) out << line << "\r\n";
}

// Saves a part of the screen enlarged, to look at small figures.
inline bool write_enlarged_png(const std::string& path, int x0, int y0, int w, int h, int scale) {
  const auto rgb = platform::screen_rgb();
  const int width = platform::display().width;
  std::vector<uint32_t> out(static_cast<size_t>(w * scale) * h * scale);
  for (int y = 0; y < h * scale; ++y)
    for (int x = 0; x < w * scale; ++x)
      out[static_cast<size_t>(y) * w * scale + x] = rgb[static_cast<size_t>(y0 + y / scale) * width + x0 + x / scale];
  return platform::write_png(path, w * scale, h * scale, out);
}

class PlayScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test_support::fresh_test_folder("vornathel_");
    platform::set_host(&host_);
    platform::set_data_dir(dir_);
    platform::close_all_files();
    platform::clear_keys();
    platform::reset_display();
    platform::reset_music_state();
    game::reset_state();
    game::state.language = 1;
    game::state.cached_tile = 255;
    platform::set_screen_mode(platform::ScreenMode::play);
  }
  void TearDown() override {
    platform::close_all_files();
    std::filesystem::remove_all(dir_);
  }

  std::filesystem::path file(const std::string& name) const { return dir_ / name; }
  void write(const std::string& name, const std::vector<std::string>& lines) const {
    write_dos_file(file(name), lines);
  }

  using Stop = test_support::Stop;
  static Stop run_until_stop(const std::function<void()>& f) { return test_support::run_until_stop(f); }

  static int pixel(int x, int y) { return platform::display().pixel(x, y); }

  hosts::VirtualHost host_;
  std::filesystem::path dir_;
};

}  // namespace world_test
