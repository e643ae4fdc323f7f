// Text boxes: lookup by number, unscrambling, typing with clicks, the fast key and paging.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../world/world_test_support.h"
#include "dialogue/text_box.h"
#include "platform/image.h"

namespace {

using world_test::PlayScreen;

using test_support::scramble_page;

// Lines beginning with "[" are written as they are, every other line is a page to scramble.
std::vector<std::string> dialogue_file(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const auto& line : lines) out.push_back(!line.empty() && line[0] == '[' ? line : scramble_page(line));
  return out;
}

// The box as it stands while a page waits for its key.
struct Page {
  std::vector<std::string> rows;  // rows 1..4, columns 1..40
  int portrait_colour;            // the pixel every test portrait covers
  double at_ms;
};

// Records the box whenever the screen has stood still for 50 polls: a page waiting.
class PageRecorder : public hosts::VirtualHost {
 public:
  std::vector<Page> pages;
  std::string png;  // the first waiting page is also saved as a picture here
  std::vector<double> keys_while_sounding;  // keys typed while a sound plays, by time
  void wait_until(double t) override {
    while (!keys_while_sounding.empty() && keys_while_sounding.front() <= t) {
      platform::push_key("z");
      keys_while_sounding.erase(keys_while_sounding.begin());
    }
    VirtualHost::wait_until(t);
  }
  void idle_poll() override {
    uint64_t gen = platform::display().generation;
    if (gen != gen_) {
      gen_ = gen;
      still_ = 0;
    } else if (++still_ == 50) {
      Page page;
      for (int r = 1; r <= 4; ++r) page.rows.push_back(platform::display().row_text(r).substr(0, 40));
      page.portrait_colour = platform::display().pixel(3, 2);
      page.at_ms = now_ms();
      pages.push_back(page);
      if (!png.empty() && pages.size() == 1) world_test::write_enlarged_png(png, 0, 0, 320, 60, 3);
    }
    VirtualHost::idle_poll();
  }

 private:
  uint64_t gen_ = 0;
  int still_ = 0;
};

std::string row(const std::string& text) {
  std::string r = std::string(5, ' ') + text;
  r.resize(40, ' ');
  return r;
}
const std::string empty_row(40, ' ');

// The click of sound 14: D of octave 3.
constexpr double click_hz = 1193180.0 / (16070 >> 3);

class TextBox : public PlayScreen {
 protected:
  void SetUp() override {
    PlayScreen::SetUp();
    platform::set_host(&recorder_);
    // Portrait d is a 4 x 4 block of colour d + 1 at the box's left, with a face for 3.
    std::vector<std::string> portraits;
    for (int d = 0; d <= 9; ++d) {
      std::string c(1, "123456789A"[d]);
      portraits.insert(portraits.end(), {"[" + std::to_string(d), "3", "3"});
      for (int r = 0; r < 4; ++r) portraits.push_back(c + c + c + c);
      if (d == 3)
        for (const char* face : {"XXX666666666666", "XX66666666666666", "XX66E0666660E666", "XX66666666666666",
                                 "XX66666066666666", "XXX666444444666", "XXXX6666666666", "XXXXX66666666",
                                 "XXXX1111111111", "XXX111111111111", "XX11111111111111"})
          portraits.push_back(face);
    }
    portraits.push_back("[end]");
    write("krz-ret.dat", portraits);
  }
  int clicks(double from_ms = 0, double to_ms = 1e12) const {
    return static_cast<int>(std::count_if(recorder_.sound_log().begin(), recorder_.sound_log().end(), [&](auto& e) {
      return e.start_ms >= from_ms && e.start_ms < to_ms && std::abs(e.hz - click_hz) < 0.5;
    }));
  }
  PageRecorder recorder_;
};

TEST_F(TextBox, PagesShowPortraitAndRowsThenTheBoxIsBlankAgain) {
  write("krz-tex1.dat", dialogue_file({"[5]", "3Hello there*World", "1Second page", "[6]", "2never shown", "["}));
  recorder_.png = "/tmp/world_text_box.png";
  platform::draw_line(0, 40, 255, 199, 2, platform::LineStyle::filled_box);  // the grid below the box
  for (int i = 0; i < 2; ++i) {
    recorder_.add_wait(2000);
    recorder_.add_key(" ");
  }
  game::show_dialogue(5);

  ASSERT_EQ(recorder_.pages.size(), 2u);
  const Page& first = recorder_.pages[0];
  EXPECT_EQ(first.rows, (std::vector<std::string>{row("Hello there"), row("World"), empty_row, empty_row}));
  EXPECT_EQ(first.portrait_colour, 4);
  EXPECT_EQ(platform::display().color_at(1, 6), 15);
  // 15 clicks and one rest for the blank, a 64th note each at tempo 120, then the wait.
  EXPECT_NEAR(first.at_ms, 16 * 31.25 + 50, 20);
  EXPECT_EQ(clicks(), 15 + 10);
  const Page& second = recorder_.pages[1];
  EXPECT_EQ(second.rows, (std::vector<std::string>{row("Second page"), empty_row, empty_row, empty_row}));
  EXPECT_EQ(second.portrait_colour, 2);

  for (int r = 1; r <= 4; ++r) EXPECT_EQ(platform::display().row_text(r).substr(0, 40), empty_row);
  EXPECT_EQ(pixel(3, 2), 0) << "the portrait is blanked with the box";
  EXPECT_EQ(pixel(0, 40), 2) << "the grid is untouched";
  EXPECT_TRUE(recorder_.script_done());
}

TEST_F(TextBox, AKeyDuringTypingShowsThePageAtOnceButDoesNotTurnIt) {
  write("krz-tex1.dat", dialogue_file({"[9]", "0The quick brown fox jumps over it*and the lazy dog sleeps on", "7abc", "["}));
  recorder_.add_wait(100);
  recorder_.add_key("x");  // during the first row
  recorder_.add_wait(1000);
  recorder_.add_key(" ");  // turns the page
  recorder_.add_wait(1000);
  recorder_.add_key(" ");  // ends the dialogue
  game::show_dialogue(9);

  ASSERT_EQ(recorder_.pages.size(), 2u);
  EXPECT_EQ(recorder_.pages[0].rows[0], row("The quick brown fox jumps over it"));
  EXPECT_EQ(recorder_.pages[0].rows[1], row("and the lazy dog sleeps on"));
  EXPECT_LT(recorder_.pages[0].at_ms, 300) << "the rest of the page came at once";
  EXPECT_GT(recorder_.pages[1].at_ms, 1100) << "the typing key did not turn the page";
  EXPECT_LT(clicks(0, recorder_.pages[0].at_ms), 6) << "fast typing is silent";
  EXPECT_EQ(clicks(recorder_.pages[0].at_ms), 3) << "the next page types slowly again";
  EXPECT_GE(recorder_.now_ms(), 2100);
}

// A key typed during the last click is still waiting when the typing ends; it is dropped
// before the page waits, so the page still waits for a key of its own.
TEST_F(TextBox, AKeyTypedWhileTheLastCharacterSoundsDoesNotTurnThePage) {
  write("krz-tex1.dat", dialogue_file({"[9]", "0abc", "["}));
  recorder_.keys_while_sounding = {70};  // the third click plays from 62.5 to 93.75 ms
  recorder_.add_wait(1500);
  recorder_.add_key(" ");
  game::show_dialogue(9);
  ASSERT_EQ(recorder_.pages.size(), 1u);
  EXPECT_EQ(recorder_.pages[0].rows[0], row("abc"));
  EXPECT_EQ(clicks(), 3);
  EXPECT_GE(recorder_.now_ms(), 1500);
  EXPECT_TRUE(recorder_.script_done());
}

TEST_F(TextBox, AnEmptyPageShowsItsPortraitAndStillWaits) {
  write("krz-tex1.dat", dialogue_file({"[2]", "4", "[3]"}));
  recorder_.add_wait(800);
  recorder_.add_key(" ");
  game::show_dialogue(2);
  ASSERT_EQ(recorder_.pages.size(), 1u);
  EXPECT_EQ(recorder_.pages[0].portrait_colour, 5);
  EXPECT_EQ(recorder_.pages[0].rows, std::vector<std::string>(4, empty_row));
  EXPECT_GE(recorder_.now_ms(), 800);
}

TEST_F(TextBox, HeadersAreFoundByTheirNumberFromTheTopOfTheFile) {
  write("krz-tex1.dat", dialogue_file({"[1]", "1one", "[", "2zero first", "[0]", "3zero second", "[12", "4twelve",
                                       "[12]", "5twelve again", "[x"}));
  struct Case {
    int n;
    std::string text;
  };
  for (const Case& c : {Case{0, "zero first"}, Case{12, "twelve"}, Case{1, "one"}}) {
    recorder_.pages.clear();
    recorder_.add_wait(500);
    recorder_.add_key(" ");
    game::show_dialogue(c.n);
    ASSERT_EQ(recorder_.pages.size(), 1u) << c.n;
    EXPECT_EQ(recorder_.pages[0].rows[0], row(c.text)) << c.n;
  }
}

TEST_F(TextBox, SpanishDialoguesComeFromTheSecondFile) {
  write("krz-tex1.dat", dialogue_file({"[4]", "0Hello", "["}));
  write("krz-tex2.dat", dialogue_file({"[4]", "0Hola, se\xA4or", "["}));
  game::state.language = 2;
  recorder_.add_wait(500);
  recorder_.add_key(" ");
  game::show_dialogue(4);
  ASSERT_EQ(recorder_.pages.size(), 1u);
  EXPECT_EQ(recorder_.pages[0].rows[0], row("Hola, se\xA4or"));
}

TEST_F(TextBox, AMissingDialogueOrEndStopsTheProgramNamingFileAndNumber) {
  write("krz-tex1.dat", dialogue_file({"[1]", "0one", "[2]", "0two without an end"}));
  struct Case {
    int n;
    const char* says;
  };
  for (const Case& c : {Case{42, "dialogue 42 "}, Case{2, "dialogue 2 "}}) {
    if (c.n == 2) {  // its one page is shown and turned before the end is missed
      recorder_.add_wait(1000);
      recorder_.add_key(" ");
    }
    auto stop = run_until_stop([&] { game::show_dialogue(c.n); });
    ASSERT_TRUE(stop.stopped) << c.n;
    EXPECT_NE(stop.status, 0);
    EXPECT_NE(stop.message.find("krz-tex1.dat"), std::string::npos) << stop.message;
    EXPECT_NE(stop.message.find(c.says), std::string::npos) << stop.message;
  }
  // Nothing was left open.
  recorder_.pages.clear();
  recorder_.add_wait(500);
  recorder_.add_key(" ");
  game::show_dialogue(1);
  EXPECT_EQ(recorder_.pages.size(), 1u);
}

TEST_F(TextBox, InHighModeTheBoxKeepsToColumnsOneToForty) {
  write("krz-tex1.dat", dialogue_file({"[104]", "8Long ago*in a far land", "["}));
  platform::set_screen_mode(platform::ScreenMode::high);
  platform::locate(1, 41);
  platform::print_text("Q");
  recorder_.add_wait(1500);
  recorder_.add_key(" ");
  game::show_dialogue(104);
  ASSERT_EQ(recorder_.pages.size(), 1u);
  EXPECT_EQ(recorder_.pages[0].rows[0], row("Long ago"));
  EXPECT_EQ(recorder_.pages[0].rows[1], row("in a far land"));
  EXPECT_EQ(recorder_.pages[0].portrait_colour, 9);
  EXPECT_EQ(platform::display().row_text(1).substr(0, 41), empty_row + "Q");
  EXPECT_EQ(pixel(3, 2), 0);
}

}  // namespace
