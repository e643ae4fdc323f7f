// Recorded play sessions: every key as it enters the keyboard buffer, written as a timed key
// script whose first line names the game's version, the run's seed and the data files' sums.
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace hosts {

inline constexpr const char* game_version = "v1.3";

// The six data files the game reads, in the order a recording lists them.
inline constexpr const char* data_file_names[] = {"KRZ-TILE.DAT", "KRZ-MAP.DAT",  "KRZ-CHK.DAT",
                                                  "krz-ret.dat",  "krz-tex1.dat", "krz-tex2.dat"};

struct DataSum {
  std::string file;
  std::string crc;  // eight hex digits of the CRC-32, or "missing"
};
// The sums of the data files in the game's data folder (platform::data_path).
std::vector<DataSum> data_sums();

struct RecordingHeader {
  std::string version;
  uint64_t seed = 0;
  std::vector<DataSum> data;
};
std::string header_line(const RecordingHeader& header);
// Whether the line is a recording's first line; a line that claims to be one but cannot be read
// gives false with a message.
bool is_header_line(std::string_view line);
bool parse_header_line(std::string_view line, RecordingHeader& header, std::string& error);
// Empty when the data folder holds the files the session was recorded with; otherwise a
// sentence naming each file that differs.
std::string data_difference(const RecordingHeader& header);

// How a key is written in a key script ("a", enter, up, key:130 ...).
std::string key_token(const std::string& key);

// Writes the session as it goes: the whole file is replaced at most a second after each key
// (written beside it and renamed over it), so a kill loses at most the last second, and a
// reader never sees it half written.
class SessionRecorder {
 public:
  // `interval`: how long a key may wait before the file is rewritten (tests shorten it).
  explicit SessionRecorder(std::chrono::milliseconds interval = std::chrono::seconds(1)) : interval_(interval) {}
  ~SessionRecorder();
  // Writes the first line; false with a message when the file cannot be written.
  bool start(const std::filesystem::path& path, const RecordingHeader& header, std::string& error);
  bool active() const { return !path_.empty(); }
  void key(const std::string& key, double at_ms, uint64_t call);
  // The last write. A session stopped from outside (window closed, time limit) ends with the
  // moment it stopped; one the program ended itself needs none.
  void finish(bool stopped_from_outside, double at_ms, uint64_t call);

 private:
  void stop_writer();
  void writer_loop();
  std::filesystem::path path_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::string text_;
  bool dirty_ = false;
  bool stopping_ = false;
  double last_ms_ = 0;
  std::chrono::milliseconds interval_;
  std::thread writer_;
};

}  // namespace hosts
