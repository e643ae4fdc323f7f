/*
 * Turns data files into PNG sheets by painting each item on the emulated display and copying its
 * pixels into a larger picture. render_folder reads the files found, hands them to the three
 * renderers and saves what they return. The display is shared state: a renderer sets the screen
 * mode before it paints, and must copy an item out before the next one is painted over it. Labels
 * go straight into the picture and never touch the display.
 */
#include "worldmap.h"

#include <algorithm>

#include "platform/image.h"
#include "platform/screen.h"
#include "world/map_file.h"

namespace game::worldmap {
namespace {

constexpr int screen_w = 16 * datac::screen_cols;  // 256
constexpr int screen_h = 16 * datac::screen_rows;  // 160
constexpr uint32_t white = 0xFFFFFF;
constexpr uint32_t sheet_grey = 0x303030;

Picture blank_picture(int w, int h, uint32_t colour) {
  return {w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, colour)};
}

// Clips the rectangle to the picture, so callers may pass one that overlaps an edge or starts at a
// negative position.
void fill(Picture& pic, int x0, int y0, int w, int h, uint32_t colour) {
  for (int y = std::max(0, y0); y < std::min(pic.height, y0 + h); ++y)
    for (int x = std::max(0, x0); x < std::min(pic.width, x0 + w); ++x) pic.rgb[static_cast<size_t>(y) * pic.width + x] = colour;
}

// CP437 text in the PC's own character shapes (8 or 16 rows high), on a black band.
void draw_label(Picture& pic, int x0, int y0, std::string_view text, int cell_h) {
  // The band reaches one pixel past the text on each side: three characters give 8 * 3 + 2 = 26
  // pixels.
  fill(pic, x0 - 1, y0 - 1, 8 * static_cast<int>(text.size()) + 2, cell_h + 2, 0);
  for (size_t i = 0; i < text.size(); ++i) {
    // Without the cast, CP437 codes above 127 would turn negative where char is signed.
    auto shape = platform::glyph(static_cast<unsigned char>(text[i]), cell_h);
    for (int r = 0; r < cell_h; ++r)
      for (int b = 0; b < 8; ++b)
        if (shape[r] & (0x80 >> b)) fill(pic, x0 + 8 * static_cast<int>(i) + b, y0 + r, 1, 1, white);
  }
}

// Copies a region of the emulated display, through its palette, enlarged scale times.
void copy_display(Picture& pic, int to_x, int to_y, int from_x, int from_y, int w, int h, int scale) {
  const platform::Display& d = platform::display();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      fill(pic, to_x + x * scale, to_y + y * scale, scale, scale, platform::attribute_rgb(d.pixel(from_x + x, from_y + y)));
}

}  // namespace

Picture render_world(const datac::TileSet& tiles, const std::vector<std::string>& map_lines) {
  Picture pic = blank_picture(10 * screen_w, 10 * screen_h, 0);
  platform::set_screen_mode(platform::ScreenMode::play);
  // Lines past screen_count are ignored, and a shorter list leaves the remaining screens black.
  for (int s = 1; s <= static_cast<int>(std::min<size_t>(map_lines.size(), datac::screen_count)); ++s) {
    const std::string& line = map_lines[s - 1];
    // Column by column, as the game draws a screen.
    for (int col = 1; col <= datac::screen_cols; ++col)
      for (int row = 1; row <= datac::screen_rows; ++row) {
        // Cells are stored row after row as the tile number plus 40: row 2, column 3 is character
        // 18, and '(' there means tile 0. The line must hold every cell, since its length is not
        // tested here.
        int tile = static_cast<unsigned char>(line[(row - 1) * datac::screen_cols + col - 1]) - 40;
        platform::put_block(cell_x(col), cell_y(row), tiles[tile]);
      }
    // Screen 25 has index 24, so it lands at x = 4 * 256 = 1024, y = 2 * 160 = 320.
    int x = (s - 1) % 10 * screen_w, y = (s - 1) / 10 * screen_h;
    copy_display(pic, x, y, 0, cell_y(1), screen_w, screen_h, 1);
    // Drawn after the copy, which would otherwise cover the number.
    draw_label(pic, x + 2, y + 2, std::to_string(s), 8);
  }
  return pic;
}

Picture render_tiles(const datac::TileFile& tiles) {
  constexpr int scale = 4, cell = 96, columns = 10;
  int rows = (datac::tile_count + columns - 1) / columns;
  Picture pic = blank_picture(columns * cell, rows * cell, sheet_grey);
  platform::set_screen_mode(platform::ScreenMode::play);
  for (int t = 0; t < datac::tile_count; ++t) {
    // Every tile is painted in the same corner, so it must be copied before the next turn of the
    // loop.
    platform::put_block(0, 0, tiles.words[t]);
    int x = t % columns * cell, y = t / columns * cell;
    draw_label(pic, x + 16, y + 3, std::to_string(t), 8);
    copy_display(pic, x + 16, y + 12, 0, 0, 16, 16, scale);
    // At most 96 / 8 - 1 = 11 characters are kept, so a long name cannot run into the neighbouring
    // cell.
    draw_label(pic, x + 1, y + 12 + 16 * scale + 3, std::string_view(tiles.names[t]).substr(0, cell / 8 - 1), 8);
  }
  return pic;
}

// Numbers 38 to 41 count as high whatever their size. For the rest the longest row decides, as
// rows may differ in length: x = 10 with 320 characters gives 328, which is high.
bool shown_in_high_mode(const datac::Portrait& p) {
  if (p.number >= 38 && p.number <= 41) return true;
  size_t widest = 0;
  for (const auto& row : p.rows) widest = std::max(widest, row.size());
  return p.x - 2 + static_cast<int>(widest) >= 320 || p.y - 3 + static_cast<int>(p.rows.size()) >= 200;
}

Picture render_portraits(const std::vector<datac::Portrait>& portraits) {
  constexpr int canvas_w = 640, canvas_h = 480, label_h = 20, columns = 5;
  // Counting at least one keeps the sheet from having zero size when there are no portraits. Seven
  // portraits give 5 columns and (7 + 4) / 5 = 2 rows.
  int count = std::max<int>(1, static_cast<int>(portraits.size()));
  int cols = std::min(columns, count), rows = (count + columns - 1) / columns;
  Picture pic = blank_picture(cols * (canvas_w + 8), rows * (canvas_h + label_h + 8), sheet_grey);
  for (size_t i = 0; i < portraits.size(); ++i) {
    const datac::Portrait& p = portraits[i];
    bool high = shown_in_high_mode(p);
    platform::set_screen_mode(high ? platform::ScreenMode::high : platform::ScreenMode::play);
    // The pixel placement of the game's portrait drawing: character c of row r at X-2+c, Y-3+r.
    for (size_t r = 0; r < p.rows.size(); ++r)
      for (size_t c = 0; c < p.rows[r].size(); ++c) {
        char ch = p.rows[r][c];
        // 'X' leaves the pixel as it is, and must be caught before the colour sum, which would
        // make it 33.
        if (ch == 'X') continue;
        // Digits give 0 to 9 and letters go on from 'A' = 10.
        int colour = ch >= 'A' ? ch - 55 : ch - 48;
        platform::plot_pixel(p.x - 1 + static_cast<int>(c), p.y - 2 + static_cast<int>(r), colour);
      }
    const platform::Display& d = platform::display();
    int x = static_cast<int>(i) % columns * (canvas_w + 8) + 4;
    int y = static_cast<int>(i) / columns * (canvas_h + label_h + 8) + 4;
    std::string label = std::to_string(p.number) + (high ? " 640x480 " : " 320x200 ") + p.name;
    draw_label(pic, x + 1, y + 1, std::string_view(label).substr(0, canvas_w / 8 - 1), 16);
    // Play-mode pictures are shown twice enlarged, so every canvas is 640 pixels wide.
    copy_display(pic, x, y + label_h, 0, 0, d.width, d.height, high ? 1 : 2);
  }
  return pic;
}

std::vector<std::filesystem::path> render_folder(const std::filesystem::path& data_dir,
                                                 const std::filesystem::path& out_dir) {
  std::vector<std::filesystem::path> written;
  auto save = [&](const Picture& pic, const char* name) {
    std::filesystem::path path = out_dir / name;
    // A path is recorded only after its file is written; a failure throws and ends the whole run.
    if (!platform::write_png(path.string(), pic.width, pic.height, pic.rgb))
      throw datac::DataError(path.string() + ": cannot be written");
    written.push_back(path);
  };
  std::filesystem::create_directories(out_dir);
  bool have_tiles = std::filesystem::exists(data_dir / "KRZ-TILE.DAT");
  if (have_tiles) {
    datac::TileFile tiles = datac::read_tile_file(datac::read_source(data_dir / "KRZ-TILE.DAT"));
    if (std::filesystem::exists(data_dir / "KRZ-MAP.DAT"))
      save(render_world(tiles.words, datac::read_map_file(datac::read_source(data_dir / "KRZ-MAP.DAT"))), "world.png");
    save(render_tiles(tiles), "tiles.png");
  }
  if (std::filesystem::exists(data_dir / "krz-ret.dat"))
    save(render_portraits(datac::read_portrait_file(datac::read_source(data_dir / "krz-ret.dat"))), "portraits.png");
  return written;
}

}  // namespace game::worldmap
