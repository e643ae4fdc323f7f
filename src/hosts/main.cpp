// The program's entry: picks the window host or the headless test host from the command line.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "hosts/hosts.h"
#include "hosts/install_paths.h"

namespace {

// Printed after a bad option or a missing value, and at the top of --help. An option added to the
// chain in main has to be added here by hand.
constexpr const char* kUsage =
    "usage: vornathel [--data DIR] [--fullscreen] [--scale N] [--mute] [--record FILE] [--replay FILE]\n"
    "       vornathel --headless [--data DIR] [--seed N] [--keys FILE] [--max-seconds S]\n"
    "                 [--idle-seconds S] [--screen-png FILE] [--screen-text FILE]\n"
    "                 [--sound-log FILE] [--wav FILE] [--record FILE]\n"
    "       vornathel --help | --version\n";

// The whole text must be one number, zero or more: "2.5" passes, while "", "12x" and "-1" fail.
bool number(const char* text, double& out) {
  char* end = nullptr;
  out = std::strtod(text, &end);
  return end != text && *end == '\0' && out >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  hosts::HostOptions options;
  std::optional<std::filesystem::path> data_option;
  bool headless = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Moves i on to the value, so the loop does not read it again as an option. The next argument
    // is taken whatever it looks like, even if it starts with "--".
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) {
        std::cerr << "vornathel: " << arg << " needs a value\n" << kUsage;
        std::exit(2);
      }
      return argv[++i];
    };
    // A number that fails its check falls through the chain to the last else, which names the
    // option, not its value. --scale is checked before its fraction is cut: 2.7 becomes 2, 16.5 is
    // refused.
    double n = 0;
    if (arg == "--help") { std::cout << kUsage << "\n" << hosts::paths_help(); return 0; }
    else if (arg == "--version") { std::cout << "VORNATHEL 3 - Morvaleth. v1.3\n"; return 0; }
    else if (arg == "--headless") headless = true;
    else if (arg == "--fullscreen") options.fullscreen = true;
    else if (arg == "--mute") options.mute = true;
    else if (arg == "--data") data_option = value();
    else if (arg == "--keys") options.keys_file = value();
    else if (arg == "--record") options.record_file = value();
    else if (arg == "--replay") options.replay_file = value();
    else if (arg == "--screen-png") options.screen_png = value();
    else if (arg == "--screen-text") options.screen_text = value();
    else if (arg == "--sound-log") options.sound_log = value();
    else if (arg == "--wav") options.wav = value();
    else if (arg == "--scale" && number(value(), n) && n >= 1 && n <= 16) options.scale = static_cast<int>(n);
    else if (arg == "--seed" && number(value(), n)) options.seed = static_cast<uint64_t>(n);
    else if (arg == "--max-seconds" && number(value(), n)) options.max_seconds = n;
    else if (arg == "--idle-seconds" && number(value(), n)) options.idle_seconds = n;
    else {
      std::cerr << "vornathel: bad option or value: " << arg << "\n" << kUsage;
      return 2;
    }
  }
  // Looked up after the loop, so --data counts wherever it stands on the command line.
  hosts::GamePaths paths = hosts::find_game_paths(hosts::places_of_this_process(data_option));
  options.data_dir = paths.data_dir;
  options.save_dir = paths.save_dir;
  return headless ? hosts::run_headless(options) : hosts::run_window(options);
}
