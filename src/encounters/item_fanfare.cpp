// The scene of an opened item box: the hero walks up to the box to a tune that speeds up,
// the background flashes blue, and the item's portrait comes with a fanfare.
#include "encounters/item_fanfare.h"

#include <array>
#include <string_view>

#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "state/game_state.h"
#include "world/portraits.h"
#include "world/sprites.h"
#include "world/tile_set.h"

namespace game {
namespace {

constexpr int item_box_tile = 44;

// One string per step of the walk; the hero moves 16 pixels right per step.
constexpr std::array<std::string_view, 6> walk_tune{
    "msl8o2t170gabo3c+t175o2gabo3c+",
    "t190o2g+a+o3cdo2g+a+o3cd",
    "t205o2abo3c+d+o2abo3c+d+",
    "t212o2a+o3cdeo2a+o3cde",
    "t218o2bo3c+d+t222fcdef+",
    "t226o3c+d+fgt230def+g+mn",
};

}  // namespace

void item_fanfare() {
  using namespace platform;
  clear_screen();
  draw_tile(item_box_tile, 150, 100);
  for (state.scratch_i = 1; state.scratch_i <= 6; ++state.scratch_i) {
    int i = state.scratch_i;
    draw_line(23 + 16 * i, 100, 39 + 16 * i, 116, 0, LineStyle::filled_box);
    draw_sprite(1, 39 + 16 * i, 100);
    play_music(walk_tune[i - 1]);
    flush_keys();
  }
  play_music("p2mll64t120p64");
  for (int flash = 1; flash <= 5; ++flash) {
    set_palette(0, 1);
    play_music("p64");
    set_palette(0, 0);
    play_music("p64");
  }
  draw_portrait(state.scratch_j);
  play_music("o3l8amna+bl2o4cp64");
}

}  // namespace game
