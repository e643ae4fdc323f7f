// Portraits: hex-art sections of krz-ret.dat, searched from the top of the file on every call.
#include "world/portraits.h"

#include <string>

#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/program.h"
#include "platform/screen.h"

namespace game {
namespace {

constexpr const char* portrait_file = "krz-ret.dat";
constexpr int portrait_handle = 2;  // the text box keeps handle 1 open meanwhile

[[noreturn]] void portrait_fails(int n, const std::string& why) {
  platform::close_file(portrait_handle);
  platform::fatal_error(std::string(portrait_file) + ": portrait " + std::to_string(n) + " " + why);
}

std::string next_line(int n, const char* why_at_end) {
  if (platform::end_of_file(portrait_handle)) portrait_fails(n, why_at_end);
  return platform::read_line(portrait_handle);
}

// One coordinate line, less the 2 the rows add back; it must fit a 16-bit integer.
int position(int n) {
  double value = platform::text_to_number(next_line(n, "ends before its position")) - 2;
  if (!(value > -32768.5 && value < 32767.5))
    portrait_fails(n, "has a position outside -32768..32767");
  return platform::store_int(value);
}

bool is_header(const std::string& line) { return !line.empty() && line[0] == '['; }

// Colour of a hex-art character, or -1 for a transparent one ("X" and anything unknown).
int pixel_colour(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

}  // namespace

void draw_portrait(int n) {
  platform::open_file(portrait_file, platform::FileMode::input, portrait_handle);
  for (;;) {
    std::string line = next_line(n, "is not in the file");
    if (is_header(line) && platform::text_to_number(platform::substring(line, 2)) == n) break;
  }
  int x0 = position(n);
  int y0 = position(n);
  for (;;) {
    // The rows end only at the next "[" line, so the last section needs one after it.
    std::string row = next_line(n, "has no \"[\" line after its rows");
    if (is_header(row)) break;
    for (int c = 1; c <= static_cast<int>(row.size()); ++c) {
      int colour = pixel_colour(row[c - 1]);
      if (colour >= 0) platform::plot_pixel(x0 + c, y0, colour);
    }
    ++y0;
  }
  platform::close_file(portrait_handle);
}

}  // namespace game
