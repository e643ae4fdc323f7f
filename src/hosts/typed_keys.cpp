/*
 * Feeds queued keys to the keyboard buffer strictly from the front, so a key that is not yet due
 * holds back those behind it; a host call, when set, decides in place of the time.
 */
#include "hosts/typed_keys.h"

#include "platform/host_calls.h"
#include "platform/keyboard.h"

namespace hosts {

bool TypedKeys::due(const TypedKey& k, double now_ms) const {
  return k.call ? platform::host_call_number() >= *k.call : k.at_ms <= now_ms;
}

bool TypedKeys::type_due(double now_ms) {
  bool typed = false;
  while (!keys_.empty() && due(keys_.front(), now_ms)) {
    platform::push_key(std::move(keys_.front().key));
    keys_.pop_front();
    last_typed_ms_ = now_ms;
    typed = true;
  }
  return typed;
}

std::optional<double> TypedKeys::end_time() const {
  if (!end_ || end_->call) return std::nullopt;
  return end_->at_ms;
}

}  // namespace hosts
