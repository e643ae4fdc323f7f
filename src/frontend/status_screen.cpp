// The framed list of the items and crystals the hero holds.
#include "frontend/status_screen.h"

#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "state/game_state.h"

namespace game {

using namespace platform;

namespace {

// One entry of the list. The row is fixed, so an item not held leaves its row blank and the others
// stay in place.
struct StatusItem {
  int row;
  int flag;
  Bilingual name;
};

constexpr int item_colour = 9, crystal_colour = 11;
// The longest Spanish name, "Cortadora de Césped", has 19 characters and from column 13 ends in
// column 31.
constexpr int english_column = 15, spanish_column = 13;

constexpr StatusItem items[] = {
    {3, flag_iron_boots, {"Iron Boots"_cp, "Botas de Hierro"_cp}},
    {5, flag_bomb_briefcase, {"Bomb Briefcase"_cp, "Maletín de Bombas"_cp}},
    {7, flag_used_ocarina, {"Used Ocarina"_cp, "Ocarina Usada"_cp}},
    {9, flag_lawnmower, {"Lawnmower"_cp, "Cortadora de Césped"_cp}},
    {11, flag_dragon_ring, {"Dragon Ring"_cp, "Anillo del Dragón"_cp}},
    {13, flag_heavy_axe, {"Heavy Axe"_cp, "Hacha Pesada"_cp}},
    {15, flag_spiked_boots, {"Spiked Boots"_cp, "Botas con Púas"_cp}},
    {17, flag_diving_suit, {"Diving Suit"_cp, "Equipo de Buceo"_cp}},
};

constexpr StatusItem crystals[] = {
    {20, flag_northern_crystal, {"Northern Crystal"_cp, "Cristal del Norte"_cp}},
    {21, flag_southern_crystal, {"Southern Crystal"_cp, "Cristal del Sur"_cp}},
    {22, flag_eastern_crystal, {"Eastern Crystal"_cp, "Cristal del Este"_cp}},
    {23, flag_western_crystal, {"Western Crystal"_cp, "Cristal del Oeste"_cp}},
};

template <std::size_t N>
void list_held(const StatusItem (&table)[N], int colour) {
  set_text_color(colour);
  for (const StatusItem& item : table) {
    // Only the value 1 counts as held; any other value skips the entry.
    if (state.world_flags[item.flag] != 1) continue;
    locate(item.row, state.language == 2 ? spanish_column : english_column);
    print_text(pick(item.name));
    print_newline();
  }
}

}  // namespace

// The screen is cleared on the way out and not restored, so the caller has to draw its own picture
// again.
void show_status_screen() {
  clear_screen();
  // Two boxes one pixel apart make a thicker frame. The title is printed after them because it
  // sits on the frame's top edge.
  draw_line(0, 3, 319, 199, 12, LineStyle::box);
  draw_line(1, 4, 318, 198, 12, LineStyle::box);
  set_text_color(14);
  locate(1, 17);
  print_text(" STATUS ");
  print_newline();
  list_held(items, item_colour);
  list_held(crystals, crystal_colour);
  // A key still waiting from before would close the screen at once.
  flush_keys();
  while (poll_key().empty()) {
  }
  clear_screen();
}

}  // namespace game
