// The two wipes leave a black screen, the tempo at 120, attribute 0 black and no keys.
#include <utility>
#include <vector>

#include "platform/image.h"
#include "world/screen_wipe.h"
#include "world_test_support.h"

namespace {

using world_test::PlayScreen;

// Types a key into the buffer whenever the game collects keys after another 100 ms.
struct Typist : hosts::VirtualHost {
  int typed = 0;
  void pump() override {
    if (now_ms() >= 100.0 * (typed + 1)) {
      platform::push_key("a");
      ++typed;
    }
  }
};

class ScreenWipe : public PlayScreen {
 protected:
  // A busy picture, an odd tempo and a player typing while the wipe runs.
  void prepare() {
    platform::set_host(&typist_);
    for (int y = 0; y < 200; ++y) platform::draw_line(0, y, 319, y, 1 + y % 15);
    platform::play_music("t200");
  }
  void TearDown() override {
    platform::set_host(&host_);
    PlayScreen::TearDown();
  }
  static int lit_pixels() {
    int n = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) n += pixel(x, y) != 0;
    return n;
  }
  static double rest_ms(int tempo) { return 240'000.0 / (tempo * 64.0); }
  Typist typist_;
};

TEST_F(ScreenWipe, TheSweepingLineBlacksOutEverythingAtItsOwnPace) {
  prepare();
  game::screen_wipe(1);
  EXPECT_EQ(lit_pixels(), 0);
  EXPECT_EQ(platform::music_state().tempo, 120);
  EXPECT_EQ(platform::display().palette[0], 0);
  EXPECT_GT(typist_.typed, 30);
  EXPECT_FALSE(platform::key_waiting()) << "keys typed during the wipe are dropped";
  // One 64th rest at tempo 255 per two of the 523 lines.
  EXPECT_NEAR(typist_.now_ms(), 261 * rest_ms(255), 50);
}

TEST_F(ScreenWipe, TheClosingCircleFlashesRedAndLeavesAttributeZeroBlack) {
  prepare();
  game::screen_wipe(2);
  EXPECT_EQ(lit_pixels(), 0);
  EXPECT_EQ(platform::music_state().tempo, 120);
  EXPECT_EQ(platform::display().palette[0], 0);
  EXPECT_GT(typist_.typed, 5);
  EXPECT_FALSE(platform::key_waiting());
  // Twenty rests at the tempo in force come first, then the fight jingle's notes.
  const auto& log = typist_.sound_log();
  ASSERT_FALSE(log.empty());
  EXPECT_NEAR(log.front().start_ms, 0, 1e-6);
  bool sounded = false;
  for (const auto& e : log) {
    if (e.hz > 0) {
      EXPECT_GE(e.start_ms, 20 * rest_ms(200) - 1e-6);
      sounded = true;
      break;
    }
  }
  EXPECT_TRUE(sounded);
}

TEST_F(ScreenWipe, EveryNumberButOneIsTheClosingCircle) {
  // The sounds and the time a wipe takes on a fresh clock.
  auto run = [](int n) {
    hosts::VirtualHost clock;
    platform::set_host(&clock);
    platform::set_screen_mode(platform::ScreenMode::play);
    platform::reset_music_state();
    game::screen_wipe(n);
    EXPECT_EQ(lit_pixels(), 0) << "n " << n;
    return std::pair{clock.sound_log().size(), clock.now_ms()};
  };
  auto circle = run(2);
  for (int n : {0, 3, -1}) EXPECT_EQ(run(n), circle) << "n " << n;
  EXPECT_NE(run(1), circle);
  platform::set_host(&host_);
}

// Half-way pictures to look at: the line after its first sweep, the circle closing in.
// Half-way through, each wipe shows neither the old picture nor its end: it is a gradual
// transition, not a cut.
TEST_F(ScreenWipe, IsHalfDoneHalfWay) {
  struct Snapshot : hosts::VirtualHost {
    double at_ms;
    std::vector<uint8_t> pixels;
    void wait_until(double t) override {
      if (pixels.empty() && t >= at_ms) {
        pixels = platform::display().pixels;
      }
      VirtualHost::wait_until(t);
    }
  };
  for (auto [n, at] : {std::pair{1, 800.0}, std::pair{2, 5100.0}}) {
    Snapshot snap;
    snap.at_ms = at;
    platform::set_host(&snap);
    platform::set_screen_mode(platform::ScreenMode::play);
    for (int y = 0; y < 200; ++y) platform::draw_line(0, y, 319, y, 1 + (y / 8) % 15);
    const std::vector<uint8_t> before = platform::display().pixels;
    game::screen_wipe(n);
    ASSERT_FALSE(snap.pixels.empty()) << "wipe " << n << " ended before " << at << " ms";
    EXPECT_NE(snap.pixels, before) << "wipe " << n;
    EXPECT_NE(snap.pixels, platform::display().pixels) << "wipe " << n;
    platform::set_host(&host_);
  }
}

}  // namespace
