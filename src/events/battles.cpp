// Opponents, guards, bosses and roaming monsters start battles; crystals; the final enemy.
#include "events/event_services.h"
#include "events/handlers.h"
#include "events/load_screen.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "state/reentry.h"
#include "world/map_file.h"

namespace game {
namespace {

// After the fight the guard cell becomes ground (3) and the box cell an item box (44).
struct Guard {
  i16 screen;
  i16 dialogue;
  Cell guard;
  Cell box;
};

constexpr Guard guards[] = {
    {9, 48, {8, 11}, {6, 3}},
    {17, 94, {7, 9}, {7, 3}},
    {38, 48, {6, 14}, {6, 3}},
    {40, 33, {4, 3}, {5, 9}},
};

// battle is the number handed to the battle code, unrelated to the screen number: screen 3 leads
// to battle 5.
struct Boss {
  i16 screen;
  i16 dialogue;
  i16 battle;
  int8_t flag;
};

constexpr Boss bosses[] = {
    {3, 74, 5, flag_boss3_beaten},
    {30, 77, 6, flag_boss30_beaten},
    {71, 75, 3, flag_boss71_beaten},
    {98, 76, 4, flag_boss98_beaten},
};

// The four bosses of the arena on screen 7.
struct ArenaBoss {
  // These bosses share one screen, so the cell the hero walks into tells them apart.
  Cell at;
  i16 battle;
  int8_t flag;
};

constexpr ArenaBoss arena_bosses[] = {
    {{5, 5}, 3, flag_arena_boss3},
    {{7, 9}, 4, flag_arena_boss4},
    {{3, 9}, 5, flag_arena_boss5},
    {{5, 13}, 6, flag_arena_boss6},
};

// Crystals that are simply taken; screen 3's crystal is guarded by a battle.
struct Crystal {
  i16 screen;
  int8_t flag;
  i16 dialogue;
};

constexpr Crystal crystals[] = {
    {30, flag_eastern_crystal, 47},
    {71, flag_western_crystal, 44},
    {98, flag_southern_crystal, 45},
};

}  // namespace

// flag_teleport records the win and keeps the battle from being offered again. The mistake count
// is cleared so that an earlier battle's errors do not weigh on this one.
void step_sage() {
  block_step();
  state.battle_mistakes = 0;
  if (!flag_set(flag_teleport)) {
    services.show_dialogue(3);
    services.screen_wipe(2);
    // A lost first battle is no game over: the hero may try again at once.
    state.scratch_i = static_cast<i16>(services.boss_battle(1));
    if (state.scratch_i == 1) {
      set_flag(flag_teleport);
      services.show_dialogue(4);
      ++state.sprays;
    } else {
      services.show_dialogue(5);
    }
    // The battle leaves a cleared screen, so the map is rebuilt after either result. The refill
    // that follows matters most after a defeat, which leaves the energy at 0.
    load_screen();
    state.energy = state.max_energy;
  }
  // Tested after the battle too, so the winner hears the reminder about the teleport at once.
  if (flag_set(flag_teleport)) services.show_dialogue(49);
}

void step_guard() {
  block_step();
  for (const Guard& guard : guards) {
    if (guard.screen != state.screen) continue;
    services.show_dialogue(guard.dialogue);
    services.screen_wipe(2);
    // No result is looked at here: whatever follows fight_or_lose is the reward for winning.
    fight_or_lose(2);
    services.show_dialogue(34);
    // The win is recorded in the grid cells alone and no flag is set, hence a plain redraw of the
    // grid instead of load_screen.
    cell(guard.guard) = 3;
    cell(guard.box) = 44;
    services.play_sound_effect(1);
    draw_screen_grid();
    return;
  }
}

// Screen 7 is matched by cell, the other screens by number. The second table has no row for screen
// 7, so an arena fight brings neither its dialogue nor its spray. The flag is set before
// load_screen so that it already holds when the screen is rebuilt.
void step_boss() {
  if (state.screen == 7) {
    services.screen_wipe(2);
    for (const ArenaBoss& boss : arena_bosses) {
      if (!target_is(boss.at.row, boss.at.col)) continue;
      fight_or_lose(boss.battle);
      set_flag(boss.flag);
      services.play_sound_effect(1);
      load_screen();
    }
  }
  for (const Boss& boss : bosses) {
    if (boss.screen != state.screen) continue;
    services.show_dialogue(boss.dialogue);
    services.screen_wipe(2);
    fight_or_lose(boss.battle);
    set_flag(boss.flag);
    services.show_dialogue(84);
    ++state.sprays;
    services.play_sound_effect(1);
    load_screen();
  }
  block_step();
}

// The monster's cell is overwritten with 5 and no flag is set, so the change lives in the current
// grid.
void step_monster() {
  services.screen_wipe(2);
  fight_or_lose(7);
  target_cell() = 5;
  draw_screen_grid();
  block_step();
}

// Reached through step_host on screen 27, which has already called block_step.
void step_gambler() {
  block_step();
  services.show_dialogue(85);
  services.screen_wipe(2);
  fight_or_lose(8);
  services.show_dialogue(95);
  services.play_sound_effect(21);
  services.show_dialogue(96);
  set_flag(flag_gambler_beaten);
  services.play_sound_effect(1);
  ++state.sprays;
  load_screen();
}

// Screen 3 runs its battle first and has no row in the table, so the loop then finds nothing for
// it. The other crystals set their flag at once. Both paths meet at the refill.
void step_crystal() {
  block_step();
  if (state.screen == 3) {
    services.play_sound_effect(17);
    services.play_sound_effect(18);
    services.show_dialogue(46);
    platform::clear_screen();
    services.show_dialogue(73);
    services.play_sound_effect(20);
    fight_or_lose(2);
    services.show_dialogue(34);
    set_flag(flag_northern_crystal);
    services.play_sound_effect(1);
    load_screen();
  }
  for (const Crystal& crystal : crystals) {
    if (crystal.screen != state.screen) continue;
    set_flag(crystal.flag);
    services.play_sound_effect(17);
    services.play_sound_effect(18);
    services.show_dialogue(crystal.dialogue);
  }
  // Every crystal, also those shown on screen 36, refills the hero's energy.
  state.energy = state.max_energy;
  load_screen();
}

// Reached through step_visitor on screen 16. The two battles run back to back, and the handler
// ends by jumping to the title loop.
void step_final_enemy() {
  block_step();
  services.show_dialogue(97);
  services.screen_wipe(2);
  // Battle 9 cannot be lost for good: whatever its result, battle 10 follows with full energy.
  state.scratch_i = static_cast<i16>(services.boss_battle(9));
  services.show_dialogue(98);
  services.play_sound_effect(21);
  services.show_dialogue(99);
  // Needed after a lost battle 9: a hero with no energy would lose battle 10 during its set-up.
  // Clearing the mistakes likewise gives that battle a full count of ten.
  state.energy = state.max_energy;
  state.battle_mistakes = 0;
  fight_or_lose(10);
  services.show_dialogue(101);
  // Switches colour 0 between two values twenty times with a sound at each change; the palette
  // call after the loop restores it.
  for (int i = 0; i < 20; ++i) {
    platform::set_palette(0, 4);
    services.play_sound_effect(11);
    platform::set_palette(0, 14);
    services.play_sound_effect(11);
  }
  services.play_sound_effect(16);
  platform::set_palette(0, 0);
  platform::play_music("p2p4p64");
  services.show_dialogue(102);
  services.show_dialogue(103);
  services.ending_sequence();
  jump_to(Reentry::title_loop);
}

}  // namespace game
