// The sound catalogue: each number plays its string, and flushes the keys where it should.
#include <ostream>
#include <string>
#include <vector>

#include "../world/world_test_support.h"
#include "state/sound_effects.h"

namespace {

using world_test::PlayScreen;

// flushes tells whether a key typed before the sound must be gone once the call returns.
struct Entry {
  int number;
  const char* music;
  bool flushes;
};

// GoogleTest finds this function through the namespace of Entry and uses it to print the parameter
// of a failing case.
void PrintTo(const Entry& e, std::ostream* os) { *os << "sound " << e.number; }

// Shared by several numbers in the table, among them -1 and 999, so it is also what a number
// without a tune of its own plays.
constexpr const char* healing = "l16mlo4fg+o5fc+d+g+mn";

// Each number may appear only once, since the test names are made from it and must differ.
const Entry catalogue[] = {
    {1, "t130mll32o4f+p32fp32dp32o3bp32gp32o4d+p32gp32bp32mnt120", true},
    {2, "mfo3l64ababao4l16d", false},
    {3, "mfo3l16fgfafl8b", false},
    {4, "mfo3l32ababcdl16g", false},
    {5, "mfo3l16cdedefefgfgagal8bl16p16fgal8b", true},
    {6, "mfo3l16cdp16dep16efgfdp16cdp16dep16el8f.l8e", true},
    {7, "mfo3l16cdp16dep16efgfdp16al8el16gl8f", true},
    {11, "msl64o2bmn", true},
    {12, "mbo4l16cl4g.mf", false},
    {13, "mfl8o1bagfel4d.p2p64", false},
    {14, "mfo3l64d", false},
    {15, "t155l4o3fcl8o2a.mlo3dmnl32dmll8emnl32el8dc+.d+.c+.l16c.o2b-.l2o3cp64t120", true},
    {16, "t120mfmll64o2bagfedcmn", false},
    {17, "t185l2o3ap8l16aab-p16ap16gp16fp16cp16fp16l4gl16o4cp16l2cp8", true},
    {18, "l16o4cccp16o3gp16o4cp16c+p16o3g+p16o4c+p16d+p16o3b-p16o4d+p16l1fp64t120", true},
    {19, "mll4o3al2dl4fal2dl4fl8ao4cl4o3bgl8fgl4adl8cel2dmnp4p64", true},
    {20, "mll4o1a.l8bl4o2co1al32o2g+gg+gg+gg+gg+gg+gg+gg+gl2amn", true},
    {0, healing, true},
    {8, healing, true},
    {9, healing, true},
    {10, healing, true},
    {21, healing, true},
    {-1, healing, true},
    {999, healing, true},
};

class SoundCatalogue : public PlayScreen, public ::testing::WithParamInterface<Entry> {};

// The speaker's timeline of a string played directly, from the same player state.
std::vector<hosts::SoundEvent> timeline_of(const char* music) {
  // This clock is gone when the function returns but is still set as the host, so the caller must
  // set its own host before using the platform again.
  hosts::VirtualHost clock;
  platform::set_host(&clock);
  // Tempo, octave and note length carry over from one string to the next, so both runs have to
  // start from the same reset state.
  platform::reset_music_state();
  platform::play_music(music);
  return clock.sound_log();
}

TEST_P(SoundCatalogue, PlaysItsStringAndFlushesWhereMarked) {
  const Entry& e = GetParam();
  auto expected = timeline_of(e.music);
  platform::set_host(&host_);
  platform::reset_music_state();
  // The key goes in before the sound starts, so whether it is still waiting afterwards shows if
  // the sound flushed the keys.
  platform::push_key("k");
  game::play_sound_effect(e.number);
  const auto& log = host_.sound_log();
  // This has to stop the test on a mismatch, because the loop uses the same index for both lists.
  ASSERT_EQ(log.size(), expected.size());
  for (size_t i = 0; i < log.size(); ++i) {
    EXPECT_DOUBLE_EQ(log[i].start_ms, expected[i].start_ms) << i;
    EXPECT_DOUBLE_EQ(log[i].duration_ms, expected[i].duration_ms) << i;
    EXPECT_DOUBLE_EQ(log[i].hz, expected[i].hz) << i;
  }
  // Two empty logs would pass every comparison above.
  EXPECT_FALSE(log.empty());
  EXPECT_EQ(platform::key_waiting(), !e.flushes);
}

// Test names may not contain a minus sign, so -1 becomes "minus1".
INSTANTIATE_TEST_SUITE_P(Entries, SoundCatalogue, ::testing::ValuesIn(catalogue), [](const auto& info) {
  int n = info.param.number;
  return n < 0 ? "minus" + std::to_string(-n) : std::to_string(n);
});

class SoundState : public PlayScreen {};

// The order matters: 17 sets tempo 185 and leaves it so, and 18 sets no tempo until its closing
// t120.
TEST_F(SoundState, TheVictoryFanfareEndsAtTempo120) {
  game::play_sound_effect(17);
  EXPECT_EQ(platform::music_state().tempo, 185);
  game::play_sound_effect(18);
  EXPECT_EQ(platform::music_state().tempo, 120);
}

TEST_F(SoundState, TwelvePlaysInTheBackgroundAndReturnsAtOnce) {
  game::play_sound_effect(12);
  // The clock is still short of the end of the queued notes, so the call did not wait for them.
  EXPECT_LT(host_.now_ms(), platform::speaker_queue_end());
  // The string begins with mb but ends with mf, so later music plays in the foreground again.
  EXPECT_FALSE(platform::music_state().background);
}

}  // namespace
