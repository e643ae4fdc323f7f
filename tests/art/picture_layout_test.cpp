// The game's pictures stay inside the places their screens leave for them: faces in the
// text box corner, battle pictures above the names, the title's menu area clear, and so on.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Picture {
  int x = 0, y = 0;  // pixel of the first character of the first row
  std::vector<std::string> rows;
};

// The opaque pixels' bounding box, in screen pixels.
struct Box {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  bool empty() const { return x1 < 0; }
};

bool opaque(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

std::map<int, Picture> read_portraits() {
  std::ifstream in(std::string(SOURCE_DIR) + "/data/portraits.txt");
  std::map<int, Picture> out;
  Picture* cur = nullptr;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == ';') continue;
    if (line.rfind("portrait ", 0) == 0) {
      std::istringstream head(line.substr(9));
      int n = -1, x = 0, y = 0;
      head >> n >> x >> y;
      cur = &out[n];
      cur->x = x - 1;  // the game puts the first character at (X - 1, Y - 2)
      cur->y = y - 2;
    } else if (cur) {
      cur->rows.push_back(line);
    }
  }
  return out;
}

Box bounds(const Picture& p) {
  Box b;
  for (size_t r = 0; r < p.rows.size(); ++r)
    for (size_t c = 0; c < p.rows[r].size(); ++c)
      if (opaque(p.rows[r][c])) {
        int x = p.x + static_cast<int>(c), y = p.y + static_cast<int>(r);
        b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
      }
  return b;
}

TEST(PictureLayout, EveryPortraitNumberHasAPicture) {
  auto pics = read_portraits();
  for (int n = 0; n <= 41; ++n) {
    ASSERT_TRUE(pics.count(n)) << "portrait " << n;
    EXPECT_FALSE(bounds(pics[n]).empty()) << "portrait " << n << " draws nothing";
  }
}

// Each picture against the area its screen leaves free (inclusive pixel boxes).
struct Place {
  const char* what;
  std::vector<int> numbers;
  Box area;
};

TEST(PictureLayout, PicturesStayInsideTheirAreas) {
  const std::vector<Place> places = {
      // text box: columns 1..4 of rows 1..4 of the play screen; the text starts at column 6
      {"face", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 0, 31, 31}},
      // item scene: above the box at (150, 100) and the hero walking to it on y 100..115
      {"item", {10, 11, 12, 13, 14, 15, 16, 17, 24}, {0, 40, 319, 99}},
      // battle banner: text rows 3 and 4, left of the hero's side
      {"banner", {22, 23}, {0, 16, 183, 31}},
      // hero's side: columns 24..40 of rows 3..9 (row 10 holds the name)
      {"hero side", {29}, {184, 16, 319, 71}},
      // boss side: columns 24..40 of rows 12..18 (row 19 holds the name)
      {"boss side", {30, 31, 32, 33, 34, 35, 36, 37}, {184, 88, 319, 143}},
      {"title background", {38}, {0, 0, 639, 479}},
      // title logos: above the maker's line on text row 12 of the high mode
      {"title", {39, 40}, {0, 0, 639, 175}},
      // ending: right of the results text, which reaches about column 40
      {"ending", {41}, {328, 0, 639, 479}},
  };
  auto pics = read_portraits();
  for (const auto& place : places)
    for (int n : place.numbers) {
      Box b = bounds(pics[n]);
      EXPECT_TRUE(b.x0 >= place.area.x0 && b.y0 >= place.area.y0 && b.x1 <= place.area.x1 && b.y1 <= place.area.y1)
          << place.what << " portrait " << n << " covers x " << b.x0 << ".." << b.x1 << ", y " << b.y0 << ".."
          << b.y1;
    }
}

TEST(PictureLayout, BossPicturesCoverExactlyTheirBossCell) {
  struct Cell {
    int portrait, row, col;
  };
  // the boss tiles the screens put there: screens 71, 98, 30 and the arena of screen 7
  const Cell cells[] = {{18, 7, 14}, {19, 6, 10}, {21, 4, 8}, {25, 5, 5}, {26, 7, 9}, {28, 5, 13}};
  auto pics = read_portraits();
  for (const auto& c : cells) {
    Box b = bounds(pics[c.portrait]);
    int x = 16 * (c.col - 1), y = 16 * c.row + 24;
    EXPECT_EQ(b.x0, x) << "portrait " << c.portrait;
    EXPECT_EQ(b.y0, y) << "portrait " << c.portrait;
    EXPECT_EQ(b.x1, x + 15) << "portrait " << c.portrait;
    EXPECT_EQ(b.y1, y + 15) << "portrait " << c.portrait;
  }
}

// The file menu prints over the title background; the cells it uses must be black already, or
// every blank it prints would cut a hole into the picture.
TEST(PictureLayout, TitleBackgroundLeavesTheMenuTextBlack) {
  auto pics = read_portraits();
  const Picture& bg = pics[38];
  auto colour = [&](int x, int y) {
    int r = y - bg.y, c = x - bg.x;
    if (r < 0 || r >= static_cast<int>(bg.rows.size()) || c < 0 || c >= static_cast<int>(bg.rows[r].size()))
      return '0';
    return bg.rows[r][c] == 'X' ? '0' : bg.rows[r][c];
  };
  // text rows 12..26, columns 1..47 (the maker's line, the menu, the slots, the help lines)
  for (int y = 16 * 11; y < 16 * 26; ++y)
    for (int x = 0; x < 8 * 47; ++x)
      ASSERT_EQ(colour(x, y), '0') << "pixel " << x << ", " << y;
}

}  // namespace
