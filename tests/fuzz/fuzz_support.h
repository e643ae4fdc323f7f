// Shared by the fuzz targets: a fresh emulated PC on a virtual clock that gives up waiting
// for keys almost at once, data files written to a private folder, and the stops the game
// makes on bad data (ProgramExit) taken as ordinary outcomes.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>

#include <unistd.h>

#include "platform/files.h"
#include "platform/host.h"
#include "hosts/virtual_host.h"
#include "platform/keyboard.h"
#include "platform/program.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "state/game_state.h"

namespace fuzz {

// A folder of its own per process, in memory where the system has one (the save file syncs).
inline const std::filesystem::path& data_dir() {
  static const std::filesystem::path dir = [] {
    std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    auto d = base / ("vornathel_fuzz_" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    // Removed at exit through a copy that outlives every static.
    static auto* leaving = new std::filesystem::path(d);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(*leaving, ignored);
    });
    // The game's stop messages would drown the fuzzer's own output: they go nowhere.
    struct Discard : std::streambuf {
      int overflow(int c) override { return traits_type::not_eof(c); }
    };
    std::cerr.rdbuf(new Discard);
    return d;
  }();
  return dir;
}

inline void write_file(const std::string& name, std::string_view bytes) {
  std::ofstream out(data_dir() / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A machine just switched on, in the given mode, with no file open and no key waiting.
class Machine {
 public:
  explicit Machine(platform::ScreenMode mode = platform::ScreenMode::play) {
    host_.max_ms = 600'000;
    host_.idle_ms = 5;
    platform::set_host(&host_);
    platform::set_data_dir(data_dir());
    platform::close_all_files();
    platform::clear_keys();
    platform::reset_display();
    platform::reset_music_state();
    game::reset_state();
    game::state.language = 1;
    game::state.graphics_level = 2;
    game::state.cached_tile = 255;
    platform::set_screen_mode(mode);
  }
  ~Machine() { platform::close_all_files(); }
  hosts::VirtualHost& host() { return host_; }

 private:
  hosts::VirtualHost host_;
};

// Runs one routine of the game; a stop of the program is an outcome, anything else escapes.
template <typename F>
bool runs_to_end(F&& f) {
  try {
    f();
    return true;
  } catch (const platform::ProgramExit&) {
    platform::close_all_files();
    return false;
  }
}

inline std::string_view bytes(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Splits an input into two files at the point its first two bytes name.
inline std::pair<std::string_view, std::string_view> split(std::string_view input) {
  if (input.size() < 2) return {input, {}};
  size_t at = static_cast<uint8_t>(input[0]) | static_cast<size_t>(static_cast<uint8_t>(input[1])) << 8;
  input.remove_prefix(2);
  at = std::min(at, input.size());
  return {input.substr(0, at), input.substr(at)};
}

}  // namespace fuzz
