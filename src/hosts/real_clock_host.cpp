/*
 * Counts time from the host's construction and waits by sleeping in short rests, with service()
 * run before each so that input and picture keep up.
 */
#include "hosts/real_clock_host.h"

#include <algorithm>
#include <thread>

namespace hosts {

using namespace platform;

RealClockHost::RealClockHost() : start_(std::chrono::steady_clock::now()) {}

double RealClockHost::now_ms() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
}

// With the 4 ms limit, a 10 ms wait rests about 4, 4 and 1 ms, then sleeps the last one. A moment
// already past still gets one service().
void RealClockHost::wait_until(double t_ms) {
  for (;;) {
    service();
    double left = t_ms - now_ms();
    if (left <= 0) return;
    // Sleep most of the way, then the last fraction of a millisecond precisely.
    if (left > 1.5) rest(std::min(left - 1.0, max_rest_ms_));
    else std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>(left * 1000)));
  }
}

void RealClockHost::idle_poll() {
  service();
  rest(1.0);
}

void RealClockHost::rest(double ms) {
  std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>(ms * 1000)));
}

}  // namespace hosts
