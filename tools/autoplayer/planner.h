// What the bot does next while the hero walks: the goals of the world (a cell to touch, cells
// to walk over, a screen to visit), the nearest one that is open, and the key towards it.
#pragma once
#include <climits>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "world_model.h"

namespace autoplay {

struct Goal {
  enum Kind { touch, walk_over, visit, north_walk } kind = touch;
  std::string name;
  int screen = 0, row = 0, col = 0;            // touch: the cell; visit: the screen
  std::vector<int> tiles;                      // walk_over: tiles to step on (screen `screen`)
  std::function<bool()> open;                  // worth doing now
  int priority = 1;                            // 0 first (it vanishes when the screen is rebuilt), 2 last
};

class Planner {
 public:
  Planner();
  // The key for the main loop, or "" when nothing is left to do.
  std::string next_key();
  // Why nothing could be done: the open goals that no route reaches.
  std::string stuck_report() const;
  bool stuck() const { return stuck_; }
  const std::string& current_goal() const { return current_; }
  std::vector<std::string> log;  // notes for the caller to print (refused steps, model mismatches)
  std::set<int> status_seen;     // numbers of items held when the status screen was looked at

 private:
  void add_goals();
  std::string decide();
  void find_fixed_places();
  struct Choice {
    int priority = INT_MAX, cost = Routes::unreachable, goal = -1;  // goal -2: a placed box, -3: a heart
    Node stand{};
    int last_dir = 0;  // the touch after the route, 0 for none
  };
  Choice choose(const Routes& routes, const Node& here);
  bool open_the_way_first(const Node& here);
  std::string walk_north(const Node& here);
  std::string follow(const Node& here);
  std::set<int> visited_;
  bool fixed_found_ = false;
  std::vector<Goal> goals_;
  World world_;
  // The plan being followed and what it was made from.
  std::vector<int> plan_;
  size_t plan_pos_ = 0;
  Node expected_{};
  Grid plan_grid_{};
  std::array<int16_t, 66> plan_flags_{};
  int plan_screen_ = 0;
  std::string current_;
  int current_index_ = -1;
  // Touches of one goal since the flags last changed; a goal touched too often is put aside.
  std::map<int, int> touches_;
  std::array<int16_t, 66> touch_flags_{};
  // The last move and where it started, to notice steps the model got wrong.
  int last_dir_ = 0;
  Node last_from_{};
  Grid last_grid_{};
  int last_flag_count_ = -1;
  bool stuck_ = false;
  std::string stuck_text_;
  // The northward walk from screen 80: pressing only the up arrow.
  bool walking_north_ = false;
  int north_still_ = 0;
  Node north_last_{};
};

int flag_count();
int items_held();  // of the eight items and four crystals the status screen lists
const char* flag_name(int index);

}  // namespace autoplay
