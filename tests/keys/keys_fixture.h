// Shared by the keyboard tests: a game folder with the built data files, a small story, a saved
// game and a damaged one, and a run of the program (or one routine of it) on the virtual clock
// with a timed key script.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "../support/test_machine.h"
#include "hosts/key_script.h"
#include "hosts/virtual_host.h"
#include "platform/files.h"
#include "platform/host_calls.h"
#include "platform/keyboard.h"
#include "platform/numbers.h"
#include "platform/program.h"
#include "platform/screen.h"
#include "state/game_state.h"
#include "state/reentry.h"

namespace keys_test {

// The story's two pages start with different words, so the screen tells which one is up.
inline constexpr const char* story_page_1 = "ONE: THIS PAGE IS TYPED KEY BY KEY";
inline constexpr const char* story_page_2 = "TWO: AND THIS ONE IS TYPED AS WELL";

// A line of the save file: a started game (world flag 0) that knows the teleport (flag 8),
// energy 5, one spray; a wrong check value makes it damaged.
inline std::string started_slot(bool damaged = false) {
  std::string line = "TESTER    ";
  line += static_cast<char>(128 + 64);  // flag 0
  line += static_cast<char>(128 + 32);  // flag 8
  line += std::string(8, static_cast<char>(128));
  line += static_cast<char>(40 + 5);
  line += static_cast<char>(40 + 1);
  line += static_cast<char>(35 + 2 + 5 + 1 + (damaged ? 1 : 0));
  line += static_cast<char>(35);
  return line;
}

inline void write_game_folder(const std::filesystem::path& dir) {
  for (const char* f : {"KRZ-TILE.DAT", "KRZ-MAP.DAT", "KRZ-CHK.DAT", "krz-ret.dat", "krz-tex2.dat"})
    std::filesystem::copy_file(std::filesystem::path(GAME_DIR) / f, dir / f,
                               std::filesystem::copy_options::overwrite_existing);
  std::ofstream story(dir / "krz-tex1.dat", std::ios::binary);
  story << "[104\r\n"
        << test_support::scramble_page(std::string("0") + story_page_1) << "\r\n"
        << test_support::scramble_page(std::string("0") + story_page_2) << "\r\n"
        << "[\r\n";
  std::ofstream save(dir / "KRZ-SAV.DAT", std::ios::binary);
  save << started_slot() << "\r\n" << started_slot(true) << "\r\n";
  for (int i = 0; i < 3; ++i) save << "Empty     " << std::string(10, static_cast<char>(128)) << "-((#\r\n";
}

// How a run ended: by itself (the program's own end, a jump out of the routine, or the routine's
// return) or stopped by the host (idle, the script's end, the time limit).
struct Outcome {
  bool stopped_by_host = false;
  bool returned = false;  // the routine returned or jumped to a re-entry point
  int status = 0;
};

class KeysTest : public ::testing::Test {
 protected:
  hosts::VirtualHost host;
  std::filesystem::path dir;

  void SetUp() override {
    dir = test_support::fresh_test_folder("keys_");
    write_game_folder(dir);
  }
  void TearDown() override {
    platform::close_all_files();
    platform::set_host(nullptr);
    std::filesystem::remove_all(dir);
  }

  // Runs f on a machine just switched on, the script's keys typed at their moments.
  Outcome run(const std::string& keys, const std::function<void()>& f) {
    std::string error;
    EXPECT_TRUE(hosts::load_key_script(keys, host, error)) << error;
    host.idle_ms = 3000;
    host.max_ms = 10 * 60 * 1000.0;
    platform::set_host(&host);
    platform::set_data_dir(dir);
    platform::seed_random(7);
    platform::reset_display();
    platform::clear_keys();
    game::reset_state();
    Outcome out;
    ::testing::internal::CaptureStderr();
    try {
      f();
      out.returned = true;
    } catch (const platform::ProgramExit& e) {
      out.status = e.status;
      out.stopped_by_host = platform::in_host_call();
    } catch (const game::Jump&) {
      out.returned = true;
    }
    ::testing::internal::GetCapturedStderr();
    return out;
  }
};

inline std::string row_text(int row) { return platform::display().row_text(row); }
inline bool row_has(int row, std::string_view text) { return row_text(row).find(text) != std::string::npos; }
inline bool screen_has(std::string_view text) {
  for (int row = 1; row <= platform::display().rows; ++row)
    if (row_has(row, text)) return true;
  return false;
}

}  // namespace keys_test
