// The save file: five fixed-length slot lines, checked on every read.
#include "frontend/save_file.h"

#include "state/sound_effects.h"
#include "dialogue/text_box.h"
#include "frontend/name_entry.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/numbers.h"
#include "platform/program.h"
#include "platform/screen.h"
#include "state/game_state.h"

namespace game {

using namespace platform;

namespace {

// Every open in these functions uses this one handle, so each function closes it before it calls
// another that opens the file.
constexpr int save_handle = 1;
constexpr int flag_count = 66;
// These ten flags are the hearts. load_game works out max_energy from them, which is why the slot
// line has no field for it.
constexpr int first_heart_flag = 11, last_heart_flag = 20;

const std::string file_name{save_file_name};

// A line of the wrong length: back to text mode and stop, naming the line on stderr.
[[noreturn]] void stop_on_bad_length(int line_number, std::size_t length) {
  close_file(save_handle);
  set_screen_mode(ScreenMode::text);
  set_text_width(80);
  fail_quietly(file_name + ": line " + std::to_string(line_number) + " is " + std::to_string(length) +
               " characters long instead of " + std::to_string(slot_length));
}

// A slot that fails its checks: the message on screen, a key, then stop.
[[noreturn]] void stop_on_corrupt_slot(const std::string& reason) {
  set_screen_mode(ScreenMode::text);
  set_text_width(80);
  print_text(pick({"KRZ-SAV.DAT is corrupt! Press any key."_cp,
                   "¡KRZ-SAV.DAT está dañado! Presione cualquier tecla."_cp}));
  print_newline();
  // Keys pressed before the message appeared are dropped, or one of them would end the wait before
  // the player could read it.
  flush_keys();
  while (poll_key().empty()) {
  }
  fail_quietly(file_name + ": slot " + std::to_string(state.save_slot) + " is corrupt (" + reason + ")");
}

// Positions count from 1: 1 to 10 hold the name, 11 to 20 the flags, 21 energy, 22 sprays, 23 the
// check value and 24 the continues.
int code_at(std::string_view line, int position) { return char_code(substring(line, position, 1)); }

}  // namespace

void ensure_save_file() {
  // Append mode creates a missing file and leaves an existing one as it is, so length 0 means new
  // or empty. Only then are the empty slots written; a file with other contents is left for
  // read_slot_lines to judge.
  open_file(file_name, FileMode::append, save_handle);
  long length = file_length(save_handle);
  close_file(save_handle);
  if (length != 0) return;
  SlotTable empty;
  empty.fill(std::string{empty_slot_line});
  write_slot_lines(empty);
}

SlotTable read_slot_lines(int count) {
  SlotTable table;
  open_file(file_name, FileMode::input, save_handle);
  for (int i = 0; i < count; ++i) {
    table[i] = read_line(save_handle);
    if (table[i].size() != static_cast<std::size_t>(slot_length)) stop_on_bad_length(i + 1, table[i].size());
  }
  close_file(save_handle);
  return table;
}

// One open, five lines, one close: the files layer replaces the old file only at the close.
void write_slot_lines(const SlotTable& table) {
  open_file(file_name, FileMode::output, save_handle);
  for (const std::string& line : table) write_line(save_handle, line);
  close_file(save_handle);
}

// Each of the ten flag characters carries seven flags, the lowest flag number in the highest of
// the seven bits. 128 is added to each, so flags 0 and 6 alone give 128 + 64 + 1 = 193.
// decode_slot_flags and load_game undo these offsets and must change together with them.
std::string encode_slot() {
  // Padding first and cutting afterwards gives exactly 10 characters for a name of any length,
  // which keeps the line at slot_length.
  std::string line = substring(state.hero_name + blanks(10), 1, 10);
  int set = 0;
  for (int group = 0; group < 10; ++group) {
    int code = 128;
    for (int j = 0; j < 7; ++j) {
      int flag = 7 * group + j;
      // Ten groups of seven make 70 places for 66 flags; the last four places stay clear.
      if (flag < flag_count && state.world_flags[flag] == 1) {
        code += 1 << (6 - j);
        ++set;
      }
    }
    line += char_of(code);
  }
  line += char_of(40 + state.energy);
  line += char_of(40 + state.sprays);
  // The check value ties flags, energy and sprays together. With no flag set, energy 5 and sprays
  // 0 it is 35 + 5 = 40, the "(" in empty_slot_line.
  line += char_of(35 + set + state.energy + state.sprays);
  line += char_of(35 + state.continues_used);
  return line;
}

// Each flag character as two hex digits, each digit as four bits, the first of the eight dropped.
std::array<int, 66> decode_slot_flags(std::string_view line, int* set_count) {
  std::string bits;
  for (int k = 1; k <= 10; ++k) {
    std::string hex = hex_text(code_at(line, 10 + k));
    std::string eight = hex_digit_bits(substring(hex, 1, 1)) + hex_digit_bits(substring(hex, 2, 1));
    // The dropped bit is the 128 that encode_slot adds, which carries no flag. Code 193 is hex C1,
    // bits 11000001, and leaves 1000001: the first and seventh flags of the group.
    bits += substring(eight, 2);
  }
  std::array<int, 66> flags{};
  int set = 0;
  for (int i = 0; i < flag_count; ++i) {
    flags[i] = substring(bits, i + 1, 1) == "1" ? 1 : 0;
    set += flags[i];
  }
  if (set_count) *set_count = set;
  return flags;
}

void load_game() {
  set_text_color(7);
  clear_screen();
  ensure_save_file();
  // Reading stops at the chosen slot, so a line of the wrong length before it ends the program but
  // one after it does not. save_slot must be 1 to 5.
  std::string line = read_slot_lines(state.save_slot)[state.save_slot - 1];

  state.hero_name = substring(line, 1, 10);
  int set = 0;
  std::array<int, 66> flags = decode_slot_flags(line, &set);
  for (int i = 0; i < flag_count; ++i) state.world_flags[i] = static_cast<i16>(flags[i]);
  int hearts = 0;
  for (int i = first_heart_flag; i <= last_heart_flag; ++i) hearts += flags[i];
  // No heart gives 5, all ten give 25. The energy check below compares with this value, so it has
  // to be set first.
  state.max_energy = static_cast<i16>(5 + 2 * hearts);
  state.energy = static_cast<i16>(code_at(line, 21) - 40);
  state.sprays = static_cast<i16>(code_at(line, 22) - 40);
  state.continues_used = static_cast<i16>(code_at(line, 24) - 35);

  // The state is already overwritten when these checks run. That does no harm to a running game
  // because stop_on_corrupt_slot does not return.
  if (code_at(line, 23) - 35 != set + state.energy + state.sprays) stop_on_corrupt_slot("check value");
  if (state.energy < 1 || state.energy > state.max_energy) stop_on_corrupt_slot("energy");
  if (state.sprays < 0 || state.sprays > 6) stop_on_corrupt_slot("sprays");
  if (state.continues_used < 0 || state.continues_used > 99) stop_on_corrupt_slot("continues");

  // A slot without this flag gets its name from the player instead of the line, as a fresh slot
  // still says "Empty". The name goes into the state here and into the slot line through
  // encode_slot.
  if (state.world_flags[flag_game_started] == 0) {
    state.hero_name = enter_hero_name();
    show_dialogue(100);
    set_text_color(13);
    if (state.language == 2) {
      locate(12, 9);
      print_text("BIENVENIDO A VORNATHEL 3"_cp);
      print_newline();
      locate(13, 2);
      print_text("LE DESEAMOS BUENA SUERTE EN SU MISION"_cp);
    } else {
      locate(12, 9);
      print_text("WELCOME TO VORNATHEL 3"_cp);
      print_newline();
      locate(13, 3);
      print_text("WE WISH YOU GOOD LUCK ON YOUR QUEST"_cp);
    }
    print_newline();
    play_sound_effect(6);
    play_sound_effect(7);
    clear_screen();
  }
}

void save_game() {
  ensure_save_file();
  // The file is replaced as a whole, so all five lines are read and four go back unchanged. A line
  // of the wrong length stops the program here, before anything is overwritten.
  SlotTable table = read_slot_lines();
  table[state.save_slot - 1] = encode_slot();
  write_slot_lines(table);

  set_text_color(15);
  locate(1, 1);
  print_text(pick({"GAME SAVED. PRESS ANY KEY."_cp, "JUEGO SALVADO. PRESIONE UNA TECLA."_cp}));
  print_newline();
  play_sound_effect(2);
  while (poll_key().empty()) {
  }
  locate(1, 1);
  print_text(blanks(40));
}

}  // namespace game
