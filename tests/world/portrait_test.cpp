// Portraits: finding a section by number and placing its hex-art pixels.
#include <string>
#include <vector>

#include "platform/files.h"
#include "world/portraits.h"
#include "world_test_support.h"

namespace {

using world_test::PlayScreen;

class Portrait : public PlayScreen {
 protected:
  void SetUp() override {
    PlayScreen::SetUp();
    write("krz-ret.dat", {
                             "free text before the first section",
                             "[17]",  // would convert to 17, not 7
                             "100",
                             "100",
                             "FFFF",
                             "[7]",
                             "20",
                             "30",
                             "XX1",
                             "",
                             "0123456789ABCDEF",
                             "Xz9",  // an unknown character is skipped like X
                             "[3] anything after the number",
                             "50",
                             "60",
                             "CC",
                             "[70]",
                             "[0]",
                             "5",
                             "5",
                             "E",
                         });
    platform::draw_line(0, 0, 319, 199, 6, platform::LineStyle::filled_box);
  }
};

TEST_F(Portrait, TheSectionOfTheNumberIsDrawnFromXMinusOneAndYMinusTwo) {
  game::draw_portrait(7);
  // Row 1 "XX1": only its third character is drawn, at x = X + 1, y = Y - 2.
  EXPECT_EQ(pixel(19, 28), 6);
  EXPECT_EQ(pixel(20, 28), 6);
  EXPECT_EQ(pixel(21, 28), 1);
  // Row 2 is empty, row 3 holds every colour from x = X - 1.
  for (int x = 19; x < 19 + 16; ++x) EXPECT_EQ(pixel(x, 29), 6) << "x " << x;
  for (int c = 0; c < 16; ++c) EXPECT_EQ(pixel(19 + c, 30), c) << "colour " << c;
  // Row 4 "Xz9": X and z draw nothing.
  EXPECT_EQ(pixel(19, 31), 6);
  EXPECT_EQ(pixel(20, 31), 6);
  EXPECT_EQ(pixel(21, 31), 9);
  EXPECT_EQ(pixel(21, 32), 6) << "rows end at the next header";
  EXPECT_EQ(pixel(99, 98), 6) << "portrait 17 is not drawn for 7";
}

TEST_F(Portrait, HeadersWithTextAfterTheNumberAndRepeatedCalls) {
  game::draw_portrait(3);
  EXPECT_EQ(pixel(49, 58), 12);
  EXPECT_EQ(pixel(50, 58), 12);
  EXPECT_EQ(pixel(49, 59), 6) << "rows end at the next header";
  platform::draw_line(0, 0, 319, 199, 6, platform::LineStyle::filled_box);
  game::draw_portrait(3);  // the file is read again from its top
  EXPECT_EQ(pixel(50, 58), 12);
}

TEST_F(Portrait, FileOneStaysOpenForItsCaller) {
  write("other.txt", {"first", "second"});
  platform::open_file("other.txt", platform::FileMode::input, 1);
  EXPECT_EQ(platform::read_line(1), "first");
  game::draw_portrait(7);
  EXPECT_EQ(platform::read_line(1), "second");
  platform::close_file(1);
}

TEST_F(Portrait, AMissingNumberOrAMissingEndStopsTheProgramNamingThePortrait) {
  for (int n : {8, 0}) {  // 8 has no section; 0, the last one, has no "[" line after it
    auto stop = run_until_stop([n] { game::draw_portrait(n); });
    ASSERT_TRUE(stop.stopped) << n;
    EXPECT_NE(stop.status, 0);
    EXPECT_NE(stop.message.find("krz-ret.dat"), std::string::npos) << stop.message;
    EXPECT_NE(stop.message.find("portrait " + std::to_string(n)), std::string::npos) << stop.message;
  }
  // The failing call left no file open.
  game::draw_portrait(3);
  EXPECT_EQ(pixel(50, 58), 12);
}

TEST_F(Portrait, APositionNoIntegerCanHoldStopsTheProgramNamingThePortrait) {
  for (const char* x : {"32770", "-32767", "9111111111111111111111111111111"}) {
    write("krz-ret.dat", {"[5]", x, "10", "1", "[-1]"});
    auto stop = run_until_stop([] { game::draw_portrait(5); });
    ASSERT_TRUE(stop.stopped) << x;
    EXPECT_NE(stop.status, 0);
    EXPECT_NE(stop.message.find("portrait 5 has a position"), std::string::npos) << stop.message;
  }
  // The largest position that fits still draws (off the screen, clipped).
  write("krz-ret.dat", {"[5]", "32769", "10", "1", "[-1]"});
  EXPECT_FALSE(run_until_stop([] { game::draw_portrait(5); }).stopped);
}

}  // namespace
