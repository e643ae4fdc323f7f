// The game's own compiled data files read by the loaders: every tile, portrait and dialogue
// the game names is there and in a form the drawing routines accept.
#include <filesystem>
#include <string>

#include "dialogue/text_box.h"
#include "world/status_bar.h"
#include "world/map_file.h"
#include "world/portraits.h"
#include "world/sprites.h"
#include "world/tile_set.h"
#include "world_test_support.h"

namespace {

using world_test::PlayScreen;

// A player who presses a key whenever the game looks for one.
struct EagerReader : hosts::VirtualHost {
  void idle_poll() override {
    // Every poll supplies a key, so dialogues that wait for one run to their end without a script
    // of exact length.
    platform::push_key(" ");
    VirtualHost::idle_poll();
  }
};

class GameData : public PlayScreen {
 protected:
  void SetUp() override {
    PlayScreen::SetUp();
    // Set after the base SetUp, so the folder with the compiled data is the one in force.
    platform::set_data_dir(GAME_DIR);
  }
  // GTEST_SKIP returns only from this helper, not from the test that called it. Each test
  // therefore has to look at IsSkipped itself before it touches the data.
  static void need(const char* name) {
    if (!std::filesystem::exists(std::filesystem::path(GAME_DIR) / name))
      GTEST_SKIP() << name << " has not been compiled into " << GAME_DIR;
  }
};

TEST_F(GameData, EveryTileLoadsAndDraws) {
  need("KRZ-TILE.DAT");
  if (IsSkipped()) return;
  game::load_tile_set();
  // The 51 tiles form three rows of 17. Tile 50 is in column 16 of row 2, at x = 16 * 16 + 24 =
  // 280 and y = 48 + 24 * 2 = 96.
  for (int t = 0; t <= 50; ++t) game::draw_tile(t, 16 * (t % 17) + 24, 48 + 24 * (t / 17));
  EXPECT_TRUE(world_test::write_enlarged_png("/tmp/world_tiles.png", 16, 40, 288, 80, 3));
}

TEST_F(GameData, EveryPortraitIsFound) {
  need("krz-ret.dat");
  if (IsSkipped()) return;
  for (int n = 0; n <= 41; ++n) {
    bool title = n >= 38 && n <= 40;
    // Portraits 38 to 40 are drawn in the high mode, all others in the play mode.
    platform::set_screen_mode(title ? platform::ScreenMode::high : platform::ScreenMode::play);
    // A stop is caught for each portrait, so one bad section is reported and the rest are still
    // tried.
    auto stop = run_until_stop([n] { game::draw_portrait(n); });
    EXPECT_FALSE(stop.stopped) << stop.message;
    if (n == 38) platform::write_screen_png("/tmp/world_portrait38.png");
  }
}

TEST_F(GameData, EveryDialogueIsFoundAndFitsTheBox) {
  need("krz-tex1.dat");
  need("krz-tex2.dat");
  need("krz-ret.dat");
  if (IsSkipped()) return;
  EagerReader reader;
  platform::set_host(&reader);
  for (int language : {1, 2})
    for (int n = 0; n <= 104; ++n) {
      if (n == 50) continue;
      game::state.language = static_cast<game::i16>(language);
      platform::set_screen_mode(n == 104 ? platform::ScreenMode::high : platform::ScreenMode::play);
      // Catching the stop here lets the message name the language and number, and the loop goes
      // on.
      auto stop = run_until_stop([n] { game::show_dialogue(n); });
      EXPECT_FALSE(stop.stopped) << "language " << language << " dialogue " << n << ": " << stop.message;
      // Nothing of the box is left, and nothing was typed below it.
      for (int row = 1; row <= 6; ++row)
        EXPECT_EQ(platform::display().row_text(row).find_first_not_of(' '), std::string::npos)
            << "language " << language << " dialogue " << n << " row " << row;
    }
  // `reader` is a local object, so the fixture's host must be set again before it goes out of
  // scope.
  platform::set_host(&host_);
}

TEST_F(GameData, TheMapPassesItsCheckAndTheStartScreenDraws) {
  need("KRZ-MAP.DAT");
  need("KRZ-CHK.DAT");
  need("KRZ-TILE.DAT");
  if (IsSkipped()) return;
  auto stop = run_until_stop([] {
    game::check_map_file();
    game::load_tile_set();
    game::load_map_file();
  });
  // Everything below draws from the loaded tiles and map, so the test ends here if loading
  // stopped.
  ASSERT_FALSE(stop.stopped) << stop.message;
  platform::set_screen_mode(platform::ScreenMode::play);
  game::state.screen = 46;
  game::build_screen_grid();
  game::draw_screen_grid();
  game::state.energy = 4;
  game::state.max_energy = 7;
  game::state.sprays = 1;
  game::draw_status_bar();
  // Row 3, column 6 is where a new game begins. The grid is indexed row first, while cell_x takes
  // the column and cell_y the row.
  game::state.tile_under_hero = game::state.grid[3][6];
  game::draw_sprite(2, game::cell_x(6), game::cell_y(3));
  EXPECT_TRUE(platform::write_screen_png("/tmp/world_screen46.png"));
}

}  // namespace
