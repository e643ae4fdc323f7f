/*
 * Gives the program text files known by number, read and written a line at a time. Opening enters
 * a file in a table, the other calls look it up there, and closing takes it out. Input is loaded
 * whole at open, while output and append go through a stdio stream. Failures go to fatal_error,
 * with errno carrying the system's reason to the message.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/host.h"
#include "platform/program.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

struct OpenFile {
  std::string name;
  FileMode mode = FileMode::input;
  std::string contents;  // input: the whole file
  size_t pos = 0;
  fs::path target, temp;  // output: written to temp, renamed over target at close
  std::FILE* out = nullptr;
};

fs::path data_dir = ".";
std::map<std::string, fs::path, std::less<>> own_dirs;  // files kept apart from the data
std::map<int, OpenFile> files;
// Lines still to be written before a simulated disk-full failure; -1 means none is set.
int writes_before_fault = -1;

OpenFile& handle(int number, const char* operation) {
  auto it = files.find(number);
  if (it == files.end()) fatal_error(std::string(operation) + ": file number " + std::to_string(number) + " is not open");
  return it->second;
}

// The message names the file and what failed, with the system's reason when there is one.
[[noreturn]] void fail(const OpenFile& f, const std::string& what, const std::string& after = "") {
  fatal_error(what + " " + f.name + after + (errno ? std::string(": ") + std::strerror(errno) : std::string()));
}

}  // namespace

void set_data_dir(const fs::path& dir) {
  data_dir = dir;
  // The folders of single files are dropped too, so set_file_dir must be called after this.
  own_dirs.clear();
}
void set_file_dir(std::string_view name, const fs::path& dir) { own_dirs[std::string(name)] = dir; }
fs::path data_path(std::string_view name) {
  auto own = own_dirs.find(name);
  return (own != own_dirs.end() ? own->second : data_dir) / std::string(name);
}

void fail_writes_after(int lines) { writes_before_fault = lines; }

void open_file(std::string_view name, FileMode mode, int number) {
  // A number still in use is closed first, which puts its output file in place before the new one
  // is opened.
  if (files.count(number)) close_file(number);
  OpenFile f;
  f.name = std::string(name);
  f.mode = mode;
  f.target = data_path(name);
  // fail() adds the reason for a nonzero errno, so one left by an earlier call must not reach it.
  errno = 0;
  // Said plainly: reading a directory would otherwise look like a file that ended early.
  if (std::error_code ec; fs::is_directory(f.target, ec)) fatal_error(f.name + " is a directory");
  // A file kept in a folder of its own may be the first thing ever written there.
  if (mode != FileMode::input && own_dirs.count(name)) {
    std::error_code ec;
    fs::create_directories(f.target.parent_path(), ec);
    if (ec) {
      errno = ec.value();
      fail(f, "Cannot make the folder " + f.target.parent_path().string() + " for");
    }
  }
  if (mode == FileMode::input) {
    std::ifstream in(f.target, std::ios::binary);
    if (!in) fail(f, "Cannot open", " for reading");
    std::ostringstream all;
    all << in.rdbuf();
    f.contents = all.str();
  } else if (mode == FileMode::append) {
    f.out = std::fopen(f.target.c_str(), "ab");
    if (!f.out) fail(f, "Cannot open", " for appending");
  } else {
    // A new file is written beside the old one and replaces it whole at close, so a crash
    // in between leaves the old file intact.
    f.temp = f.target;
    f.temp += ".new";
    f.out = std::fopen(f.temp.c_str(), "wb");
    if (!f.out) fail(f, "Cannot open", " for writing");
  }
  // Entered only once opening has succeeded, so a failed open leaves no half-made entry.
  files[number] = std::move(f);
}

std::string read_line(int number) {
  OpenFile& f = handle(number, "Read");
  if (f.mode != FileMode::input) fatal_error("Read from " + f.name + ", which is open for writing");
  if (f.pos >= f.contents.size()) {
    errno = 0;
    fail(f, "Read past the end of");
  }
  // With "ab\r\ncd" the first call finds the newline at 3, returns "ab" and sets pos to 4. The
  // second finds none, returns "cd" and sets pos to 7, past the size of 6, so the end tests need
  // >=.
  size_t end = f.contents.find('\n', f.pos);
  if (end == std::string::npos) end = f.contents.size();
  std::string line = f.contents.substr(f.pos, end - f.pos);
  f.pos = end + 1;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void write_line(int number, std::string_view s) {
  OpenFile& f = handle(number, "Write");
  errno = 0;
  if (!f.out) fatal_error("Write to " + f.name + ", which is open for reading");
  // After fail_writes_after(2) two lines succeed, counting down to 0, and the third fails as on a
  // full disk; the reset to -1 makes this happen once.
  if (writes_before_fault == 0) {
    writes_before_fault = -1;
    errno = ENOSPC;
    fail(f, "Cannot write to");
  }
  if (writes_before_fault > 0) --writes_before_fault;
  std::string line(s);
  line += "\r\n";
  if (std::fwrite(line.data(), 1, line.size(), f.out) != line.size()) fail(f, "Cannot write to");
}

bool end_of_file(int number) {
  OpenFile& f = handle(number, "End of file");
  return f.mode != FileMode::input || f.pos >= f.contents.size();
}

long file_length(int number) {
  OpenFile& f = handle(number, "File length");
  if (f.mode == FileMode::input) return static_cast<long>(f.contents.size());
  // The size on disk lacks buffered lines until they are flushed. Output is measured in temp,
  // since target is still the old file until close.
  std::fflush(f.out);
  std::error_code ec;
  auto size = fs::file_size(f.mode == FileMode::output ? f.temp : f.target, ec);
  return ec ? 0 : static_cast<long>(size);
}

void close_file(int number) {
  auto it = files.find(number);
  if (it == files.end()) return;
  OpenFile f = std::move(it->second);
  // Out of the table before anything can fail, so close_all_files cannot close the same stream a
  // second time.
  files.erase(it);
  if (!f.out) return;
  errno = 0;
  bool ok = std::fflush(f.out) == 0 && fsync(fileno(f.out)) == 0;
  // fclose stands first in the expression so that the stream is closed even when flushing failed.
  ok = std::fclose(f.out) == 0 && ok;
  if (!ok) {
    if (f.mode == FileMode::output) std::remove(f.temp.c_str());
    fail(f, "Cannot write to");
  }
  if (f.mode == FileMode::output) {
    if (std::rename(f.temp.c_str(), f.target.c_str()) != 0) fail(f, "Cannot replace");
    // Syncing the folder makes the rename itself last through a power loss; it is skipped when the
    // folder cannot be opened.
    int dir = ::open(f.target.parent_path().empty() ? "." : f.target.parent_path().c_str(), O_RDONLY);
    if (dir >= 0) {
      fsync(dir);
      ::close(dir);
    }
    host().file_changed(f.name);
  }
}

void delete_file(std::string_view name) {
  std::error_code ec;
  if (!fs::remove(data_path(name), ec)) {
    // remove() returns false without an error when the file did not exist, so the reason is
    // supplied here.
    errno = ec ? ec.value() : ENOENT;
    OpenFile f;
    f.name = std::string(name);
    fail(f, "Cannot delete");
  }
  host().file_changed(std::string(name));
}

void discard_unfinished_write(std::string_view name) {
  fs::path temp = data_path(name);
  temp += ".new";
  std::error_code ignored;
  fs::remove(temp, ignored);
}

void close_all_files() {
  // Unwinding (an error, the end of the program): abandon unfinished output files.
  for (auto& [number, f] : files) {
    // Input files have no stream to close.
    if (!f.out) continue;
    std::fclose(f.out);
    if (f.mode == FileMode::output) std::remove(f.temp.c_str());
  }
  files.clear();
}

}  // namespace platform
