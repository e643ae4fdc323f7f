// The hero's name typed on row 1 with a blinking underscore.
#include "frontend/name_entry.h"

#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "state/game_state.h"

namespace game {

using namespace platform;

namespace {
constexpr int name_length = 10;
constexpr int first_column = 17;
constexpr int key_backspace = 8, key_enter = 13;
// Blank up to the inverted exclamation mark: ASCII and the accented letters of CP437.
constexpr int first_accepted = 32, last_accepted = 173;
}  // namespace

std::string enter_hero_name() {
  locate(1, 1);
  set_text_color(7);
  print_text(pick({"INPUT NAME:"_cp, "INGRESE NOMBRE:"_cp}));
  print_newline();
  set_text_color(15);
  int column = first_column;
  int blink = 1;
  std::string name;

  for (;;) {
    std::string key = poll_key();
    // No key and extended keys take a code that no rule accepts.
    int code = key.size() == 1 ? char_code(key) : last_accepted + 1;

    if (code >= first_accepted && code <= last_accepted) {
      if (name.size() < name_length) {
        name += key;
        locate(1, column);
        print_text(key);
        print_newline();
        ++column;
      } else {
        beep();
      }
    }
    if (code == key_backspace) {
      if (!name.empty()) {
        name.pop_back();
        --column;
        locate(1, column);
        print_text("  ");
      } else {
        beep();
      }
    }
    if (code == key_enter) {
      std::string trimmed = trim_right(trim_left(name));
      if (trimmed.empty() || trimmed == "Empty") beep();
      else break;
    }

    // One 64th-note rest per pass paces the loop; the cursor changes every pass.
    play_music("p64");
    locate(1, column);
    print_text(blink == 1 ? "  " : "_ ");
    blink = -blink;
  }

  name += blanks(name_length - static_cast<int>(name.size()));
  set_text_color(7);
  locate(1, 1);
  print_text(blanks(40));
  return name;
}

}  // namespace game
