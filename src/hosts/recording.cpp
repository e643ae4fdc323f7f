/*
 * Builds and reads the first line of a recording, compares data files by their sums, and writes a
 * session to disk while it is played. The recorder keeps the whole session in memory: key()
 * appends to it under the mutex, and a writer thread copies it and replaces the file outside the
 * lock. finish() stops that thread before it adds the last line and writes once more.
 */
#include "hosts/recording.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "platform/files.h"
#include "platform/keyboard.h"

namespace hosts {

namespace {

// Both pieces serve writing and recognising, so changing either makes existing recordings
// unrecognised.
constexpr std::string_view header_start = "# VORNATHEL 3 - Morvaleth. ";
constexpr std::string_view header_mark = " recording; ";

// The table is built once, on the first call; each entry holds the result of eight shift steps, so
// a byte costs one lookup. No bytes give 0, so an empty data file reads "00000000", not "missing".
uint32_t crc32(const std::string& bytes) {
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Written beside the file and renamed over it, so a reader never finds it half written.
bool write_file(const std::filesystem::path& path, const std::string& text, std::string& error) {
  std::filesystem::path temp = path;
  temp += ".new";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  bool ok = fd >= 0;
  // write() may take only part of the text, so the loop goes on from where it stopped.
  for (size_t done = 0; ok && done < text.size();) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  // The bytes must reach the disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  ok = ok && ::fsync(fd) == 0;
  // close() stands first so that it runs even after an earlier failure.
  if (fd >= 0) ok = ::close(fd) == 0 && ok;
  ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    std::remove(temp.c_str());
    error = "cannot write the recording " + path.string();
  }
  return ok;
}

// Keeps empty parts, and text without the separator comes back as one part. The separator must not
// be empty, or the search would never move on.
std::vector<std::string> split(std::string_view s, std::string_view by) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (;;) {
    size_t at = s.find(by, from);
    parts.emplace_back(s.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return parts;
    from = at + by.size();
  }
}

}  // namespace

// A file that cannot be opened still gets its entry, so the list has the same names in the same
// order on each call.
std::vector<DataSum> data_sums() {
  std::vector<DataSum> sums;
  for (const char* name : data_file_names) {
    std::ifstream in(platform::data_path(name), std::ios::binary);
    std::string crc = "missing";
    if (in) {
      std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      char hex[9];
      std::snprintf(hex, sizeof hex, "%08x", crc32(bytes));
      crc = hex;
    }
    sums.push_back({name, crc});
  }
  return sums;
}

std::string header_line(const RecordingHeader& h) {
  std::string line = std::string(header_start) + h.version + std::string(header_mark) + "seed " +
                     std::to_string(h.seed) + "; data crc32";
  for (const DataSum& d : h.data) line += " " + d.file + "=" + d.crc;
  return line;
}

bool is_header_line(std::string_view line) {
  return line.substr(0, header_start.size()) == header_start && line.find(header_mark) != std::string_view::npos;
}

bool parse_header_line(std::string_view line, RecordingHeader& h, std::string& error) {
  // Set in advance so that each early return carries the message; only success clears it.
  error = "a recording's first line that cannot be read";
  // Needs a line that is_header_line accepts, since the prefix is cut off without another look.
  line.remove_prefix(header_start.size());
  size_t mark = line.find(header_mark);
  h.version = std::string(line.substr(0, mark));
  std::vector<std::string> parts = split(line.substr(mark + header_mark.size()), "; ");
  if (parts.size() != 2 || parts[0].rfind("seed ", 0) != 0 || parts[1].rfind("data crc32", 0) != 0) return false;
  std::string seed = parts[0].substr(5);
  // Digits only, because stoull would also take leading blanks and a sign.
  if (seed.empty() || seed.size() > 20 || seed.find_first_not_of("0123456789") != std::string::npos) return false;
  h.seed = std::stoull(seed);
  h.data.clear();
  std::istringstream files(parts[1].substr(10));
  for (std::string pair; files >> pair;) {
    size_t eq = pair.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    h.data.push_back({pair.substr(0, eq), pair.substr(eq + 1)});
  }
  error.clear();
  return true;
}

// Compares both ways: first each recorded file against the folder, then the folder's files against
// the recording. A file "missing" both then and now counts as equal.
std::string data_difference(const RecordingHeader& recorded) {
  std::map<std::string, std::string> here;
  for (const DataSum& d : data_sums()) here[d.file] = d.crc;
  std::string differs;
  for (const DataSum& d : recorded.data) {
    auto it = here.find(d.file);
    std::string now = it == here.end() ? "not one of the game's files" : it->second;
    if (now == d.crc) continue;
    if (!differs.empty()) differs += "; ";
    differs += d.file + " differs (recorded " + d.crc + ", here " + now + ")";
  }
  for (const DataSum& d : data_sums()) {
    bool listed = false;
    for (const DataSum& r : recorded.data) listed |= r.file == d.file;
    if (!listed) differs += (differs.empty() ? "" : "; ") + d.file + " is not in the recording";
  }
  return differs;
}

// Named keys come first, then two-byte keys with a leading zero, then plain printable characters
// in quotes. The quote, backslash and # are written as codes instead, so # becomes key:35.
std::string key_token(const std::string& key) {
  static const std::map<std::string, std::string> names = {
      {"\r", "enter"}, {"\x1b", "esc"}, {" ", "space"}, {"\b", "bksp"}, {"\t", "tab"},
      {platform::key_up, "up"}, {platform::key_down, "down"}, {platform::key_left, "left"},
      {platform::key_right, "right"}, {platform::key_delete, "del"}};
  if (auto it = names.find(key); it != names.end()) return it->second;
  if (key.size() == 2 && key[0] == '\0') return "ext:" + std::to_string(static_cast<unsigned char>(key[1]));
  unsigned char c = key.empty() ? 0 : static_cast<unsigned char>(key[0]);
  if (key.size() == 1 && c > 32 && c < 127 && c != '"' && c != '\\' && c != '#') return std::string("\"") + key + "\"";
  return "key:" + std::to_string(c);
}

SessionRecorder::~SessionRecorder() { stop_writer(); }

// With the flag set under the lock, the writer is either waiting and gets the wake-up, or busy and
// sees the flag before it waits again. A second call finds nothing to join, so the destructor may
// follow finish().
void SessionRecorder::stop_writer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (writer_.joinable()) writer_.join();
}

bool SessionRecorder::start(const std::filesystem::path& path, const RecordingHeader& header, std::string& error) {
  text_ = header_line(header) + "\n" +
          "# at:MS@N KEY: the key entered the keyboard buffer MS ms into the run, during the program's\n"
          "# host call number N (its waits, idle key polls and flushes, counted from 1); replays use N.\n";
  // The first write happens here, before the thread exists, so a bad path is reported at once and
  // active() stays false.
  if (!write_file(path, text_, error)) return false;
  path_ = path;
  stopping_ = false;
  writer_ = std::thread([this] { writer_loop(); });
  return true;
}

void SessionRecorder::key(const std::string& key, double at_ms, uint64_t call) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Whole milliseconds that never run backwards: after 12.9 is stored as 12, a key at 11.5 is also
  // written as 12.
  last_ms_ = std::max(last_ms_, std::floor(at_ms));
  text_ += "at:" + std::to_string(static_cast<uint64_t>(last_ms_)) + "@" + std::to_string(call) + " " +
           key_token(key) + "\n";
  dirty_ = true;
}

// Does nothing unless start() succeeded. Once the writer has been joined, the text can be used
// without the lock. Clearing the path at the end makes a second call harmless.
void SessionRecorder::finish(bool stopped_from_outside, double at_ms, uint64_t call) {
  if (!active()) return;
  stop_writer();
  last_ms_ = std::max(last_ms_, std::floor(at_ms));
  if (stopped_from_outside)
    text_ += "at:" + std::to_string(static_cast<uint64_t>(last_ms_)) + "@" + std::to_string(call) + " end\n";
  else
    text_ += "# the program ended by itself\n";
  std::string error;
  if (!write_file(path_, text_, error)) std::fprintf(stderr, "vornathel: %s\n", error.c_str());
  path_.clear();
}

// The file is written outside the lock, so keys never wait for the disk.
void SessionRecorder::writer_loop() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stopping_) {
    // key() does not wake the writer, so keys typed within one interval share one write.
    wake_.wait_for(lock, interval_);
    // On stopping, unsaved text is left to finish(), which writes everything.
    if (!dirty_ || stopping_) continue;
    std::string text = text_;
    // Cleared before the lock is released, so a key that arrives during the write sets it again
    // and gets a write of its own.
    dirty_ = false;
    lock.unlock();
    std::string error;
    if (!write_file(path_, text, error)) std::fprintf(stderr, "vornathel: %s\n", error.c_str());
    lock.lock();
  }
}

}  // namespace hosts
