// The autoplayer's picture of a screen against the screen the game builds, for many random sets
// of world flags: both follow the same override rules, written down twice, so a difference is a
// fault in one of them.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "events/event_services.h"
#include "events/load_screen.h"
#include "hosts/virtual_host.h"
#include "platform/screen.h"
#include "state/game_state.h"
#include "world_model.h"

namespace {

using game::state;

class WorldModel : public ::testing::Test {
 protected:
  hosts::VirtualHost host;

  void SetUp() override {
    platform::set_host(&host);
    game::reset_state();
    platform::set_screen_mode(platform::ScreenMode::play);
    for (auto& block : state.tile_store) block[0] = block[1] = 16;  // blank 16 x 16 tiles
    state.cached_tile = 255;
    state.language = 1;
    state.max_energy = state.energy = 5;
    game::services.draw_portrait = [](int) {};  // the boss pictures need no portrait file here
  }
  void TearDown() override {
    game::services = game::default_services();
    platform::set_host(nullptr);
  }
};

TEST_F(WorldModel, EveryScreenMatchesTheGamesBuildForRandomFlags) {
  // A map of sand with a different ground tile on every screen, so that rules writing 5 or 0
  // show up too.
  for (int s = 1; s <= 100; ++s) state.map_lines[s] = std::string(160, static_cast<char>(40 + (s % 2 ? 3 : 9)));
  std::mt19937 random(7);
  for (int round = 0; round < 30; ++round) {
    // From few flags to many, so that rules needing several set flags, or one clear, both hold.
    const unsigned percent = round * 100 / 30;
    for (auto& f : state.world_flags) f = random() % 100 < percent ? 1 : 0;
    for (int s = 1; s <= 100; ++s) {
      state.screen = static_cast<game::i16>(s);
      state.hero_row = state.hero_col = 1;
      game::load_screen();
      const autoplay::Grid model = autoplay::model_grid(s);
      for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 16; ++c)
          ASSERT_EQ(state.grid[r][c], model[r][c]) << "screen " << s << " (" << r << "," << c << "), round " << round;
    }
  }
}

}  // namespace
