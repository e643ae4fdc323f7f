// The hosts' mini-games: follow the red card through a shuffle (kinds 1 and 2), or find the
// digits 2..9 in order in one of three sequences flashed before (any other kind).
#include "encounters/mini_game.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "state/sound_effects.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "state/game_state.h"
#include "world/screen_wipe.h"

namespace game {
namespace {

using namespace platform;

const std::string enter_key = "\r";

void print_at(int row, int col, std::string_view s) {
  locate(row, col);
  print_text(s);
}

// Starts at the current cursor position, which mini_game puts at the top left corner beforehand.
void print_lines(std::span<const std::string_view> lines) {
  for (std::string_view line : lines) {
    print_text(line);
    print_newline();
  }
}

void wait_for_enter() {
  while (poll_key() != enter_key) {
  }
}

// Cards are numbered from 1, and row_text must hold as many blocks as cards says, one blank apart.
// With four cards the blocks stand in columns 18, 20, 22 and 24.
struct CardLayout {
  int cards;
  int first_column;  // column of card 0, so card i is at first_column + 2 * i
  std::string_view row_text;
};

constexpr CardLayout four_cards{4, 16, "█ █ █ █"_cp};
constexpr CardLayout five_cards{5, 14, "█ █ █ █ █"_cp};

// Returns 1 when the pointer is on the red card at Enter. The red card's last position is kept in
// red after the row has been covered, so the answer is fixed before the player can move.
int card_game(int kind) {
  const CardLayout& layout = kind == 1 ? four_cards : five_cards;
  auto column = [&](int card) { return layout.first_column + 2 * card; };

  set_text_color(15);
  constexpr std::array<std::string_view, 3> rules_es{
      "Observa atentamente los naipes"_cp, "y luego señala dónde está"_cp, "el naipe rojo."_cp};
  constexpr std::array<std::string_view, 2> rules_en{
      "Pay attention to the cards"_cp, "and then point at the red one!"_cp};
  if (state.language == 2) print_lines(rules_es);
  else print_lines(rules_en);

  wait_for_enter();
  print_at(13, 1, blanks(40));

  int red = 0;
  int previous = 0;
  int row_colour = 14;
  // Makes 43 moves, from tempo 40 to 250 in steps of 5, so the card is shown for a shorter time at
  // each move.
  for (int tempo = 40; tempo <= 250; tempo += 5) {
    play_music("t" + trim_left(number_to_text(tempo)) + "l32o2cp32");
    // Draws again until the position differs from the last one, so the red card visibly moves each
    // time. The starting value 0 matches no card and leaves the first draw free.
    do red = 1 + random_int(layout.cards);
    while (red == previous);
    previous = red;
    // In kind 2 the rest of the row also changes colour at each move. The values start at 8, so
    // they never coincide with the red card's 4.
    if (kind == 2) row_colour = 8 + random_int(8);
    set_text_color(row_colour);
    // Painting the whole row first covers the old red card; the new one is then drawn on top.
    print_at(13, column(1), layout.row_text);
    set_text_color(4);
    print_at(13, column(red), "█"_cp);
  }

  play_music("t120p32");
  set_text_color(14);
  // Repaints the row in one colour, which hides the red card for the guess.
  print_at(13, column(1), layout.row_text);

  int pointer = 1;
  play_music("t120p4p32p4");
  set_text_color(15);
  print_at(14, column(pointer), "*");

  int result = 0;
  for (;;) {
    state.key_string = upper(poll_key());
    const std::string& key = state.key_string;
    int step = key == key_left ? -1 : key == key_right ? 1 : 0;
    // A step beyond the first or last card is ignored, so pointer stays a valid card number.
    if (step != 0 && pointer + step >= 1 && pointer + step <= layout.cards) {
      set_text_color(15);
      print_at(14, column(pointer), " ");
      pointer += step;
      print_at(14, column(pointer), "*");
    } else if (key == enter_key) {
      // Shows where the red card was, whether the guess is right or wrong.
      set_text_color(4);
      print_at(13, column(red), "█"_cp);
      set_text_color(9);
      locate(20, 1);
      if (pointer == red) {
        print_text(pick({"You win!"_cp, "¡Has ganado!"_cp}));
        play_sound_effect(5);
        result = 1;
      } else {
        print_text(pick({"You lose!"_cp, "¡Has perdido!"_cp}));
        result = 0;
        play_sound_effect(15);
      }
      break;
    }
  }
  clear_screen();
  return result;
}

// Cell j (1..9) of the number row.
int cell_column(int j) { return 14 + j; }

int number_game() {
  set_text_color(15);
  constexpr std::array<std::string_view, 6> rules_es{
      "Observa los números."_cp,        "Hay tres secuencias diferentes."_cp, "Solo una es válida."_cp,
      "Tienes que seleccionar los"_cp, "números de menor a mayor."_cp,       "Puedes cometer cinco errores."_cp};
  constexpr std::array<std::string_view, 6> rules_en{
      "Pay attention to the numbers."_cp, "There are 3 different sequences."_cp, "Only one is valid."_cp,
      "You must select the numbers"_cp,   "from lesser to greater!"_cp,          "You can miss five times."_cp};
  if (state.language == 2) print_lines(rules_es);
  else print_lines(rules_en);

  wait_for_enter();
  print_at(13, 1, blanks(40));

  std::array<std::string, 3> sequences;
  for (std::string& seq : sequences) {
    seq = blanks(9);
    // Places each digit in a random cell that is still blank, so a sequence holds 1 to 9 once
    // each. The retry loop can end because there are as many cells as digits.
    for (char d = '1'; d <= '9'; ++d) {
      int p;
      do p = 1 + random_int(9);
      while (seq[p - 1] != ' ');
      seq[p - 1] = d;
    }
  }

  set_text_color(9);
  for (const std::string& seq : sequences) {
    // The sequences are printed over one another in the same cells, so the player sees them one
    // after the other and never side by side.
    print_at(13, cell_column(1), seq);
    play_music("l32o2cp2p4p64");
  }

  // The valid sequence is picked after all three have been shown, and nothing on the screen names
  // it except the 1 uncovered below.
  int v = random_int(3);
  set_text_color(14);
  print_at(13, cell_column(1), "█████████"_cp);
  set_text_color(15);
  // valid is a reference whose cells are blanked as digits are found, so the full sequence must be
  // copied to answer before the first blank is written.
  std::string& valid = sequences[v];
  const std::string answer = valid;

  // The 1 is given away as a clue to which sequence counts. That is why found starts at 1 and the
  // first digit to look for is 2.
  int one_at = static_cast<int>(valid.find('1')) + 1;
  print_at(13, cell_column(one_at), "1");
  valid[one_at - 1] = ' ';
  int found = 1;
  int misses = 0;
  int pointer = 1;

  play_music("t120p4p32p4");
  print_at(14, cell_column(pointer), "*");

  int result = 0;
  for (;;) {
    state.key_string = upper(poll_key());
    const std::string& key = state.key_string;
    int step = key == key_left ? -1 : key == key_right ? 1 : 0;
    if (step != 0) {
      if (pointer + step >= 1 && pointer + step <= 9) {
        print_at(14, cell_column(pointer), " ");
        pointer += step;
        print_at(14, cell_column(pointer), "*");
      }
      continue;
    }
    if (key != enter_key) continue;

    char c = valid[pointer - 1];
    // With found at 1 the expected character is '2', with found at 8 it is '9'.
    if (c == '0' + found + 1) {
      found += 1;
      print_at(13, cell_column(pointer), std::string(1, c));
      // A blank marks the cell as solved, so pressing Enter on it again is neither a hit nor a
      // miss.
      valid[pointer - 1] = ' ';
    } else if (c != ' ') {
      // A wrong digit is uncovered for the length of a short note and then hidden again, so a miss
      // still tells the player something.
      print_at(13, cell_column(pointer), std::string(1, c));
      play_music("o3l8cp32");
      set_text_color(14);
      print_at(13, cell_column(pointer), "█"_cp);
      set_text_color(15);
      misses += 1;
      // Five misses are allowed; the sixth ends the game and reveals the sequence.
      if (misses == 6) {
        set_text_color(9);
        print_at(20, 1, pick({"You lose!"_cp, "¡Has perdido!"_cp}));
        result = 0;
        set_text_color(15);
        print_at(13, cell_column(1), answer);
        play_sound_effect(15);
        break;
      }
    }
    if (found == 9) {
      set_text_color(9);
      print_at(20, 1, pick({"You win!"_cp, "¡Has ganado!"_cp}));
      result = 1;
      play_sound_effect(5);
      break;
    }
  }
  clear_screen();
  return result;
}

}  // namespace

// Only wipe 1 clears the way with a transition; the later games of a series pass 0. The prompt on
// row 13 stays until Enter, when the chosen game blanks it to use the row itself. Both games
// return with a cleared screen.
int mini_game(int kind, int wipe) {
  if (wipe == 1) screen_wipe(1);
  set_text_color(9);
  print_at(13, 5, pick({"      Press Enter to begin."_cp, "Presione Enter para comenzar."_cp}));
  locate(1, 1);
  if (kind == 1 || kind == 2) return card_game(kind);
  return number_game();
}

}  // namespace game
