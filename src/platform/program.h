// How the program stops: an ordinary end, or a fatal error with its message.
#pragma once
#include <string>

namespace platform {

// Thrown to unwind to the host's entry, which ends the process with this status.
struct ProgramExit {
  int status;
};

[[noreturn]] void end_program(int status = 0);
// Prints the message on stderr and, in text mode, on the screen; status 1.
[[noreturn]] void fatal_error(const std::string& message);

}  // namespace platform

namespace platform {
// Ends the program with status 1 and one line on stderr, leaving the screen as it is.
[[noreturn]] void fail_quietly(const std::string& message);
// The same once a key arrives (one already waiting ends it at once: nothing is flushed).
[[noreturn]] void fail_after_key(const std::string& message);
}  // namespace platform
