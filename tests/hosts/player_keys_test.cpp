#include "hosts/player_keys.h"

#include <gtest/gtest.h>

namespace {

// Letters of both languages come through as the PC's codes; box-drawing and the other codes
// above 173 are no keys a player types.
TEST(KeyboardCharacters, KeepTheLettersAndDropCodesAbove173) {
  EXPECT_EQ(hosts::keyboard_characters("aZ1 "), "aZ1 ");
  EXPECT_EQ(hosts::keyboard_characters("ñÑéú¿¡"), "\xA4\xA5\x82\xA3\xA8\xAD");
  EXPECT_EQ(hosts::keyboard_characters("a│b"), "ab");  // U+2502 is code 179
}

TEST(PromptPace, RestsLongerOnlyAfterARunOfIdlePolls) {
  hosts::PromptPace pace;
  for (int i = 0; i < 50; ++i) EXPECT_EQ(pace.poll_rest_ms(7), 1.0) << i;
  EXPECT_EQ(pace.poll_rest_ms(7), 250.0);
  EXPECT_EQ(pace.poll_rest_ms(8), 1.0) << "a change on the display ends the run";
  for (int i = 0; i < 60; ++i) pace.poll_rest_ms(8);
  pace.busy();
  EXPECT_EQ(pace.poll_rest_ms(8), 1.0) << "a wait or a sound ends the run";
}

}  // namespace
