// The drawing macro language: a pen moved over the screen by short commands.
#pragma once
#include <string_view>

namespace platform {

void run_draw_macro(std::string_view s);

struct PenState {
  int x = 0, y = 0;
  int colour = 15;
};
const PenState& pen_state();
void reset_pen();  // centre of the screen, colour of the text (mode changes call it)

}  // namespace platform
