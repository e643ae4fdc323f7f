/*
 * Fills the table of function pointers through which events reach texts, sounds, battles and
 * saving; the global starts with the real routines, and assigning default_services() to it again
 * undoes replaced entries.
 */
#include "events/event_services.h"

#include "state/sound_effects.h"
#include "dialogue/text_box.h"
#include "encounters/boss_battle.h"
#include "encounters/game_over.h"
#include "encounters/item_fanfare.h"
#include "encounters/mini_game.h"
#include "frontend/save_file.h"
#include "frontend/status_screen.h"
#include "sequences/ending.h"
#include "world/portraits.h"
#include "world/screen_wipe.h"

namespace game {

EventServices default_services() {
  // Values go in by position, so they must keep the member order of EventServices. Several members
  // share one signature, and a swap between those would still compile.
  return {show_dialogue, play_sound_effect, draw_portrait, boss_battle,        mini_game, screen_wipe,
          item_fanfare,  show_status_screen, save_game,    game_over,          ending_sequence};
}

EventServices services = default_services();

}  // namespace game
