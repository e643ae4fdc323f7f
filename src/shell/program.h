// The program's flow: start-up, the title loop, play and the farewell, run by one trampoline
// that takes the re-entry jumps (state/reentry.h), so a thousand game overs do not grow the stack.
#pragma once

#include "state/reentry.h"

namespace game {

// Runs program_start and then whatever the jumps ask for, until the program ends.
void run_program();

// The routines behind the re-entry points (each ends by jumping or by ending the program).
void program_start();
void title_loop();
void begin_play();
void main_loop();
void leave_program();

}  // namespace game
