// Shared by the front-end and sequence tests: a fresh emulated PC on a virtual clock, a
// temporary game folder with small data files, and helpers to read what the program left.
#pragma once
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/save_file.h"
#include "../support/test_machine.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/image.h"
#include "hosts/virtual_host.h"
#include "platform/keyboard.h"
#include "platform/program.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "state/game_state.h"

namespace front_test {

// A text of these character codes.
inline std::string codes(std::initializer_list<int> list) {
  std::string s;
  for (int c : list) s += static_cast<char>(c);
  return s;
}

// The worked example's slot: ANA, flags 0, 2 and 11, energy 7, sprays 2, continues 3.
inline const std::string ana_line =
    "ANA       " + codes({208, 132, 128, 128, 128, 128, 128, 128, 128, 128, 47, 42, 47, 38});

// The speaker's warning beep, as the sound log records it.
inline constexpr double beep_hz = 800;

// The virtual host plus a keyboard that a person types on at given times (keys land in the
// buffer whenever the clock passes their time, polled or not) and a hook on every wait.
class FrontHost : public hosts::VirtualHost {
 public:
  struct TimedKey {
    double at_ms;
    std::string key;
  };
  std::vector<TimedKey> timed_keys;
  std::function<void(double now_ms)> on_wait;

  void wait_until(double t_ms) override {
    if (on_wait) on_wait(now_ms());
    VirtualHost::wait_until(t_ms);
    deliver();
  }
  void idle_poll() override {
    deliver();
    if (!platform::key_waiting()) VirtualHost::idle_poll();
  }

 private:
  void deliver() {
    for (auto it = timed_keys.begin(); it != timed_keys.end();)
      if (it->at_ms <= now_ms()) {
        platform::push_key(it->key);
        it = timed_keys.erase(it);
      } else {
        ++it;
      }
  }
};

class Front : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test_support::fresh_test_folder("vornathel_front_");
    host_.idle_ms = 20'000;
    platform::set_host(&host_);
    platform::set_data_dir(dir_);
    platform::close_all_files();
    platform::fail_writes_after(-1);
    platform::clear_keys();
    platform::reset_display();
    platform::reset_music_state();
    game::reset_state();
    game::state.language = 1;
    game::state.graphics_level = 2;
    game::state.cached_tile = 255;
    write_dialogues();
    // One pixel per title picture: 38 at (100, 100), 39 at (200, 100), 40 at (300, 100).
    write_text("krz-ret.dat",
               "[0\r\n10\r\n10\r\n1\r\n[38\r\n101\r\n102\r\n3\r\n[39\r\n201\r\n102\r\nA\r\n"
               "[40\r\n301\r\n102\r\nB\r\n[41\r\n300\r\n300\r\nEEEE\r\nEEEE\r\n[\r\n");
  }
  void TearDown() override {
    platform::close_all_files();
    platform::fail_writes_after(-1);
    platform::set_host(nullptr);
    std::filesystem::remove_all(dir_);
  }

  std::filesystem::path file(const std::string& name) const { return dir_ / name; }

  void write_text(const std::string& name, const std::string& bytes) const {
    std::ofstream out(file(name), std::ios::binary);
    out << bytes;
  }
  std::string read_text(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }
  // The save file made of these lines, each ended by CR LF.
  void write_save(const std::vector<std::string>& lines) const {
    std::string bytes;
    for (const auto& line : lines) bytes += line + "\r\n";
    write_text("KRZ-SAV.DAT", bytes);
  }
  std::string save_bytes() const { return read_text("KRZ-SAV.DAT"); }
  static std::string five_empty() {
    std::string bytes;
    for (int i = 0; i < 5; ++i) bytes += std::string(game::empty_slot_line) + "\r\n";
    return bytes;
  }

  void write_dialogues() const {
    for (const char* name : {"krz-tex1.dat", "krz-tex2.dat"})
      write_text(name, "[100\r\n" + test_support::scramble_page("0Hi") + "\r\n[104\r\n" + test_support::scramble_page("0Story") + "\r\n[\r\n");
  }

  using Stop = test_support::Stop;
  static Stop run_until_stop(const std::function<void()>& f) { return test_support::run_until_stop(f); }

  int beeps() const {
    int n = 0;
    for (const auto& e : host_.sound_log())
      if (e.hz == beep_hz) ++n;
    return n;
  }

  // A text row of the screen as UTF-8, trailing blanks removed.
  static std::string row(int r) {
    std::string text = platform::cp437_to_utf8(platform::display().row_text(r));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  // The row from column col on, as UTF-8, trailing blanks removed.
  static std::string text_from(int r, int col) {
    std::string text = platform::cp437_to_utf8(platform::display().row_text(r).substr(col - 1));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  static int colour_at(int r, int c) { return platform::display().color_at(r, c); }

  // A fresh virtual clock at 0 with an empty key script, for runs that must start at 0.
  void new_clock(double idle_ms) {
    host_ = FrontHost{};
    host_.idle_ms = idle_ms;
    platform::set_host(&host_);
  }

  void type(std::string_view cp437) { host_.type(cp437); }
  void key(const std::string& k) { host_.add_key(k); }

  FrontHost host_;
  std::filesystem::path dir_;
};

}  // namespace front_test
