// A host on the real clock: waits sleep instead of spinning, so a waiting game costs little CPU.
// The window host builds on it; benchmarks use it to measure the game's pace.
#pragma once
#include <chrono>

#include "platform/host.h"

namespace hosts {

class RealClockHost : public platform::Host {
 public:
  RealClockHost();
  double now_ms() override;
  void wait_until(double t_ms) override;
  void idle_poll() override;
  void pump() override { service(); }
  void speaker(double, double, double) override {}

 protected:
  // Called often while the game waits: collect input, show the picture.
  virtual void service() {}
  // Lets about ms milliseconds pass; a window host wakes early when input arrives.
  virtual void rest(double ms);
  // The longest single rest inside a wait: short enough that a host without a wake-up on input
  // still collects keys often.
  double max_rest_ms_ = 4;

 private:
  std::chrono::steady_clock::time_point start_;
};

}  // namespace hosts
