// Text boxes: a dialogue looked up by number in the language's file, shown page by page with
// the speaker's portrait, typed out with a click per character.
#include "dialogue/text_box.h"

#include <string>

#include "state/sound_effects.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/numbers.h"
#include "platform/program.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "state/game_state.h"
#include "world/portraits.h"

namespace game {
namespace {

constexpr int dialogue_handle = 1;  // the portrait routine uses handle 2 meanwhile
constexpr int text_column = 6;
constexpr int typing_click = 14;

bool is_header(const std::string& line) { return !line.empty() && line[0] == '['; }

std::string next_line(const std::string& file, int n, const char* why_at_end) {
  if (platform::end_of_file(dialogue_handle)) {
    platform::close_file(dialogue_handle);
    platform::fatal_error(file + ": dialogue " + std::to_string(n) + " " + why_at_end);
  }
  return platform::read_line(dialogue_handle);
}

// Stored pages are written backwards with every code raised by the offset.
std::string unscramble(const std::string& stored) {
  std::string shown(stored.rbegin(), stored.rend());
  for (char& ch : shown) ch = static_cast<char>(static_cast<unsigned char>(ch) - dialogue_scramble_offset);
  return shown;
}

void blank_box(int from_column) {
  for (int r = 1; r <= 4; ++r) {
    platform::locate(r, from_column);
    platform::print_text(platform::blanks(41 - from_column));
  }
}

void wait_for_key() {
  while (platform::poll_key().empty()) {
  }
}

// Types the page's rows; a key during typing shows the rest of the page at once, silently.
void type_page(const std::string& text) {
  bool fast = false;
  int row = 1;
  std::string row_text;
  for (char ch : text) {
    if (ch != '*') {
      row_text += ch;
      continue;
    }
    int column = text_column;
    for (char c : row_text) {
      if (!platform::poll_key().empty()) fast = true;
      if (c == ' ') {
        ++column;
        if (!fast) platform::play_music("p64");
      } else {
        platform::locate(row, column);
        platform::print_text(std::string(1, c));
        ++column;
        if (!fast) play_sound_effect(typing_click);
      }
    }
    ++row;
    row_text.clear();
  }
}

}  // namespace

void show_dialogue(int n) {
  platform::flush_keys();
  platform::set_text_color(15);
  const std::string file = "krz-tex" + std::to_string(state.language) + ".dat";
  platform::open_file(file, platform::FileMode::input, dialogue_handle);
  for (;;) {
    std::string line = next_line(file, n, "is not in the file");
    if (is_header(line) && platform::text_to_number(platform::substring(line, 2)) == n) break;
  }
  for (;;) {
    std::string line = next_line(file, n, "has no \"[\" line after its last page");
    if (is_header(line)) break;
    std::string page = unscramble(line) + "*";
    // A first character that is not a digit gives portrait 0.
    draw_portrait(platform::store_int(platform::text_to_number(page.substr(0, 1))));
    page.erase(0, 1);
    blank_box(5);
    type_page(page);
    // A key pressed while typing never turns the page.
    platform::flush_keys();
    wait_for_key();
    platform::flush_keys();
    blank_box(5);
  }
  platform::close_file(dialogue_handle);
  blank_box(1);
}

}  // namespace game
