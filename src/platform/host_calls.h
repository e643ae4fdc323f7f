// The machine's calls to its host through which keys can arrive: waits, idle polls and the pump
// before a flush. Each is numbered in program order; the same path through the program gives the
// same numbers on every host, so a key kept with the number of its call replays exactly.
#pragma once
#include <cstdint>

namespace platform {

void host_wait_until(double t_ms);
void host_idle_poll();
void host_pump();

// The number of the call in progress, or of the last one (0 before the first); a new host
// starts again from 0.
uint64_t host_call_number();
// True while a call is in progress, and after one that its host ended by stopping the program
// (a closed window, a time limit): the program did not end by itself.
bool in_host_call();
void reset_host_calls();

}  // namespace platform
