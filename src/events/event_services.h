// The routines that world events and the main loop hand control to (texts, sounds, battles,
// games, pictures, saving). They are reached through this table so that tests can put
// stand-ins in and follow an event's script without playing its battles and texts.
#pragma once

namespace game {

struct EventServices {
  void (*show_dialogue)(int n);
  void (*play_sound_effect)(int n);
  void (*draw_portrait)(int n);
  int (*boss_battle)(int boss);
  int (*mini_game)(int kind, int wipe);
  void (*screen_wipe)(int n);
  void (*item_fanfare)();
  void (*show_status_screen)();
  void (*save_game)();
  void (*game_over)();  // never returns
  void (*ending_sequence)();
};

extern EventServices services;

// The real routines of the game.
EventServices default_services();

}  // namespace game
