#include "hosts/frame_scaler.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/screen.h"

namespace {

using hosts::Rect;

// Fullscreen and back: the picture's place follows the drawing area's real size.
TEST(PictureRect, FitsTheAreaAt4By3AndCentres) {
  struct Case {
    int w, h;
    Rect want;
  };
  const Case cases[] = {
      {960, 720, {0, 0, 960, 720}},        // a window of the picture's own shape
      {1920, 1080, {240, 0, 1440, 1080}},  // a wide screen: bars left and right
      {1280, 1024, {0, 32, 1280, 960}},    // a 5:4 screen: bars above and below
      {800, 600, {0, 0, 800, 600}},        // the window again, after leaving fullscreen
      {1, 1, {0, 0, 1, 0}},
      {0, 480, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(hosts::picture_rect(c.w, c.h), c.want) << c.w << "x" << c.h;
}

class Scaler : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::set_screen_mode(platform::ScreenMode::play);
    for (int i = 0; i < 16; ++i) colours[i] = 0xC0000000u + i;
  }
  hosts::Frame frame(int w, int h) {
    pixels.assign(static_cast<size_t>(w) * h, 0xDEADBEEF);
    return {pixels.data(), w, h, w};
  }
  uint32_t at(const hosts::Frame& f, int x, int y) const { return pixels[static_cast<size_t>(y) * f.pitch + x]; }

  std::array<uint32_t, 16> colours{};
  std::vector<uint32_t> pixels;
  hosts::FrameScaler scaler;
};

TEST_F(Scaler, FirstFrameIsWholeWithBorderAndSharpPixels) {
  platform::plot_pixel(0, 0, 12);
  platform::plot_pixel(319, 199, 9);
  hosts::Frame f = frame(1280, 1024);  // picture 1280x960 at y 32: 4 columns and 4.8 lines a pixel
  std::vector<Rect> changed = scaler.update(platform::display(), colours, f);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0], (Rect{0, 0, 1280, 1024}));
  EXPECT_EQ(at(f, 0, 0), colours[0]);      // the bar above shows attribute 0
  EXPECT_EQ(at(f, 0, 32), colours[12]);    // the picture's first pixel, 4 wide and 5 high
  EXPECT_EQ(at(f, 3, 36), colours[12]);
  EXPECT_EQ(at(f, 4, 32), colours[0]);
  EXPECT_EQ(at(f, 0, 37), colours[0]);
  EXPECT_EQ(at(f, 1279, 32 + 959), colours[9]);
  EXPECT_EQ(at(f, 1279, 1023), colours[0]);
}

TEST_F(Scaler, LaterFramesRedrawOnlyTheRowsThatChanged) {
  hosts::Frame f = frame(640, 480);  // 2 columns and 2.4 lines a pixel
  scaler.update(platform::display(), colours, f);
  EXPECT_TRUE(scaler.update(platform::display(), colours, f).empty()) << "nothing changed, nothing to show";

  platform::plot_pixel(5, 100, 14);
  platform::plot_pixel(6, 101, 14);
  std::vector<Rect> changed = scaler.update(platform::display(), colours, f);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0], (Rect{0, 240, 640, 5}));  // display rows 100 and 101: lines 240 to 244
  EXPECT_EQ(at(f, 10, 240), colours[14]);
  EXPECT_EQ(at(f, 12, 243), colours[14]);

  platform::plot_pixel(0, 10, 1);
  platform::plot_pixel(0, 190, 1);
  EXPECT_EQ(scaler.update(platform::display(), colours, f).size(), 2u) << "two separate rows, two rectangles";
}

TEST_F(Scaler, APaletteChangeOrANewSizeRedrawsEverything) {
  hosts::Frame f = frame(640, 480);
  platform::plot_pixel(100, 100, 4);
  scaler.update(platform::display(), colours, f);

  platform::set_palette(4, 0);  // every red pixel turns black at once
  std::vector<Rect> changed = scaler.update(platform::display(), colours, f);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0], (Rect{0, 0, 640, 480}));
  EXPECT_EQ(at(f, 200, 240), colours[0]);

  hosts::Frame bigger = frame(800, 600);
  EXPECT_EQ(scaler.update(platform::display(), colours, bigger)[0], (Rect{0, 0, 800, 600}));
  scaler.invalidate();
  EXPECT_EQ(scaler.update(platform::display(), colours, bigger).size(), 1u);
}

}  // namespace
