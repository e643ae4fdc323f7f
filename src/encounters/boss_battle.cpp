// The boss battle: stars fall in numbered lanes and the player shoots the lowest one with its
// lane's digit; hits drain the boss, every tenth mistake costs the hero a heart.
#include "encounters/boss_battle.h"

#include <array>
#include <string>

#include "state/sound_effects.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "state/game_state.h"
#include "world/portraits.h"

namespace game {
namespace {

using namespace platform;

// When the boss's energy becomes `at`, the delay between two new stars becomes `delay`.
struct SpeedUp {
  // Compared for equality with the energy left, which falls by one per hit, so a threshold below
  // the starting energy is met exactly once.
  int at;
  // Counted in calls of one_pass, as drop_delay is.
  int delay;
};

// enemy_energy is the number of hits needed to win. Zude, for example, starts with 200 and a star
// every 23 passes; at 150 left the gap drops to 21, at 100 to 19 and at 50 to 17.
struct Boss {
  Bilingual name;
  int portrait;
  int lane_count;
  int drop_delay;
  int enemy_energy;
  std::array<SpeedUp, 8> speed_ups;  // unused entries have at = 0
};

// clang-format off
constexpr std::array<Boss, 10> bosses{{
    {{"The Sage"_cp, "El Sabio"_cp},      36, 4, 25,   40, {}},
    {{"Zude"_cp, "Zude"_cp},              30, 4, 23,  200, {{{150, 21}, {100, 19}, {50, 17}}}},
    {{"Klawkill"_cp, "Klawkill"_cp},      31, 3, 20,  200, {{{150, 18}, {100, 15}, {50, 13}}}},
    {{"Zombgore"_cp, "Zombgore"_cp},      32, 4, 25,  220, {{{170, 22}, {110, 20}, {10, 12}}}},
    {{"Pikarnage"_cp, "Pikarnage"_cp},    33, 5, 25,  250, {{{200, 23}, {150, 21}, {100, 18}, {20, 14}}}},
    {{"Doomskull"_cp, "Doomskull"_cp},    34, 6, 25,  300, {{{250, 23}, {200, 20}, {150, 18}, {100, 16}, {50, 14}, {10, 10}}}},
    {{"Klawkill"_cp, "Klawkill"_cp},      31, 3, 17,   50, {{{40, 15}, {30, 13}, {20, 11}, {10, 9}, {5, 8}}}},
    {{"The Gambler"_cp, "El Jugador"_cp}, 35, 7, 24,  400, {{{350, 23}, {300, 22}, {250, 20}, {200, 19}, {150, 18}, {100, 16}, {50, 14}}}},
    {{"Dharkan"_cp, "Dharkan"_cp},        37, 9, 25, 5000, {{{4995, 12}, {4990, 1}}}},
    {{"Dharkan"_cp, "Dharkan"_cp},        37, 9, 25,  500, {{{400, 23}, {300, 22}, {250, 20}, {200, 19}, {150, 18}, {100, 17}, {50, 16}, {10, 10}}}},
}};
// clang-format on

constexpr int field_rows = 10;
const std::string heart(1, '\x03');

enum class Outcome { going, won, lost };

// Holds what belongs to one battle; hearts, sprays and the mistake count live in the global state
// and carry over to the next. field and pending_lanes describe the same stars and must change
// together: entry i of pending_lanes, counted from 0, lies in row i + 1.
struct Battle {
  int boss = 0;
  const Boss* row = nullptr;
  int lane_count = 0;
  int drop_delay = 0;
  int enemy_energy = 0;
  // field[lane][row], lanes 1..9 and rows 1..10 (row 1 at the top); index 0 unused
  std::array<std::array<int, field_rows + 1>, 10> field{};
  std::string pending_lanes;  // lane digits of the stars on the field, newest first
  int pass_counter = 0;
  int blink_state = 1;
  Outcome outcome = Outcome::going;
};

void print_at(int row, int col, std::string_view s) {
  locate(row, col);
  print_text(s);
}

void print_enemy_line(const Battle& b) {
  set_text_color(9);
  print_at(5, 1, pick({"ENEMY:"_cp, "ENEMIGO:"_cp}));
  print_number(b.enemy_energy);
}

void print_mistakes_line() {
  set_text_color(9);
  print_at(21, 1, pick({"Mistakes:"_cp, "Errores:"_cp}));
  set_text_color(12);
  print_number(state.battle_mistakes);
  print_text("/ 10 ");
}

void clear_marker_row(const Battle& b) { print_at(19, 2, blanks(2 * b.lane_count)); }

// Writes a blank for an empty cell too, which erases the stars from their former places.
void draw_battle_field(const Battle& b) {
  set_text_color(14);
  for (int lane = 1; lane <= b.lane_count; ++lane)
    for (int r = 1; r <= field_rows; ++r) print_at(7 + r, 2 * lane, b.field[lane][r] ? "*" : " ");
}

// The hero's hearts; an empty row of hearts loses the battle.
void draw_battle_hearts(Battle& b) {
  for (int i = 1; i <= state.max_energy; ++i) {
    set_text_color(state.energy >= i ? 12 : 8);
    print_at(23, i, heart);
  }
  // A loss is decided here. set_up calls this as well, so a hero who enters without energy loses
  // before the first pass.
  if (state.energy == 0) {
    b.outcome = Outcome::lost;
    return;
  }
  set_text_color(9);
  print_at(21, 24, "Spray:");
  set_text_color(14);
  print_number(state.sprays);
}

// Filler entries are skipped by the test for 0; otherwise they would match when the energy reaches
// 0 and set the delay to 0.
void update_drop_delay(Battle& b) {
  if (b.boss < 1 || b.boss > 10) return;
  for (const SpeedUp& s : b.row->speed_ups)
    if (s.at != 0 && s.at == b.enemy_energy) b.drop_delay = s.delay;
}

void lose_heart(Battle& b) {
  state.energy -= 1;
  draw_battle_hearts(b);
  // After the last heart this effect is left to finish, which plays it itself.
  if (b.outcome != Outcome::lost) play_sound_effect(16);
  // The count starts over also when this was the last heart: the mistakes outlive the battle,
  // and a later one must not open with ten of them and an instant heart loss.
  state.battle_mistakes = 0;
}

void new_star(Battle& b) {
  int k = 1 + random_int(b.lane_count);
  // Inserting in front keeps the oldest, and so lowest, star at the back, where shoot and the
  // marker look for it.
  b.pending_lanes.insert(b.pending_lanes.begin(), static_cast<char>('0' + k));
  for (int lane = 1; lane <= b.lane_count; ++lane) {
    // Copies from the bottom up so that no row is overwritten before it has moved. A star in row
    // 10 drops off the field here, and one_pass then removes its entry from pending_lanes.
    for (int r = field_rows - 1; r >= 1; --r) b.field[lane][r + 1] = b.field[lane][r];
    b.field[lane][1] = 0;
  }
  b.field[k][1] = 1;
  draw_battle_field(b);
  if (state.energy < 3) {
    locate(2, 1);
    b.blink_state = -b.blink_state;
    set_text_color(b.blink_state == 1 ? 12 : 14);
    print_text(pick({"LOW ENERGY!"_cp, "¡BAJA ENERGIA!"_cp}));
  }
}

// Needs at least one pending star, because back() on an empty string is undefined; one_pass
// returns early when there is none. A digit above lane_count is ignored: with four lanes, 7 costs
// nothing, while a wrong digit from 1 to 4 is a mistake.
void shoot(Battle& b, int d) {
  int lowest = b.pending_lanes.back() - '0';
  if (d != lowest && d <= b.lane_count) state.battle_mistakes += 1;
  if (d == lowest) {
    b.pending_lanes.pop_back();
    clear_marker_row(b);
    for (int r = field_rows; r >= 1; --r)
      if (b.field[d][r] == 1) {
        b.field[d][r] = 0;
        break;
      }
    draw_battle_field(b);
    b.enemy_energy -= 1;
    update_drop_delay(b);
    print_enemy_line(b);
    if (b.enemy_energy == 0) {
      b.outcome = Outcome::won;
      return;
    }
  }
  // Testing for exactly 10 is enough because the count rises by one at a time and is tested after
  // each rise.
  if (state.battle_mistakes == 10) lose_heart(b);
}

// Space bar: the battle stands still while the question waits.
void spray_request(Battle& b) {
  set_text_color(15);
  locate(1, 1);
  // Battle 9 neither waits for a key nor spends a spray; the notice stays on row 1 while the stars
  // go on falling.
  if (b.boss == 9) {
    print_text(pick({"Sprays are disabled!"_cp, "¡Los Sprays están desactivados!"_cp}));
    return;
  }
  print_text(pick({"Use a First-Aid Spray? [y/n]"_cp, "¿Usar Spray de Primeros Auxilios? [s/n]"_cp}));
  for (;;) {
    state.key_string = upper(poll_key());
    if (state.key_string == "S" || state.key_string == "Y") {
      // With no sprays left the question stays open after the beep, and N is the way out.
      if (state.sprays > 0) {
        state.sprays -= 1;
        state.energy = state.max_energy;
        state.battle_mistakes = 0;
        // Both records of the stars are emptied together. pass_counter runs on, so the next star
        // comes no later than it would have.
        b.pending_lanes.clear();
        b.field = {};
        play_sound_effect(21);
        draw_battle_field(b);
        draw_battle_hearts(b);
        clear_marker_row(b);
        // Removes the low-energy warning, which new_star redraws but does not erase.
        print_at(2, 1, blanks(15));
        break;
      }
      beep();
      flush_keys();
    } else if (state.key_string == "N") {
      break;
    }
  }
  print_at(1, 1, blanks(40));
}

void set_up(Battle& b, int boss) {
  clear_screen();
  draw_portrait(state.language == 1 ? 22 : 23);
  b.blink_state = 1;
  draw_portrait(29);

  b.boss = boss;
  // Battles 1 to 9 use indexes 0 to 8; any other number gets the last row, which is how battle 10
  // finds its own.
  b.row = &bosses[(boss >= 1 && boss <= 9) ? boss - 1 : 9];
  draw_portrait(b.row->portrait);
  b.lane_count = b.row->lane_count;
  b.drop_delay = b.row->drop_delay;
  b.enemy_energy = b.row->enemy_energy;

  set_text_color(15);
  // The lanes need one more line than their number: four lanes have lines at x = 4, 20, 36, 52 and
  // 68.
  draw_line(4, 50, 4, 140, 12, LineStyle::line);
  for (int i = 1; i <= b.lane_count; ++i) {
    draw_line(4 + 16 * i, 50, 4 + 16 * i, 140, 12, LineStyle::line);
    print_at(18, 2 * i, std::string(1, static_cast<char>('0' + i)));
  }

  b.pass_counter = 0;
  print_enemy_line(b);
  print_at(19, 24, pick(b.row->name));
  print_at(10, 24, "Revo-Reriza");
  print_at(22, 1, "Revo-Reriza:");
  draw_battle_hearts(b);
}

void one_pass(Battle& b) {
  play_music("p64");
  b.pass_counter += 1;
  // The counter can already be past the delay when a hit shortens it. With 19 passes counted and
  // the delay cut from 21 to 18, the next pass reaches 20 and drops a star; a test for equality
  // would miss it.
  if (b.pass_counter >= b.drop_delay) {
    new_star(b);
    b.pass_counter = 0;
  }
  // Eleven entries mean that the oldest star has just left row 10. It stands last in the string,
  // so cutting to ten removes exactly that one, and the miss counts as a mistake.
  if (b.pending_lanes.size() == 11) {
    b.pending_lanes.resize(10);
    state.battle_mistakes += 1;
  }
  print_mistakes_line();
  if (state.battle_mistakes == 10) {
    lose_heart(b);
    if (b.outcome != Outcome::going) return;
  }
  // Without a star no key is read, so neither a shot nor a spray is possible, and the back() calls
  // below always have an entry.
  if (b.pending_lanes.empty()) return;

  set_text_color(15);
  clear_marker_row(b);
  print_at(19, 2 * (b.pending_lanes.back() - '0'), "*");

  state.key_string = poll_key();
  const std::string& key = state.key_string;
  if (key.size() != 1) return;
  if (key[0] == battle_win_key) b.outcome = Outcome::won;
  else if (key[0] == ' ') spray_request(b);
  else if (key[0] >= '1' && key[0] <= '9') shoot(b, key[0] - '0');
}

int finish(const Battle& b) {
  set_text_color(15);
  if (b.outcome == Outcome::won) {
    // Blanks the side of the loser: the boss's name stands on row 19, the hero's on row 10, which
    // the other branch covers.
    for (int r = 12; r <= 19; ++r) print_at(r, 24, blanks(17));
    print_at(1, 1, blanks(40));
    print_at(1, 1, pick({"YOU WIN!"_cp, "¡HAS GANADO!"_cp}));
    print_at(2, 1, blanks(15));
    if (b.boss == 10) {
      play_sound_effect(17);
      play_sound_effect(18);
    } else {
      play_sound_effect(5);
    }
    clear_screen();
    return 1;
  }
  for (int r = 3; r <= 10; ++r) print_at(r, 24, blanks(17));
  print_at(1, 1, blanks(40));
  print_at(1, 1, pick({"YOU LOSE!"_cp, "¡HAS PERDIDO!"_cp}));
  print_at(2, 1, blanks(15));
  play_sound_effect(16);
  play_sound_effect(15);
  clear_screen();
  return 0;
}

}  // namespace

// Hearts and mistakes are taken as they stand in the state, so a caller that wants a fresh start
// must set them first. The screen is left cleared, and redrawing the map is up to the caller.
int boss_battle(int boss) {
  Battle b;
  set_up(b, boss);
  while (b.outcome == Outcome::going) one_pass(b);
  return finish(b);
}

}  // namespace game
