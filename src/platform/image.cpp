/*
 * Turns the displayed picture into a PNG file or plain text. For pictures, screen_rgb translates
 * each pixel's attribute into a colour and write_png packs the result into three-byte rows for
 * libpng; write_screen_png joins the two. The text route reads the character grid instead, so
 * graphics drawn over it do not show.
 */
#include "platform/image.h"

#include <png.h>

#include <cstdio>

#include "platform/cp437.h"
#include "platform/screen.h"

namespace platform {

bool write_png(const std::string& path, int width, int height, const std::vector<uint32_t>& rgb) {
  if (rgb.size() != static_cast<size_t>(width) * height) return false;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports an error by jumping back to this setjmp, which then returns nonzero, so
  // failures in the png calls below also end in this cleanup.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<size_t>(width) * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint32_t c = rgb[static_cast<size_t>(y) * width + x];
      row[x * 3] = (c >> 16) & 0xFF;
      row[x * 3 + 1] = (c >> 8) & 0xFF;
      row[x * 3 + 2] = c & 0xFF;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing flushes the buffered bytes, so a full disk may only show up here and still has to
  // count as failure.
  return std::fclose(f) == 0;
}

std::vector<uint32_t> screen_rgb() {
  const Display& d = display();
  uint32_t lut[16];
  for (int i = 0; i < 16; ++i) lut[i] = attribute_rgb(i);
  std::vector<uint32_t> out(d.pixels.size());
  for (size_t i = 0; i < out.size(); ++i) out[i] = lut[d.pixels[i] & 15];
  return out;
}

bool write_screen_png(const std::string& path) {
  return write_png(path, display().width, display().height, screen_rgb());
}

std::string screen_text_utf8() {
  const Display& d = display();
  std::string out;
  for (int r = 1; r <= d.rows; ++r) {
    std::string line = cp437_to_utf8(d.row_text(r));
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line;
    out += '\n';
  }
  return out;
}

}  // namespace platform
