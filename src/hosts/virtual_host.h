// A host with a virtual clock and a scripted keyboard: the headless runs and the tests use it.
// Every note and rest takes its full duration in virtual time and no real time; every
// poll_key that finds no key lets 1 ms pass.
#pragma once
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "hosts/typed_keys.h"
#include "platform/host.h"

namespace hosts {

struct SoundEvent {
  double start_ms;
  double duration_ms;
  double hz;  // 0 = silence
};

class VirtualHost : public platform::Host {
 public:
  double now_ms() override { return now_; }
  void wait_until(double t_ms) override;
  void idle_poll() override;
  void pump() override;
  void speaker(double start_ms, double dur_ms, double hz) override;

  // Keys given when asked for: a key is delivered at the first poll that finds the buffer empty
  // at or after its due time (the previous key's read time, or 0, plus the waits queued before
  // it). Flushes never take them.
  void add_key(std::string key);
  void add_wait(double ms);
  void type(std::string_view cp437_text);  // one key per character
  // Keys typed ahead (not to be mixed with the above): each enters the buffer at its moment,
  // during whichever host call comes then, and a flush takes it like any key. An end stops
  // the run at its moment with status 0, in place of the idle rule.
  void add_typed(TypedKey key);
  void set_end(TypedKey end);
  bool script_done() const { return typed_mode_ ? typed_.all_typed() : script_.empty(); }

  // The run stops (ProgramExit) when the clock passes max_ms (status 3), or when the script is
  // used up and idle_ms have passed since the last key was read (typed ahead: typed or read;
  // status 0).
  double max_ms = std::numeric_limits<double>::infinity();
  double idle_ms = 60'000;

  const std::vector<SoundEvent>& sound_log() const { return log_; }
  void clear_sound_log() { log_.clear(); }
  double last_key_read_ms() const { return last_read_; }

 private:
  struct Item {
    std::string key;  // empty = a wait
    double wait_ms = 0;
  };
  void check_limits(double t);
  void arrive();
  void leave();
  double now_ = 0;
  double last_read_ = 0;
  double pending_wait_ = 0;
  std::deque<Item> script_;
  std::vector<SoundEvent> log_;
  bool typed_mode_ = false;
  bool waiting_after_call_ = false;
  TypedKeys typed_;
};

}  // namespace hosts
