/*
 * Turns the map lines and flags of the global game state into tile grids and searches them for the
 * cheapest walks. World::refresh fills one grid per screen, copying the current one and having
 * model_grid build the others, then opens the cells listed in openers(). World::step judges a
 * single move on those grids, find_routes spreads out over step from a start node, and route_to
 * reads the moves back from its result. Tiles are as fresh as the last refresh, while step reads
 * the ability flags live, so refresh has to run first and again after the world changes.
 */
#include "world_model.h"

#include <functional>
#include <queue>

#include "platform/keyboard.h"
#include "state/game_state.h"

namespace autoplay {

using namespace game;

namespace {

// Only the value 1 counts as set. Every other value, not just 0, counts as off, so on() and off()
// are exact opposites.
bool on(int f) { return state.world_flags[f] == 1; }
bool off(int f) { return state.world_flags[f] != 1; }

// One conditional overlay: while the condition holds, each listed cell of the screen shows the
// given tile instead of the one from its map line.
struct Placement {
  int screen;
  bool (*when)();
  int tile;
  std::vector<std::pair<int, int>> cells;
};

// What the flags put over the map lines, screen by screen.
const std::vector<Placement>& placements() {
  // The table is built once, but its conditions read the global flags at the moment they are
  // called, so later flag changes are seen. model_grid applies the rows from top to bottom; if two
  // rows that hold name the same cell, the lower one wins.
  static const std::vector<Placement> table = {
      {1, [] { return off(flag_key1); }, 44, {{9, 13}}},
      {3, [] { return off(flag_boss3_beaten); }, 48, {{4, 12}}},
      {3, [] { return off(flag_northern_crystal); }, 39, {{4, 14}}},
      {3, [] { return on(flag_northern_crystal) && off(flag_lawnmower); }, 44, {{6, 7}}},
      {7, [] { return off(flag_arena_boss3); }, 48, {{5, 5}}},
      {7, [] { return off(flag_arena_boss4); }, 48, {{7, 9}}},
      {7, [] { return off(flag_arena_boss5); }, 48, {{3, 9}}},
      {7, [] { return off(flag_arena_boss6); }, 48, {{5, 13}}},
      {7, [] { return off(flag_arena_boss3) || off(flag_arena_boss4) || off(flag_arena_boss5) || off(flag_arena_boss6); },
       31, {{10, 9}}},
      {9, [] { return off(flag_diving_suit); }, 46, {{8, 11}}},
      {9, [] { return off(flag_door9_open); }, 31, {{5, 16}}},
      {12, [] { return off(flag_heart12); }, 29, {{6, 9}}},
      {17, [] { return off(flag_spiked_boots); }, 46, {{7, 9}}},
      {17, [] { return off(flag_spiked_boots); }, 31, {{10, 8}}},
      {19, [] { return on(flag_diving_suit); }, 5, {{8, 11}}},
      {23, [] { return off(flag_ocarina23); }, 49, {{8, 15}}},
      {25, [] { return off(flag_secret25_open); }, 18, {{1, 2}}},
      {26, [] { return off(flag_visitor26_gone); }, 37, {{6, 8}}},
      {27, [] { return off(flag_gambler_beaten); }, 36, {{6, 9}}},
      {27, [] { return off(flag_gambler_beaten); }, 18, {{5, 1}, {6, 1}}},
      {27, [] { return off(flag_heart27) && on(flag_gambler_beaten); }, 29, {{8, 14}}},
      {28, [] { return on(flag_diving_suit); }, 0, {{9, 11}}},
      {30, [] { return off(flag_boss30_beaten); }, 48, {{4, 8}}},
      {30, [] { return off(flag_eastern_crystal); }, 39, {{5, 12}}},
      {31, [] { return off(flag_heart31); }, 29, {{4, 3}}},
      {32, [] { return off(flag_ocarina32); }, 49, {{2, 4}}},
      {34, [] { return on(flag_visitor37_gone) && off(flag_visitor34_gone); }, 37, {{2, 11}}},
      {34, [] { return off(flag_visitor34_gone); }, 31, {{1, 9}}},
      {35, [] { return off(flag_heart35); }, 29, {{3, 3}}},
      {36, [] {
         return off(flag_western_crystal) || off(flag_southern_crystal) || off(flag_northern_crystal) ||
                off(flag_eastern_crystal);
       }, 31, {{5, 9}}},
      {36, [] { return off(flag_key36) && on(flag_key94); }, 36, {{7, 9}}},
      {36, [] { return on(flag_western_crystal); }, 39, {{3, 6}}},
      {36, [] { return on(flag_southern_crystal); }, 39, {{6, 7}}},
      {36, [] { return on(flag_northern_crystal); }, 39, {{5, 11}}},
      {36, [] { return on(flag_eastern_crystal); }, 39, {{2, 10}}},
      {37, [] { return on(flag_southern_crystal) && off(flag_visitor37_gone); }, 37, {{4, 6}}},
      {37, [] { return on(flag_southern_crystal) && off(flag_visitor37_gone); }, 9, {{2, 12}}},
      {38, [] { return off(flag_door38_open); }, 31, {{1, 8}}},
      {38, [] { return on(flag_visitor34_gone) && off(flag_dragon_ring); }, 46, {{6, 14}}},
      {39, [] { return off(flag_numbers39_won); }, 13, {{8, 9}}},
      {39, [] { return off(flag_numbers39_won); }, 36, {{3, 11}}},
      {39, [] { return off(flag_bomb_briefcase); }, 44, {{3, 5}}},
      {40, [] { return off(flag_secret40_open); }, 31, {{5, 1}}},
      {40, [] { return off(flag_heavy_axe); }, 46, {{4, 3}}},
      {41, [] { return off(flag_door41_open); }, 31, {{9, 9}}},
      {41, [] { return off(flag_wanderer41) && on(flag_western_crystal); }, 36, {{5, 4}}},
      {43, [] { return off(flag_lever43_pulled); }, 25, {{5, 7}, {5, 8}, {5, 9}}},
      {45, [] { return off(flag_teleport); }, 31, {{6, 1}}},
      {46, [] { return off(flag_start_door_open); }, 31, {{10, 9}}},
      {46, [] { return off(flag_key46) && on(flag_wanderer86); }, 36, {{2, 5}}},
      {47, [] { return off(flag_teleport); }, 31, {{6, 16}}},
      {49, [] { return off(flag_door49_open); }, 31, {{5, 3}}},
      {49, [] { return off(flag_heart49); }, 29, {{5, 14}}},
      {51, [] { return off(flag_ocarina51); }, 49, {{7, 14}}},
      {56, [] { return off(flag_teleport); }, 31, {{10, 9}}},
      {58, [] { return off(flag_iron_boots); }, 44, {{6, 14}}},
      {65, [] { return off(flag_wanderer65) && on(flag_wanderer41); }, 36, {{2, 14}}},
      {66, [] { return off(flag_visitor66_gone); }, 37, {{2, 11}}},
      {66, [] { return off(flag_visitor66_gone); }, 31, {{7, 9}}},
      {68, [] { return on(flag_friend68_arrived); }, 41, {{5, 9}}},
      {68, [] { return on(flag_friend68_arrived) && off(flag_heart68); }, 29, {{8, 9}}},
      {69, [] { return off(flag_friend69_met); }, 41, {{9, 15}}},
      {71, [] { return off(flag_western_crystal); }, 39, {{6, 8}}},
      {71, [] { return off(flag_boss71_beaten); }, 48, {{7, 14}}},
      {77, [] { return off(flag_door77_open); }, 31, {{5, 15}}},
      {82, [] { return off(flag_wanderer82) && on(flag_wanderer65); }, 36, {{4, 9}}},
      {86, [] { return off(flag_wanderer86) && on(flag_wanderer82); }, 36, {{6, 13}}},
      {88, [] {
         return off(flag_ocarina51) || off(flag_ocarina93) || off(flag_ocarina23) || off(flag_ocarina32) ||
                off(flag_ocarina88);
       }, 31, {{6, 16}}},
      {88, [] { return off(flag_ocarina88); }, 49, {{4, 15}}},
      {91, [] { return off(flag_key91); }, 36, {{6, 2}}},
      {93, [] { return off(flag_ocarina93); }, 49, {{9, 12}}},
      {96, [] { return off(flag_door96_open); }, 31, {{5, 16}}},
      {97, [] { return on(flag_visited_88) && off(flag_used_ocarina); }, 36, {{7, 14}}},
      {98, [] { return off(flag_boss98_beaten); }, 48, {{6, 10}}},
      {98, [] { return off(flag_southern_crystal); }, 39, {{5, 5}}},
      {99, [] { return on(flag_southern_crystal); }, 28, {{7, 13}}},
  };
  return table;
}

// Rows and columns count from 1. Code that looks at a neighbour needs this test before indexing,
// because row 11 and column 17 lie outside the Grid arrays.
bool inside(int row, int col) { return row >= 1 && row <= 10 && col >= 1 && col <= 16; }

// Tiles that can be entered without any ability and at the base cost. A tile not listed here
// either has its own case in step() or is refused by the default there.
bool plain_ground(int t) {
  switch (t) {
    case 0: case 3: case 4: case 5: case 6: case 7: case 9: case 26: case 35: case 38:
    case tile::counted_ground: case tile::counted_sand: case tile::tall_grass:
    case tile::hidden_spot: case tile::meeting_spot:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Only 1, 2 and 3 are told apart and everything else gives the up key, so a by_teleport move has
// to be dealt with before it gets here.
std::string arrow_key(int dir) {
  switch (dir) {
    case 1: return platform::key_right;
    case 2: return platform::key_down;
    case 3: return platform::key_left;
    default: return platform::key_up;
  }
}

Grid model_grid(int screen) {
  Grid g{};
  const std::string& line = state.map_lines[screen];
  // A line of any other length gives a grid of zeros, and no placements are put over it.
  if (line.size() != 160) return g;
  // For example k = 17 lands in row 17 / 16 + 1 = 2 and column 17 % 16 + 1 = 2; the character '5'
  // (code 53) there becomes tile 13.
  for (int k = 0; k < 160; ++k) g[k / 16 + 1][k % 16 + 1] = static_cast<unsigned char>(line[k]) - 40;
  bool visiting_88 = screen == 88;  // entering 88 is itself the event of its flag
  for (const Placement& p : placements()) {
    if (p.screen != screen) continue;
    // The conditions take no arguments, so the only way to show them another flag value is to
    // change the global one. It is put back right after the call, before anything else can read
    // it.
    int saved = state.world_flags[flag_visited_88];
    if (visiting_88) state.world_flags[flag_visited_88] = 1;
    bool holds = p.when();
    state.world_flags[flag_visited_88] = static_cast<i16>(saved);
    if (holds)
      for (auto [r, c] : p.cells) g[r][c] = p.tile;
  }
  return g;
}

const std::vector<Opener>& openers() {
  // After the kind come screen, row, column, the tile once open, the extra cost and, for a lever,
  // the lever's own row and column. World::closed stores positions in this table, so both must
  // come from the same order of rows.
  static const std::vector<Opener> table = {
      {Opener::trample, 6, 2, 14, 5, 4},  {Opener::trample, 6, 8, 10, 43, 6}, {Opener::trample, 8, 6, 2, 5, 4},
      {Opener::trample, 8, 7, 14, 5, 6},  {Opener::trample, 8, 4, 15, 5, 8},  {Opener::trample, 18, 2, 12, 5, 4},
      {Opener::trample, 19, 7, 14, 5, 4}, {Opener::trample, 61, 10, 15, 5, 4},
      {Opener::lever, 86, 10, 8, 3, 6, 3, 10},
      {Opener::mow, 29, 1, 9, 0, 200},
  };
  return table;
}

void World::refresh() {
  // Only the closed map is rebuilt here; refused and kept_closed are left as they are. kept_closed
  // must already be filled when this runs, because it decides which openers are applied below.
  closed.clear();
  for (int s = 1; s <= 100; ++s) {
    if (s == state.screen) {
      for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 16; ++c) grids_[s][r][c] = state.grid[r][c];
    } else {
      grids_[s] = model_grid(s);
    }
  }
  for (size_t i = 0; i < openers().size(); ++i) {
    const Opener& o = openers()[i];
    if (o.how == Opener::mow && off(flag_lawnmower)) continue;
    int& cell = grids_[o.screen][o.row][o.col];
    // A cell that already shows its open tile needs no opener, so it stays out of the closed map
    // and a step onto it carries no extra cost.
    if (cell == o.open_tile || kept_closed.count(node_id({o.screen, o.row, o.col}))) continue;
    cell = o.open_tile;
    closed[node_id({o.screen, o.row, o.col})] = static_cast<int>(i);
  }
}

// dir must be 1..4. The outputs may already be filled in when the answer is false, as for water
// without the diving suit, so they mean something only after true.
bool World::step(const Node& from, int dir, Node& to, int& cost) const {
  if (refused.count({node_id(from), dir})) return false;
  int r = from.row + d_row[dir], c = from.col + d_col[dir];
  if (!inside(r, c)) {
    int s = from.screen;
    // The screens form a square of 10 by 10, numbered row by row: from 45, right leads to 46 and
    // down to 55. Screen 50 has no right neighbour and 41 no left one.
    if (dir == 1 && s % 10 == 0) return false;
    if (dir == 3 && s % 10 == 1) return false;
    if (dir == 4 && s <= 10) return false;
    if (dir == 2 && s > 90) return false;
    // The hero comes in at the opposite edge: column 17 on screen 45 becomes column 1 on 46, in
    // the same row. The tile on the far side is not looked at.
    to = {s + (dir == 1) - (dir == 3) + 10 * ((dir == 2) - (dir == 4)), r < 1 ? 10 : r > 10 ? 1 : r,
          c < 1 ? 16 : c > 16 ? 1 : c};
    cost = 1;
    return true;
  }
  const Grid& g = grids_[from.screen];
  const int t = g[r][c];
  to = {from.screen, r, c};
  cost = 1;
  // The lever cell of screen 86 thus costs 1 + 6 = 7. The tiles that openers leave are plain
  // ground or ice, and both cases below keep this sum instead of setting a cost of their own.
  if (auto it = closed.find(node_id(to)); it != closed.end()) cost += openers()[it->second].extra_cost;
  if (plain_ground(t)) return true;
  switch (t) {
    case tile::iron_ground: return on(flag_iron_boots);
    case tile::water: return on(flag_diving_suit);
    case tile::ice:
      if (on(flag_spiked_boots)) return true;
      // Without spiked boots the hero slides on to the last ice cell in a row, never over the
      // screen edge. Entering a run of three ice cells ends on the third at cost 3. The bounds
      // test must come first, as it guards the index.
      while (inside(to.row + d_row[dir], to.col + d_col[dir]) && g[to.row + d_row[dir]][to.col + d_col[dir]] == tile::ice) {
        to.row += d_row[dir];
        to.col += d_col[dir];
        ++cost;
      }
      return true;
    case tile::warp:
      to = {77, 5, 10};
      cost = 2;
      return true;
    case tile::rock:
      cost = 5;
      return on(flag_heavy_axe);
    case tile::cracked_rock: cost = 4; return true;
    case tile::broken_rock: cost = 3; return true;
    case tile::cracked_wall:
      cost = 3;
      return on(flag_bomb_briefcase);
    case tile::block1:
    case tile::block2: {
      // The cell behind the block must be on the same screen and be push floor. Pushing right from
      // column 3 against a block in column 4 looks at column 5.
      int br = r + d_row[dir], bc = c + d_col[dir];
      cost = 3;
      return on(flag_dragon_ring) && inside(br, bc) && g[br][bc] == tile::push_floor;
    }
    // Passable but dear: a detour wins as soon as its total cost is lower.
    case tile::monster: cost = 30; return true;
    default: return false;
  }
}

// Dijkstra's algorithm: nodes leave the queue in order of cost, and each step that succeeds may
// lower the cost of the node it ends on. All step costs are at least 1, which the method relies
// on.
Routes find_routes(const World& world, const Node& start, bool may_teleport, bool stay_on_screen) {
  Routes routes;
  routes.start = node_id(start);
  using Item = std::pair<int, int>;  // cost, node
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  routes.cost[routes.start] = 0;
  open.push({0, routes.start});
  if (may_teleport) {
    int t = node_id(teleport_arrival);
    // The teleport is an extra edge out of the start alone. If the start is the arrival cell
    // itself, adding it would replace the start's cost 0 with 25.
    if (t != routes.start) {
      routes.cost[t] = 25;
      routes.prev[t] = routes.start;
      routes.how[t] = by_teleport;
      open.push({25, t});
    }
  }
  while (!open.empty()) {
    auto [c, id] = open.top();
    open.pop();
    // A node is queued again whenever a cheaper way to it turns up, and the older entry stays
    // behind. With entries at 30 and 12, the one at 12 is handled first and the one at 30 no
    // longer matches the stored cost.
    if (c != routes.cost[id]) continue;
    Node from = node_of(id);
    for (int dir = 1; dir <= 4; ++dir) {
      Node to;
      int step_cost = 0;
      if (!world.step(from, dir, to, step_cost) || (stay_on_screen && to.screen != start.screen)) continue;
      int tid = node_id(to);
      if (c + step_cost < routes.cost[tid]) {
        routes.cost[tid] = c + step_cost;
        routes.prev[tid] = id;
        routes.how[tid] = dir;
        open.push({routes.cost[tid], tid});
      }
    }
  }
  return routes;
}

std::vector<int> route_to(const Routes& routes, const Node& to) {
  std::vector<int> moves;
  // Follows prev back from the target, so the moves come out last first and are reversed below.
  // The start itself gives an empty list; a node that was not reached gives a single 0, which is
  // no direction, so its cost has to be checked.
  for (int id = node_id(to); id != routes.start && id >= 0; id = routes.prev[id]) moves.push_back(routes.how[id]);
  return {moves.rbegin(), moves.rend()};
}

}  // namespace autoplay
