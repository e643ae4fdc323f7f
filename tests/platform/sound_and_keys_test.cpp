/*
 * Plays music strings and polls keys on a simulated host, so that durations can be checked exactly
 * without real waiting. Foreground sound and empty polls move the host's clock forward, and sounds
 * are logged with their start, length and frequency. Tempo, octave, length and articulation carry
 * over from one string to the next, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "hosts/key_script.h"
#include "hosts/virtual_host.h"
#include "platform/keyboard.h"
#include "platform/program.h"
#include "platform/sound.h"

using namespace platform;
using namespace hosts;

class Speaker : public ::testing::Test {
 protected:
  void SetUp() override {
    set_host(&vh);
    // The key queue is global and may hold keys from an earlier test.
    clear_keys();
  }
  void TearDown() override { set_host(nullptr); }
  VirtualHost vh;
};

TEST_F(Speaker, RestsAndNotesTakeTheirDuration) {
  play_music("t120p64");
  // At tempo 120 a quarter lasts 500 ms and a whole note 2000 ms, so a sixty-fourth is 2000 / 64.
  EXPECT_DOUBLE_EQ(vh.now_ms(), 31.25);
  vh.clear_sound_log();
  play_music("o3l8cp32");
  ASSERT_EQ(vh.sound_log().size(), 2u);
  const SoundEvent& c = vh.sound_log()[0];
  EXPECT_NEAR(c.hz, 1193180.0 / (18078 / 8), 1e-9);  // divisor 2259, about 528 Hz
  EXPECT_DOUBLE_EQ(c.duration_ms, 250 * 7 / 8.0);     // normal articulation sounds 7/8
  // The rest starts after the note's full 250 ms, although the note sounds for only 218.75 of
  // them.
  EXPECT_DOUBLE_EQ(vh.sound_log()[1].start_ms, 31.25 + 250);
  EXPECT_DOUBLE_EQ(vh.sound_log()[1].hz, 0);
  EXPECT_DOUBLE_EQ(vh.now_ms(), 31.25 + 250 + 62.5);
  EXPECT_EQ(music_state().octave, 3);
  EXPECT_EQ(music_state().length, 8);
}

TEST_F(Speaker, PitchesDotsTempoAndArticulation) {
  struct Case { const char* s; double hz; double sound_ms; };
  // Rows without an octave use the one set before them, so c2.. is still in octave 4. That half
  // note at tempo 60 is 2000 ms, and two dots make it 3500.
  const Case cases[] = {
      {"t120o2l4a", 1193180.0 / (10847 >> 2), 500 * 7 / 8.0},
      {"t120o4mla", 1193180.0 / (10847 >> 4), 500},
      {"t120o4msa.", 1193180.0 / (10847 >> 4), 750 * 0.75},
      {"t60mlc2..", 1193180.0 / (18078 >> 4), 2000 * 1.75},
      {"t120mlc#16", 1193180.0 / (17016 >> 4), 125},
      {"t120mld-16", 1193180.0 / (17016 >> 4), 125},
      {"T120 ML O 0 B 64", 1193180.0 / 9642, 31.25},
  };
  for (const Case& c : cases) {
    vh.clear_sound_log();
    play_music(c.s);
    ASSERT_EQ(vh.sound_log().size(), 1u) << c.s;
    EXPECT_NEAR(vh.sound_log()[0].hz, c.hz, 1e-9) << c.s;
    EXPECT_NEAR(vh.sound_log()[0].duration_ms, c.sound_ms, 1e-9) << c.s;
  }
  // The first four ask for a sharp or flat where there is no black key; the others are commands
  // the player does not accept.
  for (const char* bad : {"e#", "b+", "f-", "c-", "x", "n5", ">c"}) EXPECT_THROW(play_music(bad), ProgramExit) << bad;
}

TEST_F(Speaker, BackgroundStringsReturnAtOnce) {
  play_music("t120mbo4l16cl4g.mf");
  EXPECT_EQ(vh.now_ms(), 0);
  // The closing mf switches back to foreground without waiting for the notes already queued.
  EXPECT_FALSE(music_state().background);
  EXPECT_DOUBLE_EQ(speaker_queue_end(), 125 + 750);
  play_music("p64");  // a foreground string waits for the queue and then its own notes
  EXPECT_DOUBLE_EQ(vh.now_ms(), 125 + 750 + 31.25);
}

TEST_F(Speaker, TheClockKeepsItsPaceAcrossPolls) {
  // The main loop: a sixty-fourth rest and a key poll per pass. Polls must not add drift.
  for (int i = 0; i < 1000; ++i) {
    play_music("p64");
    EXPECT_EQ(poll_key(), "");
  }
  // If each poll's millisecond were added to the rests, 1000 passes would end near 32250 instead.
  EXPECT_NEAR(vh.now_ms(), 31250 + 1, 1.0);
}

TEST_F(Speaker, TonesTakeFractionalTicks) {
  play_tone(800, 0.3);
  ASSERT_EQ(vh.sound_log().size(), 1u);
  EXPECT_NEAR(vh.sound_log()[0].duration_ms, 0.3 * 1000 / 18.2, 1e-9);
  EXPECT_NEAR(vh.now_ms(), 16.48, 0.01);
  play_tone(10, 1);
  // Frequencies below 37 are raised to it.
  EXPECT_EQ(vh.sound_log()[1].hz, 37);
}

TEST_F(Speaker, KeysComeInOrderAndPollsNeverWait) {
  EXPECT_EQ(poll_key(), "");
  EXPECT_EQ(vh.now_ms(), 1);
  push_key("a");
  push_key(key_up);
  push_key("\r");
  EXPECT_EQ(poll_key(), "a");
  std::string up = poll_key();
  ASSERT_EQ(up.size(), 2u);
  // Extended keys are two characters, the first of them NUL, so they must be handled as strings
  // with a length.
  EXPECT_EQ(up[0], '\0');
  EXPECT_EQ(up[1], 'H');
  EXPECT_EQ(poll_key(), "\r");
  push_key("x");
  flush_keys();
  EXPECT_FALSE(key_waiting());
  EXPECT_EQ(vh.now_ms(), 1);
}

TEST_F(Speaker, ScriptKeysWaitForTheirTimeAndSurviveFlushes) {
  std::string error;
  ASSERT_TRUE(load_key_script("\"1\" wait:100 # comment\n enter key:200 up", vh, error)) << error;
  EXPECT_EQ(poll_key(), "1");
  flush_keys();  // a flush never takes a script key
  double read_at = vh.now_ms();
  std::string key;
  // An empty poll costs 1 ms, which is what brings the waiting key closer and ends this loop.
  while ((key = poll_key()).empty()) {
  }
  EXPECT_EQ(key, "\r");
  EXPECT_GE(vh.now_ms(), read_at + 100);
  EXPECT_EQ(poll_key(), "\xC8");
  EXPECT_EQ(poll_key(), key_up);
  EXPECT_TRUE(vh.script_done());
  // Rejected are an open quote, codes outside 1 to 255, a wait that is no number and an unknown
  // word.
  for (const char* bad : {"\"open", "key:0", "key:256", "wait:x", "jump"}) {
    VirtualHost other;
    EXPECT_FALSE(load_key_script(bad, other, error)) << bad;
  }
}

TEST_F(Speaker, TheRunEndsWhenTheScriptIsIdle) {
  vh.idle_ms = 5000;
  vh.add_key("a");
  EXPECT_EQ(poll_key(), "a");
  try {
    for (;;) play_music("p64");
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.status, 0);
  }
  EXPECT_NEAR(vh.now_ms(), 5000, 32);
  VirtualHost limited;
  limited.max_ms = 1000;
  limited.add_key("b");
  // The wait reaches beyond the time limit, so the limit ends the run with status 3 while a key is
  // still due.
  limited.add_wait(5000);
  limited.add_key("c");
  set_host(&limited);
  EXPECT_EQ(poll_key(), "b");
  try {
    for (;;) poll_key();
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.status, 3);
  }
}
