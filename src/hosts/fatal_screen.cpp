// How a host with a screen reports a fatal error: the message stays on the text screen until the
// player presses a key.
#include <string>

#include "hosts/hosts.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/program.h"
#include "platform/screen.h"

namespace hosts {

using namespace platform;

void show_fatal_until_key(Host& host, const std::string& message) {
  if (display().mode != ScreenMode::text) {
    set_screen_mode(ScreenMode::text);
    print_text(message);
    print_newline();
  }
  print_newline();
  print_text("Press any key.");
  clear_keys();
  try {
    while (!key_waiting()) host.idle_poll();
  } catch (const ProgramExit&) {
    // the host stopped the program meanwhile (a closed window)
  }
}

}  // namespace hosts
