// The studio logo: four coloured quadrants with the letters of Quorvane's label, a jingle,
// then the two opening lines typed letter by letter.
#include "sequences/studio_intro.h"

#include "state/sound_effects.h"
#include "platform/cp437.h"
#include "platform/draw_macro.h"
#include "platform/keyboard.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "state/game_state.h"

namespace game {

using namespace platform;

namespace {

struct LogoPart {
  int x1, y1, x2, y2, colour;
  LineStyle style;
};

constexpr LogoPart logo[] = {
    {103, 42, 209, 148, 15, LineStyle::box},         // square frame
    {156, 42, 156, 148, 15, LineStyle::line},        // vertical divider
    {104, 95, 209, 95, 15, LineStyle::line},         // horizontal divider
    {104, 43, 155, 94, 12, LineStyle::filled_box},   // top-left quadrant
    {157, 43, 208, 94, 2, LineStyle::filled_box},    // top-right quadrant
    {104, 96, 155, 147, 14, LineStyle::filled_box},  // bottom-left quadrant
    {157, 96, 208, 147, 9, LineStyle::filled_box},   // bottom-right quadrant
    {111, 149, 218, 157, 1, LineStyle::filled_box},  // shadow below
    {210, 50, 218, 157, 1, LineStyle::filled_box},   // shadow right
};

// A letter: its outline (with the outlines of its holes) in colour 0, then white paint inside.
struct Letter {
  std::string_view outline;
  int fill_x, fill_y;
};

// Q, with a tail and a square hole.
constexpr Letter letter_q{"C0BM117,51R24D26F6G4H4L26U32R4BM121,59R12D16L12U16", 118, 52};
// N.
constexpr Letter letter_n{"C0BM118,106R4F16U16R8D32L8H16D16L8U32R4", 119, 107};
// V, drawn in both right-hand quadrants from one body.
constexpr std::string_view letter_v_body = "R4D10F10E10U10R8D14G14L8H14U14R4";
constexpr int letter_v_x = 169;
constexpr int letter_v_tops[] = {108, 55};  // bottom-right first, then top-right

void draw_letter(std::string_view outline, int fill_x, int fill_y) {
  run_draw_macro(outline);
  flood_fill(fill_x, fill_y, 15, 0);
}

// Up to `rests` 64th-note rests; a key ends the pause early.
void pause(int rests) {
  for (int i = 0; i < rests; ++i) {
    play_music("p64");
    if (!poll_key().empty()) return;
  }
}

void type_line(int row, std::string_view line) {
  for (int i = 1; i <= static_cast<int>(line.size()); ++i) {
    locate(row, 6 + i);
    print_text(line.substr(i - 1, 1));
    play_music("mfp16");
    if (!poll_key().empty()) {
      locate(row, 7);
      print_text(line);
      return;
    }
  }
}

}  // namespace

void studio_intro() {
  set_screen_mode(ScreenMode::play);
  for (const LogoPart& part : logo) draw_line(part.x1, part.y1, part.x2, part.y2, part.colour, part.style);
  draw_letter(letter_q.outline, letter_q.fill_x, letter_q.fill_y);
  draw_letter(letter_n.outline, letter_n.fill_x, letter_n.fill_y);
  for (int top : letter_v_tops) {
    std::string outline = "C0BM" + std::to_string(letter_v_x) + "," + number_to_text(top) +
                          std::string{letter_v_body};
    draw_letter(outline, letter_v_x + 1, top + 1);
  }

  set_text_color(15);
  locate(22, 9);
  print_text("Quorvane !!! Inc.");
  print_newline();
  set_text_color(12);
  locate(23, 13);
  print_text("Dravolux");
  print_newline();

  pause(30);
  play_music("t150o4l16cl4g.t120");
  flush_keys();
  pause(90);

  clear_screen();
  set_text_color(15);
  if (state.language == 2) {
    type_line(12, "Ya lo sabías.    "_cp);
    type_line(14, "Esto tenía que suceder..."_cp);
  } else {
    type_line(12, "You knew it.    "_cp);
    type_line(14, "This was bound to happen..."_cp);
  }
  play_sound_effect(13);
}

}  // namespace game
