// The machine's connection to the outside: a window host or the headless test host.
// The game never sees it; the platform services call it.
#pragma once

#include <string>

namespace platform {

class Host {
 public:
  virtual ~Host() = default;
  // The game clock in milliseconds (the sound timeline; virtual in the headless host).
  virtual double now_ms() = 0;
  // Returns when the game clock reaches t; keeps the window alive and collects keys meanwhile.
  virtual void wait_until(double t_ms) = 0;
  // poll_key found the buffer empty: collect keys (the headless host delivers script keys here)
  // and let about 1 ms pass.
  virtual void idle_poll() = 0;
  // flush_keys is about to empty the buffer: collect what was typed meanwhile, without waiting.
  virtual void pump() = 0;
  // The speaker sounds hz (0 = silent) from start_ms for dur_ms.
  virtual void speaker(double start_ms, double dur_ms, double hz) = 0;
  // A fatal error stops the program: a window host shows the message until a key is pressed.
  virtual void on_fatal(const std::string& message) { (void)message; }
  // A file of the game's folder was just replaced whole or deleted: a host that keeps the
  // folder elsewhere (the browser's storage) brings it there before the game goes on.
  virtual void file_changed(const std::string& name) { (void)name; }
};

void set_host(Host* host);
Host& host();

}  // namespace platform
