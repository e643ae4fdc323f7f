// Secrets that open after enough tall grass was mowed or enough counted ground trampled in one
// visit of a screen, and the walk due north from screen 80 to screen 40.
#include "events/event_services.h"
#include "events/handlers.h"
#include "events/load_screen.h"
#include "world/map_file.h"

namespace game {
namespace {

// When the count is reached (and the guard flag, if any, is still clear) the tile goes into
// the cell; a cell row of 0 means the target cell.
struct CountRule {
  i16 screen;
  i16 count;  // 0: on every step
  int8_t unless_flag;  // -1: none
  int8_t sets_flag;    // -1: none
  Cell at;
  i16 tile;
};

constexpr CountRule mowing_rules[] = {
    {25, 6, flag_secret25_open, flag_secret25_open, {1, 2}, 5},
    {29, 78, -1, -1, {1, 9}, 0},
    {32, 14, flag_heart32, -1, {0, 0}, 29},
    {94, 49, -1, -1, {5, 9}, 12},
    {96, 23, flag_heart96, -1, {9, 15}, 29},
};

constexpr CountRule trampling_rules[] = {
    {6, 1, -1, -1, {2, 14}, 5},
    {6, 2, -1, -1, {8, 10}, 43},
    {8, 1, -1, -1, {6, 2}, 5},
    {8, 2, -1, -1, {7, 14}, 5},
    {8, 3, -1, -1, {4, 15}, 5},
    {18, 0, -1, -1, {2, 12}, 5},
    {19, 0, -1, -1, {7, 14}, 5},
    {61, 0, -1, -1, {10, 15}, 5},
    {83, 0, -1, -1, {2, 4}, 28},
    {95, 0, -1, -1, {9, 15}, 28},
    {100, 90, flag_heart100, -1, {5, 8}, 29},
};

// Applies the first rule of the screen that the count meets: sound, redraw, the hero stops.
template <std::size_t N>
void apply_count_rule(const CountRule (&rules)[N], i16 count) {
  for (const CountRule& rule : rules) {
    if (rule.screen != state.screen) continue;
    if (rule.count != 0 && rule.count != count) continue;
    if (rule.unless_flag >= 0 && flag_set(rule.unless_flag)) continue;
    if (rule.sets_flag >= 0) set_flag(rule.sets_flag);
    cell(rule.at) = rule.tile;
    services.play_sound_effect(1);
    draw_screen_grid();
    block_step();
    return;
  }
}

}  // namespace

void step_tall_grass() {
  if (!flag_set(flag_lawnmower)) return;
  ++state.mowed_count;
  target_cell() = 0;
  apply_count_rule(mowing_rules, state.mowed_count);
}

void step_counted_ground() {
  ++state.trampled_count;
  target_cell() = target_cell() == 1 ? 0 : 5;
  if (state.screen == 40) {
    if (state.north_walk == 1 && !flag_set(flag_secret40_open)) {
      services.play_sound_effect(1);
      block_step();
      set_flag(flag_secret40_open);
      load_screen();
    }
    return;
  }
  apply_count_rule(trampling_rules, state.trampled_count);
}

}  // namespace game
