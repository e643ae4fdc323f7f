/*
 * Runs a drawing string one command at a time, where a move draws a line from the pen to the new
 * point unless told not to. The pen lives outside the parser, so position and colour carry over
 * from one string to the next. A malformed command ends in fatal_error, after the commands before
 * it have already taken effect.
 */
#include "platform/draw_macro.h"

#include <cctype>
#include <string>

#include "platform/program.h"
#include "platform/screen.h"

namespace platform {

namespace {
PenState pen;

class DrawParser {
 public:
  explicit DrawParser(std::string_view s) : s_(s) {}

  void run() {
    bool blind = false;
    while (skip_blanks()) {
      char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s_[i_++])));
      int x = pen.x, y = pen.y;
      switch (c) {
        // B and C skip the drawing below, so B lasts through colour changes until the next move:
        // in "BC4R5" the R5 moves the pen without a line.
        case 'B': blind = true; continue;
        case 'C': pen.colour = number() & 15; continue;
        case 'U': y -= number(); break;
        case 'D': y += number(); break;
        case 'L': x -= number(); break;
        case 'R': x += number(); break;
        case 'E': { int n = number(); x += n; y -= n; break; }
        case 'F': { int n = number(); x += n; y += n; break; }
        case 'G': { int n = number(); x -= n; y += n; break; }
        case 'H': { int n = number(); x -= n; y -= n; break; }
        case 'M': {
          if (!digit_next()) reject("M needs an absolute point");
          x = number();
          if (!skip_blanks() || s_[i_] != ',') reject("M needs x,y");
          ++i_;
          if (!digit_next()) reject("M needs an absolute point");
          y = number();
          break;
        }
        default: reject("unknown command");
      }
      if (!blind) draw_line(pen.x, pen.y, x, y, pen.colour);
      pen.x = x;
      pen.y = y;
      blind = false;
    }
  }

 private:
  bool skip_blanks() {
    while (i_ < s_.size() && s_[i_] == ' ') ++i_;
    return i_ < s_.size();
  }
  bool digit_next() { return skip_blanks() && std::isdigit(static_cast<unsigned char>(s_[i_])); }
  // A missing number counts as 1, so a bare "U" moves up by 1. M checks digit_next() itself first,
  // because a missing coordinate is an error there.
  int number() {
    if (!digit_next()) return 1;
    int n = 0;
    while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) n = n * 10 + (s_[i_++] - '0');
    return n;
  }
  [[noreturn]] void reject(const char* why) {
    fatal_error("Drawing string \"" + std::string(s_) + "\": " + why + " at position " + std::to_string(i_));
  }
  std::string_view s_;
  size_t i_ = 0;
};
}  // namespace

void run_draw_macro(std::string_view s) { DrawParser(s).run(); }

const PenState& pen_state() { return pen; }

void reset_pen() {
  pen.x = display().width / 2;
  pen.y = display().height / 2;
  pen.colour = display().color;
}

}  // namespace platform
