// Item boxes, locked doors, heart containers and the spots where the ocarina is played.
#include "events/event_services.h"
#include "events/handlers.h"
#include "events/load_screen.h"
#include "platform/screen.h"
#include "world/map_file.h"

namespace game {
namespace {

// One row per screen. The flag marks the item as owned and is also what load_screen tests, so on
// screen 1 setting flag_key1 keeps tile 44 from being laid at (9, 13) again.
struct ItemBox {
  i16 screen;
  int8_t flag;
  i16 portrait;
  i16 dialogue;
};

constexpr ItemBox item_boxes[] = {
    {1, flag_key1, 10, 39},           {3, flag_lawnmower, 16, 54},     {9, flag_diving_suit, 15, 53},
    {17, flag_spiked_boots, 24, 91},  {36, flag_key36, 10, 39},        {38, flag_dragon_ring, 14, 52},
    {39, flag_bomb_briefcase, 12, 41}, {40, flag_heavy_axe, 13, 42},   {46, flag_key46, 10, 39},
    {58, flag_iron_boots, 11, 40},    {91, flag_key91, 10, 39},        {94, flag_key94, 10, 39},
    {97, flag_used_ocarina, 17, 71},
};

// Two flags keep owning the key apart from having used it: the needed one is only read, so the key
// is not used up.
struct Door {
  i16 screen;
  int8_t needed;
  int8_t opens;
};

constexpr Door doors[] = {
    {9, flag_key94, flag_door9_open},          {38, flag_key1, flag_door38_open},
    {41, flag_key91, flag_door41_open},        {46, flag_game_started, flag_start_door_open},
    {49, flag_key36, flag_door49_open},        {77, flag_key46, flag_door77_open},
};

struct Heart {
  i16 screen;
  int8_t flag;
};

// A heart on any screen not listed is the one of screen 100.
constexpr Heart hearts[] = {
    {12, flag_heart12}, {27, flag_heart27}, {31, flag_heart31}, {32, flag_heart32}, {35, flag_heart35},
    {49, flag_heart49}, {54, flag_heart54}, {68, flag_heart68}, {96, flag_heart96},
};

struct OcarinaSpot {
  i16 row;
  int8_t flag;
};

// The five spots lie on different rows, so the row tells them apart; any other row is screen 88's.
constexpr OcarinaSpot ocarina_spots[] = {
    {7, flag_ocarina51}, {9, flag_ocarina93}, {8, flag_ocarina23}, {2, flag_ocarina32},
};

}  // namespace

// A screen without a row gives nothing; it is only rebuilt and the hero stops.
void step_item_box() {
  for (const ItemBox& box : item_boxes) {
    if (box.screen != state.screen) continue;
    set_flag(box.flag);
    // item_fanfare takes no argument, so the portrait number is left in shared state before the
    // call.
    state.scratch_j = box.portrait;
    services.item_fanfare();
    services.show_dialogue(box.dialogue);
    break;
  }
  // Has to follow set_flag, because the rebuild decides from the flags whether the box is laid
  // down again.
  load_screen();
  block_step();
}

// On screen 9 with flag_key94 set, flag_door9_open is set and the reload no longer puts tile 31 at
// (5, 16). The hero still stays put and needs another step to go through.
void step_locked_door() {
  bool opened = false;
  for (const Door& door : doors) {
    if (door.screen != state.screen || !flag_set(door.needed)) continue;
    services.play_sound_effect(1);
    set_flag(door.opens);
    load_screen();
    opened = true;
    break;
  }
  // Shown both when the needed flag is clear and when the screen has no row.
  if (!opened) services.show_dialogue(2);
  block_step();
}

// Raises the maximum by 2 and refills to it, so 6 of 10 becomes 12 of 12.
void step_heart() {
  services.play_sound_effect(5);
  services.show_dialogue(22);
  int flag = flag_heart100;
  for (const Heart& heart : hearts)
    if (heart.screen == state.screen) flag = heart.flag;
  set_flag(flag);
  state.max_energy = static_cast<i16>(state.max_energy + 2);
  state.energy = state.max_energy;
  // Changing one cell and redrawing keeps the rest of the grid as it stands; load_screen would
  // rebuild it and reset the mowing and trampling counts.
  target_cell() = 4;
  draw_screen_grid();
  block_step();
}

void step_ocarina_spot() {
  if (!flag_set(flag_used_ocarina)) {
    services.show_dialogue(64);
    block_step();
    return;
  }
  services.show_dialogue(63);
  services.play_sound_effect(19);
  services.play_sound_effect(1);
  // Row 9 picks flag_ocarina93, while row 4, which is not listed, keeps this default.
  int flag = flag_ocarina88;
  for (const OcarinaSpot& spot : ocarina_spots)
    if (spot.row == state.target_row) flag = spot.flag;
  set_flag(flag);
  bool all_played = true;
  // Relies on the ocarina flags being numbered in one unbroken run, with flag_ocarina51 first and
  // flag_ocarina88 last.
  for (int f = flag_ocarina51; f <= flag_ocarina88; ++f) all_played = all_played && flag_set(f);
  if (all_played) {
    platform::clear_screen();
    services.show_dialogue(72);
  }
  // Removes the spot now that its flag is set, and brings the picture back if the screen was
  // cleared for the last text.
  load_screen();
  block_step();
}

}  // namespace game
