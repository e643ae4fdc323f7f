/*
 * Checks the numbered file channels against real files in a temporary folder. The fixture makes
 * that folder and points the data folder at it; the tests then open, read, write and close through
 * the platform calls, while the fixture's helpers go straight to the disk to plant files and
 * compare exact bytes. Channels and folder choices are global, so teardown closes and restores
 * them for the next test. Failures are expected as a thrown ProgramExit, with the file's name on
 * standard error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/files.h"
#include "platform/host.h"
#include "platform/program.h"

using namespace platform;
namespace fs = std::filesystem;

class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests do not share a folder; the removal below
    // clears what an interrupted run may have left.
    dir = fs::temp_directory_path() / ("vornathel-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    set_data_dir(dir);
  }
  void TearDown() override {
    // Channels are closed before the folder goes, because an open output file still has its
    // replacement pending there.
    close_all_files();
    set_data_dir(".");
    fs::remove_all(dir);
  }
  // Binary mode keeps the carriage returns that the tests compare. A file that cannot be opened
  // gives an empty string.
  std::string bytes(const char* name) {
    std::ifstream f(dir / name, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // The temporary stream is destroyed at the end of the statement, which flushes and closes it, so
  // the file is complete on return. Existing contents are replaced.
  void put(const char* name, const std::string& contents) { std::ofstream(dir / name, std::ios::binary) << contents; }
  fs::path dir;
};

TEST_F(Files, WritesDosLinesAndReadsEitherLineEnd) {
  open_file("OUT.DAT", FileMode::output, 1);
  write_line(1, "first");
  write_line(1, "");
  close_file(1);
  EXPECT_EQ(bytes("OUT.DAT"), "first\r\n\r\n");
  put("MIX.DAT", "a\r\nb\nlast");
  open_file("MIX.DAT", FileMode::input, 2);
  // Nine bytes: a with CR LF is 3, b with LF is 2, and last without a line end is 4.
  EXPECT_EQ(file_length(2), 9);
  EXPECT_EQ(read_line(2), "a");
  EXPECT_EQ(read_line(2), "b");
  EXPECT_FALSE(end_of_file(2));
  EXPECT_EQ(read_line(2), "last");
  EXPECT_TRUE(end_of_file(2));
  close_file(2);
}

TEST_F(Files, AppendCreatesAndKeeps) {
  open_file("SAV.DAT", FileMode::append, 1);
  EXPECT_EQ(file_length(1), 0);
  close_file(1);
  EXPECT_TRUE(fs::exists(dir / "SAV.DAT"));
  put("SAV.DAT", "x\r\n");
  open_file("SAV.DAT", FileMode::append, 1);
  EXPECT_EQ(file_length(1), 3);
  close_file(1);
  EXPECT_EQ(bytes("SAV.DAT"), "x\r\n");
}

TEST_F(Files, FailuresStopWithTheFileName) {
  struct Case { const char* what; void (*run)(); const char* expected; };
  put("ONE.DAT", "only\r\n");
  fs::create_directory(dir / "KRZ-MAP.DAT");
  fs::create_directory(dir / "KRZ-SAV.DAT");
  const Case cases[] = {
      {"missing", [] { open_file("NONE.DAT", FileMode::input, 1); }, "NONE.DAT"},
      {"directory read", [] { open_file("KRZ-MAP.DAT", FileMode::input, 1); }, "vornathel: KRZ-MAP.DAT is a directory\n"},
      {"directory appended", [] { open_file("KRZ-SAV.DAT", FileMode::append, 1); }, "vornathel: KRZ-SAV.DAT is a directory\n"},
      {"directory replaced", [] { open_file("KRZ-SAV.DAT", FileMode::output, 1); }, "vornathel: KRZ-SAV.DAT is a directory\n"},
      {"past the end", [] { open_file("ONE.DAT", FileMode::input, 1); read_line(1); read_line(1); }, "end of ONE.DAT"},
      {"not open", [] { read_line(2); }, "not open"},
  };
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    try {
      c.run();
      ADD_FAILURE() << c.what << " did not stop";
    } catch (const ProgramExit& e) {
      EXPECT_EQ(e.status, 1);
    }
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.expected), std::string::npos) << c.what << ": " << err;
    // A case can stop with its channel still open, as the read past the end does with channel 1,
    // so every case starts with all of them closed.
    close_all_files();
  }
}

TEST_F(Files, AFailedWriteLeavesTheOldFile) {
  put("KRZ-SAV.DAT", "old\r\n");
  open_file("KRZ-SAV.DAT", FileMode::output, 1);
  // Two writes succeed and the third fails, which is the one expected to throw below.
  fail_writes_after(2);
  write_line(1, "new 1");
  write_line(1, "new 2");
  ::testing::internal::CaptureStderr();
  EXPECT_THROW(write_line(1, "new 3"), ProgramExit);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("KRZ-SAV.DAT"), std::string::npos);
  close_all_files();
  EXPECT_EQ(bytes("KRZ-SAV.DAT"), "old\r\n");
  // A single entry shows that the half-written replacement is gone too.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);
  // Until it is closed, a file being written leaves the old one in place.
  open_file("KRZ-SAV.DAT", FileMode::output, 1);
  write_line(1, "new");
  EXPECT_EQ(bytes("KRZ-SAV.DAT"), "old\r\n");
  close_file(1);
  EXPECT_EQ(bytes("KRZ-SAV.DAT"), "new\r\n");
}

TEST_F(Files, AFileGivenAFolderOfItsOwnIsKeptThereAndTheFolderMadeOnFirstWrite) {
  put("KRZ-TILE.DAT", "tiles\r\n");
  const fs::path saves = dir / "home/.local/share/vornathel";
  set_file_dir("KRZ-SAV.DAT", saves);
  EXPECT_FALSE(fs::exists(saves)) << "nothing is made before a write";
  // Opening for append is enough to make the file, and with it the whole chain of folders, none of
  // which exists yet.
  open_file("KRZ-SAV.DAT", FileMode::append, 1);
  close_file(1);
  EXPECT_TRUE(fs::exists(saves / "KRZ-SAV.DAT"));
  open_file("KRZ-SAV.DAT", FileMode::output, 1);
  write_line(1, "slot");
  EXPECT_TRUE(fs::exists(saves / "KRZ-SAV.DAT.new")) << "the replacement is written beside the file";
  close_file(1);
  open_file("KRZ-SAV.DAT", FileMode::input, 1);
  EXPECT_EQ(read_line(1), "slot");
  close_file(1);
  open_file("KRZ-TILE.DAT", FileMode::input, 2);  // every other file stays with the data
  EXPECT_EQ(read_line(2), "tiles");
  close_file(2);
  EXPECT_FALSE(fs::exists(dir / "KRZ-SAV.DAT"));
  delete_file("KRZ-SAV.DAT");
  EXPECT_FALSE(fs::exists(saves / "KRZ-SAV.DAT"));

  // The folder cannot be made where a file stands: the message names the folder.
  put("blocked", "");
  set_file_dir("KRZ-SAV.DAT", dir / "blocked/vornathel");
  ::testing::internal::CaptureStderr();
  EXPECT_THROW(open_file("KRZ-SAV.DAT", FileMode::append, 1), ProgramExit);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Cannot make the folder " + (dir / "blocked/vornathel").string() + " for KRZ-SAV.DAT"), std::string::npos) << err;

  // Choosing the data folder again takes the file back.
  set_data_dir(dir);
  EXPECT_EQ(data_path("KRZ-SAV.DAT"), dir / "KRZ-SAV.DAT");
}

// A host that keeps the game's folder elsewhere hears of each file replaced or deleted, once the
// change is in place, and of nothing else.
TEST_F(Files, TheHostHearsOfEachFileReplacedOrDeletedOnceItIsDone) {
  struct Watcher : Host {
    double now_ms() override { return 0; }
    void wait_until(double) override {}
    void idle_poll() override {}
    void pump() override {}
    void speaker(double, double, double) override {}
    // Reads the file back during the call, so a notice sent too early would record the old
    // contents. Reading through the buffer leaves the stream's own state alone: it tests false
    // only if the open failed, which marks a deletion.
    void file_changed(const std::string& name) override {
      std::ifstream f(data_path(name), std::ios::binary);
      std::stringstream s;
      s << f.rdbuf();
      seen.push_back(name + (f ? ": " + s.str() : " is gone"));
    }
    std::vector<std::string> seen;
  } watcher;
  set_host(&watcher);
  open_file("KRZ-SAV.DAT", FileMode::append, 1);  // made, but nothing replaced
  close_file(1);
  open_file("KRZ-SAV.DAT", FileMode::output, 1);
  write_line(1, "slot");
  close_file(1);
  open_file("KRZ-SAV.DAT", FileMode::input, 1);
  close_file(1);
  open_file("KRZ-SAV.DAT", FileMode::output, 1);
  // With 0 the very first write fails, so this replacement is dropped and must add no entry to the
  // list.
  fail_writes_after(0);
  ::testing::internal::CaptureStderr();
  EXPECT_THROW(write_line(1, "lost"), ProgramExit);
  ::testing::internal::GetCapturedStderr();
  close_all_files();
  delete_file("KRZ-SAV.DAT");
  // The host is a pointer to a local object, so it is cleared before the test returns.
  set_host(nullptr);
  EXPECT_EQ(watcher.seen, (std::vector<std::string>{"KRZ-SAV.DAT: slot\r\n", "KRZ-SAV.DAT is gone"}));
}
