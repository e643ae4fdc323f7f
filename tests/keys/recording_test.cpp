// Recorded sessions: a headless session replays to the same save file, screen and sound, a
// recording refuses other data, and the file on disk keeps up with a running session.
#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "hosts/hosts.h"
#include "hosts/key_script.h"
#include "hosts/recording.h"
#include "keys_fixture.h"
#include "platform/image.h"

namespace keys_test {
namespace {

std::string file_text(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct Played {
  int status = 0;
  std::string save, screen;
  std::vector<uint32_t> picture;
  std::vector<hosts::SoundEvent> sound;
};

// Copies file 1 onto file 4 in the menu, plays file 4, saves with a key typed ahead, teleports,
// and walks about with keys pressed faster than the game reads them; stopped by the idle rule.
constexpr const char* session =
    "at:0 \"1\" \"1\" at:14000 enter at:15000 \"C\" \"4\" \"Y\" at:15500 down down down enter\n"
    "at:16500 \"S\" \"Y\" \"x\" at:17000 \"T\" \"Y\" right right left up down at:17010 down down down down\n";

class Recordings : public KeysTest {
 protected:
  Played play(hosts::VirtualHost& h, hosts::HostOptions options) {
    options.data_dir = dir;
    h.idle_ms = 3000;
    Played p;
    ::testing::internal::CaptureStderr();
    p.status = hosts::run_game_on(h, options, 0);
    ::testing::internal::GetCapturedStderr();
    p.save = file_text(dir / "KRZ-SAV.DAT");
    p.screen = platform::screen_text_utf8();
    p.picture = platform::screen_rgb();
    p.sound = h.sound_log();
    return p;
  }
};

TEST_F(Recordings, AHeadlessSessionReplaysToTheSameGame) {
  const std::filesystem::path recording = dir.parent_path() / (dir.filename().string() + ".keys");
  const std::string before = file_text(dir / "KRZ-SAV.DAT");
  hosts::VirtualHost first;
  std::string error;
  ASSERT_TRUE(hosts::load_key_script(session, first, error)) << error;
  hosts::HostOptions options;
  options.seed = 11;
  options.record_file = recording;
  Played recorded = play(first, options);
  EXPECT_NE(recorded.save, before) << "the session copied a file and saved";

  const std::string text = file_text(recording);
  EXPECT_EQ(text.rfind(hosts::header_line({hosts::game_version, 11, hosts::data_sums()}), 0), 0u) << text;
  EXPECT_NE(text.find(" end\n"), std::string::npos) << "the idle stop is recorded";

  write_game_folder(dir);  // the save file as it was before the session
  hosts::HostOptions again;
  again.data_dir = dir;
  hosts::KeyScript script;
  ASSERT_TRUE(hosts::read_key_script(recording.string(), script, again));
  EXPECT_EQ(again.seed, 11u);
  hosts::VirtualHost second;
  hosts::give_to_host(script, second);
  Played replayed = play(second, again);
  std::filesystem::remove(recording);

  EXPECT_EQ(replayed.status, recorded.status);
  EXPECT_EQ(replayed.save, recorded.save);
  EXPECT_EQ(replayed.screen, recorded.screen);
  EXPECT_EQ(replayed.picture, recorded.picture);
  ASSERT_EQ(replayed.sound.size(), recorded.sound.size());
  for (size_t i = 0; i < recorded.sound.size(); ++i) {
    EXPECT_EQ(replayed.sound[i].start_ms, recorded.sound[i].start_ms) << i;
    EXPECT_EQ(replayed.sound[i].hz, recorded.sound[i].hz) << i;
  }
}

TEST_F(Recordings, AreRefusedForOtherDataOrAnotherSeed) {
  platform::set_data_dir(dir);
  const std::filesystem::path recording = dir / "session.keys";
  std::ofstream(recording) << hosts::header_line({hosts::game_version, 5, hosts::data_sums()}) << "\nat:0@1 \"1\"\n";
  std::ofstream(dir / "krz-tex2.dat", std::ios::app) << "[\r\n";

  hosts::HostOptions options;
  options.data_dir = dir;
  hosts::KeyScript script;
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(hosts::read_key_script(recording.string(), script, options));
  std::string message = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(message.find("recorded with other data files: krz-tex2.dat differs"), std::string::npos) << message;
  EXPECT_EQ(message.find("krz-tex1.dat"), std::string::npos) << "only the file that differs is named";

  std::ofstream(recording) << hosts::header_line({hosts::game_version, 5, hosts::data_sums()}) << "\nat:0@1 \"1\"\n";
  options.seed = 6;
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(hosts::read_key_script(recording.string(), script, options));
  message = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(message.find("recorded with --seed 5, not 6"), std::string::npos) << message;
}

// The file on disk follows the session within about a second, so a killed program leaves every
// key but the last second's; the end is written when the session stops.
TEST_F(Recordings, TheFileKeepsUpWithTheSession) {
  const std::filesystem::path recording = dir / "live.keys";
  hosts::SessionRecorder recorder{std::chrono::milliseconds(20)};
  std::string error;
  ASSERT_TRUE(recorder.start(recording, {hosts::game_version, 1, {}}, error)) << error;
  recorder.key("\r", 1200.4, 57);
  std::string text;
  for (int tries = 0; tries < 200 && text.find("at:1200@57") == std::string::npos; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    text = file_text(recording);
  }
  EXPECT_NE(text.find("at:1200@57 enter\n"), std::string::npos) << text;
  EXPECT_EQ(text.find(" end"), std::string::npos);
  recorder.finish(true, 2500, 90);
  EXPECT_NE(file_text(recording).find("at:1200@57 enter\nat:2500@90 end\n"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "live.keys.new"));
}

}  // namespace
}  // namespace keys_test
