#include "platform/host.h"

#include <algorithm>

#include "platform/host_calls.h"
#include "platform/sound.h"

namespace platform {

namespace {

// A machine with no host plugged in (unit tests of the bare machine): its clock moves only when
// the machine waits, no key ever arrives and the speaker sounds nowhere.
class Unplugged : public Host {
 public:
  double now_ms() override { return now_; }
  void wait_until(double t_ms) override { now_ = std::max(now_, t_ms); }
  void idle_poll() override { now_ += 1; }
  void pump() override {}
  void speaker(double, double, double) override {}

 private:
  double now_ = 0;
};

Host* current = nullptr;

}  // namespace

// A new host is a new machine: its speaker starts silent at its own clock.
void set_host(Host* h) {
  current = h;
  reset_host_calls();
  reset_music_state();
}

Host& host() {
  static Unplugged unplugged;
  return current ? *current : unplugged;
}

}  // namespace platform
