// Transitions before a battle or mini-game: a sweeping black line, or red flashes and a
// closing black circle. Both leave the play screen black and the tempo at 120.
#include "world/screen_wipe.h"

#include "state/sound_effects.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/sound.h"

namespace game {
namespace {

// One rest for every two lines, counted across all three sweeps.
struct SweepPace {
  int counter = 0;
  void line(int x1, int y1, int x2, int y2) {
    platform::draw_line(x1, y1, x2, y2, 0);
    if (++counter == 2) {
      platform::play_music("p64");
      counter = 0;
    }
    platform::flush_keys();
  }
};

void sweeping_line() {
  platform::play_music("t255");
  SweepPace pace;
  for (int i = 100; i <= 200; ++i) pace.line(0, 200 - i, 320, i);
  // Pixels the turning line misses in the lower right.
  platform::draw_line(255, 159, 319, 199, 0);
  platform::draw_line(292, 183, 316, 198, 0);
  for (int i = 0; i <= 320; ++i) pace.line(i, 0, 320 - i, 200);
  // And in the lower left.
  platform::draw_line(28, 182, 1, 199, 0);
  platform::plot_pixel(30, 181, 0);
  for (int i = 200; i >= 100; --i) pace.line(0, i, 320, 200 - i);
  platform::play_music("t120");
}

void closing_circle() {
  for (int flash = 0; flash < 10; ++flash) {
    platform::set_palette(0, 4);
    platform::play_music("p64");
    platform::set_palette(0, 0);
    platform::play_music("p64");
  }
  play_sound_effect(20);
  int counter = 0;
  for (int r = 220; r >= 0; --r) {
    // Each radius three times, shifted left and down, so no pixel between radii stays lit.
    platform::draw_circle(160, 100, r, 0);
    platform::draw_circle(159, 100, r, 0);
    platform::draw_circle(160, 101, r, 0);
    if (++counter == 3) {
      platform::play_music("t250p64t120");
      counter = 0;
    }
    platform::flush_keys();
  }
}

}  // namespace

void screen_wipe(int n) {
  if (n == 1)
    sweeping_line();
  else
    closing_circle();
}

}  // namespace game
