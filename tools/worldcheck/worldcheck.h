// The world checker: reads the compiled data files of a game folder and tells what is wrong
// with the world (cells the events expect, closed edges, crossings, texts, pictures) and
// whether a new game can be played through to the end.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game::worldcheck {

// One fault: the rule broken and where (screen 0: not tied to a screen; row 0: the whole screen).
struct Problem {
  std::string rule;
  int screen = 0, row = 0, col = 0;
  std::string message;
};
using Problems = std::vector<Problem>;
std::string describe(const Problem& p);

struct PortraitInfo {
  int x = 0, y = 0;
  std::vector<std::string> rows;
};

// Everything the checks read, as the game would read it from the data files.
struct World {
  // tiles[screen][row][col], screens 1..100, rows 1..10, columns 1..16 (index 0 unused)
  std::array<std::array<std::array<uint8_t, 17>, 11>, 101> tiles{};
  bool has_map = false;
  // dialogues[language 1 or 2][number] = the displayed pages (unscrambled CP437)
  std::array<std::map<int, std::vector<std::string>>, 3> dialogues;
  std::array<bool, 3> has_dialogues{};
  std::map<int, PortraitInfo> portraits;
  bool has_portraits = false;

  int at(int screen, int row, int col) const { return tiles[screen][row][col]; }
  void put(int screen, int row, int col, int tile) { tiles[screen][row][col] = static_cast<uint8_t>(tile); }
};

// Readers of the compiled files; a file the game could not read adds a problem.
void read_map(std::string_view text, World& world, Problems& problems);
void read_dialogues(std::string_view text, int language, World& world, Problems& problems);
void read_portraits(std::string_view text, World& world, Problems& problems);
void read_tiles(std::string_view text, Problems& problems);
World load_folder(const std::filesystem::path& dir, Problems& problems);
// True when the files the checker reads are all in the folder.
bool folder_complete(const std::filesystem::path& dir);

// The checks, each adding the problems it finds.
void check_cells(const World& world, Problems& problems);
void check_edges(const World& world, Problems& problems);
// No two screens share more than this share of their inner cells (rows 2..9, columns 2..15).
inline constexpr int max_shared_percent = 60;
void check_look(const World& world, Problems& problems);
void check_dialogues(const World& world, Problems& problems);
void check_portraits(const World& world, Problems& problems);
void check_progress(const World& world, Problems& problems);
Problems check_world(const World& world);

// The progression solver: from a new game, the flags that can be set and whether the final
// enemy can be reached, applying the step handlers' rules.
struct Progress {
  std::array<bool, 66> flags{};
  std::array<int, 66> round_of{};  // the round of the search that first set each flag
  bool final_enemy = false;
  bool incomplete = false;  // a screen had more states than the search follows
  std::array<bool, 101> screens_entered{};
  int rounds = 0;
};
Progress solve(const World& world);

// The tiles of a screen once the screen builder has laid the given flags over the map.
using Grid = std::array<std::array<uint8_t, 17>, 11>;
Grid build_grid(const World& world, int screen, const std::array<bool, 66>& flags);

}  // namespace game::worldcheck
