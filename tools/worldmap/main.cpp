// worldmap: draws the compiled world of a game folder as PNG pictures for checking by eye.
#include <iostream>
#include <string>

#include "worldmap.h"

int main(int argc, char** argv) {
  std::filesystem::path data = ".", out = ".";
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // An option counts only when a value follows it, so a trailing "--data" falls through to the
    // usage text and exit code 2.
    if (i + 1 < argc && arg == "--data") data = argv[++i];
    else if (i + 1 < argc && arg == "--out") out = argv[++i];
    else {
      std::cerr << "usage: worldmap [--data GAME_DIR] [--out DIR]\n"
                   "Writes world.png, tiles.png and portraits.png for the data files present.\n";
      return 2;
    }
  }
  try {
    auto written = game::worldmap::render_folder(data, out);
    // A folder with only KRZ-MAP.DAT also ends here, because the map is drawn only when the tile
    // file is present.
    if (written.empty()) {
      std::cerr << "worldmap: " << data.string() << " holds no KRZ-TILE.DAT or krz-ret.dat\n";
      return 1;
    }
    for (const auto& path : written) std::cout << path.string() << "\n";
  } catch (const std::exception& e) {
    // Pictures saved before the failure stay on disk.
    std::cerr << "worldmap: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
