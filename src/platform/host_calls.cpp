#include "platform/host_calls.h"

#include "platform/host.h"

namespace platform {

namespace {
uint64_t calls = 0;
bool in_call = false;

// A host that stops the program throws out of the call, which leaves in_call set.
template <typename F>
void numbered(F call) {
  ++calls;
  in_call = true;
  call(host());
  in_call = false;
}
}  // namespace

void host_wait_until(double t_ms) { numbered([&](Host& h) { h.wait_until(t_ms); }); }
void host_idle_poll() { numbered([](Host& h) { h.idle_poll(); }); }
void host_pump() { numbered([](Host& h) { h.pump(); }); }

uint64_t host_call_number() { return calls; }
bool in_host_call() { return in_call; }
void reset_host_calls() {
  calls = 0;
  in_call = false;
}

}  // namespace platform
