// The progression solver: walks the screens as the step handlers let the hero walk them,
// collects every flag the events can set, and repeats until no new flag comes.
#include <algorithm>
#include <deque>
#include <set>
#include <string>
#include <unordered_set>

#include "world_rules.h"
#include "worldcheck.h"

namespace game::worldcheck {
namespace {

using Flags = std::array<bool, 66>;

// A screen together with the cell where the hero enters it. Entries by different cells are
// separate nodes, because walls can make them reach different parts of one screen. The ordering is
// needed by std::set.
struct Node {
  int screen, row, col;
  bool operator<(const Node& o) const {
    return std::tie(screen, row, col) < std::tie(o.screen, o.row, o.col);
  }
};

// The index is the facing minus one. neighbour, crossing and the block pushing in touch all rely
// on this same order.
constexpr int dr[4] = {0, 1, 0, -1};  // facing 1 right, 2 down, 3 left, 4 up
constexpr int dc[4] = {1, 0, -1, 0};

bool inside(int r, int c) { return r >= 1 && r <= 10 && c >= 1 && c <= 16; }

// The screen beyond an edge, or 0 outside the world.
int neighbour(int screen, int dir) {
  // Screens are numbered from 1 in rows of ten. Screen 46 has col 5, so 47 is to its right and 56
  // below; screen 50 has col 9 and nothing to its right.
  int col = (screen - 1) % 10;
  switch (dir) {
    case 0: return col < 9 ? screen + 1 : 0;
    case 1: return screen <= 90 ? screen + 10 : 0;
    case 2: return col > 0 ? screen - 1 : 0;
    default: return screen > 10 ? screen - 10 : 0;
  }
}

// The hero keeps his row or column and appears at the opposite edge: right from screen 46, row 3,
// column 16 leads to screen 47, row 3, column 1. At the edge of the world the result has screen 0,
// which the caller must test.
Node crossing(const Node& from, int dir) {
  Node to{neighbour(from.screen, dir), from.row, from.col};
  if (dir == 0) to.col = 1;
  if (dir == 1) to.row = 1;
  if (dir == 2) to.col = 16;
  if (dir == 3) to.row = 10;
  return to;
}

// The step outcome "walk" for a tile, given the items held; special cells are handled by the caller.
bool walks_onto(int t, const Flags& f) {
  if (t == tile::iron_ground) return f[flag_iron_boots];
  if (t == tile::water) return f[flag_diving_suit];
  if (t == tile::warp) return false;
  return enterable(t);
}

// The first entry for the screen wins. The -1 for no entry can go straight to gain, which ignores
// negative flags.
template <class Table>
int flag_of(const Table& table, int screen) {
  for (const auto& e : table)
    if (e.screen == screen) return e.flag;
  return -1;
}

// What one entry into a screen yields. The flags are only those not held yet, and solve applies
// them after the whole round.
struct Visit {
  std::set<Node> exits;
  std::set<int> flags;
  bool warp = false;
  bool final_enemy = false;
  bool too_many_states = false;
};

// Searches the states of one screen, each a whole grid with its changed cells. The flags stay
// fixed during the run, and every state is explored afresh from the entry cell. World and flags
// are held by reference and must outlive the explorer.
class Explorer {
 public:
  Explorer(const World& w, const Flags& f, int screen, Node entry) : world_(w), flags_(f), screen_(screen), entry_(entry) {}

  Visit run() {
    if (screen_ == 88 && !flags_[flag_visited_88]) visit_.flags.insert(flag_visited_88);
    push(build_grid(world_, screen_, flags_));
    while (!queue_.empty()) {
      Grid g = queue_.front();
      queue_.pop_front();
      explore(g);
    }
    return visit_;
  }

 private:
  static constexpr size_t state_limit = 4096;

  // The raw bytes of the grid are the key, so a grid met before is not queued again and changes
  // that lead back to it cannot loop. Once 4096 grids are stored, further ones are dropped and the
  // visit is marked, which solve passes on as incomplete.
  void push(const Grid& g) {
    std::string key(reinterpret_cast<const char*>(g.data()), sizeof(Grid));
    if (seen_.size() >= state_limit) {
      visit_.too_many_states = true;
      return;
    }
    if (seen_.insert(key).second) queue_.push_back(g);
  }

  void gain(int flag) {
    if (flag >= 0 && !flags_[flag]) visit_.flags.insert(flag);
  }

  // The cells the hero can stand on in this state of the screen, and what he can touch from them.
  void explore(const Grid& g) {
    bool reached[11][17] = {};
    std::vector<std::pair<int, int>> todo{{entry_.row, entry_.col}};
    reached[entry_.row][entry_.col] = true;
    int grass = 0, counted = 0;
    struct Touch {
      int r, c, dir;
    };
    std::vector<Touch> touches;
    for (size_t i = 0; i < todo.size(); ++i) {
      auto [r, c] = todo[i];
      if (g[r][c] == tile::tall_grass) ++grass;
      if (g[r][c] == tile::counted || g[r][c] == tile::counted_sand) ++counted;
      for (int d = 0; d < 4; ++d) {
        int tr = r + dr[d], tc = c + dc[d];
        if (!inside(tr, tc)) {
          Node to = crossing({screen_, r, c}, d);
          if (to.screen) visit_.exits.insert(to);
          continue;
        }
        int t = g[tr][tc];
        bool walk = walks_onto(t, flags_);
        // Here the cell has to be touched rather than walked on, because touch is where
        // flag_hidden_spot is gained. The meeting spot below works the same way once the friend of
        // screen 69 has been met.
        if (t == tile::hidden_spot && tr == 9 && tc == 5 && !flags_[flag_hidden_spot]) walk = false;
        if (t == tile::meeting_spot && tr == 5 && tc == 9 && flags_[flag_friend69_met]) walk = false;
        if (t == tile::warp) visit_.warp = true;
        // Without spiked boots the hero slides to the last ice cell in his direction. With ice in
        // columns 5 to 8, a step right from column 4 ends in column 8, and 5 to 7 are not reached
        // by that move.
        if (t == tile::ice && !flags_[flag_spiked_boots]) {
          while (inside(tr + dr[d], tc + dc[d]) && g[tr + dr[d]][tc + dc[d]] == tile::ice) tr += dr[d], tc += dc[d];
        }
        if (!walk) {
          // Kept until the fill is done. The direction is stored because a block moves away from
          // the side it is pushed from.
          touches.push_back({tr, tc, d});
        } else if (!reached[tr][tc]) {
          reached[tr][tc] = true;
          todo.push_back({tr, tc});
        }
      }
    }
    apply_counts(g, grass, counted);
    for (const Touch& t : touches) touch(g, t.r, t.c, t.dir);
  }

  // Works on the totals of all cells reached in this state, so it must follow the fill. Grass
  // counts only with the lawnmower; for counted cells a rule with count 0 still needs one such
  // cell.
  void apply_counts(const Grid& g, int grass, int counted) {
    for (const CountRule& rule : count_rules) {
      if (rule.screen != screen_) continue;
      bool due = rule.grass ? flags_[flag_lawnmower] && grass >= rule.count : counted >= std::max<int>(rule.count, 1);
      if (!due) continue;
      if (screen_ == 25) {
        gain(flag_secret25_open);
        continue;
      }
      if (rule.write.tile == tile::heart) {
        // The heart is placed next to the hero; taking it is the next touch.
        int flag = flag_of(hearts, screen_);
        gain(flag >= 0 ? flag : flag_heart100);
        continue;
      }
      Grid next = g;
      next[rule.write.row][rule.write.col] = static_cast<uint8_t>(rule.write.tile);
      // A due rule fires again in the new state, but writes the same cell, so push drops the
      // repeat.
      push(next);
    }
  }

  // Lasting results go through gain as flags; changes that last only for the visit become new
  // grids. Each change starts from a copy of g, so the other touches of this state still see it
  // unchanged and branch off separately.
  void touch(const Grid& g, int r, int c, int dir) {
    int t = g[r][c];
    auto write = [&](std::initializer_list<CellWrite> cells) {
      Grid next = g;
      for (const CellWrite& w : cells) next[w.row][w.col] = static_cast<uint8_t>(w.tile);
      push(next);
    };
    switch (t) {
      case tile::lever:
        if (screen_ == 43 && r == 4 && c == 11) gain(flag_lever43_pulled);
        if (screen_ == 86 && r == 3 && c == 10) write({lever86_opens});
        break;
      case tile::rock:
        // Only a whole rock needs the axe. With it, the case falls through to the damaged ones,
        // and all stages of breaking are taken in one write.
        if (!flags_[flag_heavy_axe]) break;
        [[fallthrough]];
      case tile::cracked_rock:
      case tile::broken_rock:
        // The last stage of a rock leaves a heart on screen 54 and a key's box on screen 94.
        if (screen_ == 54 && !flags_[flag_heart54]) gain(flag_heart54);
        // The box at row 5, column 5 appears only while the key is not held; touching it in the
        // new state is a separate step through the item_box case.
        if (screen_ == 94 && !flags_[flag_key94])
          write({{int8_t(r), int8_t(c), 0}, {5, 5, tile::item_box}});
        else
          write({{int8_t(r), int8_t(c), 0}});
        break;
      case tile::cracked_wall:
        if (flags_[flag_bomb_briefcase]) write({{int8_t(r), int8_t(c), 0}});
        break;
      case tile::block1:
      case tile::block2: {
        // The cell behind the block must be block floor. A block2 pushed right from row 4, column
        // 6 becomes a block1 in column 7 and leaves floor behind; pushed again it becomes a
        // dead_block, which has no case here and stays put.
        int br = r + dr[dir], bc = c + dc[dir];
        if (flags_[flag_dragon_ring] && inside(br, bc) && g[br][bc] == tile::block_floor)
          write({{int8_t(br), int8_t(bc), int8_t(t == tile::block1 ? tile::dead_block : tile::block1)},
                 {int8_t(r), int8_t(c), tile::block_floor}});
        break;
      }
      case tile::message:
        if (screen_ == 46 && r == 2 && c == 14) gain(flag_game_started);
        break;
      case tile::heart: {
        int flag = flag_of(hearts, screen_);
        gain(flag >= 0 ? flag : flag_heart100);
        break;
      }
      case tile::sage:
        gain(flag_teleport);
        break;
      case tile::door:
        for (const Door& d : doors)
          if (d.screen == screen_ && flags_[d.needed]) gain(d.opened);
        break;
      case tile::gatekeeper:
        if (r == 8 && c == 4 && flags_[flag_hidden_spot]) gain(flag_door96_open);
        break;
      case tile::host:
      case tile::guard:
        for (const LocalPrize& p : local_prizes)
          if (p.screen == screen_ && p.kind == t) write({p.a, p.b});
        if (t == tile::host) gain(flag_of(wanderer_stops, screen_));
        break;
      case tile::visitor:
        if (screen_ == 16) visit_.final_enemy = true;
        gain(flag_of(visitors, screen_));
        break;
      case tile::crystal:
        gain(flag_of(crystals, screen_));
        break;
      case tile::friend_:
        if (screen_ == 69) gain(flag_friend69_met);
        break;
      case tile::meeting_spot:
        if (r == 5 && c == 9 && flags_[flag_friend69_met]) gain(flag_friend68_arrived);
        break;
      case tile::item_box:
        gain(flag_of(item_boxes, screen_));
        break;
      case tile::boss:
        gain(flag_of(bosses, screen_));
        // Screen 7 can hold several bosses, so the cell and not just the screen selects the flag.
        if (screen_ == 7)
          for (const CellFlag& a : arena_bosses)
            if (a.row == r && a.col == c) gain(a.flag);
        break;
      case tile::ocarina_spot:
        if (flags_[flag_used_ocarina]) {
          // The row selects the flag; a row without an entry in ocarina_rows gives flag_ocarina88.
          int flag = flag_ocarina88;
          for (const CellFlag& o : ocarina_rows)
            if (o.row == r) flag = o.flag;
          gain(flag);
        }
        break;
      case tile::hidden_spot:
        gain(flag_hidden_spot);
        break;
      case tile::monster:
        write({{int8_t(r), int8_t(c), tile::sand}});
        break;
      default:
        break;
    }
  }

  const World& world_;
  const Flags& flags_;
  int screen_;
  Node entry_;
  Visit visit_;
  std::deque<Grid> queue_;
  std::unordered_set<std::string> seen_;
};

// Entering screen 80 starts the pilgrims' walk: up steps only, to a counted cell of screen 40.
bool north_walk_opens(const World& world, const Flags& flags, Node at) {
  if (flags[flag_secret40_open]) return false;
  Grid g = build_grid(world, at.screen, flags);
  // Each step goes up at least a row or changes screen, so a walk from screen 80 passes at most
  // eight screens of ten rows and ends well before 200.
  for (int steps = 0; steps < 200; ++steps) {
    int r = at.row - 1, c = at.col;
    if (r < 1) {
      if (at.screen <= 10) return false;
      at = {at.screen - 10, 10, c};
      g = build_grid(world, at.screen, flags);
      continue;
    }
    int t = g[r][c];
    if (at.screen == 40 && (t == tile::counted || t == tile::counted_sand)) return true;
    if (t == tile::ice && !flags[flag_spiked_boots])
      while (r > 1 && g[r - 1][c] == tile::ice) --r;
    else if (!walks_onto(t, flags) || (t == tile::hidden_spot && r == 9 && c == 5 && !flags[flag_hidden_spot]))
      return false;
    at.row = r;
  }
  return false;
}

}  // namespace

// The map tiles with the overrides that hold for these flags; when two hit one cell, the later
// wins. Row 0 and column 0 stay zero, as cells count from 1. On screen 88 the visited flag counts
// as set at once, since entering is what sets it.
Grid build_grid(const World& world, int screen, const std::array<bool, 66>& flags) {
  Grid g{};
  for (int r = 1; r <= 10; ++r)
    for (int c = 1; c <= 16; ++c) g[r][c] = world.tiles[screen][r][c];
  std::array<int, 66> values{};
  for (int i = 0; i < 66; ++i) values[i] = flags[i] || (screen == 88 && i == flag_visited_88);
  for (const Override& o : overrides)
    if (o.screen == screen && o.test.holds(values)) g[o.row][o.col] = static_cast<uint8_t>(o.tile);
  return g;
}

// Repeats the whole walk until a round adds no flag. Flags are only ever turned on and there are
// 66, so it ends after 67 rounds at most. Each round starts with an empty seen set, because a new
// flag can open paths on screens already walked.
Progress solve(const World& world) {
  Progress progress;
  Flags& flags = progress.flags;
  for (;;) {
    ++progress.rounds;
    std::set<Node> seen;
    std::deque<Node> todo;
    auto reach = [&](Node n) {
      if (seen.insert(n).second) todo.push_back(n);
    };
    reach({46, 3, 6});
    if (flags[flag_teleport]) reach({37, 4, 12});
    // Gathered apart and applied after the walk, so every screen of a round is explored with the
    // same flags and round_of does not depend on the order of visits.
    std::set<int> found;
    while (!todo.empty()) {
      Node n = todo.front();
      todo.pop_front();
      Visit v = Explorer(world, flags, n.screen, n).run();
      progress.screens_entered[n.screen] = true;
      for (const Node& e : v.exits) reach(e);
      if (v.warp) reach({77, 5, 10});
      progress.final_enemy = progress.final_enemy || v.final_enemy;
      progress.incomplete = progress.incomplete || v.too_many_states;
      found.insert(v.flags.begin(), v.flags.end());
      if (n.screen == 80 && north_walk_opens(world, flags, n)) found.insert(flag_secret40_open);
    }
    bool changed = false;
    for (int f : found)
      if (!flags[f]) {
        flags[f] = changed = true;
        progress.round_of[f] = progress.rounds;
      }
    if (!changed) break;
  }
  return progress;
}

}  // namespace game::worldcheck
