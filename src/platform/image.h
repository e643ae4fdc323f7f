// Pictures of the screen as PNG files, for screenshots, test dumps and tools.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// rgb: width * height pixels 0xRRGGBB, row-major. Returns false when the file cannot be written.
bool write_png(const std::string& path, int width, int height, const std::vector<uint32_t>& rgb);
// The displayed picture at the mode's resolution with the palette applied.
std::vector<uint32_t> screen_rgb();
bool write_screen_png(const std::string& path);
// The text grid, one line per row, UTF-8, trailing blanks removed.
std::string screen_text_utf8();

}  // namespace platform
