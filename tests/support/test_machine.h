// Shared by the test folders: a scratch folder per test, running a routine until the program
// stops, and the stored form of a dialogue page.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "dialogue/text_box.h"
#include "platform/program.h"

namespace test_support {

// An empty folder named after the running test (and the process, so parallel runs never meet).
inline std::filesystem::path fresh_test_folder(std::string_view prefix) {
  std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  for (char& c : name)
    if (c == '/') c = '_';
  auto dir = std::filesystem::temp_directory_path() / (std::string(prefix) + name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Runs f, expecting the program to stop; the exit status and what went to stderr.
struct Stop {
  bool stopped = false;
  int status = 0;
  std::string message;
};
inline Stop run_until_stop(const std::function<void()>& f) {
  Stop stop;
  ::testing::internal::CaptureStderr();
  try {
    f();
  } catch (const platform::ProgramExit& e) {
    stop.stopped = true;
    stop.status = e.status;
  }
  stop.message = ::testing::internal::GetCapturedStderr();
  return stop;
}

// How a page line is stored: backwards, every code raised by the file's offset.
inline std::string scramble_page(std::string_view shown) {
  std::string stored(shown.rbegin(), shown.rend());
  for (char& c : stored) c = static_cast<char>(static_cast<unsigned char>(c) + game::dialogue_scramble_offset);
  return stored;
}

}  // namespace test_support
