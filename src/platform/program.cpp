/*
 * Ends the program by throwing ProgramExit, so the stack unwinds normally to whoever catches it.
 * The variants differ in where the message appears and whether a key is awaited first.
 */
#include "platform/program.h"

#include <iostream>

#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace platform {

void end_program(int status) { throw ProgramExit{status}; }

void fatal_error(const std::string& message) {
  std::cerr << "vornathel: " << message << std::endl;
  if (display().mode == ScreenMode::text) {
    if (display().cursor_col != 1) print_newline();
    set_text_color(7);
    print_text(message);
    print_newline();
  }
  // Comes after the screen output, so a host that pauses here already has the message in the
  // picture.
  host().on_fatal(message);
  throw ProgramExit{1};
}

void fail_quietly(const std::string& message) {
  std::cerr << "vornathel: " << message << std::endl;
  throw ProgramExit{1};
}

void fail_after_key(const std::string& message) {
  std::cerr << "vornathel: " << message << std::endl;
  // The outcome is settled: a host that stops the wait (idle, window closed) keeps status 1.
  try {
    while (poll_key().empty()) {
    }
  } catch (const ProgramExit&) {
  }
  throw ProgramExit{1};
}

}  // namespace platform
