// icons: the game's desktop icon at each size a menu asks for, drawn from the game's own art:
// the hero's portrait as the game places it on its display. Sizes that are multiples of the
// picture are enlarged pixel for pixel; others are enlarged to a common multiple and averaged
// down, so no size is cropped or smeared unevenly.
#include <algorithm>
#include <iostream>
#include <numeric>
#include <string>
#include <vector>

#include "datac.h"
#include "platform/image.h"
#include "platform/screen.h"

namespace {

constexpr int hero_portrait = 2;

struct Square {
  int side = 0;
  std::vector<uint32_t> rgb;  // side * side, 0xRRGGBB
};

// The portrait on the play screen, as the game draws it (character c of row r at X-2+c, Y-3+r).
Square draw_hero(const std::vector<game::datac::Portrait>& portraits) {
  auto p = std::find_if(portraits.begin(), portraits.end(), [](const auto& q) { return q.number == hero_portrait; });
  if (p == portraits.end()) throw game::datac::DataError("krz-ret.dat: no portrait " + std::to_string(hero_portrait));
  platform::set_screen_mode(platform::ScreenMode::play);
  size_t widest = 0;
  for (size_t r = 0; r < p->rows.size(); ++r) {
    widest = std::max(widest, p->rows[r].size());
    for (size_t c = 0; c < p->rows[r].size(); ++c) {
      char ch = p->rows[r][c];
      if (ch != 'X') platform::plot_pixel(p->x - 1 + static_cast<int>(c), p->y - 2 + static_cast<int>(r), ch >= 'A' ? ch - 55 : ch - 48);
    }
  }
  Square hero;
  hero.side = static_cast<int>(std::max(widest, p->rows.size()));
  const platform::Display& d = platform::display();
  for (int y = 0; y < hero.side; ++y)
    for (int x = 0; x < hero.side; ++x) {
      int px = p->x - 1 + x, py = p->y - 2 + y;
      bool inside = px >= 0 && py >= 0 && px < d.width && py < d.height;
      hero.rgb.push_back(inside ? platform::attribute_rgb(d.pixel(px, py)) : 0);
    }
  return hero;
}

Square resized(const Square& from, int size) {
  int common = std::lcm(from.side, size);
  int up = common / from.side, down = common / size;
  Square to{size, std::vector<uint32_t>(static_cast<size_t>(size) * size)};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      uint32_t sum[3] = {0, 0, 0};
      for (int sy = y * down; sy < (y + 1) * down; ++sy)
        for (int sx = x * down; sx < (x + 1) * down; ++sx) {
          uint32_t c = from.rgb[static_cast<size_t>(sy / up) * from.side + sx / up];
          sum[0] += c >> 16, sum[1] += (c >> 8) & 0xFF, sum[2] += c & 0xFF;
        }
      uint32_t n = static_cast<uint32_t>(down * down);
      to.rgb[static_cast<size_t>(y) * size + x] = (sum[0] + n / 2) / n << 16 | (sum[1] + n / 2) / n << 8 | (sum[2] + n / 2) / n;
    }
  return to;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path data = ".", out = ".";
  std::string name;
  std::vector<int> sizes;
  bool bad = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (i + 1 < argc && arg == "--data") data = argv[++i];
    else if (i + 1 < argc && arg == "--out") out = argv[++i];
    else if (i + 1 < argc && arg == "--name") name = argv[++i];
    else if (!arg.empty() && arg.size() < 5 && arg.find_first_not_of("0123456789") == std::string::npos && std::stoi(arg) > 0)
      sizes.push_back(std::stoi(arg));
    else bad = true;
  }
  if (bad || name.empty() || sizes.empty()) {
    std::cerr << "usage: icons [--data GAME_DIR] [--out DIR] --name NAME SIZE...\n"
                 "Writes DIR/hicolor/SIZExSIZE/apps/NAME.png for each size.\n";
    return 2;
  }
  try {
    Square hero = draw_hero(game::datac::read_portrait_file(game::datac::read_source(data / "krz-ret.dat")));
    for (int size : sizes) {
      Square icon = resized(hero, size);
      std::filesystem::path dir = out / "hicolor" / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
      std::filesystem::create_directories(dir);
      std::filesystem::path file = dir / (name + ".png");
      if (!platform::write_png(file.string(), size, size, icon.rgb)) throw game::datac::DataError(file.string() + ": cannot be written");
    }
  } catch (const std::exception& e) {
    std::cerr << "icons: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
