// Building a screen: the map line, then the world flags laid over it, then the drawing.
#include "events/load_screen.h"

#include <array>
#include <initializer_list>

#include "events/event_services.h"
#include "platform/screen.h"
#include "state/game_state.h"
#include "world/status_bar.h"
#include "world/map_file.h"

namespace game {
namespace {

// A test on world flags: every listed flag has its wanted value, or (any_clear) at least one
// listed flag is clear.
struct FlagTest {
  // The first -1 ends the list, so used entries must be packed at the front.
  std::array<int8_t, 5> flags{-1, -1, -1, -1, -1};
  // Compared entry by entry with flags; not consulted when any_clear is set.
  std::array<int8_t, 5> wanted{};
  bool any_clear = false;

  // In the normal mode the first mismatch fails the test; in any_clear mode the first clear flag
  // passes it. With an empty list the normal mode holds and any_clear does not.
  bool holds() const {
    for (int i = 0; i < 5 && flags[i] >= 0; ++i) {
      bool matches = state.world_flags[flags[i]] == wanted[i];
      // With four crystal flags of which three are set, the one still at 0 makes the test hold;
      // once all four are set the loop runs out and the result is false.
      if (any_clear && state.world_flags[flags[i]] == 0) return true;
      if (!any_clear && !matches) return false;
    }
    return !any_clear;
  }
};

// The -1 entries must be spelled out: a braced list replaces the member's default, and entries
// left out would become 0, which holds() would take for flag number 0.
constexpr FlagTest clear(int f) { return {{static_cast<int8_t>(f), -1, -1, -1, -1}, {0}, false}; }
constexpr FlagTest set(int f) { return {{static_cast<int8_t>(f), -1, -1, -1, -1}, {1}, false}; }
// The flag that must be set comes first, the one that must be clear second.
constexpr FlagTest set_and_clear(int s, int c) {
  return {{static_cast<int8_t>(s), static_cast<int8_t>(c), -1, -1, -1}, {1, 0}, false};
}
// Takes its arguments the other way round from set_and_clear. clear_and_set(flag_key36,
// flag_key94) holds once flag_key94 is set and until flag_key36 is.
constexpr FlagTest clear_and_set(int c, int s) {
  return {{static_cast<int8_t>(c), static_cast<int8_t>(s), -1, -1, -1}, {0, 1}, false};
}
// Takes up to five flags. A sixth would write past the array, which the compiler rejects because
// the table below is a constant expression. The entries not filled keep their -1 and end the list.
constexpr FlagTest any_clear(std::initializer_list<int> list) {
  FlagTest t;
  int i = 0;
  for (int f : list) t.flags[i++] = static_cast<int8_t>(f);
  t.any_clear = true;
  return t;
}

// Grid rows count from 1, which leaves row 0 free to mark an unused entry.
struct At {
  int8_t row = 0, col = 0;  // row 0: unused
};

// When the test holds, the tile goes into every listed cell.
struct Override {
  i16 screen;
  FlagTest test;
  i16 tile;
  std::array<At, 3> cells;
};

// Rules run from top to bottom and all that hold are applied, so a later one wins if two write the
// same cell. On screen 27, tile 36 and the two cells of tile 18 stay until flag_gambler_beaten is
// set; from then on tile 29 lies at (8, 14) until flag_heart27 is set too.
constexpr Override overrides[] = {
    {1, clear(flag_key1), 44, {{{9, 13}}}},
    {3, clear(flag_boss3_beaten), 48, {{{4, 12}}}},
    {3, clear(flag_northern_crystal), 39, {{{4, 14}}}},
    {3, set_and_clear(flag_northern_crystal, flag_lawnmower), 44, {{{6, 7}}}},
    {7, clear(flag_arena_boss3), 48, {{{5, 5}}}},
    {7, clear(flag_arena_boss4), 48, {{{7, 9}}}},
    {7, clear(flag_arena_boss5), 48, {{{3, 9}}}},
    {7, clear(flag_arena_boss6), 48, {{{5, 13}}}},
    {7, any_clear({flag_arena_boss3, flag_arena_boss4, flag_arena_boss5, flag_arena_boss6}), 31, {{{10, 9}}}},
    {9, clear(flag_diving_suit), 46, {{{8, 11}}}},
    {9, clear(flag_door9_open), 31, {{{5, 16}}}},
    {12, clear(flag_heart12), 29, {{{6, 9}}}},
    {17, clear(flag_spiked_boots), 46, {{{7, 9}}}},
    {17, clear(flag_spiked_boots), 31, {{{10, 8}}}},
    {19, set(flag_diving_suit), 5, {{{8, 11}}}},
    {23, clear(flag_ocarina23), 49, {{{8, 15}}}},
    {25, clear(flag_secret25_open), 18, {{{1, 2}}}},
    {26, clear(flag_visitor26_gone), 37, {{{6, 8}}}},
    {27, clear(flag_gambler_beaten), 36, {{{6, 9}}}},
    {27, clear(flag_gambler_beaten), 18, {{{5, 1}, {6, 1}}}},
    {27, clear_and_set(flag_heart27, flag_gambler_beaten), 29, {{{8, 14}}}},
    {28, set(flag_diving_suit), 0, {{{9, 11}}}},
    {30, clear(flag_boss30_beaten), 48, {{{4, 8}}}},
    {30, clear(flag_eastern_crystal), 39, {{{5, 12}}}},
    {31, clear(flag_heart31), 29, {{{4, 3}}}},
    {32, clear(flag_ocarina32), 49, {{{2, 4}}}},
    {34, set_and_clear(flag_visitor37_gone, flag_visitor34_gone), 37, {{{2, 11}}}},
    {34, clear(flag_visitor34_gone), 31, {{{1, 9}}}},
    {35, clear(flag_heart35), 29, {{{3, 3}}}},
    {36, any_clear({flag_western_crystal, flag_southern_crystal, flag_northern_crystal, flag_eastern_crystal}),
     31, {{{5, 9}}}},
    {36, clear_and_set(flag_key36, flag_key94), 36, {{{7, 9}}}},
    {36, set(flag_western_crystal), 39, {{{3, 6}}}},
    {36, set(flag_southern_crystal), 39, {{{6, 7}}}},
    {36, set(flag_northern_crystal), 39, {{{5, 11}}}},
    {36, set(flag_eastern_crystal), 39, {{{2, 10}}}},
    {37, set_and_clear(flag_southern_crystal, flag_visitor37_gone), 37, {{{4, 6}}}},
    {37, set_and_clear(flag_southern_crystal, flag_visitor37_gone), 9, {{{2, 12}}}},
    {38, clear(flag_door38_open), 31, {{{1, 8}}}},
    {38, set_and_clear(flag_visitor34_gone, flag_dragon_ring), 46, {{{6, 14}}}},
    {39, clear(flag_numbers39_won), 13, {{{8, 9}}}},
    {39, clear(flag_numbers39_won), 36, {{{3, 11}}}},
    {39, clear(flag_bomb_briefcase), 44, {{{3, 5}}}},
    {40, clear(flag_secret40_open), 31, {{{5, 1}}}},
    {40, clear(flag_heavy_axe), 46, {{{4, 3}}}},
    {41, clear(flag_door41_open), 31, {{{9, 9}}}},
    {41, clear_and_set(flag_wanderer41, flag_western_crystal), 36, {{{5, 4}}}},
    {43, clear(flag_lever43_pulled), 25, {{{5, 7}, {5, 8}, {5, 9}}}},
    {45, clear(flag_teleport), 31, {{{6, 1}}}},
    {46, clear(flag_start_door_open), 31, {{{10, 9}}}},
    {46, clear_and_set(flag_key46, flag_wanderer86), 36, {{{2, 5}}}},
    {47, clear(flag_teleport), 31, {{{6, 16}}}},
    {49, clear(flag_door49_open), 31, {{{5, 3}}}},
    {49, clear(flag_heart49), 29, {{{5, 14}}}},
    {51, clear(flag_ocarina51), 49, {{{7, 14}}}},
    {56, clear(flag_teleport), 31, {{{10, 9}}}},
    {58, clear(flag_iron_boots), 44, {{{6, 14}}}},
    {65, clear_and_set(flag_wanderer65, flag_wanderer41), 36, {{{2, 14}}}},
    {66, clear(flag_visitor66_gone), 37, {{{2, 11}}}},
    {66, clear(flag_visitor66_gone), 31, {{{7, 9}}}},
    {68, set(flag_friend68_arrived), 41, {{{5, 9}}}},
    {68, set_and_clear(flag_friend68_arrived, flag_heart68), 29, {{{8, 9}}}},
    {69, clear(flag_friend69_met), 41, {{{9, 15}}}},
    {71, clear(flag_western_crystal), 39, {{{6, 8}}}},
    {71, clear(flag_boss71_beaten), 48, {{{7, 14}}}},
    {77, clear(flag_door77_open), 31, {{{5, 15}}}},
    {82, clear_and_set(flag_wanderer82, flag_wanderer65), 36, {{{4, 9}}}},
    {86, clear_and_set(flag_wanderer86, flag_wanderer82), 36, {{{6, 13}}}},
    {88, any_clear({flag_ocarina51, flag_ocarina93, flag_ocarina23, flag_ocarina32, flag_ocarina88}), 31,
     {{{6, 16}}}},
    {88, clear(flag_ocarina88), 49, {{{4, 15}}}},
    {91, clear(flag_key91), 36, {{{6, 2}}}},
    {93, clear(flag_ocarina93), 49, {{{9, 12}}}},
    {96, clear(flag_door96_open), 31, {{{5, 16}}}},
    {97, set_and_clear(flag_visited_88, flag_used_ocarina), 36, {{{7, 14}}}},
    {98, clear(flag_boss98_beaten), 48, {{{6, 10}}}},
    {98, clear(flag_southern_crystal), 39, {{{5, 5}}}},
    {99, set(flag_southern_crystal), 28, {{{7, 13}}}},
};

// The pictures of unbeaten bosses, drawn over the finished screen.
struct BossPicture {
  // The picture is drawn as long as unless_flag is clear, and a screen may have several rows:
  // screen 7 can show three at once.
  i16 screen;
  int8_t unless_flag;
  i16 portrait;
};

constexpr BossPicture boss_pictures[] = {
    {7, flag_arena_boss3, 25}, {7, flag_arena_boss4, 26},  {7, flag_arena_boss6, 28},
    {30, flag_boss30_beaten, 21}, {71, flag_boss71_beaten, 18}, {98, flag_boss98_beaten, 19},
};

}  // namespace

// Works from state.screen and the hero's cell, so callers that move him to another screen must set
// both first. Handlers that set a flag call this afterwards to make the change visible.
void load_screen() {
  // Comes first because the rules below write into the fresh grid. A rule that no longer holds
  // needs no undoing: its tile is simply not laid again.
  build_screen_grid();

  // Entering these screens is itself an event.
  if (state.screen == 80) state.north_walk = 1;
  // A world flag, since the rule for screen 97 asks for it later. The north_walk value set above
  // is what step_counted_ground compares with 1 on screen 40.
  if (state.screen == 88) set_flag(flag_visited_88);

  // There is no break after a match, as many screens have more than one rule.
  for (const Override& rule : overrides) {
    if (rule.screen != state.screen || !rule.test.holds()) continue;
    for (At at : rule.cells)
      if (at.row != 0) state.grid[at.row][at.col] = rule.tile;
  }

  // Read after the rules, so it holds the tile they may have put under the hero rather than the
  // one from the map line.
  state.tile_under_hero = state.grid[state.hero_row][state.hero_col];
  // Both counts start over on any rebuild, not just on entering: opening a door or taking an item
  // on the same screen also sends them back to 0.
  state.trampled_count = 0;
  state.mowed_count = 0;

  draw_screen_grid();
  draw_status_bar();

  // Runs after the grid is drawn so that the pictures lie on top of it.
  for (const BossPicture& picture : boss_pictures)
    if (picture.screen == state.screen && !flag_set(picture.unless_flag)) services.draw_portrait(picture.portrait);
  // The dark screen: only its outer ring of cells shows until the hero walks through it.
  if (state.screen == 15) platform::draw_line(16, 56, 239, 183, 0, platform::LineStyle::filled_box);
}

}  // namespace game
