// The three re-entry points of play are jumps, not calls: one trampoline at the top runs them,
// so a thousand game overs do not grow the stack.
#pragma once

namespace game {

enum class Reentry { title_loop, begin_play, main_loop };

struct Jump {
  Reentry to;
};

[[noreturn]] void jump_to(Reentry to);

// Runs program_start and then whatever the jumps ask for, until the program ends.
void run_program();

// The routines behind the re-entry points (each ends by jumping or by ending the program).
void program_start();
void title_loop();
void begin_play();
void main_loop();
void leave_program();

}  // namespace game
