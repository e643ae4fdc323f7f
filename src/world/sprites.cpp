// The hero: outline figures in drawing macros for the four directions, hex-art for the front.
#include "world/sprites.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/draw_macro.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "state/game_state.h"

namespace game {
namespace {

constexpr int water_tile = 25;

// One drawing-macro string of a figure. A part that continues starts where the previous one
// left the pen, in its colour; the others start with a pen move relative to the cell corner.
struct SpritePart {
  int k;
  bool continues;
  int dx, dy;
  bool lower;  // replaced by the water line when wading
  std::string_view text;
};

constexpr std::array<SpritePart, 11> sprite_parts{{
    {1, false, 10, 11, false, "C3LC11LLELULHLGRGC14REC3FLC0FLC14L3C0UUEERRC6UC14UHLDRDLC0L"},
    {1, true, 0, 0, false, "U4EER5FEFEDL9GR10GL9RFRRGD3LER4LGLDRDRUFDUURUREUHLULC14LLGDC6RC14URC0RC14GR3DLGL"},
    {1, false, 5, 12, true, "C0LLDFDR8HL6R5EHDC3LC11L5C3RC11ERC3RR"},
    {2, false, 7, 5, false, "C14D3LHURHUC6RC14DC0EU4LD3LU3GD3HUDDLDDRC14URC0D3HFRFFUHURGGHHGGDGRC14RRC0RC3ULC11LURUFFDRUF"},
    {2, false, 8, 5, false, "C14D3REULEUC6LC14DC0HU4RD3RU3FD3EUDDRDDLC14ULC0D3EGLGGUEULFFEEFFDFLC14LLC0LC3URC11RULUGGDLUG"},
    {2, false, 0, 12, true, "C0RC14R3C0RC3RRC0RRC3RRC0RC14R3C0GLLDFL4ERL7FRL4EHLR3C3RC11RRC3R4LC11L"},
    {3, false, 5, 11, false, "C3RC11RRHRURERFLFC14LHC3GRC0GRC14R3C0UUHHLLC6UC14UERDLDRC0R"},
    {3, true, 0, 0, false, "U4HHL5GHGHDR9FL10FR9LGLLFD3RHL4RFRDLDLUGDUULULHUERURC14RRFDC6LC14ULC0LC14FL3DRFR"},
    {3, false, 10, 12, true, "C0RRDGDL8ER6L5HEDC3RC11R5C3LC11HLC3LL"},
    {4, false, 3, 11, false, "C0EC3DR7C3UFC0RC14RHC11LELULDGDL5UR5UL6ULDLFLDC14LLC0EUEEHUFC14UHC0RUUED6FU8RD8RU8RD8RU8RD8EU6FDDRDDHC14DDC0FFDF"},
    {4, false, 4, 12, true, "C0LC14L3C0FRRDGR4HLR7LGR4HURRELC14L3C0DC3HL5GRC11R5"},
}};

// Drawn across the bottom of the figure in place of its lower part while wading.
constexpr SpritePart water_line{0, false, 1, 12, false, "C11R13"};

// The front view: "X" is transparent, a digit or A..F a colour; short rows end transparent.
constexpr std::array<std::string_view, 16> front_figure{{
    "X",
    "XXXXX000000",
    "XXXX00000000",
    "XXX0000000000",
    "XXX0000000000",
    "XX000000000000",
    "XX0E0EE00EE0E0",
    "XX0E000EE000E0",
    "X0300EEEEEE0030",
    "X0BB0E0000E0BB0",
    "X0B0000EE0000B0",
    "0E033000000330E0",
    "6E03330BB03330E6",
    "0003330BB0333000",
    "XXX0330000330",
    "XXXX00XXXX00",
}};

void run_part(const SpritePart& part, int x, int y) {
  if (part.continues) {
    platform::run_draw_macro(part.text);
    return;
  }
  std::string s = "BM" + platform::number_to_text(x + part.dx) + "," +
                  platform::number_to_text(y + part.dy) + std::string(part.text);
  platform::run_draw_macro(s);
}

void draw_front_figure(int x, int y) {
  for (int r = 0; r < static_cast<int>(front_figure.size()); ++r) {
    std::string_view row = front_figure[r];
    for (int c = 0; c < static_cast<int>(row.size()); ++c) {
      char ch = row[c];
      if (ch == 'X') continue;
      int colour = (ch >= 'A' && ch <= 'F') ? ch - 55 : ch - 48;
      platform::plot_pixel(x + c, y + r, colour);
    }
  }
}

}  // namespace

void draw_sprite(int k, int x, int y) {
  if (k >= 5) {
    draw_front_figure(x, y);
    return;
  }
  if (k <= 0) k = 4;
  // The hero's own cell decides, even when the figure is drawn elsewhere.
  const bool wading = state.tile_under_hero == water_tile;
  for (const SpritePart& part : sprite_parts) {
    if (part.k != k || (part.lower && wading)) continue;
    run_part(part, x, y);
  }
  if (wading) run_part(water_line, x, y);
}

}  // namespace game
