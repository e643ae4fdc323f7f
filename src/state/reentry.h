// The three re-entry points of play are jumps, not calls: any routine may jump to one, and the
// trampoline at the top of the program (shell/program.h) runs it, so the stack never grows.
#pragma once

namespace game {

enum class Reentry { title_loop, begin_play, main_loop };

struct Jump {
  Reentry to;
};

[[noreturn]] inline void jump_to(Reentry to) { throw Jump{to}; }

}  // namespace game
