/*
 * Keeps the machine's picture in memory as one attribute number from 0 to 15 per pixel, beside a
 * text grid holding the character and colour last printed in each cell. The text, line, circle,
 * fill and block routines all work on this one shared Display, which display() hands out
 * read-only. Choosing a mode sizes and blanks the buffers, so it must precede drawing; a static
 * initialiser does it at start-up. Pixel drawing leaves the text grid alone, while printing,
 * scrolling and clearing update both.
 */
#include "platform/screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/draw_macro.h"

namespace platform {

extern const unsigned char font_8x8[256 * 8];
extern const unsigned char font_8x16[256 * 16];

namespace {

Display screen_state;

constexpr uint32_t kColours[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                   0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                   0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Counts operations, not changed pixels: a whole line or fill adds one, printed text adds one per
// character, and redrawing the same picture still counts.
void touch() { ++screen_state.generation; }

bool inside(int x, int y) { return x >= 0 && y >= 0 && x < screen_state.width && y < screen_state.height; }

// Clips to the screen and keeps the low four bits of the colour. It does not call touch(), so each
// drawing routine does that once when it has finished.
void put(int x, int y, int colour) {
  if (inside(x, y)) screen_state.pixels[static_cast<size_t>(y) * screen_state.width + x] = colour & 15;
}

// The last row of the scrolling area (every row but the bottom one).
int scroll_bottom() { return screen_state.rows - 1; }

// Moves rows 2 to rows - 1 up by one and blanks the last of them; the bottom screen row stays put.
// In text mode a band is 16 * 640 = 10240 pixels, rows 2 to 24 move to 1 to 23, row 24 is cleared
// and row 25 is untouched. Pixels and text grid must move together or row_text would disagree with
// the picture.
void scroll_up() {
  Display& d = screen_state;
  const int band = d.cell_h * d.width;
  const int rows = scroll_bottom();
  std::move(d.pixels.begin() + band, d.pixels.begin() + static_cast<ptrdiff_t>(rows) * band, d.pixels.begin());
  std::fill(d.pixels.begin() + static_cast<ptrdiff_t>(rows - 1) * band, d.pixels.begin() + static_cast<ptrdiff_t>(rows) * band, 0);
  std::move(d.text_chars.begin() + d.cols, d.text_chars.begin() + rows * d.cols, d.text_chars.begin());
  std::move(d.text_colors.begin() + d.cols, d.text_colors.begin() + rows * d.cols, d.text_colors.begin());
  std::fill(d.text_chars.begin() + (rows - 1) * d.cols, d.text_chars.begin() + rows * d.cols, ' ');
  std::fill(d.text_colors.begin() + (rows - 1) * d.cols, d.text_colors.begin() + rows * d.cols, 0);
  touch();
}

// Row and column count from 1, and a cell outside the grid is ignored. The whole cell is
// overwritten, with background pixels set to attribute 0, so nothing drawn there before shows
// through.
void draw_char(int row, int col, unsigned char code, int colour) {
  Display& d = screen_state;
  if (row < 1 || row > d.rows || col < 1 || col > d.cols) return;
  auto shape = glyph(code, d.cell_h);
  const int x0 = (col - 1) * d.cell_w, y0 = (row - 1) * d.cell_h;
  for (int r = 0; r < d.cell_h; ++r) {
    uint8_t* line = &d.pixels[static_cast<size_t>(y0 + r) * d.width + x0];
    for (int c = 0; c < 8; ++c) line[c] = (shape[r] & (0x80 >> c)) ? (colour & 15) : 0;
  }
  const size_t cell = static_cast<size_t>(row - 1) * d.cols + (col - 1);
  d.text_chars[cell] = code;
  d.text_colors[cell] = colour & 15;
  touch();
}

void blank_text_shadow() {
  std::fill(screen_state.text_chars.begin(), screen_state.text_chars.end(), ' ');
  std::fill(screen_state.text_colors.begin(), screen_state.text_colors.end(), 0);
}

}  // namespace

// The machine starts in text mode with a blank screen.
static const bool started_in_text_mode = (set_screen_mode(ScreenMode::text), true);

// The row counts from 1 and must lie within 1 to rows; the result has exactly cols characters,
// trailing blanks included.
std::string Display::row_text(int row) const {
  return std::string(text_chars.begin() + (row - 1) * cols, text_chars.begin() + row * cols);
}

const Display& display() { return screen_state; }

uint32_t colour_rgb(int colour_number) { return kColours[colour_number & 15]; }

// The span points into the static font table, so it stays valid. Any height other than 8 selects
// the 16-line font.
std::span<const uint8_t> glyph(int code, int height) {
  code &= 255;
  if (height == 8) return {font_8x8 + code * 8, 8};
  return {font_8x16 + code * 16, 16};
}

// Starts the mode afresh: picture, text grid, palette, cursor and text colour are all reset, even
// when the mode is unchanged. In each mode cols * cell_w equals width and rows * cell_h equals
// height (80 * 8 = 640, 25 * 16 = 400), which lets draw_char write a cell without clipping its
// pixels.
void set_screen_mode(ScreenMode mode) {
  Display& d = screen_state;
  d.mode = mode;
  switch (mode) {
    case ScreenMode::text: d.width = 640; d.height = 400; d.cols = 80; d.rows = 25; d.cell_w = 8; d.cell_h = 16; break;
    case ScreenMode::play: d.width = 320; d.height = 200; d.cols = 40; d.rows = 25; d.cell_w = 8; d.cell_h = 8; break;
    case ScreenMode::high: d.width = 640; d.height = 480; d.cols = 80; d.rows = 30; d.cell_w = 8; d.cell_h = 16; break;
  }
  d.pixels.assign(static_cast<size_t>(d.width) * d.height, 0);
  d.text_chars.assign(static_cast<size_t>(d.cols) * d.rows, ' ');
  d.text_colors.assign(static_cast<size_t>(d.cols) * d.rows, 0);
  for (int i = 0; i < 16; ++i) d.palette[i] = static_cast<uint8_t>(i);
  d.cursor_row = d.cursor_col = 1;
  d.color = mode == ScreenMode::text ? 7 : 15;
  reset_pen();
  touch();
}

void set_text_width(int) {}

// The mode, palette and text colour survive; only the picture, text grid and cursor are reset.
void clear_screen() {
  std::fill(screen_state.pixels.begin(), screen_state.pixels.end(), 0);
  blank_text_shadow();
  screen_state.cursor_row = screen_state.cursor_col = 1;
  touch();
}

void set_text_color(int colour) { screen_state.color = colour & 15; }

void locate(int row, int col) {
  screen_state.cursor_row = std::clamp(row, 1, screen_state.rows);
  screen_state.cursor_col = std::clamp(col, 1, screen_state.cols);
}

// From the last scrolling row or the bottom row the text scrolls and the cursor lands on rows - 1.
// With 25 rows, a newline on row 25 therefore puts the cursor on row 24.
void print_newline() {
  Display& d = screen_state;
  d.cursor_col = 1;
  if (d.cursor_row < scroll_bottom()) ++d.cursor_row;
  else {
    scroll_up();
    d.cursor_row = scroll_bottom();
  }
}

void print_text(std::string_view s) {
  Display& d = screen_state;
  for (unsigned char c : s) {
    draw_char(d.cursor_row, d.cursor_col, c, d.color);
    // Wraps as soon as the last column is filled, not when the next character comes, so filling
    // row 24 of 25 to its end scrolls at once. Control codes get no special treatment and are
    // drawn as glyphs.
    if (++d.cursor_col > d.cols) print_newline();
  }
}

// Pixels keep their attribute numbers, so one call recolours everything already drawn with this
// attribute.
void set_palette(int attr, int colour) {
  screen_state.palette[attr & 15] = static_cast<uint8_t>(colour & 15);
  touch();
}

void reset_palette() {
  for (int i = 0; i < 16; ++i) screen_state.palette[i] = static_cast<uint8_t>(i);
  touch();
}

void plot_pixel(int x, int y, int colour) {
  put(x, y, colour);
  touch();
}

void draw_line(int x1, int y1, int x2, int y2, int colour, LineStyle style) {
  if (style == LineStyle::line) {
    // Bresenham, both end points included; pixels outside the screen are clipped one by one.
    int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    // From (0,0) to (3,1), dx = 3, dy = -1 and err starts at 2. The doubled errors 4, 2 and 6 step
    // x, then x and y, then x, which plots (0,0), (1,0), (2,1) and (3,1).
    int err = dx + dy;
    for (;;) {
      put(x1, y1, colour);
      if (x1 == x2 && y1 == y2) break;
      int e2 = 2 * err;
      if (e2 >= dy) { err += dy; x1 += sx; }
      if (e2 <= dx) { err += dx; y1 += sy; }
    }
  } else {
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    // The loop bounds are cut to the screen beforehand, so a box reaching far outside costs no
    // more than a full screen.
    if (style == LineStyle::filled_box) {
      for (int y = std::max(top, 0); y <= std::min(bottom, screen_state.height - 1); ++y)
        for (int x = std::max(left, 0); x <= std::min(right, screen_state.width - 1); ++x) put(x, y, colour);
    } else {
      for (int x = left; x <= right; ++x) { put(x, top, colour); put(x, bottom, colour); }
      for (int y = top; y <= bottom; ++y) { put(left, y, colour); put(right, y, colour); }
    }
  }
  touch();
}

// Spreads to the four direct neighbours and stops only at the border colour, so it paints over
// every other colour it meets. Starting on a border pixel paints nothing.
void flood_fill(int x, int y, int fill, int border) {
  if (!inside(x, y)) return;
  Display& d = screen_state;
  fill &= 15;
  border &= 15;
  // An explicit stack of pixels: a whole 640x480 screen fills without deep recursion.
  std::vector<uint8_t> seen(d.pixels.size(), 0);
  std::vector<int> stack{y * d.width + x};
  while (!stack.empty()) {
    int p = stack.back();
    stack.pop_back();
    // A pixel can be pushed by several neighbours. Without the seen mark, filled pixels would be
    // visited again and again whenever fill differs from border.
    if (seen[p] || d.pixels[p] == border) continue;
    seen[p] = 1;
    d.pixels[p] = static_cast<uint8_t>(fill);
    int px = p % d.width, py = p / d.width;
    if (px > 0) stack.push_back(p - 1);
    if (px + 1 < d.width) stack.push_back(p + 1);
    if (py > 0) stack.push_back(p - d.width);
    if (py + 1 < d.height) stack.push_back(p + d.width);
  }
  touch();
}

void draw_circle(int cx, int cy, int r, int colour) {
  const double rx = r;
  // Play mode's 320x200 pixels are taller than wide on a 4:3 screen, so the height shrinks to look
  // round: radius 30 gives 25 rows.
  const double ry = screen_state.mode == ScreenMode::play ? r * 5.0 / 6.0 : r;
  if (r <= 0) {
    put(cx, cy, colour);
    touch();
    return;
  }
  // Walk both axes so the outline has no gaps on either the flat or the steep parts.
  for (int dx = 0; dx <= r; ++dx) {
    double t = 1.0 - (dx * dx) / (rx * rx);
    // With r = 30 in play mode, dx = 18 gives t = 1 - 324/900 = 0.64, so dy = 25 * 0.8 = 20,
    // mirrored into four quadrants.
    int dy = static_cast<int>(std::lround(ry * std::sqrt(std::max(0.0, t))));
    put(cx + dx, cy + dy, colour); put(cx - dx, cy + dy, colour);
    put(cx + dx, cy - dy, colour); put(cx - dx, cy - dy, colour);
  }
  const int ry_int = static_cast<int>(std::lround(ry));
  for (int dy = 0; dy <= ry_int; ++dy) {
    double t = ry > 0 ? 1.0 - (dy * dy) / (ry * ry) : 0.0;
    int dx = static_cast<int>(std::lround(rx * std::sqrt(std::max(0.0, t))));
    put(cx + dx, cy + dy, colour); put(cx - dx, cy + dy, colour);
    put(cx + dx, cy - dy, colour); put(cx - dx, cy - dy, colour);
  }
  touch();
}

// The block starts with its width and height in pixels, then stores each row as four bit planes
// one after another. A width of 10 needs 2 bytes per plane, so 8 bytes per row. Attribute 0 is
// drawn like any other, so the block covers what lies beneath.
void put_block(int x, int y, std::span<const uint16_t> block) {
  if (block.size() < 2) return;
  const int w = block[0], h = block[1];
  const int plane_bytes = (w + 7) / 8;
  // The words as bytes in memory order: low byte first.
  auto byte_at = [&](size_t i) -> uint8_t {
    size_t word = 2 + i / 2;
    // Data that ends early reads as zero, which draws the remaining pixels in attribute 0.
    if (word >= block.size()) return 0;
    return i % 2 == 0 ? block[word] & 0xFF : block[word] >> 8;
  };
  size_t offset = 0;
  for (int row = 0; row < h; ++row) {
    for (int col = 0; col < w; ++col) {
      int colour = 0;
      for (int plane = 0; plane < 4; ++plane) {
        uint8_t b = byte_at(offset + plane * plane_bytes + col / 8);
        // The first plane carries the highest bit: bits set in planes 0 and 2 give 8 + 2 = 10.
        if (b & (0x80 >> (col % 8))) colour += 8 >> plane;
      }
      put(x + col, y + row, colour);
    }
    offset += 4 * plane_bytes;
  }
  touch();
}

void reset_display() {
  set_screen_mode(ScreenMode::text);
}

}  // namespace platform
