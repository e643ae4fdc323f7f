// The title screen and the file menu with its copy and delete dialogues.
#include "frontend/file_menu.h"

#include "state/sound_effects.h"
#include "frontend/save_file.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "state/game_state.h"
#include "world/portraits.h"

namespace game {

using namespace platform;

namespace {

// Menu rows are text rows on the screen, and the menu's result is derived from them: 16 to 20 give
// 1 to 5, 21 gives 6 and 22 gives 7.
constexpr int first_file_row = 16, last_file_row = 20, story_row = 21, last_row = 22;
constexpr int slot_column = 15, percent_column = 28;
constexpr int cursor_char = 16, cursor_colour = 5;
const std::string key_enter = "\r", key_esc = "\x1b";

constexpr std::string_view maker_line = "1999 - Ilse Marrow - Quorvane !!! Inc."_cp;

// The slot table lives only while the menu runs.
SlotTable slots;

void print_line(std::string_view s) {
  print_text(s);
  print_newline();
}

void print_at(int row, int col, std::string_view s) {
  locate(row, col);
  print_line(s);
}

// Two columns left of the labels, which start at column 3 in Spanish and 6 otherwise.
int cursor_column() { return state.language == 2 ? 1 : 4; }

// Hiding prints a space over the same cell, so the old row must be cleared before the cursor is
// drawn on a new one.
void draw_cursor(int row, bool shown) {
  set_text_color(cursor_colour);
  locate(row, cursor_column());
  print_line(shown ? char_of(cursor_char) : " ");
}

// Drawn with every attribute black, so the finished title appears at once.
void show_title() {
  set_screen_mode(ScreenMode::high);
  for (int a = 1; a <= 15; ++a) set_palette(a, 0);
  bool pictures = state.graphics_level == 1;
  if (pictures) draw_portrait(38);
  set_text_color(4);
  print_at(12, 10, maker_line);
  if (pictures) {
    draw_portrait(state.language == 2 ? 40 : 39);
  } else {
    set_text_color(12);
    print_at(10, 10, "VORNATHEL 3: Morvaleth."_cp);
  }
  set_text_color(7);
  if (state.language == 2) print_at(21, 31, "PRESIONE ENTER"_cp);
  else print_at(21, 33, "PRESS ENTER"_cp);
  reset_palette();

  // Drops keys pressed earlier, so that an old ENTER does not skip the title.
  flush_keys();
  while (poll_key() != key_enter) {
  }
  // Fourteen blanks from column 31 cover both prompts: the Spanish one fills columns 31 to 44, the
  // English one 33 to 43.
  print_at(21, 31, blanks(14));
  set_text_color(7);
}

void show_menu_texts() {
  bool es = state.language == 2;
  set_text_color(7);
  print_at(14, 1, es ? "Elija su opción:"_cp : "Choose your option:"_cp);
  for (int n = 1; n <= 5; ++n) {
    locate(first_file_row - 1 + n, es ? 3 : 6);
    print_text(es ? "ARCHIVO"_cp : "FILE"_cp);
    print_number(n);
    print_line(":");
  }
  print_at(story_row, es ? 3 : 6, es ? "HISTORIA"_cp : "STORY"_cp);
  print_at(last_row, es ? 3 : 6, es ? "SALIR DEL JUEGO"_cp : "EXIT GAME"_cp);
  locate(24, 1);
  print_line(es ? "ENTER = Abrir archivo."_cp : "ENTER = Open file."_cp);
  print_line(es ? "DEL   = Borrar archivo."_cp : "DEL   = Delete file."_cp);
  print_text(es ? "C     = Copiar archivo."_cp : "C     = Copy file."_cp);
}

// Written over the slot's own entry. The texts are padded to 29 characters so that each wipes out
// what stood there, including the percentage at column 28.
void question(int row, Bilingual text) {
  set_text_color(12);
  print_at(row, slot_column, pick(text));
}

constexpr Bilingual copy_question{"COPY TO WHERE? [1,2,3,4,5]   "_cp, "¿COPIAR A DONDE? [1,2,3,4,5] "_cp};
constexpr Bilingual copy_sure{"ARE YOU SURE?  [Y/N]         "_cp, "¿ESTAS SEGURO?  [S/N]        "_cp};
constexpr Bilingual erase_question{"ERASE THIS FILE?  [Y/N]      "_cp, "¿BORRAR ESTE ARCHIVO?  [S/N] "_cp};

// Both languages' letters count whatever the language setting. The key must already be in upper
// case; Escape counts as no.
bool is_yes(const std::string& key) { return key == "Y" || key == "S"; }
bool is_no(const std::string& key) { return key == "N" || key == key_esc; }

// The five entries go back to the file even when the player cancelled.
void write_back() {
  // Saves first, then redraws the list, which also removes the question from the slot's row.
  write_slot_lines(slots);
  show_slot_list();
}

// Answering no, or Escape, at the second question returns to the choice of destination; only
// Escape at the first question cancels the copy.
void copy_dialogue(int row) {
  int source = row - first_file_row;
  question(row, copy_question);
  for (;;) {
    std::string key = poll_key();
    if (key == key_esc) break;
    if (key.size() == 1 && key[0] >= '1' && key[0] <= '5') {
      // Keys 1 to 5 become indexes 0 to 4. Choosing the source itself is allowed and leaves the
      // slot as it was.
      int destination = key[0] - '1';
      print_at(row, slot_column, pick(copy_sure));
      std::string answer;
      do answer = upper(poll_key());
      while (!is_yes(answer) && !is_no(answer));
      if (is_yes(answer)) {
        // Replaces the whole line, so whatever the destination held is lost once the table is
        // written back.
        slots[destination] = slots[source];
        play_sound_effect(2);
        break;
      }
      print_at(row, slot_column, pick(copy_question));
    }
  }
  write_back();
}

void delete_dialogue(int row) {
  question(row, erase_question);
  std::string answer;
  do answer = upper(poll_key());
  while (!is_yes(answer) && !is_no(answer));
  if (is_yes(answer)) {
    // The slot gets the empty line rather than being removed, so the others keep their numbers.
    slots[row - first_file_row] = std::string{empty_slot_line};
    play_sound_effect(16);
  }
  write_back();
}

}  // namespace

// Draws from the table in memory and does not read the file, so slots must be filled beforehand.
void show_slot_list() {
  for (int i = 1; i <= slot_count; ++i) {
    int row = first_file_row - 1 + i;
    const std::string& entry = slots[i - 1];
    // 28 blanks are enough to remove a 29-character question, since each of those ends in a space.
    print_at(row, slot_column, blanks(28));
    // The stored mark is English in either language; only the word shown is translated.
    if (substring(entry, 1, 10) == "Empty     ") {
      set_text_color(8);
      print_at(row, slot_column, pick({"Empty."_cp, "Vacío."_cp}));
    } else {
      set_text_color(14);
      print_at(row, slot_column, substring(entry, 1, 10) + " /");
      int set = 0;
      decode_slot_flags(entry, &set);
      locate(row, percent_column);
      // Rounded down, so 65 of 66 gives 98 and only the full 66 gives 100.
      print_number(int_floor(100.0 * set / 66));
      print_line("%");
    }
  }
}

// Returns 1 to 5 for a file, 6 for the story and 7 for leaving the game. Copying and deleting stay
// inside the loop and keep the cursor's row.
int file_menu() {
  show_title();
  int row = first_file_row;
  show_menu_texts();
  draw_cursor(row, true);

  // Must precede the read, which needs a file to be there.
  ensure_save_file();
  slots = read_slot_lines();
  show_slot_list();

  for (;;) {
    // Upper case lets c and C both start a copy.
    std::string key = upper(poll_key());
    // The cursor stops at the first and last rows instead of wrapping round.
    if (key == key_up && row > first_file_row) {
      draw_cursor(row, false);
      draw_cursor(--row, true);
    } else if (key == key_down && row < last_row) {
      draw_cursor(row, false);
      draw_cursor(++row, true);
    } else if (key == key_enter) {
      play_sound_effect(2);
      return row - (first_file_row - 1);
    } else if (key == "C" && row <= last_file_row) {
      // Rows 21 and 22 have no slot behind them; without this limit the row would give an index of
      // 5 or 6, past the five entries.
      copy_dialogue(row);
    } else if (key == key_delete && row <= last_file_row) {
      delete_dialogue(row);
    }
  }
}

}  // namespace game
