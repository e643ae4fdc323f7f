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
  if (typed_mode_) {
    if (auto end = typed_.end_time(); end && t >= *end) {
      now_ = std::max(now_, *end);
      throw ProgramExit{0};
    }
    if (typed_.has_end() || !typed_.all_typed() || key_waiting()) return;
    double last = std::max(last_read_, typed_.last_typed_ms());
    if (t - last >= idle_ms) {
      now_ = std::max(now_, last + idle_ms);
      throw ProgramExit{0};
    }
    return;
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

// Typed ahead: the clock does not move between host calls, so a key seen waiting when a call
// ends was read (or flushed) at the time the next call begins.
void VirtualHost::arrive() {
  if (key_waiting() || waiting_after_call_) last_read_ = now_;
  if (typed_.end_due(now_)) {
    typed_.type_due(now_);
    throw ProgramExit{0};
  }
}

void VirtualHost::leave() { waiting_after_call_ = key_waiting(); }

// Keys due during a wait enter the buffer as it ends: nothing reads them before.
void VirtualHost::wait_until(double t_ms) {
  if (typed_mode_) {
    arrive();
    if (t_ms > now_) {
      check_limits(t_ms);
      now_ = t_ms;
    }
    typed_.type_due(now_);
    leave();
    return;
  }
  if (t_ms <= now_) return;
  check_limits(t_ms);
  now_ = t_ms;
}

void VirtualHost::idle_poll() {
  if (typed_mode_) {
    arrive();
    typed_.type_due(now_);
    // A key typed during this millisecond is found by the next call.
    if (!key_waiting()) {
      check_limits(now_ + 1);
      now_ += 1;
    }
    leave();
    return;
  }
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

void VirtualHost::pump() {
  if (!typed_mode_) return;
  arrive();
  typed_.type_due(now_);
  leave();
}

void VirtualHost::speaker(double start_ms, double dur_ms, double hz) { log_.push_back({start_ms, dur_ms, hz}); }

void VirtualHost::add_key(std::string key) { script_.push_back({std::move(key), 0}); }
void VirtualHost::add_wait(double ms) { script_.push_back({"", ms}); }
void VirtualHost::type(std::string_view cp437_text) {
  for (char c : cp437_text) add_key(std::string(1, c));
}
void VirtualHost::add_typed(TypedKey key) {
  typed_mode_ = true;
  typed_.add(std::move(key));
}
void VirtualHost::set_end(TypedKey end) {
  typed_mode_ = true;
  typed_.set_end(std::move(end));
}

}  // namespace hosts
