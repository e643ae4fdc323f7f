// The item box scene: what is on the screen at every note it plays.
#include "encounters/item_fanfare.h"

#include <gtest/gtest.h>

#include "encounter_host.h"

using namespace enc_test;
using game::state;

namespace {

// What the screen shows while one string of the scene plays.
struct Moment {
  int palette0;
  int hero_from, hero_to;  // lit x range left of the box, -1 when nothing
  bool box_shown;
  bool portrait_shown;
  bool others_unchanged;  // palette entries 1..15 as by default
};

Moment look() {
  const auto& d = platform::display();
  Moment m{d.palette[0], -1, -1, true, false, true};
  for (int y = 100; y <= 116; ++y)
    for (int x = 0; x < 150; ++x)
      if (d.pixel(x, y) != 0) {
        if (m.hero_from < 0 || x < m.hero_from) m.hero_from = x;
        m.hero_to = std::max(m.hero_to, x);
      }
  for (int y = 100; y < 116; ++y)
    for (int x = 150; x < 166; ++x) m.box_shown = m.box_shown && d.pixel(x, y) == 14;
  m.portrait_shown = d.pixel(155, 65) == 1 + 24 % 15;
  for (int a = 1; a < 16; ++a) m.others_unchanged = m.others_unchanged && d.palette[a] == a;
  return m;
}

class ItemFanfareTest : public EncounterTest {
 protected:
  void SetUp() override {
    EncounterTest::SetUp();
    // the item box: a yellow tile (planes of value 8, 4 and 2 set)
    auto& tile = state.tile_store[44];
    tile[0] = 16;
    tile[1] = 16;
    for (int row = 0; row < 16; ++row) {
      tile[2 + 4 * row] = 0xFFFF;
      tile[3 + 4 * row] = 0xFFFF;
      tile[4 + 4 * row] = 0xFFFF;
      tile[5 + 4 * row] = 0;
    }
  }
};

TEST_F(ItemFanfareTest, TheHeroWalksUpToTheBoxThenTheScreenFlashesAndTheItemAppears) {
  state.scratch_j = 24;
  platform::plot_pixel(5, 5, 12);  // left over from the world: the scene starts on a cleared screen
  std::vector<Moment> moments;
  host.on_wait = [&] {
    moments.push_back(look());
    if (moments.size() <= 6) platform::push_key("x");  // keys pressed during the walk
  };
  const std::vector<std::string_view> strings{
      "msl8o2t170gabo3c+t175o2gabo3c+", "t190o2g+a+o3cdo2g+a+o3cd", "t205o2abo3c+d+o2abo3c+d+",
      "t212o2a+o3cdeo2a+o3cde",         "t218o2bo3c+d+t222fcdef+",  "t226o3c+d+fgt230def+g+mn",
      "o3l8amna+bl2o4cp64"};
  auto expected_tones = tones_of([&] {
    for (auto s : strings) platform::play_music(s);
  });

  game::item_fanfare();
  platform::write_screen_png("/tmp/enc_item_fanfare.png");

  std::vector<Moment> expected;
  for (int i = 1; i <= 6; ++i) expected.push_back({0, 39 + 16 * i, 54 + 16 * i, true, false, true});
  expected.push_back({0, 135, 150, true, false, true});  // the half rest after the walk
  for (int flash = 1; flash <= 5; ++flash) {
    expected.push_back({1, 135, 150, true, false, true});
    expected.push_back({0, 135, 150, true, false, true});
  }
  expected.push_back({0, 135, 150, true, true, true});  // the closing fanfare
  ASSERT_EQ(moments.size(), expected.size());
  for (size_t k = 0; k < expected.size(); ++k) {
    const Moment &m = moments[k], &e = expected[k];
    EXPECT_EQ(m.palette0, e.palette0) << "moment " << k;
    EXPECT_GE(m.hero_from, e.hero_from) << "moment " << k;
    EXPECT_LE(m.hero_to, e.hero_to) << "moment " << k;
    EXPECT_GT(m.hero_to, 0) << "moment " << k;
    EXPECT_EQ(m.box_shown, e.box_shown) << "moment " << k;
    EXPECT_EQ(m.portrait_shown, e.portrait_shown) << "moment " << k;
    EXPECT_TRUE(m.others_unchanged) << "moment " << k;
  }
  EXPECT_EQ(tones_logged(host), expected_tones);
  EXPECT_FALSE(platform::key_waiting());
  EXPECT_EQ(platform::display().pixel(5, 5), 0);
  // the sounds that follow play as usual
  EXPECT_EQ(platform::music_state().tempo, 120);
  EXPECT_EQ(platform::music_state().articulation, platform::Articulation::normal);
  EXPECT_FALSE(platform::music_state().background);
}

}  // namespace
