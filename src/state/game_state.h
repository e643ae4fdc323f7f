// The one global game state: every variable that carries meaning from one routine to another.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace game {

using i16 = int16_t;

struct GameState {
  // Settings of the run
  i16 language = 0;        // 1 English, 2 Spanish
  i16 graphics_level = 0;  // 1 Normal, 2 Lite
  i16 save_slot = 0;       // 1..5 file, 6 story, 7 exit

  // Hero resources
  std::string hero_name;  // exactly 10 characters
  i16 energy = 0;
  i16 max_energy = 0;
  i16 sprays = 0;
  i16 continues_used = 0;
  i16 battle_mistakes = 0;

  // World progress
  std::array<i16, 66> world_flags{};

  // Position and screen
  i16 screen = 0;
  i16 hero_row = 0, hero_col = 0;
  i16 facing = 0;  // 1 right, 2 down, 3 left, 4 up
  i16 tile_under_hero = 0;
  i16 target_row = 0, target_col = 0;

  // Current screen: grid[row][col], rows 1..10, columns 1..16 (index 0 unused)
  std::array<std::array<i16, 17>, 11> grid{};
  i16 mowed_count = 0;
  i16 trampled_count = 0;
  i16 north_walk = 0;
  i16 card_streak = 0;

  // Main loop
  i16 anim_tick = 0;
  std::string key_string;

  // Shared scratch values
  i16 scratch_i = 0;
  i16 scratch_j = 0;

  // World data, loaded once per run
  std::array<std::array<uint16_t, 66>, 51> tile_store{};
  std::array<uint16_t, 66> tile_buffer{};
  i16 cached_tile = 0;
  std::array<std::string, 101> map_lines;  // index = screen number 1..100
};

extern GameState state;

// Back to the state of a program just started (every number 0, every text empty).
void reset_state();

inline bool flag_set(int index) { return state.world_flags[index] == 1; }
inline void set_flag(int index) { state.world_flags[index] = 1; }

// World flags: the index is the flag's place in the save slot.
inline constexpr int flag_game_started = 0;
inline constexpr int flag_start_door_open = 1;
inline constexpr int flag_bomb_briefcase = 2;
inline constexpr int flag_visited_88 = 3;
inline constexpr int flag_used_ocarina = 4;
inline constexpr int flag_door77_open = 5;
inline constexpr int flag_lawnmower = 6;
inline constexpr int flag_door49_open = 7;
inline constexpr int flag_teleport = 8;
inline constexpr int flag_visitor66_gone = 9;
inline constexpr int flag_lever43_pulled = 10;
inline constexpr int flag_heart12 = 11;
inline constexpr int flag_heart27 = 12;
inline constexpr int flag_heart31 = 13;
inline constexpr int flag_heart32 = 14;
inline constexpr int flag_heart35 = 15;
inline constexpr int flag_heart49 = 16;
inline constexpr int flag_heart54 = 17;
inline constexpr int flag_heart68 = 18;
inline constexpr int flag_heart96 = 19;
inline constexpr int flag_heart100 = 20;
inline constexpr int flag_key91 = 21;
inline constexpr int flag_door41_open = 22;
inline constexpr int flag_boss71_beaten = 23;
inline constexpr int flag_western_crystal = 24;
inline constexpr int flag_wanderer41 = 25;
inline constexpr int flag_wanderer65 = 26;
inline constexpr int flag_wanderer82 = 27;
inline constexpr int flag_wanderer86 = 28;
inline constexpr int flag_key46 = 29;
inline constexpr int flag_iron_boots = 30;
inline constexpr int flag_hidden_spot = 31;
inline constexpr int flag_door96_open = 32;
inline constexpr int flag_ocarina51 = 33;
inline constexpr int flag_ocarina93 = 34;
inline constexpr int flag_ocarina23 = 35;
inline constexpr int flag_ocarina32 = 36;
inline constexpr int flag_ocarina88 = 37;
inline constexpr int flag_boss98_beaten = 38;
inline constexpr int flag_southern_crystal = 39;
inline constexpr int flag_visitor37_gone = 40;
inline constexpr int flag_visitor34_gone = 41;
inline constexpr int flag_boss3_beaten = 42;
inline constexpr int flag_dragon_ring = 43;
inline constexpr int flag_key1 = 44;
inline constexpr int flag_secret25_open = 45;
inline constexpr int flag_northern_crystal = 46;
inline constexpr int flag_door38_open = 47;
inline constexpr int flag_heavy_axe = 48;
inline constexpr int flag_secret40_open = 49;
inline constexpr int flag_numbers39_won = 50;
inline constexpr int flag_friend69_met = 51;
inline constexpr int flag_friend68_arrived = 52;
inline constexpr int flag_diving_suit = 53;
inline constexpr int flag_key94 = 54;
inline constexpr int flag_door9_open = 55;
inline constexpr int flag_key36 = 56;
inline constexpr int flag_boss30_beaten = 57;
inline constexpr int flag_eastern_crystal = 58;
inline constexpr int flag_visitor26_gone = 59;
inline constexpr int flag_arena_boss3 = 60;
inline constexpr int flag_arena_boss4 = 61;
inline constexpr int flag_arena_boss5 = 62;
inline constexpr int flag_arena_boss6 = 63;
inline constexpr int flag_gambler_beaten = 64;
inline constexpr int flag_spiked_boots = 65;

// A text in both languages, chosen by state.language where it is shown.
struct Bilingual {
  std::string_view en;
  std::string_view es;
};
inline std::string_view pick(Bilingual text) { return state.language == 2 ? text.es : text.en; }

}  // namespace game
