// The rules of the world as the step handlers and the screen builder apply them, written as
// tables: the flag overrides of every screen, the items, doors, hearts and battles.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "state/game_state.h"

namespace game::worldcheck {

// Tile numbers with a role in the rules.
namespace tile {
inline constexpr int ground = 0, counted = 1, tall_grass = 2, guard_gone = 3, heart_gone = 4, sand = 5;
inline constexpr int block_floor = 7, hidden_spot = 8, dirt = 9, counted_sand = 10, lever = 11, rock = 12;
inline constexpr int wall = 13, sand_wall = 15, secret_wall = 18, iron_ground = 19, dead_block = 20;
inline constexpr int block1 = 21, block2 = 22, cracked_rock = 23, broken_rock = 24, water = 25;
inline constexpr int message = 27, talker = 28, heart = 29, sage = 30, door = 31, gatekeeper = 32;
inline constexpr int host = 36, visitor = 37, crystal = 39, meeting_spot = 40, friend_ = 41, waiting = 42;
inline constexpr int ice = 43, item_box = 44, warp = 45, guard = 46, cracked_wall = 47, boss = 48;
inline constexpr int ocarina_spot = 49, monster = 50;
}  // namespace tile

// Tiles the hero walks onto (some only with an item: iron ground, water, ice slides).
constexpr bool enterable(int t) {
  switch (t) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10:
    case 19: case 25: case 26: case 35: case 38: case 40: case 43: case 45:
      return true;
    default:
      return false;
  }
}

// A test on world flags: every listed flag has its wanted value, or (any_clear) one of them is 0.
struct FlagTest {
  std::array<int8_t, 5> flags{-1, -1, -1, -1, -1};
  std::array<int8_t, 5> wanted{};
  bool any_clear = false;

  template <class Flags>
  constexpr bool holds(const Flags& f) const {
    for (int i = 0; i < 5 && flags[i] >= 0; ++i) {
      if (any_clear && f[flags[i]] == 0) return true;
      if (!any_clear && f[flags[i]] != wanted[i]) return false;
    }
    return !any_clear;
  }
};
constexpr FlagTest when_clear(int f) { return {{int8_t(f), -1, -1, -1, -1}, {0}, false}; }
constexpr FlagTest when_set(int f) { return {{int8_t(f), -1, -1, -1, -1}, {1}, false}; }
constexpr FlagTest when(int f1, int v1, int f2, int v2) {
  return {{int8_t(f1), int8_t(f2), -1, -1, -1}, {int8_t(v1), int8_t(v2)}, false};
}
constexpr FlagTest when_any_clear(int a, int b, int c, int d, int e = -1) {
  return {{int8_t(a), int8_t(b), int8_t(c), int8_t(d), int8_t(e)}, {}, true};
}

// When its test holds, the screen builder puts the tile into the cell.
struct Override {
  int8_t screen, row, col, tile;
  FlagTest test;
};

inline constexpr FlagTest arena_unbeaten = when_any_clear(flag_arena_boss3, flag_arena_boss4, flag_arena_boss5, flag_arena_boss6);
inline constexpr FlagTest crystals_missing =
    when_any_clear(flag_western_crystal, flag_southern_crystal, flag_northern_crystal, flag_eastern_crystal);
inline constexpr FlagTest songs_missing =
    when_any_clear(flag_ocarina51, flag_ocarina93, flag_ocarina23, flag_ocarina32, flag_ocarina88);

inline constexpr Override overrides[] = {
    {1, 9, 13, 44, when_clear(flag_key1)},
    {3, 4, 12, 48, when_clear(flag_boss3_beaten)},
    {3, 4, 14, 39, when_clear(flag_northern_crystal)},
    {3, 6, 7, 44, when(flag_northern_crystal, 1, flag_lawnmower, 0)},
    {7, 5, 5, 48, when_clear(flag_arena_boss3)},
    {7, 7, 9, 48, when_clear(flag_arena_boss4)},
    {7, 3, 9, 48, when_clear(flag_arena_boss5)},
    {7, 5, 13, 48, when_clear(flag_arena_boss6)},
    {7, 10, 9, 31, arena_unbeaten},
    {9, 8, 11, 46, when_clear(flag_diving_suit)},
    {9, 5, 16, 31, when_clear(flag_door9_open)},
    {12, 6, 9, 29, when_clear(flag_heart12)},
    {17, 7, 9, 46, when_clear(flag_spiked_boots)},
    {17, 10, 8, 31, when_clear(flag_spiked_boots)},
    {19, 8, 11, 5, when_set(flag_diving_suit)},
    {23, 8, 15, 49, when_clear(flag_ocarina23)},
    {25, 1, 2, 18, when_clear(flag_secret25_open)},
    {26, 6, 8, 37, when_clear(flag_visitor26_gone)},
    {27, 6, 9, 36, when_clear(flag_gambler_beaten)},
    {27, 5, 1, 18, when_clear(flag_gambler_beaten)},
    {27, 6, 1, 18, when_clear(flag_gambler_beaten)},
    {27, 8, 14, 29, when(flag_heart27, 0, flag_gambler_beaten, 1)},
    {28, 9, 11, 0, when_set(flag_diving_suit)},
    {30, 4, 8, 48, when_clear(flag_boss30_beaten)},
    {30, 5, 12, 39, when_clear(flag_eastern_crystal)},
    {31, 4, 3, 29, when_clear(flag_heart31)},
    {32, 2, 4, 49, when_clear(flag_ocarina32)},
    {34, 2, 11, 37, when(flag_visitor37_gone, 1, flag_visitor34_gone, 0)},
    {34, 1, 9, 31, when_clear(flag_visitor34_gone)},
    {35, 3, 3, 29, when_clear(flag_heart35)},
    {36, 5, 9, 31, crystals_missing},
    {36, 7, 9, 36, when(flag_key36, 0, flag_key94, 1)},
    {36, 3, 6, 39, when_set(flag_western_crystal)},
    {36, 6, 7, 39, when_set(flag_southern_crystal)},
    {36, 5, 11, 39, when_set(flag_northern_crystal)},
    {36, 2, 10, 39, when_set(flag_eastern_crystal)},
    {37, 4, 6, 37, when(flag_southern_crystal, 1, flag_visitor37_gone, 0)},
    {37, 2, 12, 9, when(flag_southern_crystal, 1, flag_visitor37_gone, 0)},
    {38, 1, 8, 31, when_clear(flag_door38_open)},
    {38, 6, 14, 46, when(flag_visitor34_gone, 1, flag_dragon_ring, 0)},
    {39, 8, 9, 13, when_clear(flag_numbers39_won)},
    {39, 3, 11, 36, when_clear(flag_numbers39_won)},
    {39, 3, 5, 44, when_clear(flag_bomb_briefcase)},
    {40, 5, 1, 31, when_clear(flag_secret40_open)},
    {40, 4, 3, 46, when_clear(flag_heavy_axe)},
    {41, 9, 9, 31, when_clear(flag_door41_open)},
    {41, 5, 4, 36, when(flag_wanderer41, 0, flag_western_crystal, 1)},
    {43, 5, 7, 25, when_clear(flag_lever43_pulled)},
    {43, 5, 8, 25, when_clear(flag_lever43_pulled)},
    {43, 5, 9, 25, when_clear(flag_lever43_pulled)},
    {45, 6, 1, 31, when_clear(flag_teleport)},
    {46, 10, 9, 31, when_clear(flag_start_door_open)},
    {46, 2, 5, 36, when(flag_key46, 0, flag_wanderer86, 1)},
    {47, 6, 16, 31, when_clear(flag_teleport)},
    {49, 5, 3, 31, when_clear(flag_door49_open)},
    {49, 5, 14, 29, when_clear(flag_heart49)},
    {51, 7, 14, 49, when_clear(flag_ocarina51)},
    {56, 10, 9, 31, when_clear(flag_teleport)},
    {58, 6, 14, 44, when_clear(flag_iron_boots)},
    {65, 2, 14, 36, when(flag_wanderer65, 0, flag_wanderer41, 1)},
    {66, 2, 11, 37, when_clear(flag_visitor66_gone)},
    {66, 7, 9, 31, when_clear(flag_visitor66_gone)},
    {68, 5, 9, 41, when_set(flag_friend68_arrived)},
    {68, 8, 9, 29, when(flag_friend68_arrived, 1, flag_heart68, 0)},
    {69, 9, 15, 41, when_clear(flag_friend69_met)},
    {71, 6, 8, 39, when_clear(flag_western_crystal)},
    {71, 7, 14, 48, when_clear(flag_boss71_beaten)},
    {77, 5, 15, 31, when_clear(flag_door77_open)},
    {82, 4, 9, 36, when(flag_wanderer82, 0, flag_wanderer65, 1)},
    {86, 6, 13, 36, when(flag_wanderer86, 0, flag_wanderer82, 1)},
    {88, 6, 16, 31, songs_missing},
    {88, 4, 15, 49, when_clear(flag_ocarina88)},
    {91, 6, 2, 36, when_clear(flag_key91)},
    {93, 9, 12, 49, when_clear(flag_ocarina93)},
    {96, 5, 16, 31, when_clear(flag_door96_open)},
    {97, 7, 14, 36, when(flag_visited_88, 1, flag_used_ocarina, 0)},
    {98, 6, 10, 48, when_clear(flag_boss98_beaten)},
    {98, 5, 5, 39, when_clear(flag_southern_crystal)},
    {99, 7, 13, 28, when_set(flag_southern_crystal)},
};

struct ScreenFlag {
  int8_t screen, flag;
};
// Item boxes: the flag the box of each screen gives.
inline constexpr ScreenFlag item_boxes[] = {
    {1, flag_key1},        {3, flag_lawnmower},  {9, flag_diving_suit},    {17, flag_spiked_boots},
    {36, flag_key36},      {38, flag_dragon_ring}, {39, flag_bomb_briefcase}, {40, flag_heavy_axe},
    {46, flag_key46},      {58, flag_iron_boots}, {91, flag_key91},        {94, flag_key94},
    {97, flag_used_ocarina},
};
// Heart containers: the flag by screen; any other screen gives flag_heart100.
inline constexpr ScreenFlag hearts[] = {
    {12, flag_heart12}, {27, flag_heart27}, {31, flag_heart31}, {32, flag_heart32}, {35, flag_heart35},
    {49, flag_heart49}, {54, flag_heart54}, {68, flag_heart68}, {96, flag_heart96},
};
// Locked doors that a key or an event opens on touch.
struct Door {
  int8_t screen, needed, opened;
};
inline constexpr Door doors[] = {
    {9, flag_key94, flag_door9_open},        {38, flag_key1, flag_door38_open},
    {41, flag_key91, flag_door41_open},      {46, flag_game_started, flag_start_door_open},
    {49, flag_key36, flag_door49_open},      {77, flag_key46, flag_door77_open},
};
// Bosses outside the arena, and the crystals: the flag each sets.
inline constexpr ScreenFlag bosses[] = {
    {3, flag_boss3_beaten}, {30, flag_boss30_beaten}, {71, flag_boss71_beaten}, {98, flag_boss98_beaten}};
inline constexpr ScreenFlag crystals[] = {
    {3, flag_northern_crystal}, {30, flag_eastern_crystal}, {71, flag_western_crystal}, {98, flag_southern_crystal}};
struct CellFlag {
  int8_t row, col, flag;
};
inline constexpr CellFlag arena_bosses[] = {
    {5, 5, flag_arena_boss3}, {7, 9, flag_arena_boss4}, {3, 9, flag_arena_boss5}, {5, 13, flag_arena_boss6}};
// Persons who leave after talking (tile 37) and wanderer stops (tile 36 that set a flag).
inline constexpr ScreenFlag visitors[] = {
    {26, flag_visitor26_gone}, {34, flag_visitor34_gone}, {37, flag_visitor37_gone}, {66, flag_visitor66_gone}};
inline constexpr ScreenFlag wanderer_stops[] = {
    {39, flag_numbers39_won}, {41, flag_wanderer41}, {65, flag_wanderer65}, {82, flag_wanderer82},
    {86, flag_wanderer86}, {27, flag_gambler_beaten}};
// Ocarina spots: the flag by the row of the spot; any other row gives flag_ocarina88.
inline constexpr CellFlag ocarina_rows[] = {
    {7, 0, flag_ocarina51}, {9, 0, flag_ocarina93}, {8, 0, flag_ocarina23}, {2, 0, flag_ocarina32}};

// Cells written without a flag: a guard, a host or a rock that leaves an item box or a heart.
struct CellWrite {
  int8_t row, col, tile;
};
struct LocalPrize {
  int8_t screen, kind;  // kind: the tile touched (46 guard, 36 host)
  CellWrite a, b;
};
inline constexpr LocalPrize local_prizes[] = {
    {9, 46, {8, 11, 3}, {6, 3, 44}},  {17, 46, {7, 9, 3}, {7, 3, 44}},  {38, 46, {6, 14, 3}, {6, 3, 44}},
    {40, 46, {4, 3, 3}, {5, 9, 44}},  {36, 36, {7, 9, 3}, {7, 14, 44}}, {46, 36, {2, 5, 3}, {6, 14, 44}},
    {91, 36, {6, 2, 3}, {9, 2, 44}},  {97, 36, {7, 14, 3}, {8, 10, 44}},
};

// Counted-ground and tall-grass secrets: when the count of one visit reaches `count` (0: on
// every counted step), the cell gets the tile. A heart tile stands for the heart placed there.
struct CountRule {
  int8_t screen;
  bool grass;  // tall grass mown (needs the Lawnmower) or counted ground trampled
  int8_t count;
  CellWrite write;  // row 0: the cell mown last (screen 32's heart)
};
inline constexpr CountRule count_rules[] = {
    {25, true, 6, {1, 2, 5}},    {29, true, 78, {1, 9, 0}},   {32, true, 14, {0, 0, 29}},
    {94, true, 49, {5, 9, 12}},  {96, true, 23, {9, 15, 29}}, {6, false, 1, {2, 14, 5}},
    {6, false, 2, {8, 10, 43}},  {8, false, 1, {6, 2, 5}},    {8, false, 2, {7, 14, 5}},
    {8, false, 3, {4, 15, 5}},   {18, false, 0, {2, 12, 5}},  {19, false, 0, {7, 14, 5}},
    {61, false, 0, {10, 15, 5}}, {83, false, 0, {2, 4, 28}},  {95, false, 0, {9, 15, 28}},
    {100, false, 90, {5, 8, 29}},
};
// The lever of screen 86 opens this cell until the screen is built again.
inline constexpr CellWrite lever86_opens = {10, 8, 3};

// The screens where a person who talks (tile 28) has something to say.
inline constexpr int8_t talk_screens[] = {7,  9,  15, 19, 23, 24, 26, 29, 33, 34, 35, 36, 38, 40, 41, 44, 45,
                                          46, 56, 57, 60, 66, 68, 72, 73, 77, 83, 86, 90, 91, 95, 96, 99};

// The world flags by index, for messages.
inline constexpr std::string_view flag_names[66] = {
    "game_started",
    "start_door_open",
    "bomb_briefcase",
    "visited_88",
    "used_ocarina",
    "door77_open",
    "lawnmower",
    "door49_open",
    "teleport",
    "visitor66_gone",
    "lever43_pulled",
    "heart12",
    "heart27",
    "heart31",
    "heart32",
    "heart35",
    "heart49",
    "heart54",
    "heart68",
    "heart96",
    "heart100",
    "key91",
    "door41_open",
    "boss71_beaten",
    "western_crystal",
    "wanderer41",
    "wanderer65",
    "wanderer82",
    "wanderer86",
    "key46",
    "iron_boots",
    "hidden_spot",
    "door96_open",
    "ocarina51",
    "ocarina93",
    "ocarina23",
    "ocarina32",
    "ocarina88",
    "boss98_beaten",
    "southern_crystal",
    "visitor37_gone",
    "visitor34_gone",
    "boss3_beaten",
    "dragon_ring",
    "key1",
    "secret25_open",
    "northern_crystal",
    "door38_open",
    "heavy_axe",
    "secret40_open",
    "numbers39_won",
    "friend69_met",
    "friend68_arrived",
    "diving_suit",
    "key94",
    "door9_open",
    "key36",
    "boss30_beaten",
    "eastern_crystal",
    "visitor26_gone",
    "arena_boss3",
    "arena_boss4",
    "arena_boss5",
    "arena_boss6",
    "gambler_beaten",
    "spiked_boots",
};

// What the progression solver must reach from a new game.
struct Goal {
  int8_t flag;
  std::string_view name;
};
inline constexpr Goal goals[] = {
    {flag_bomb_briefcase, "Bomb Briefcase"}, {flag_used_ocarina, "Used Ocarina"}, {flag_lawnmower, "Lawnmower"},
    {flag_iron_boots, "Iron Boots"},         {flag_dragon_ring, "Dragon Ring"},   {flag_heavy_axe, "Heavy Axe"},
    {flag_diving_suit, "Diving Suit"},       {flag_spiked_boots, "Spiked Boots"}, {flag_key1, "key of screen 1"},
    {flag_key46, "key of screen 46"},        {flag_key91, "key of screen 91"},    {flag_key94, "key of screen 94"},
    {flag_key36, "key of screen 36"},        {flag_western_crystal, "Western Crystal"},
    {flag_southern_crystal, "Southern Crystal"}, {flag_northern_crystal, "Northern Crystal"},
    {flag_eastern_crystal, "Eastern Crystal"},   {flag_heart12, "heart of screen 12"},
    {flag_heart27, "heart of screen 27"},    {flag_heart31, "heart of screen 31"}, {flag_heart32, "heart of screen 32"},
    {flag_heart35, "heart of screen 35"},    {flag_heart49, "heart of screen 49"}, {flag_heart54, "heart of screen 54"},
    {flag_heart68, "heart of screen 68"},    {flag_heart96, "heart of screen 96"},
    {flag_heart100, "heart of screen 100"},
};

}  // namespace game::worldcheck
