// Game over: the spin, the panel and where CONTINUE and QUIT lead.
#include "encounters/game_over.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "state/sound_effects.h"
#include "encounter_host.h"
#include "platform/cp437.h"
#include "state/reentry.h"

using namespace enc_test;
using game::state;

namespace {

const std::string enter = "\r";
const std::string pointer(1, '\x10');

class GameOverTest : public EncounterTest {
 protected:
  void SetUp() override {
    EncounterTest::SetUp();
    state.energy = 0;
    state.max_energy = 11;
    state.sprays = 3;
    state.continues_used = 7;
    state.world_flags[game::flag_iron_boots] = 1;
    state.world_flags[game::flag_heart27] = 1;
  }
  // Runs the game over and returns where it jumped to.
  game::Reentry run() {
    try {
      game::game_over();
    } catch (const game::Jump& jump) {
      return jump.to;
    }
    ADD_FAILURE() << "game_over returned";
    return game::Reentry::main_loop;
  }
  // The bot presses these keys one by one, checking where the pointer is before each.
  std::deque<std::string> keys;
  int pointer_row_before_enter = 0;
  void press(const std::vector<std::string>& list) {
    keys.assign(list.begin(), list.end());
    host.bot = [this] {
      if (keys.empty()) return std::string();
      if (keys.front() == enter)
        pointer_row_before_enter = cell_has(20, 15, '\x10') ? 20 : cell_has(22, 15, '\x10') ? 22 : 0;
      std::string key = keys.front();
      keys.pop_front();
      return key;
    };
  }
};

struct Choice {
  std::vector<std::string> keys;
  int continues_before;
  game::Reentry to;
  int pointer_row;
  int continues_after;
};

class GameOverChoiceTest : public GameOverTest, public ::testing::WithParamInterface<Choice> {};

TEST_P(GameOverChoiceTest, EnterLeavesForTheSelectedChoice) {
  const Choice& c = GetParam();
  state.continues_used = static_cast<game::i16>(c.continues_before);
  press(c.keys);
  auto flags = state.world_flags;

  EXPECT_EQ(run(), c.to);
  EXPECT_EQ(pointer_row_before_enter, c.pointer_row);
  EXPECT_EQ(state.continues_used, c.continues_after);
  EXPECT_EQ(state.energy, 5);
  EXPECT_EQ(state.max_energy, 11);
  EXPECT_EQ(state.sprays, 3);
  EXPECT_EQ(state.world_flags, flags);
}

using R = game::Reentry;
INSTANTIATE_TEST_SUITE_P(
    Choices, GameOverChoiceTest,
    ::testing::Values(Choice{{enter}, 7, R::begin_play, 20, 8},
                      Choice{{platform::key_up, "x", enter}, 7, R::begin_play, 20, 8},  // up on CONTINUE: nothing
                      Choice{{platform::key_down, enter}, 7, R::title_loop, 22, 7},
                      Choice{{platform::key_down, platform::key_down, enter}, 7, R::title_loop, 22, 7},
                      Choice{{platform::key_down, platform::key_up, enter}, 7, R::begin_play, 20, 8},
                      Choice{{enter}, 99, R::begin_play, 20, 99}));

TEST_F(GameOverTest, TheSpinSlowsDownAndKeysPressedMeanwhileAreLost) {
  platform::push_key(enter);  // pressed during the spin: must not choose anything
  double panel_at = -1;
  std::string panel;
  int background = -1, inside = -1, between_frames = -1, frame = -1, hero_pixels = 0;
  host.bot = [&] {
    if (panel_at < 0) {
      panel_at = host.now_ms();
      panel = platform::screen_text_utf8();
      const auto& d = platform::display();
      background = d.pixel(0, 0);
      inside = d.pixel(100, 180);
      between_frames = d.pixel(79, 126);
      frame = d.pixel(78, 125);
      for (int y = 100; y < 116; ++y)
        for (int x = 150; x < 166; ++x) hero_pixels += d.pixel(x, y) != 8;
      platform::write_screen_png("/tmp/enc_game_over.png");
    }
    return enter;
  };
  auto fall_sound = tones_of([] { game::play_sound_effect(16); });

  EXPECT_EQ(run(), game::Reentry::begin_play);
  EXPECT_EQ(host.bot_calls, 1);  // the Enter pressed during the spin never reached the menu

  // 60 frames, each a sixteenth rest at tempo 255, 253, ... 137 and a click falling from 706 Hz
  auto tones = tones_logged(host);
  ASSERT_GE(tones.size(), 60u + fall_sound.size());
  for (int f = 0; f < 60; ++f) EXPECT_NEAR(tones[f], 706 - 4 * f, 0.5) << "frame " << f;
  EXPECT_TRUE(std::equal(fall_sound.begin(), fall_sound.end(), tones.begin() + 60));
  double spin_ms = 0;
  for (int t = 255; t >= 137; t -= 2) spin_ms += 240000.0 / (t * 16);
  spin_ms += 60 * 0.3 / 18.2 * 1000;
  EXPECT_GT(panel_at, spin_ms + 1000);  // then sound 16 and a half rest before the panel

  EXPECT_NE(panel.find("GAME OVER!"), std::string::npos);
  EXPECT_NE(panel.find("\u25BA CONTINUE"), std::string::npos);
  EXPECT_NE(panel.find("QUIT"), std::string::npos);
  // a black panel with a grey line inside a black frame, on the grey screen with the hero
  EXPECT_EQ(background, 8);
  EXPECT_EQ(inside, 0);
  EXPECT_EQ(between_frames, 8);
  EXPECT_EQ(frame, 0);
  EXPECT_GT(hero_pixels, 50);
}

TEST_F(GameOverTest, ThePanelTuneLoopsAndKeysActOnlyBetweenItsNotes) {
  state.language = 2;
  std::string panel_es;
  std::vector<double> key_times;
  int calls = 0;
  host.bot = [&] {
    // let the whole tune play once and half of it again, then go down and quit
    if (++calls == 1) panel_es = platform::screen_text_utf8();
    key_times.push_back(host.now_ms());
    if (key_times.size() < 4 * (71 + 66 + 10)) return std::string();
    return key_times.size() == 4 * (71 + 66 + 10) ? platform::key_down : enter;
  };
  EXPECT_EQ(run(), game::Reentry::title_loop);
  EXPECT_NE(panel_es.find("CONTINUAR"), std::string::npos);
  EXPECT_NE(panel_es.find("QUITAR"), std::string::npos);
  // the keyboard is read four times after every unit of the tune (a few ms of polling, which
  // the music timeline absorbs); notes and rests last 125 ms, octave units no time, so the two
  // halves take 128 units of 125 ms
  ASSERT_GE(key_times.size(), 4u * 138);
  EXPECT_LT(key_times[3] - key_times[0], 5);
  EXPECT_NEAR(key_times[4] - key_times[3], 125, 5);
  EXPECT_NEAR(key_times[4 * 137] - key_times[0], 128 * 125, 5);
}

}  // namespace
