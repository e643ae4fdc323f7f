// The two forms of key script: what each accepts and refuses, and when a timed script's keys
// reach the keyboard buffer.
#include "hosts/key_script.h"
#include "hosts/recording.h"
#include "keys_fixture.h"
#include "platform/sound.h"

namespace keys_test {
namespace {

struct Refusal {
  const char* script;
  const char* why;  // part of the message, which starts with the line
};

const Refusal refusals[] = {
    {"\"1\" at:100 enter", "line 1: at: in a script whose first key has no time"},
    {"at:0 \"1\"\nwait:10 \"2\"", "line 2: wait: has no place in a timed script"},
    {"wait:10 at:0 \"1\"", "at: in a script with wait:"},
    {"at:0 \"a\"\n\nat:200 \"b\" at:150 \"c\"", "line 3: at:150 goes back before at:200"},
    {"at:0@9 \"a\" at:10@8 \"b\"", "at:10@8 goes back before at:0@9"},
    {"at:0@9 \"a\" at:10 \"b\"", "at:10 lacks a host call number"},
    {"at:0 at:10 \"a\"", "at:0 has no key after it"},
    {"at:0 \"a\" at:5", "at:5 has no key after it"},
    {"at:0 \"a\" at:5 end \"b\"", "nothing may follow end"},
    {"\"a\" end", "end belongs to a timed script"},
    {"at:1.5 \"a\"", "'at:1.5' is not at:MS or at:MS@N"},
    {"at:0 ext:0", "unknown token 'ext:0'"},
    {"# VORNATHEL 3 - Morvaleth. v1.3 recording; seed x; data crc32\nat:0 \"a\"",
     "line 1: a recording's first line that cannot be read"},
};

class ScriptRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(ScriptRefusals, SayTheLineAndTheReason) {
  hosts::KeyScript script;
  std::string error;
  EXPECT_FALSE(hosts::parse_key_script(GetParam().script, script, error));
  EXPECT_NE(error.find(GetParam().why), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptRefusals, ::testing::ValuesIn(refusals));

TEST(KeyScripts, TimedScriptsKeepEveryKeyWithItsMoment) {
  hosts::KeyScript script;
  std::string error;
  ASSERT_TRUE(hosts::parse_key_script("at:0@1 \"1\" \"1\" enter # both questions\nat:250@17 up at:250@20 end",
                                      script, error))
      << error;
  EXPECT_TRUE(script.timed);
  ASSERT_EQ(script.typed.size(), 4u);
  EXPECT_EQ(script.typed[2].key, "\r");
  EXPECT_EQ(script.typed[2].at_ms, 0);
  EXPECT_EQ(script.typed[3].key, platform::key_up);
  EXPECT_EQ(script.typed[3].call, 17u);
  ASSERT_TRUE(script.end);
  EXPECT_EQ(script.end->call, 20u);
  ASSERT_TRUE(hosts::parse_key_script("\"1\" wait:100 \"2\"", script, error)) << error;
  EXPECT_FALSE(script.timed);
  EXPECT_EQ(script.steps.size(), 3u);
}

// Every key a host can type is written so that the reader gives it back.
TEST(KeyScripts, RecordedKeysReadBackAsTheSameKeys) {
  const std::string keys[] = {"a", "Z", "7", "\"", "\\", "#", " ", "\r", "\x1b", "\b", "\t", "\x82", "\xA4",
                              "\x01", platform::key_up, platform::key_down, platform::key_left,
                              platform::key_right, platform::key_delete, std::string{'\0', 'G'}};
  for (const std::string& key : keys) {
    hosts::KeyScript script;
    std::string error;
    std::string text = "at:0@1 " + hosts::key_token(key);
    ASSERT_TRUE(hosts::parse_key_script(text, script, error)) << text << ": " << error;
    ASSERT_EQ(script.typed.size(), 1u) << text;
    EXPECT_EQ(script.typed[0].key, key) << text;
  }
}

class TimedKeys : public KeysTest {};

// Keys typed during a note enter the buffer as it ends, and a flush then takes them; the run
// ends at the script's end.
TEST_F(TimedKeys, EnterTheBufferAtTheirMomentAndFallToFlushes) {
  std::vector<std::string> seen;
  Outcome out = run("at:100 \"a\" \"b\" at:300 \"c\" at:700 \"d\" at:2000 end", [&] {
    platform::play_music("l4c");  // 500 ms
    seen.push_back(platform::poll_key());
    platform::flush_keys();  // takes b and c
    seen.push_back(platform::poll_key());
    for (;;) {
      platform::play_music("p64");
      if (std::string k = platform::poll_key(); !k.empty()) seen.push_back(k);
    }
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "", "d"}));
  EXPECT_TRUE(out.stopped_by_host);
  EXPECT_EQ(out.status, 0);
  EXPECT_DOUBLE_EQ(host.now_ms(), 2000);
}

// Without an end, a timed run stops the idle time after its last key was typed or read,
// whichever is later: a key that waits in the buffer keeps the run going.
TEST_F(TimedKeys, EndIdleAfterTheLastKeyWasTypedOrRead) {
  double read_at = -1;
  Outcome out = run("at:100 \"a\"", [&] {
    for (int pass = 0;; ++pass) {
      platform::play_music("p64");
      if (pass >= 200 && platform::poll_key() == "a") read_at = host.now_ms();
    }
  });
  EXPECT_TRUE(out.stopped_by_host);
  EXPECT_NEAR(read_at, 200 * 31.25, 32);
  EXPECT_NEAR(host.now_ms(), read_at + host.idle_ms, 32);
}

}  // namespace
}  // namespace keys_test
