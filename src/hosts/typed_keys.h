// Keys typed ahead: each enters the keyboard buffer at its moment, whatever the game is doing,
// and a flush after that takes it, as on a real keyboard.
#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace hosts {

struct TypedKey {
  std::string key;               // empty for the end of a run
  double at_ms = 0;              // when it is typed, on the run's clock
  std::optional<uint64_t> call;  // or: during this host call (a recorded session; exact)
};

class TypedKeys {
 public:
  void add(TypedKey key) { keys_.push_back(std::move(key)); }
  void set_end(TypedKey end) { end_ = std::move(end); }
  // Types, in order, every key whose moment has come: its time is at most now_ms, or the host
  // call in progress is its own or a later one. True when it typed one.
  bool type_due(double now_ms);
  bool all_typed() const { return keys_.empty(); }
  bool has_end() const { return end_.has_value(); }
  // The run's end has come: its time has passed, or its host call is in progress.
  bool end_due(double now_ms) const { return end_ && due(*end_, now_ms); }
  // The end's time, when the run ends at a time rather than at a host call.
  std::optional<double> end_time() const;
  double last_typed_ms() const { return last_typed_ms_; }

 private:
  bool due(const TypedKey& k, double now_ms) const;
  std::deque<TypedKey> keys_;
  std::optional<TypedKey> end_;
  double last_typed_ms_ = 0;
};

}  // namespace hosts
