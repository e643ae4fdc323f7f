/*
 * Scales the emulated display into a 32-bit frame by picking the nearest source pixel, without
 * blending. A change of size or colours, or a call to invalidate, makes update rebuild its
 * coordinate tables and draw everything. Otherwise it compares the display row by row with the
 * copy of what it last drew and sends the runs that differ through draw_rows. Such a partial
 * update relies on the frame still holding the previous picture.
 */
#include "hosts/frame_scaler.h"

#include <algorithm>
#include <cstring>

namespace hosts {

// The full width is tried first, then the full height if that is too tall: 1920 x 1080 would need
// 1440 lines, so it becomes 1440 x 1080 at x = 240. An empty area gives an empty rectangle.
Rect picture_rect(int area_w, int area_h) {
  if (area_w <= 0 || area_h <= 0) return {};
  int w = area_w, h = area_w * 3 / 4;
  if (h > area_h) {
    h = area_h;
    w = area_h * 4 / 3;
  }
  return {(area_w - w) / 2, (area_h - h) / 2, w, h};
}

void FrameScaler::draw_rows(const platform::Display& d, Frame f, int first_row, int end_row) {
  for (int row = first_row; row < end_row; ++row) {
    const uint8_t* src = d.pixels.data() + static_cast<size_t>(row) * src_w_;
    const int top = first_line_[row], bottom = first_line_[row + 1];
    // When the picture has fewer lines than the display has rows, some rows own no line.
    if (top >= bottom) continue;
    uint32_t* out = f.pixels + static_cast<size_t>(picture_.y + top) * f.pitch + picture_.x;
    for (int x = 0; x < picture_.w; ++x) out[x] = lut_[src[x_source_[x]] & 15];
    // A display row that covers several lines of the picture: the rest are copies.
    for (int line = top + 1; line < bottom; ++line)
      std::memcpy(f.pixels + static_cast<size_t>(picture_.y + line) * f.pitch + picture_.x, out,
                  static_cast<size_t>(picture_.w) * sizeof(uint32_t));
  }
}

std::vector<Rect> FrameScaler::update(const platform::Display& d, const std::array<uint32_t, 16>& colours, Frame f) {
  std::array<uint32_t, 16> lut{};
  for (int a = 0; a < 16; ++a) lut[a] = colours[d.palette[a] & 15];
  // The colours are compared too, since a palette change alters the picture while the display's
  // pixel values stay the same.
  if (f.w != frame_w_ || f.h != frame_h_ || d.width != src_w_ || d.height != src_h_ || lut != lut_) whole_ = true;

  if (whole_) {
    whole_ = false;
    frame_w_ = f.w, frame_h_ = f.h, src_w_ = d.width, src_h_ = d.height;
    lut_ = lut;
    picture_ = picture_rect(f.w, f.h);
    x_source_.resize(picture_.w);
    // Each pixel of the picture shows the display pixel under its centre.
    for (int x = 0; x < picture_.w; ++x)
      x_source_[x] = static_cast<int>((2 * static_cast<int64_t>(x) + 1) * src_w_ / (2 * static_cast<int64_t>(picture_.w)));
    first_line_.resize(src_h_ + 1);
    for (int r = 0; r <= src_h_; ++r) {
      const int64_t above = 2 * static_cast<int64_t>(r) * picture_.h - src_h_;
      first_line_[r] = above <= 0 ? 0 : static_cast<int>((above + 2 * src_h_ - 1) / (2 * src_h_));
    }
    // The border around the picture shows attribute 0, as the monitor's overscan did.
    for (int y = 0; y < f.h; ++y) std::fill_n(f.pixels + static_cast<size_t>(y) * f.pitch, f.w, lut_[0]);
    if (picture_.w > 0) draw_rows(d, f, 0, src_h_);
    shown_ = d.pixels;
    return {{0, 0, f.w, f.h}};
  }

  std::vector<Rect> changed;
  for (int row = 0; row < src_h_;) {
    const size_t at = static_cast<size_t>(row) * src_w_;
    if (std::memcmp(&shown_[at], &d.pixels[at], src_w_) == 0) {
      ++row;
      continue;
    }
    int end = row + 1;
    while (end < src_h_ && std::memcmp(&shown_[static_cast<size_t>(end) * src_w_], &d.pixels[static_cast<size_t>(end) * src_w_], src_w_) != 0) ++end;
    // The copy must follow what is drawn, or the next update would compare against old rows.
    std::memcpy(&shown_[at], &d.pixels[at], static_cast<size_t>(end - row) * src_w_);
    draw_rows(d, f, row, end);
    const int top = first_line_[row], bottom = first_line_[end];
    // Changed rows that own no line of the picture yield no rectangle.
    if (bottom > top) changed.push_back({picture_.x, picture_.y + top, picture_.w, bottom - top});
    row = end;
  }
  return changed;
}

}  // namespace hosts
