// The bot's picture of the world: every screen as the game would build it from its map line
// and the world flags, what a step in each direction leads to, and the cheapest routes there.
#pragma once
#include <array>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace autoplay {

using Grid = std::array<std::array<int, 17>, 11>;  // [row 1..10][col 1..16]

struct Node {
  int screen = 0, row = 0, col = 0;
  bool operator==(const Node&) const = default;
};

inline constexpr int node_count = 100 * 160;
inline int node_id(const Node& n) { return ((n.screen - 1) * 10 + (n.row - 1)) * 16 + (n.col - 1); }
inline Node node_of(int id) { return {id / 160 + 1, id % 160 / 16 + 1, id % 16 + 1}; }

// Directions are the game's facing numbers: 1 right, 2 down, 3 left, 4 up.
inline constexpr int d_row[5] = {0, 0, 1, 0, -1};
inline constexpr int d_col[5] = {0, 1, 0, -1, 0};
std::string arrow_key(int dir);

// The grid of a screen the hero is not on, built from the map line and the flags as the game
// builds it when the hero walks in (random monsters and walls left out).
Grid model_grid(int screen);

// A cell that opens when something is done on its screen during one visit: counted ground
// trampled, tall grass mowed, a lever pushed.
struct Opener {
  enum How { trample, mow, lever } how;
  int screen, row, col, open_tile;
  int extra_cost;             // what doing it adds to a route through the cell
  int lever_row = 0, lever_col = 0;
};
const std::vector<Opener>& openers();

// What the world holds now: the current screen exactly as the game has it, the others modelled.
// Cells that an opener can open are taken as open, at the opener's extra cost.
class World {
 public:
  void refresh();
  const Grid& grid(int screen) const { return grids_[screen]; }
  // The node a step from `from` in direction dir ends on, and its cost; false when refused.
  bool step(const Node& from, int dir, Node& to, int& cost) const;
  // Steps the bot saw refused where the model expected them to pass (until the screen changes).
  std::set<std::tuple<int, int>> refused;  // (node id, dir)
  // Closed cells taken as open: node id -> the opener (index into openers()).
  std::map<int, int> closed;
  // Cells whose opener the bot cannot reach from where it comes: taken as closed.
  std::set<int> kept_closed;

 private:
  std::array<Grid, 101> grids_{};
};

// Cheapest routes from one node to all others.
struct Routes {
  static constexpr int unreachable = 1 << 29;
  std::vector<int> cost = std::vector<int>(node_count, unreachable);
  std::vector<int> prev = std::vector<int>(node_count, -1);
  std::vector<int> how = std::vector<int>(node_count, 0);  // direction 1..4, or 5 for the teleport
  int start = -1;
};
inline constexpr int by_teleport = 5;
inline const Node teleport_arrival{37, 4, 12};

// With stay_on_screen, only routes that do not leave the start's screen.
Routes find_routes(const World& world, const Node& start, bool may_teleport, bool stay_on_screen = false);
// The moves from the start to `to` (directions, or by_teleport), in order.
std::vector<int> route_to(const Routes& routes, const Node& to);

// Tile numbers with a meaning for the walker.
namespace tile {
inline constexpr int counted_ground = 1, tall_grass = 2, counted_sand = 10, lever = 11, rock = 12;
inline constexpr int iron_ground = 19, block1 = 21, block2 = 22, cracked_rock = 23, broken_rock = 24;
inline constexpr int water = 25, heart = 29, sage = 30, door = 31, gatekeeper = 32, host = 36, visitor = 37;
inline constexpr int crystal = 39, meeting_spot = 40, ice = 43, item_box = 44, warp = 45, guard = 46;
inline constexpr int cracked_wall = 47, boss = 48, ocarina_spot = 49, monster = 50, hidden_spot = 8, push_floor = 7;
}  // namespace tile

}  // namespace autoplay
