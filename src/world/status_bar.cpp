// The strip beside the grid: energy as hearts, five to a row, and the spray count.
#include "world/status_bar.h"

#include "platform/cp437.h"
#include "platform/screen.h"
#include "state/game_state.h"

namespace game {

void draw_status_bar() {
  platform::set_text_color(9);
  platform::locate(6, 34);
  platform::print_text(pick(Bilingual{"Energy:"_cp, "Energía"_cp}));
  platform::locate(14, 34);
  platform::print_text("Sprays:"_cp);
  platform::set_text_color(14);
  platform::locate(16, 33);
  platform::print_number(state.sprays);
  platform::print_newline();
  // Every heart up to max_energy is rewritten; max_energy never shrinks, so none goes stale.
  for (int i = 1; i <= state.max_energy; ++i) {
    platform::set_text_color(state.energy >= i ? 12 : 8);
    platform::locate(8 + (i - 1) / 5, 34 + (i - 1) % 5);
    platform::print_text("\x03");
    platform::print_newline();
  }
}

}  // namespace game
