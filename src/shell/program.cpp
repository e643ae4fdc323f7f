// The program's entry, its start-up questions, the title loop and the farewell.
#include <string>

#include "dialogue/text_box.h"
#include "frontend/file_menu.h"
#include "frontend/save_file.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/program.h"
#include "platform/screen.h"
#include "sequences/studio_intro.h"
#include "state/game_state.h"
#include "shell/program.h"
#include "world/map_file.h"
#include "world/tile_set.h"

namespace game {

using namespace platform;

namespace {

void say(std::string_view text) {
  print_text(text);
  print_newline();
}

// Waits for "1" or "2"; every other key is ignored without a sound.
int ask_one_or_two() {
  // Polls until an accepted key comes, so callers get 1 or 2 and need no check of their own.
  for (;;) {
    std::string key = poll_key();
    if (key == "1") return 1;
    if (key == "2") return 2;
  }
}

constexpr std::string_view kAuthorLine = "A game by Ilse Marrow - Quorvane Studio, 1999"_cp;
constexpr std::string_view kWebAddress = "https://quorvane.example/games"_cp;

}  // namespace


// Runs the routine named by next until a Jump is thrown, then goes on with the jump's target. The
// exception unwinds the whole call stack, so going from title to play and back many times does not
// nest calls.
void run_program() {
  Reentry next = Reentry::title_loop;
  bool started = false;
  for (;;) {
    try {
      if (!started) {
        // Set before the call, so a Jump thrown during start-up does not bring the start-up
        // questions back.
        started = true;
        program_start();
      }
      switch (next) {
        case Reentry::title_loop: title_loop(); break;
        case Reentry::begin_play: begin_play(); break;
        case Reentry::main_loop: main_loop(); break;
      }
      // The routines behind the re-entry points end only by jumping; returning is a fault.
      fatal_error("A play routine returned instead of jumping");
    } catch (const Jump& jump) {
      next = jump.to;
    }
  }
}

// The order matters: the language is asked first because the graphics question and the studio
// intro are worded by it, and the map file is checked before it is loaded.
void program_start() {
  // A save killed before its rename leaves its replacement beside the file; it is never the save.
  discard_unfinished_write(save_file_name);
  set_text_color(15);
  say("VORNATHEL 3 - Morvaleth."_cp);
  say("VORNATHEL 3 - Morvaleth."_cp);
  say("v1.3"_cp);
  set_text_color(7);
  print_text(kAuthorLine);
  print_newline();
  print_newline();
  set_text_color(9);
  say("Please select language."_cp);
  say("Por favor, seleccione idioma."_cp);
  print_newline();
  set_text_color(14);
  say("1 = English"_cp);
  say("2 = Español"_cp);

  state.graphics_level = 0;
  state.language = 0;
  // 1 is English and 2 Spanish. Some places test for 1 and others for 2, so a third value would
  // mix the two languages.
  state.language = static_cast<i16>(ask_one_or_two());

  set_text_color(15);
  clear_screen();
  if (state.language == 1) {
    say("CHOOSE GRAPHIC LEVEL:"_cp);
    say("1 = Normal"_cp);
    say("2 = Lite"_cp);
    print_newline();
    set_text_color(7);
    say("In Lite Mode, no graphics are loaded for the title screen."_cp);
    say("This is useful if you are running this game under a DOS emulator"_cp);
    say("such as DOSBox, or if you are using a very old computer."_cp);
  } else {
    say("SELECCIONE NIVEL DE GRAFICOS:"_cp);
    say("1 = Normal"_cp);
    say("2 = Light"_cp);
    print_newline();
    set_text_color(7);
    say("En Modo Light, no se cargan los gráficos de la pantalla de título."_cp);
    say("Esto es útil si está usando un emulador de DOS como DOSBox,"_cp);
    say("o si está usando una computadora muy vieja."_cp);
  }
  state.graphics_level = static_cast<i16>(ask_one_or_two());

  check_map_file();
  state.cached_tile = 255;
  load_tile_set();
  load_map_file();
  studio_intro();
}

// The menu's result is a save slot unless it is 6, which shows a dialogue and returns to the menu,
// or 7, which leaves the program. The slot is stored in the state before load_game() runs.
void title_loop() {
  for (;;) {
    state.save_slot = static_cast<i16>(file_menu());
    if (state.save_slot == 6) {
      clear_screen();
      show_dialogue(104);
      clear_screen();
      continue;
    }
    // Relies on leave_program() not coming back; otherwise 7 would go on to be loaded as a slot.
    if (state.save_slot == 7) leave_program();
    set_screen_mode(ScreenMode::play);
    load_game();
    // begin_play sets screen, position and facing itself after the load, so a loaded game starts
    // from the same place as any other.
    jump_to(Reentry::begin_play);
  }
}

// Goes back to 80-column text before printing, as it can be reached from the title menu in another
// mode. Any language but 1 gets the Spanish text.
void leave_program() {
  set_screen_mode(ScreenMode::text);
  set_text_width(80);
  set_text_color(7);
  if (state.language == 1) {
    say("Thanks for playing VORNATHEL 3!"_cp);
    print_newline();
    say("Get other ZOLTIK games at:"_cp);
  } else {
    say("¡Gracias por jugar VORNATHEL 3!"_cp);
    print_newline();
    say("Encuentra otros juegos ZOLTIK en:"_cp);
  }
  say(kWebAddress);
  print_newline();
  say(state.language == 1 ? "Press any key."_cp : "Presione cualquier tecla."_cp);
  // Drops keys pressed earlier, so that the farewell stays up until a fresh one arrives.
  flush_keys();
  while (poll_key().empty()) {
  }
  end_program(0);
}

}  // namespace game
