// The emulated 16-colour display: three modes, a framebuffer of attributes, a palette,
// the text grid over it and the drawing primitives the game uses.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ScreenMode { text, play, high };
enum class LineStyle { line, box, filled_box };

void set_screen_mode(ScreenMode mode);
void set_text_width(int columns);  // only 80 is used
void clear_screen();
void set_text_color(int colour);
void locate(int row, int col);
void print_text(std::string_view s);
void print_newline();
void print_number(double x);

void set_palette(int attr, int colour);
void reset_palette();

void draw_line(int x1, int y1, int x2, int y2, int colour, LineStyle style = LineStyle::line);
void plot_pixel(int x, int y, int colour);
void flood_fill(int x, int y, int fill, int border);
inline void flood_fill(int x, int y, int fill) { flood_fill(x, y, fill, fill); }
void draw_circle(int cx, int cy, int r, int colour);
// A bitmap block: word 0 width, word 1 height, then per row the planes of value 8, 4, 2, 1.
void put_block(int x, int y, std::span<const uint16_t> block);

// What the display holds, for hosts, tests and tools.
struct Display {
  ScreenMode mode = ScreenMode::text;
  int width = 640, height = 400;   // pixels (text mode is shown as 640x400)
  int cols = 80, rows = 25;        // text grid
  int cell_w = 8, cell_h = 16;     // character cell
  std::vector<uint8_t> pixels;     // attribute 0..15 per pixel, row-major
  std::array<uint8_t, 16> palette{};  // attribute -> displayed colour number 0..15
  std::vector<uint8_t> text_chars;    // text grid shadow: character last printed per cell
  std::vector<uint8_t> text_colors;   // and its colour
  int cursor_row = 1, cursor_col = 1;
  int color = 7;
  uint64_t generation = 0;  // bumped on every change, so hosts present only when needed

  uint8_t pixel(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  uint8_t char_at(int row, int col) const { return text_chars[static_cast<size_t>(row - 1) * cols + (col - 1)]; }
  uint8_t color_at(int row, int col) const { return text_colors[static_cast<size_t>(row - 1) * cols + (col - 1)]; }
  // The text of one row of the grid (CP437), trailing blanks kept.
  std::string row_text(int row) const;
};

const Display& display();

// RGB of the 16 standard colours (0xRRGGBB).
uint32_t colour_rgb(int colour_number);
// The displayed colour of an attribute through the current palette.
inline uint32_t attribute_rgb(int attr) { return colour_rgb(display().palette[attr & 15]); }

// The glyph of a CP437 code: 8 rows (8x8) or 16 rows (8x16), MSB leftmost.
std::span<const uint8_t> glyph(int code, int height);

// Back to the state of a machine just switched on: text mode, blank screen.
void reset_display();

}  // namespace platform
