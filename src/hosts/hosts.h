// The hosts (headless, window and web) and their command-line options: each plugs itself into
// the emulated PC and runs the game on it.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {
class Host;
}

namespace hosts {

struct HostOptions {
  std::filesystem::path data_dir = ".";
  std::filesystem::path save_dir;  // empty: the save file beside the data files
  std::optional<uint64_t> seed;
  // window host
  bool fullscreen = false;
  int scale = 0;  // 0 = a size that fits the desktop
  bool mute = false;
  // headless host
  std::string keys_file;
  double max_seconds = 36000;
  double idle_seconds = 5;
  std::string screen_png, screen_text, sound_log, wav;
  // both hosts: the session's keys written as they arrive; the window plays one back
  std::string record_file, replay_file;
};

// Runs the game on this host, from a machine just switched on to the program's end; returns
// the exit status. Both hosts below go through it.
int run_game_on(platform::Host& host, const HostOptions& options, uint64_t clock_seed);

// Both run the game to its end and return the process exit status.
int run_headless(const HostOptions& options);  // headless_host.cpp, in the game library
int run_window(const HostOptions& options);    // sdl_host.cpp, only in the game executable

// A fatal error on a host with a screen: the message in text mode with "Press any key.", shown
// until a key arrives or the host stops the program.
void show_fatal_until_key(platform::Host& host, const std::string& message);

}  // namespace hosts
