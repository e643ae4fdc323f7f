// The one way both hosts run the game: a machine just switched on, then the program to its end.
#include <iostream>

#include "frontend/save_file.h"
#include "hosts/hosts.h"
#include "hosts/recording.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/host_calls.h"
#include "platform/keyboard.h"
#include "platform/numbers.h"
#include "platform/program.h"
#include "platform/screen.h"
#include "shell/program.h"

namespace hosts {

using namespace platform;

int run_game_on(Host& host, const HostOptions& options, uint64_t clock_seed) {
  set_host(&host);
  set_data_dir(options.data_dir);
  if (!options.save_dir.empty()) set_file_dir(game::save_file_name, options.save_dir);
  // Settled here so that the random numbers and the recording's header use the same seed; the
  // clock's seed counts only when none was given.
  const uint64_t seed = options.seed ? *options.seed : clock_seed;
  seed_random(seed);
  reset_display();
  SessionRecorder recorder;
  if (!options.record_file.empty()) {
    std::string error;
    // data_sums() reads from the data folder, which is why that was set above.
    if (!recorder.start(options.record_file, {game_version, seed, data_sums()}, error)) {
      std::cerr << "vornathel: " << error << "\n";
      set_host(nullptr);
      return 2;
    }
    set_key_observer([&](const std::string& key) { recorder.key(key, host.now_ms(), host_call_number()); });
  }
  int status = 0;
  try {
    game::run_program();
  } catch (const ProgramExit& e) {
    status = e.status;
  } catch (const std::exception& e) {
    std::cerr << "vornathel: internal error: " << e.what() << "\n";
    status = 1;
  }
  // The observer refers to the recorder and host by reference, so it must go before either does.
  set_key_observer(nullptr);
  // A run that ended inside a host call, as when the window host throws ProgramExit from
  // service(), counts as stopped from outside and gets an end line.
  recorder.finish(in_host_call(), host.now_ms(), host_call_number());
  close_all_files();
  set_host(nullptr);
  return status;
}

}  // namespace hosts
