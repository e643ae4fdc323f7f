// The people of the world: conversations, errands, and the hosts of the mini-games.
#include "events/event_services.h"
#include "events/handlers.h"
#include "events/load_screen.h"
#include "world/status_bar.h"
#include "world/map_file.h"

namespace game {
namespace {

// Each screen has one row. step_talker does not stop at a match, so a second row for the same
// screen would show both dialogues in turn.
struct Talk {
  i16 screen;
  i16 dialogue;
};

// Screen 46's person shows the status screen instead of a dialogue.
constexpr Talk talkers[] = {
    {7, 93},  {9, 79},  {15, 82}, {19, 80}, {23, 51}, {24, 56}, {26, 92}, {29, 10}, {33, 55}, {34, 11}, {35, 87},
    {36, 89}, {38, 68}, {40, 31}, {41, 8},  {44, 67}, {45, 88}, {56, 90}, {57, 86}, {60, 32}, {66, 7},
    {68, 35}, {72, 14}, {73, 12}, {77, 30}, {83, 13}, {86, 16}, {90, 17}, {91, 18}, {95, 19}, {96, 9},
    {99, 60},
};

// Each conversation moves the wanderer on to his next stop.
struct Wanderer {
  i16 screen;
  i16 dialogue;
  int8_t flag;
};

// The flags are set one per stop after the talk, so each stop can be told apart later.
constexpr Wanderer wanderer_stops[] = {
    {41, 26, flag_wanderer41}, {65, 27, flag_wanderer65}, {82, 27, flag_wanderer82}, {86, 28, flag_wanderer86},
};

// A host whose won game puts ground where he stood and an item box elsewhere.
struct Host {
  // kind is passed on to mini_game: 1 and 2 are card games, 3 gives the number game.
  i16 screen;
  i16 dialogue;
  i16 kind;
  Cell host;
  Cell box;
  bool rebuild_when_lost;  // otherwise the grid is only redrawn
};

constexpr Host hosts[] = {
    {36, 81, 3, {7, 9}, {7, 14}, false},
    {46, 29, 2, {2, 5}, {6, 14}, true},
    {91, 23, 1, {6, 2}, {9, 2}, true},
};

// The flag is set when the hero meets the visitor, so the meeting itself is what makes it hold.
struct Visitor {
  i16 screen;
  int8_t flag;
  i16 dialogue;
};

constexpr Visitor visitors[] = {
    {26, flag_visitor26_gone, 83},
    {34, flag_visitor34_gone, 66},
    {37, flag_visitor37_gone, 65},
    {66, flag_visitor66_gone, 6},
};

// mini_game returns with a cleared screen, so each path must draw the map again. A win is written
// straight into the grid cells and then drawn, while a loss follows the host's rebuild_when_lost
// setting.
void host_game(const Host& host) {
  services.show_dialogue(host.dialogue);
  state.scratch_i = static_cast<i16>(services.mini_game(host.kind, 1));
  if (state.scratch_i == 1) {
    services.show_dialogue(25);
    cell(host.host) = 3;
    cell(host.box) = 44;
    services.play_sound_effect(1);
    draw_screen_grid();
    return;
  }
  services.show_dialogue(24);
  if (host.rebuild_when_lost)
    load_screen();
  else
    draw_screen_grid();
}

// Unlike host_game, a win here is kept in a flag, and the screen is loaded again after either
// result.
void number_game_39() {
  services.show_dialogue(57);
  state.scratch_i = static_cast<i16>(services.mini_game(3, 1));
  if (state.scratch_i == 1) {
    services.show_dialogue(58);
    set_flag(flag_numbers39_won);
    services.play_sound_effect(1);
  } else {
    services.show_dialogue(24);
  }
  load_screen();
}

// Three card games in a row on screen 97; the third win brings the box of the Used Ocarina.
void card_series_97() {
  services.show_dialogue(61);
  // The counter lives in the global state: it reads 4 after three wins, and keeps the number of
  // the lost game after a defeat. A new visit starts again from 1.
  for (state.card_streak = 1; state.card_streak <= 3; ++state.card_streak) {
    // Only the first game gets the screen wipe; the later ones begin on the screen the previous
    // game cleared.
    state.scratch_i = static_cast<i16>(services.mini_game(1, state.card_streak == 1 ? 1 : 0));
    if (state.scratch_i != 1) {
      services.show_dialogue(24);
      load_screen();
      return;
    }
    if (state.card_streak == 1) services.show_dialogue(69);
    if (state.card_streak == 2) services.show_dialogue(70);
    // The third win changes the grid cells and redraws them, without setting a flag.
    if (state.card_streak == 3) {
      services.show_dialogue(62);
      cell(7, 14) = 3;
      cell(8, 10) = 44;
      services.play_sound_effect(1);
      draw_screen_grid();
    }
  }
}

}  // namespace

// Dialogue 1 appears once, at cell (2, 14) of screen 46, because flag_game_started is set along
// with it. From then on that cell gives dialogue 0, as the other message tiles do.
void step_message_tile() {
  if (state.screen == 46 && target_is(2, 14) && !flag_set(flag_game_started)) {
    services.play_sound_effect(3);
    set_flag(flag_game_started);
    services.show_dialogue(1);
  } else {
    services.show_dialogue(0);
  }
  block_step();
}

void step_talker() {
  block_step();
  // The status screen replaces the map view, so both the grid and the status bar have to be drawn
  // again.
  if (state.screen == 46) {
    services.show_status_screen();
    draw_screen_grid();
    draw_status_bar();
    return;
  }
  for (const Talk& talk : talkers)
    if (talk.screen == state.screen) services.show_dialogue(talk.dialogue);
}

// Acts on the first visit to the cell and does nothing afterwards, not even block_step. The flag
// it sets is what step_gatekeeper asks for.
void step_hidden_spot() {
  if (target_is(9, 5) && !flag_set(flag_hidden_spot)) {
    services.play_sound_effect(4);
    set_flag(flag_hidden_spot);
    services.show_dialogue(15);
    block_step();
  }
}

// At cell (8, 4) with the door still closed, the answer depends on the hidden spot: found, the
// door flag is set and the screen reloaded; not found, dialogue 21 is shown. In other cases
// dialogue 20 follows.
void step_gatekeeper() {
  if (target_is(8, 4) && !flag_set(flag_door96_open)) {
    if (flag_set(flag_hidden_spot)) {
      set_flag(flag_door96_open);
      services.play_sound_effect(1);
      load_screen();
    } else {
      services.show_dialogue(21);
    }
  } else {
    services.show_dialogue(20);
  }
  block_step();
}

// The later dialogue needs two steps in order: step_friend on screen 69 sets flag_friend69_met,
// and only with that does step_meeting_spot set flag_friend68_arrived.
void step_waiting_person() {
  services.show_dialogue(flag_set(flag_friend68_arrived) ? 37 : 36);
  block_step();
}

void step_friend() {
  if (state.screen == 69) {
    services.play_sound_effect(4);
    services.show_dialogue(38);
    set_flag(flag_friend69_met);
    load_screen();
  } else if (state.screen == 68) {
    services.show_dialogue(37);
  }
  block_step();
}

// Does nothing, and does not call block_step, until the friend has been met. It has no test for a
// flag already set, so another call at this cell repeats the sound and the reload.
void step_meeting_spot() {
  if (target_is(5, 9) && flag_set(flag_friend69_met)) {
    services.play_sound_effect(1);
    set_flag(flag_friend68_arrived);
    load_screen();
    block_step();
  }
}

// Screens 27, 39 and 97 have their own routines and are tested before the tables. A screen found
// in neither table does nothing beyond block_step. A new host or wanderer stop needs a screen
// number not used here yet, since the first match returns.
void step_host() {
  block_step();
  if (state.screen == 27) return step_gambler();
  if (state.screen == 39) return number_game_39();
  if (state.screen == 97) return card_series_97();
  for (const Host& host : hosts)
    if (host.screen == state.screen) return host_game(host);
  for (const Wanderer& stop : wanderer_stops) {
    if (stop.screen != state.screen) continue;
    services.show_dialogue(stop.dialogue);
    set_flag(stop.flag);
    load_screen();
    return;
  }
}

// Screen 16 leads to the final enemy and is tested first. For the others the flag is set before
// the dialogue, and the reload comes last, when the flag already holds.
void step_visitor() {
  block_step();
  if (state.screen == 16) return step_final_enemy();
  for (const Visitor& visitor : visitors) {
    if (visitor.screen != state.screen) continue;
    set_flag(visitor.flag);
    services.show_dialogue(visitor.dialogue);
    services.play_sound_effect(16);
    load_screen();
    return;
  }
}

}  // namespace game
