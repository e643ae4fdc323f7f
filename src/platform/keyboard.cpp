#include "platform/keyboard.h"

#include <deque>

#include "platform/host_calls.h"

namespace platform {

namespace {
std::deque<std::string> buffer;
KeyObserver observer;
}

std::string poll_key() {
  if (buffer.empty()) host_idle_poll();
  if (buffer.empty()) return "";
  std::string key = std::move(buffer.front());
  buffer.pop_front();
  return key;
}

void flush_keys() {
  host_pump();
  buffer.clear();
}

void push_key(std::string key) {
  // A real keyboard buffer holds 15 keys; later presses are lost, as on the original machine.
  if (buffer.size() >= 15) return;
  if (observer) observer(key);
  buffer.push_back(std::move(key));
}

bool key_waiting() { return !buffer.empty(); }
void clear_keys() { buffer.clear(); }
void set_key_observer(KeyObserver o) { observer = std::move(o); }

}  // namespace platform
