// The studio intro: the logo with its letters, the pauses a key can shorten, the typed lines.
#include <gtest/gtest.h>

#include "../frontend/front_fixture.h"
#include "sequences/studio_intro.h"

namespace front_test {
namespace {

using StudioIntro = Front;

TEST_F(StudioIntro, DrawsTheLogoWithItsLettersAndNames) {
  host_.idle_ms = 500;  // stops the run inside the first pause
  Stop stop = run_until_stop(game::studio_intro);
  EXPECT_EQ(stop.status, 0);
  const auto& d = platform::display();
  ASSERT_EQ(d.mode, platform::ScreenMode::play);
  struct Point {
    int x, y, colour;
    const char* what;
  };
  const Point points[] = {
      {103, 42, 15, "frame corner"},        {209, 148, 15, "frame corner"},
      {156, 60, 15, "vertical divider"},    {180, 95, 15, "horizontal divider"},
      {106, 45, 12, "top-left quadrant"},   {159, 45, 2, "top-right quadrant"},
      {106, 145, 14, "bottom-left quadrant"}, {206, 145, 9, "bottom-right quadrant"},
      {150, 155, 1, "shadow below"},        {215, 60, 1, "shadow right"},
      {118, 52, 15, "inside the Q"},        {127, 67, 12, "hole of the Q"},
      {117, 51, 0, "outline of the Q"},     {144, 84, 15, "tail of the Q"},
      {119, 107, 15, "inside the N"},       {130, 121, 15, "diagonal of the N"},
      {170, 56, 15, "inside the upper V"},  {183, 65, 2, "between the arms of the upper V"},
      {170, 109, 15, "inside the lower V"}, {183, 133, 15, "point of the lower V"},
  };
  for (const Point& p : points) EXPECT_EQ(d.pixel(p.x, p.y), p.colour) << p.what;
  EXPECT_EQ(row(22), "        Quorvane !!! Inc.");
  EXPECT_EQ(colour_at(22, 9), 15);
  EXPECT_EQ(row(23), "            Dravolux");
  EXPECT_EQ(colour_at(23, 13), 12);
}

TEST_F(StudioIntro, RunsItsWholeLengthWithoutKeys) {
  struct Case {
    int language;
    const char* line1;
    const char* line2;
  };
  host_.idle_ms = 1e9;
  for (const Case& c : {Case{1, "You knew it.", "This was bound to happen..."},
                        Case{2, "Ya lo sabías.", "Esto tenía que suceder..."}}) {
    SCOPED_TRACE(c.language);
    game::state.language = static_cast<game::i16>(c.language);
    double start = host_.now_ms();
    Stop stop = run_until_stop(game::studio_intro);
    ASSERT_FALSE(stop.stopped) << stop.status << stop.message << host_.now_ms();
    int letters = c.language == 1 ? 16 + 27 : 17 + 25;
    // Pauses of 30 and 90 rests of 1/64, the jingle, 1/16 per letter, sound 13.
    double expected = 120 * 31.25 + 700 + letters * 125.0 + 3031.25;
    EXPECT_NEAR(host_.now_ms() - start, expected, 1.0);
    EXPECT_EQ(row(12), std::string(6, ' ') + c.line1);
    EXPECT_EQ(row(14), std::string(6, ' ') + c.line2);
    EXPECT_EQ(row(22), "");
    EXPECT_EQ(platform::music_state().tempo, 120);
    EXPECT_EQ(platform::display().color, 15);
  }
}

TEST_F(StudioIntro, KeysShortenTheWaitsTheyFallIn) {
  const double pauses_end = 120 * 31.25 + 700, sound13 = 3031.25;
  struct Case {
    const char* what;
    std::vector<double> key_times;
    double expected_ms;
  };
  const Case cases[] = {
      // A key in the first pause ends it after the rest it fell in.
      {"first pause", {300}, 312.5 + 700 + 2812.5 + 43 * 125 + sound13},
      // The keyboard is flushed after the jingle, so a key during it changes nothing.
      {"jingle", {1000}, pauses_end + 43 * 125 + sound13},
      // A key during the first line shows the rest at once; the second line is still typed.
      {"first line", {pauses_end + 3 * 125 + 60}, pauses_end + 4 * 125 + 27 * 125 + sound13},
  };
  host_.idle_ms = 1e9;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    double start = host_.now_ms();
    for (double t : c.key_times) host_.timed_keys.push_back({start + t, "x"});
    game::studio_intro();
    EXPECT_NEAR(host_.now_ms() - start, c.expected_ms, 1.0);
    EXPECT_EQ(row(12), "      You knew it.");
    EXPECT_EQ(row(14), "      This was bound to happen...");
  }
}

}  // namespace
}  // namespace front_test
