// The window's picture without a GPU: the emulated display scaled with sharp pixels into a
// 32-bit frame, 4:3 and letterboxed, redrawing only the rows that changed since the last frame.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/screen.h"

namespace hosts {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect&) const = default;
};

// The largest 4:3 rectangle centred in a drawing area of w x h pixels.
Rect picture_rect(int area_w, int area_h);

// A frame the host shows: pixels of 32 bits, `pitch` pixels from one row to the next.
struct Frame {
  uint32_t* pixels;
  int w, h, pitch;
};

class FrameScaler {
 public:
  // Brings the frame up to date with the display; `colours` maps the 16 standard colours to the
  // frame's pixel format. Returns the frame's rectangles that changed (none: nothing to show).
  std::vector<Rect> update(const platform::Display& display, const std::array<uint32_t, 16>& colours, Frame frame);
  // The frame's contents were lost (a new or resized window): the next update draws it whole.
  void invalidate() { whole_ = true; }

 private:
  void draw_rows(const platform::Display& d, Frame f, int first_row, int end_row);

  bool whole_ = true;
  int frame_w_ = 0, frame_h_ = 0, src_w_ = 0, src_h_ = 0;
  Rect picture_;
  std::array<uint32_t, 16> lut_{};
  std::vector<uint8_t> shown_;    // the display's pixels as last drawn
  std::vector<int> x_source_;     // picture column -> display column
  std::vector<int> first_line_;   // display row -> its first picture line (one past the end too)
};

}  // namespace hosts
