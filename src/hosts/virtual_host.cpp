#include "hosts/virtual_host.h"

#include <algorithm>

#include "platform/keyboard.h"
#include "platform/program.h"

namespace hosts {

using namespace platform;

void VirtualHost::check_limits(double t) {
  if (t >= max_ms) {
    now_ = max_ms;
    throw ProgramExit{3};
  }
  // Once no key is left, the run ends after the script's last waits and the idle time.
  double waits = pending_wait_;
  for (const Item& item : script_) {
    if (!item.key.empty()) return;
    waits += item.wait_ms;
  }
  if (t - last_read_ >= idle_ms + waits) {
    now_ = std::max(now_, last_read_ + idle_ms + waits);
    throw ProgramExit{0};
  }
}

void VirtualHost::wait_until(double t_ms) {
  if (t_ms <= now_) return;
  check_limits(t_ms);
  now_ = t_ms;
}

void VirtualHost::idle_poll() {
  while (!script_.empty() && script_.front().key.empty()) {
    pending_wait_ += script_.front().wait_ms;
    script_.pop_front();
  }
  if (!script_.empty() && now_ >= last_read_ + pending_wait_) {
    push_key(script_.front().key);
    script_.pop_front();
    last_read_ = now_;
    pending_wait_ = 0;
    return;
  }
  check_limits(now_ + 1);
  now_ += 1;
}

void VirtualHost::speaker(double start_ms, double dur_ms, double hz) { log_.push_back({start_ms, dur_ms, hz}); }

void VirtualHost::add_key(std::string key) { script_.push_back({std::move(key), 0}); }
void VirtualHost::add_wait(double ms) { script_.push_back({"", ms}); }
void VirtualHost::type(std::string_view cp437_text) {
  for (char c : cp437_text) add_key(std::string(1, c));
}

}  // namespace hosts
