/*
 * Picks one arrow key or teleport key per call for a hero walking a grid of screens. Goals are
 * kept in a list whose open() tests read the game's flags; a route search over a model of the
 * world prices the way to them, and the cheapest candidate of the best priority becomes a plan of
 * single steps. decide() continues that plan while position, grid and flags are as foreseen, and
 * otherwise plans again. The outcome of each step is compared with the model on the next call, so
 * refused steps and goals touched too often are put aside. The list of goals is completed on the
 * first call that finds a hero on a screen, since part of it is read from the map lines.
 */
#include "planner.h"

#include <algorithm>
#include <climits>

#include "platform/keyboard.h"
#include "state/game_state.h"

namespace autoplay {

using namespace game;

namespace {

// A flag counts as set at exactly 1. off() treats all other values as clear, so the two are exact
// opposites whatever a flag holds.
bool on(int f) { return state.world_flags[f] == 1; }
bool off(int f) { return state.world_flags[f] != 1; }

// The position in this list is the flag's index in world_flags, so order matters. The 66 entries
// fill the array; with fewer, the remaining pointers would be null and flag_name() would hand them
// out.
constexpr const char* flag_names[66] = {
    "game started", "start door open", "Bomb Briefcase", "visited screen 88", "Used Ocarina",
    "door 77 open", "Lawnmower", "door 49 open", "teleport (the Sage beaten)", "visitor of 66 gone",
    "lever of 43 pulled", "heart 12", "heart 27", "heart 31", "heart 32", "heart 35", "heart 49",
    "heart 54", "heart 68", "heart 96", "heart 100", "key of 91", "door 41 open", "boss of 71 beaten",
    "Western Crystal", "wanderer met on 41", "wanderer met on 65", "wanderer met on 82",
    "wanderer met on 86", "key of 46", "Iron Boots", "hidden spot found", "door 96 open",
    "ocarina played on 51", "ocarina played on 93", "ocarina played on 23", "ocarina played on 32",
    "ocarina played on 88", "boss of 98 beaten", "Southern Crystal", "visitor of 37 gone",
    "visitor of 34 gone", "boss of 3 beaten", "Dragon Ring", "key of 1", "secret of 25 open",
    "Northern Crystal", "door 38 open", "Heavy Axe", "secret of 40 open", "number game of 39 won",
    "friend met on 69", "friend arrived on 68", "Diving Suit", "key of 94", "door 9 open",
    "key of 36", "boss of 30 beaten", "Eastern Crystal", "visitor of 26 gone", "arena boss 3 beaten",
    "arena boss 4 beaten", "arena boss 5 beaten", "arena boss 6 beaten", "the Gambler beaten",
    "Spiked Boots"};

// Screens whose item box and heart container have a flag; a box or heart elsewhere gives nothing
// lasting (or, for hearts, the heart of screen 100).
int box_flag(int screen) {
  // choose() asks this before going for a box it sees on the hero's screen. -1 marks a screen
  // whose box is to be ignored, and it must be tested before the result indexes world_flags.
  switch (screen) {
    case 1: return flag_key1;
    case 3: return flag_lawnmower;
    case 9: return flag_diving_suit;
    case 17: return flag_spiked_boots;
    case 36: return flag_key36;
    case 38: return flag_dragon_ring;
    case 39: return flag_bomb_briefcase;
    case 40: return flag_heavy_axe;
    case 46: return flag_key46;
    case 58: return flag_iron_boots;
    case 91: return flag_key91;
    case 94: return flag_key94;
    case 97: return flag_used_ocarina;
    default: return -1;
  }
}

int heart_flag(int screen) {
  // Unlike box_flag() this has no -1 result: an unlisted screen falls to the flag of screen 100,
  // so choose() can pass the answer straight to off().
  switch (screen) {
    case 12: return flag_heart12;
    case 27: return flag_heart27;
    case 31: return flag_heart31;
    case 32: return flag_heart32;
    case 35: return flag_heart35;
    case 49: return flag_heart49;
    case 54: return flag_heart54;
    case 68: return flag_heart68;
    case 96: return flag_heart96;
    default: return flag_heart100;
  }
}

bool inside(int row, int col) { return row >= 1 && row <= 10 && col >= 1 && col <= 16; }

// A hero row of 0 means there is no hero on the grid. The node then gets screen 0, which decide()
// answers with an empty key.
Node hero() { return {state.hero_row ? state.screen : 0, state.hero_row, state.hero_col}; }

// Compares the 10 by 16 cells in use, which count from 1. Row 0 and column 0 are left out, so
// their contents cannot make a plan look outdated.
bool same_grid(const Grid& a) {
  for (int r = 1; r <= 10; ++r)
    for (int c = 1; c <= 16; ++c)
      if (a[r][c] != state.grid[r][c]) return false;
  return true;
}

Grid current_grid() {
  Grid g{};
  for (int r = 1; r <= 10; ++r)
    for (int c = 1; c <= 16; ++c) g[r][c] = state.grid[r][c];
  return g;
}

// A map line holds its screen row by row, one character per cell, with the tile number stored as
// character code minus 40. Row 2, column 3 is index 1 * 16 + 2 = 18, and a 'D' (68) there gives
// tile 28. The cast keeps codes above 127 from turning negative where char is signed. A line that
// is not 160 long gives -1 instead of a read past its end.
int raw_tile(int screen, int row, int col) {
  const std::string& line = state.map_lines[screen];
  if (line.size() != 160) return -1;
  return static_cast<unsigned char>(line[(row - 1) * 16 + col - 1]) - 40;
}

}  // namespace

// on() adds 0 or 1 for each of the twelve flags, so the result runs from 0 to 12. The status
// screen goal depends on both ends of that range.
int items_held() {
  int n = 0;
  for (int f : {flag_iron_boots, flag_bomb_briefcase, flag_used_ocarina, flag_lawnmower, flag_dragon_ring,
                flag_heavy_axe, flag_spiked_boots, flag_diving_suit, flag_northern_crystal, flag_southern_crystal,
                flag_eastern_crystal, flag_western_crystal})
    n += on(f);
  return n;
}

// follow() stores this count with each step, and decide() compares it on the next call to see
// whether the step had an effect.
int flag_count() {
  int n = 0;
  for (int16_t f : state.world_flags) n += f == 1;
  return n;
}

const char* flag_name(int index) { return index >= 0 && index < 66 ? flag_names[index] : "?"; }

Planner::Planner() { add_goals(); }

// A goal's position in goals_ is its identity in touches_ and current_index_, so goals are
// appended and not removed or reordered. Position also settles ties: with equal priority and cost,
// choose() keeps the earlier goal.
void Planner::add_goals() {
  auto touch = [&](std::string name, int s, int r, int c, std::function<bool()> open, int priority = 1) {
    Goal g;
    g.kind = Goal::touch;
    g.name = std::move(name);
    g.screen = s, g.row = r, g.col = c;
    g.open = std::move(open);
    g.priority = priority;
    goals_.push_back(std::move(g));
  };
  // The flag numbers are captured by value because the returned tests live on in goals_ long after
  // this function has ended.
  auto until = [](int done) { return [done] { return off(done); }; };
  // These pairs link goals into chains: the flag one goal waits to see set is the one that closes
  // an earlier goal. The key of screen 1, for example, closes its own goal and opens the one for
  // the door of screen 38.
  auto after = [](int need, int done) { return [need, done] { return on(need) && off(done); }; };

  // The opening and the first door.
  touch("read the message of the start screen", 46, 2, 14, until(flag_game_started));
  touch("open the start door", 46, 10, 9, after(flag_game_started, flag_start_door_open));
  // Item boxes that stand in the world while their flag is clear.
  touch("take the key of screen 1", 1, 9, 13, until(flag_key1));
  touch("take the Bomb Briefcase", 39, 3, 5, until(flag_bomb_briefcase));
  touch("take the Iron Boots", 58, 6, 14, until(flag_iron_boots));
  touch("take the Lawnmower", 3, 6, 7, after(flag_northern_crystal, flag_lawnmower));
  // Hearts placed by the map's flags.
  touch("take the heart of screen 12", 12, 6, 9, until(flag_heart12));
  touch("take the heart of screen 31", 31, 4, 3, until(flag_heart31));
  touch("take the heart of screen 35", 35, 3, 3, until(flag_heart35));
  touch("take the heart of screen 49", 49, 5, 14, until(flag_heart49));
  touch("take the heart of screen 27", 27, 8, 14, after(flag_gambler_beaten, flag_heart27));
  touch("take the heart of screen 68", 68, 8, 9, after(flag_friend68_arrived, flag_heart68));
  // Locked doors and their keys.
  touch("open the door of screen 9", 9, 5, 16, after(flag_key94, flag_door9_open));
  touch("open the door of screen 38", 38, 1, 8, after(flag_key1, flag_door38_open));
  touch("open the door of screen 41", 41, 9, 9, after(flag_key91, flag_door41_open));
  touch("open the door of screen 49", 49, 5, 3, after(flag_key36, flag_door49_open));
  touch("open the door of screen 77", 77, 5, 15, after(flag_key46, flag_door77_open));
  // Guards of items (the box they leave is taken by the placed-box goal).
  touch("fight the guard of the Diving Suit", 9, 8, 11, until(flag_diving_suit));
  touch("fight the guard of the Spiked Boots", 17, 7, 9, until(flag_spiked_boots));
  // This closes a chain: the Southern Crystal opens the talk on 37, that opens the talk on 34, and
  // the visitor gone from 34 opens this fight.
  touch("fight the guard of the Dragon Ring", 38, 6, 14, after(flag_visitor34_gone, flag_dragon_ring));
  touch("fight the guard of the Heavy Axe", 40, 4, 3, until(flag_heavy_axe));
  // Bosses and crystals.
  touch("fight the boss of screen 71", 71, 7, 14, until(flag_boss71_beaten));
  touch("take the Western Crystal", 71, 6, 8, until(flag_western_crystal));
  touch("fight the boss of screen 98", 98, 6, 10, until(flag_boss98_beaten));
  touch("take the Southern Crystal", 98, 5, 5, until(flag_southern_crystal));
  touch("fight the boss of screen 3", 3, 4, 12, until(flag_boss3_beaten));
  touch("fight for the Northern Crystal", 3, 4, 14, until(flag_northern_crystal));
  touch("fight the boss of screen 30", 30, 4, 8, until(flag_boss30_beaten));
  touch("take the Eastern Crystal", 30, 5, 12, until(flag_eastern_crystal));
  touch("fight arena boss 3", 7, 5, 5, until(flag_arena_boss3));
  touch("fight arena boss 4", 7, 7, 9, until(flag_arena_boss4));
  touch("fight arena boss 5", 7, 3, 9, until(flag_arena_boss5));
  touch("fight arena boss 6", 7, 5, 13, until(flag_arena_boss6));
  touch("fight the Gambler", 27, 6, 9, until(flag_gambler_beaten));
  // Hosts, the wanderer, the visitors and the friend.
  touch("play the number game of screen 39", 39, 3, 11, until(flag_numbers39_won));
  touch("play the card game of screen 91", 91, 6, 2, until(flag_key91));
  touch("play the number game of screen 36", 36, 7, 9, after(flag_key94, flag_key36));
  // The four wanderer meetings below must come first, in the order 41, 65, 82, 86, and they start
  // from the Western Crystal. The key won here then opens the door of screen 77.
  touch("play the five-card game of screen 46", 46, 2, 5, after(flag_wanderer86, flag_key46));
  touch("play the card games of screen 97", 97, 7, 14, after(flag_visited_88, flag_used_ocarina));
  touch("meet the wanderer on 41", 41, 5, 4, after(flag_western_crystal, flag_wanderer41));
  touch("meet the wanderer on 65", 65, 2, 14, after(flag_wanderer41, flag_wanderer65));
  touch("meet the wanderer on 82", 82, 4, 9, after(flag_wanderer65, flag_wanderer82));
  touch("meet the wanderer on 86", 86, 6, 13, after(flag_wanderer82, flag_wanderer86));
  touch("talk to the visitor of 26", 26, 6, 8, until(flag_visitor26_gone));
  touch("talk to the visitor of 66", 66, 2, 11, until(flag_visitor66_gone));
  touch("talk to the visitor on 37", 37, 4, 6, after(flag_southern_crystal, flag_visitor37_gone));
  touch("talk to the visitor on 34", 34, 2, 11, after(flag_visitor37_gone, flag_visitor34_gone));
  touch("meet the friend on 69", 69, 9, 15, until(flag_friend69_met));
  touch("pull the lever of screen 43", 43, 4, 11, until(flag_lever43_pulled));
  // The ocarina spots.
  touch("play the ocarina on 51", 51, 7, 14, after(flag_used_ocarina, flag_ocarina51));
  touch("play the ocarina on 93", 93, 9, 12, after(flag_used_ocarina, flag_ocarina93));
  touch("play the ocarina on 23", 23, 8, 15, after(flag_used_ocarina, flag_ocarina23));
  touch("play the ocarina on 32", 32, 2, 4, after(flag_used_ocarina, flag_ocarina32));
  touch("play the ocarina on 88", 88, 4, 15, after(flag_used_ocarina, flag_ocarina88));

  Goal visit;
  visit.kind = Goal::visit;
  // A visit has no row or column: choose() prices all 160 cells of the screen and heads for the
  // cheapest. The flag it waits for is also what opens the card games of screen 97.
  visit.name = "visit screen 88";
  visit.screen = 88;
  visit.open = until(flag_visited_88);
  goals_.push_back(visit);

  // Secrets: mowing, trampling and breaking rocks on one visit of a screen.
  auto walk_over = [&](std::string name, int s, std::vector<int> tiles, std::function<bool()> open) {
    // The goal stays open until its flag is set, not until one tile is stepped on. Each tile is a
    // plan of its own, and choose() picks the next nearest one afterwards.
    Goal g;
    g.kind = Goal::walk_over;
    g.name = std::move(name);
    g.screen = s;
    g.tiles = std::move(tiles);
    g.open = std::move(open);
    goals_.push_back(std::move(g));
  };
  walk_over("mow the grass of screen 25", 25, {tile::tall_grass}, after(flag_lawnmower, flag_secret25_open));
  walk_over("mow the grass of screen 32", 32, {tile::tall_grass}, after(flag_lawnmower, flag_heart32));
  walk_over("mow the grass of screen 96", 96, {tile::tall_grass}, after(flag_lawnmower, flag_heart96));
  walk_over("trample the ground of screen 100", 100, {tile::counted_ground, tile::counted_sand},
            until(flag_heart100));
  // Rocks: any stage of a rock, touched until it is gone.
  for (auto [s, done] : {std::pair{54, flag_heart54}, std::pair{94, flag_key94}}) {
    // The row stays 0, which tells choose() to look for the listed tiles on the screen instead of
    // using a fixed cell. A rock that changes stage is still found, as all three stages are
    // listed.
    Goal g;
    g.kind = Goal::touch;
    g.name = "break the rocks of screen " + std::to_string(s);
    g.screen = s;
    g.tiles = {tile::rock, tile::cracked_rock, tile::broken_rock};
    // done is copied into the lambda under its own name because C++17 does not allow a structured
    // binding to be captured directly.
    g.open = [done = done] { return on(flag_heavy_axe) && off(done); };
    goals_.push_back(std::move(g));
  }
  // Open alongside the rock goal for the same screen once both tools are held. The two compete on
  // cost, so the hero may mow or strike, whichever is nearer, until the key's flag closes both.
  walk_over("mow for the rock of screen 94", 94, {tile::tall_grass},
            [] { return on(flag_lawnmower) && on(flag_heavy_axe) && off(flag_key94); });

  Goal north;
  north.kind = Goal::north_walk;
  north.name = "walk due north from screen 80 to screen 40";
  north.open = until(flag_secret40_open);
  goals_.push_back(north);
}

// The people the map places itself: the Sage, the hidden spot, the gatekeeper, the meeting spot
// and the final enemy.
void Planner::find_fixed_places() {
  // Goals added here go behind those from add_goals(), so indices already in use keep their
  // meaning.
  auto add = [&](std::string name, int s, int r, int c, std::function<bool()> open, int priority = 1) {
    Goal g;
    g.kind = Goal::touch;
    g.name = std::move(name);
    g.screen = s, g.row = r, g.col = c;
    g.open = std::move(open);
    g.priority = priority;
    goals_.push_back(std::move(g));
  };
  // Reads the raw map text rather than the current grid, so people on screens the hero has not
  // reached are found too. The row and column tests below accept some tile numbers at one position
  // alone.
  for (int s = 1; s <= 100; ++s)
    for (int r = 1; r <= 10; ++r)
      for (int c = 1; c <= 16; ++c) {
        int t = raw_tile(s, r, c);
        if (t == tile::sage) add("fight the Sage on " + std::to_string(s), s, r, c, [] { return off(flag_teleport); });
        if (t == tile::hidden_spot && r == 9 && c == 5)
          add("find the hidden spot on " + std::to_string(s), s, r, c, [] { return off(flag_hidden_spot); });
        if (t == tile::gatekeeper && r == 8 && c == 4)
          add("ask the gatekeeper on " + std::to_string(s), s, r, c,
              [] { return on(flag_hidden_spot) && off(flag_door96_open); });
        if (t == tile::meeting_spot && r == 5 && c == 9)
          add("bring the friend to " + std::to_string(s), s, r, c,
              [] { return on(flag_friend69_met) && off(flag_friend68_arrived); });
        // Its test is always true, so priority 2 is what holds it back: choose() looks at such
        // goals in a second pass, when the first found no candidate.
        if (t == tile::visitor && s == 16) add("fight the final enemy", s, r, c, [] { return true; }, 2);
        // The status screen, once with nothing held and once with every item and crystal.
        if (t == 28 && s == 46)
          add("look at the status screen", s, r, c, [this] {
            // The planner reads status_seen but does not fill it, so the caller must add the count
            // after a look or the goal stays open. With 1 to 11 items held it is closed. The
            // captured pointer ties the goal to this Planner object: a copied planner's goal would
            // still read the original's set.
            int held = items_held();
            return (held == 0 || held == 12) && !status_seen.count(held);
          });
      }
}

std::string Planner::next_key() {
  // Cleared here and not in decide(), which may call itself; notes from the earlier rounds of the
  // same call must reach the caller.
  log.clear();
  return decide();
}

std::string Planner::decide() {
  const Node here = hero();
  if (here.screen < 1) return "";
  if (!fixed_found_) {
    fixed_found_ = true;  // the map lines are loaded by now
    find_fixed_places();
  }
  world_.refresh();

  // A changed flag makes every goal worth trying again.
  if (touch_flags_ != state.world_flags) {
    // Goals over their touch limit get a fresh start, and so do ways that could not be opened,
    // since the new flag may have changed either.
    touches_.clear();
    world_.kept_closed.clear();
    touch_flags_ = state.world_flags;
  }
  // A step the model let through that the game refused, with nothing changed: remember it.
  if (last_dir_ && here == last_from_ && here.screen == plan_screen_ && same_grid(last_grid_) &&
      flag_count() == last_flag_count_) {
    // A teleport or a press of the northward walk leaves last_dir_ at 0 and is not judged here.
    // The model is asked again because a step it expects to end where it began, such as a bump, is
    // no mismatch.
    Node to;
    int cost;
    if (world_.step(here, last_dir_, to, cost) && !(to == here)) {
      // What is blocked is this one direction from this one cell, so the route search can still
      // enter the target cell from another side.
      world_.refused.insert({node_id(here), last_dir_});
      log.push_back("step " + std::to_string(last_dir_) + " from screen " + std::to_string(here.screen) + " (" +
                    std::to_string(here.row) + "," + std::to_string(here.col) + ") refused, unlike the model");
    }
  }
  // Refusals are dropped when the hero is on another screen than the one planned for. follow()
  // rejects the old plan for the same reason, so walking onto a new screen leads to a new plan.
  if (here.screen != plan_screen_) world_.refused.clear();
  visited_.insert(here.screen);

  // The northward walk goes before any plan. When it ends it returns an empty key, and planning
  // carries on within this same call.
  if (walking_north_)
    if (std::string key = walk_north(here); !key.empty()) return key;
  if (std::string key = follow(here); !key.empty()) return key;
  plan_.clear();
  plan_pos_ = 0;

  // Teleporting enters the route search as a possible move only with its flag set and at least 3
  // energy.
  const bool may_teleport = on(flag_teleport) && state.energy >= 3;
  Routes routes = find_routes(world_, here, may_teleport);

  const Choice best = choose(routes, here);
  // INT_MAX is the untouched default, so not one candidate was reachable. The report is built
  // once, on becoming stuck, and not again on each call that stays stuck.
  if (best.priority == INT_MAX) {
    if (!stuck_) {
      stuck_ = true;
      stuck_text_.clear();
      for (const Goal& goal : goals_)
        if (goal.open()) stuck_text_ += "  open but unreachable: " + goal.name + "\n";
    }
    current_ = "nothing reachable";
    return "";
  }
  stuck_ = false;

  plan_ = route_to(routes, best.stand);
  // The route ends beside the target; this extra step pushes against it. Visits and tiles to walk
  // over have no extra step, as arriving is enough.
  if (best.last_dir) plan_.push_back(best.last_dir);
  current_index_ = best.goal;
  current_ = best.goal >= 0 ? goals_[best.goal].name
             : best.goal == -2 ? "take the item box"
             : best.goal == -3 ? "take the heart container"
                               : "explore screen " + std::to_string(best.stand.screen);

  // Each failure leaves one more cell in kept_closed, so the next round plans with a way fewer and
  // the recursion comes to an end. This must run before the plan is recorded below, because it may
  // replace plan_.
  if (!open_the_way_first(here)) return decide();  // that way stays closed: plan again without it
  plan_screen_ = here.screen;
  // follow() checks grid, flags and position against these copies before each step, so a change
  // made by an event discards the rest of the plan.
  plan_grid_ = current_grid();
  plan_flags_ = state.world_flags;
  expected_ = here;
  plan_pos_ = 0;
  return follow(here);
}

// The goal to go for: a box or heart just placed here, else the cheapest open goal (the final
// enemy only when nothing else is left), else a screen not seen yet.
Planner::Choice Planner::choose(const Routes& routes, const Node& here) {
  Choice best;
  // The lower priority number wins whatever the cost: a placed box at cost 30 beats a goal at cost
  // 2. Cost decides between equal priorities, and the strict comparison keeps the first of two
  // equals.
  auto consider = [&](int priority, int cost, int goal, Node stand, int last_dir) {
    if (cost >= Routes::unreachable) return;
    if (priority < best.priority || (priority == best.priority && cost < best.cost))
      best = {priority, cost, goal, stand, last_dir};
  };
  // The target may be a cell that cannot be entered, so routes lead to a neighbour from which a
  // step in dir runs into it. For a cell in row 5 touched by an upward step, that is row 6 of the
  // same column. The extra 1 is the push itself.
  auto consider_touch = [&](int priority, int goal, int s, int r, int c) {
    for (int dir = 1; dir <= 4; ++dir) {
      Node stand{s, r - d_row[dir], c - d_col[dir]};
      // Stands beyond the edge are dropped, so a target in the top row is not approached from the
      // screen above.
      if (!inside(stand.row, stand.col)) continue;
      consider(priority, routes.cost[node_id(stand)] + 1, goal, stand, dir);
    }
  };

  // Boxes and hearts an event has just placed on this screen go first: they vanish when it is
  // built again.
  const Grid& g = world_.grid(here.screen);
  for (int r = 1; r <= 10; ++r)
    for (int c = 1; c <= 16; ++c) {
      if (g[r][c] == tile::item_box && box_flag(here.screen) >= 0 && off(box_flag(here.screen)))
        consider_touch(0, -2, here.screen, r, c);
      if (g[r][c] == tile::heart && off(heart_flag(here.screen))) consider_touch(0, -3, here.screen, r, c);
    }

  // A box or heart found above has already set the priority to 0, so the loop does not run at all.
  // Otherwise pass 0 takes the ordinary goals and pass 1 those of priority 2.
  for (int pass = 0; pass < 2 && best.goal == -1 && best.priority == INT_MAX; ++pass) {
    for (size_t i = 0; i < goals_.size(); ++i) {
      const Goal& goal = goals_[i];
      if ((goal.priority == 2) != (pass == 1)) continue;
      if (!goal.open()) continue;
      // The test below is "more than", so a touch goal gets seven tries: counts 0 to 6 pass and 7
      // is refused. Walking over needs far more room because each tile reached counts as one try.
      int limit = goal.kind == Goal::walk_over ? 2000 : 6;
      if (touches_[static_cast<int>(i)] > limit) continue;
      // The northward walk has no screen and would ask for grid 0; it gets screen 1 instead and
      // does not read it.
      const Grid& sg = world_.grid(goal.screen ? goal.screen : 1);
      switch (goal.kind) {
        case Goal::touch:
          if (goal.row) {
            consider_touch(goal.priority, static_cast<int>(i), goal.screen, goal.row, goal.col);
          } else {
            for (int r = 1; r <= 10; ++r)
              for (int c = 1; c <= 16; ++c)
                if (std::find(goal.tiles.begin(), goal.tiles.end(), sg[r][c]) != goal.tiles.end())
                  consider_touch(goal.priority, static_cast<int>(i), goal.screen, r, c);
          }
          break;
        case Goal::walk_over:
          for (int r = 1; r <= 10; ++r)
            for (int c = 1; c <= 16; ++c)
              if (std::find(goal.tiles.begin(), goal.tiles.end(), sg[r][c]) != goal.tiles.end()) {
                Node cell{goal.screen, r, c};
                // The hero's own cell costs nothing to reach and would give a plan without steps,
                // hence no key. Leaving it out forces a move onto another tile.
                if (cell == here) continue;
                consider(goal.priority, routes.cost[node_id(cell)], static_cast<int>(i), cell, 0);
              }
          break;
        case Goal::visit:
          // Node ids run 160 to a screen, starting with screen 1 at 0. Screen 88 covers 87 * 160 =
          // 13920 up to 14079.
          for (int id = (goal.screen - 1) * 160; id < goal.screen * 160; ++id)
            consider(goal.priority, routes.cost[id], static_cast<int>(i), node_of(id), 0);
          break;
        case Goal::north_walk: {
          // Launch places next to screen 80, the entry cell they lead to, then only up steps.
          struct Launch {
            Node from;
            int dir;
          };
          std::vector<Launch> launches;
          // Direction 4 is up and 2 is down, so screen 80 is entered from 90 below or from 70
          // above; direction 1 enters it from 79 on the left. That makes 42 launch places, each
          // tried in the model before the hero commits to one.
          for (int c = 1; c <= 16; ++c) launches.push_back({{90, 1, c}, 4}), launches.push_back({{70, 10, c}, 2});
          for (int r = 1; r <= 10; ++r) launches.push_back({{79, r, 16}, 1});
          for (const Launch& l : launches) {
            int reach = routes.cost[node_id(l.from)];
            if (reach >= Routes::unreachable) continue;
            Node pos;
            int cost;
            if (!world_.step(l.from, l.dir, pos, cost) || pos.screen != 80) continue;
            // Five screens of ten rows need fewer than 50 upward presses, so 60 bounds the
            // simulation without cutting off a straight walk.
            for (int presses = 0; presses < 60; ++presses) {
              // The launch counts as good when the walk would next step onto counted ground or
              // sand on screen 40. The row test keeps the look at the cell above inside the grid.
              if (pos.screen == 40 && pos.row > 1) {
                int t = world_.grid(40)[pos.row - 1][pos.col];
                if (t == tile::counted_ground || t == tile::counted_sand) {
                  consider(goal.priority, reach + 1 + presses, static_cast<int>(i), l.from, l.dir);
                  break;
                }
              }
              Node next;
              if (!world_.step(pos, 4, next, cost) || next == pos) break;
              // Leaving this column of screens would also end the real walk in walk_north(), so
              // such a launch is rejected.
              if (next.screen != 80 && next.screen != 70 && next.screen != 60 && next.screen != 50 &&
                  next.screen != 40)
                break;
              pos = next;
            }
          }
          break;
        }
      }
    }
  }

  // Nothing to do that a route reaches: look at a screen never seen.
  if (best.priority == INT_MAX) {
    // Turns each id back into its screen number and offers the cells of unvisited screens, so the
    // hero heads for the nearest unseen cell.
    for (int id = 0; id < node_count; ++id) {
      int s = id / 160 + 1;
      if (visited_.count(s)) continue;
      consider(3, routes.cost[id], -1, node_of(id), 0);
    }
  }
  return best;
}

// The walk from screen 80 to screen 40 pressing only the up arrow, until the secret opens.
std::string Planner::walk_north(const Node& here) {
  if (on(flag_secret40_open) || (here.screen != 80 && here.screen != 70 && here.screen != 60 &&
                                 here.screen != 50 && here.screen != 40)) {
    walking_north_ = false;
    return "";
  }
  // Counts looks in a row at the same cell. follow() blanks north_last_ at launch, so the count
  // starts at 0; a blocked hero presses up four times and gives up on the fifth look.
  north_still_ = here == north_last_ ? north_still_ + 1 : 0;
  north_last_ = here;
  if (north_still_ > 3) {
    walking_north_ = false;
    // Adding 100 exceeds the limit of 6 in choose(), which puts the walk aside until a flag
    // changes. current_index_ still names this goal because no new plan is made during the walk.
    touches_[current_index_] += 100;
    log.push_back("the walk north stopped at screen " + std::to_string(here.screen));
    return "";
  }
  // Without this, decide() would take a press that moved nothing for a step the model got wrong
  // and mark it as refused.
  last_dir_ = 0;  // bumping is part of this walk
  return platform::key_up;
}

// A cell of this screen that the planned route takes as open but that is still closed: the plan
// becomes the opener (trampling, mowing or the lever) first.
// False when the opener cannot be reached without passing the cell it opens: the cell is then
// taken as closed until a flag changes.
bool Planner::open_the_way_first(const Node& here) {
  Node pos = here;
  int opener = -1;
  for (int dir : plan_) {
    Node to;
    int cost;
    // Checking stops where the plan teleports or leaves the screen, since the rest is planned
    // again on arrival. Up to there, the first closed cell on the way decides which opener is
    // needed.
    if (dir == by_teleport || !world_.step(pos, dir, to, cost) || to.screen != here.screen) break;
    if (auto it = world_.closed.find(node_id(to)); it != world_.closed.end()) {
      opener = it->second;
      break;
    }
    pos = to;
  }
  if (opener < 0) return true;
  const Opener& o = openers()[opener];
  const int cell_id = node_id({o.screen, o.row, o.col});
  // The routes to the opener, with its cell closed and without leaving the screen (leaving would
  // undo what it did).
  world_.kept_closed.insert(cell_id);
  world_.refresh();
  const Routes routes = find_routes(world_, here, false, true);
  const Grid& g = world_.grid(here.screen);
  {
    Choice first;
    auto take = [&](Node stand, int last_dir, int cost) {
      // A new Choice starts with the unreachable cost, so the strict comparison also discards
      // stands that no route reaches.
      if (cost < first.cost) first = {1, cost, -1, stand, last_dir};
    };
    // A lever is pushed from a neighbouring cell, while the other two openers work by stepping on
    // tiles of the matching kind.
    if (o.how == Opener::lever) {
      for (int dir = 1; dir <= 4; ++dir) {
        Node stand{here.screen, o.lever_row - d_row[dir], o.lever_col - d_col[dir]};
        if (inside(stand.row, stand.col)) take(stand, dir, routes.cost[node_id(stand)]);
      }
    } else {
      for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 16; ++c) {
          int t = g[r][c];
          bool fits = o.how == Opener::mow ? t == tile::tall_grass
                                            : t == tile::counted_ground || t == tile::counted_sand;
          Node cell{here.screen, r, c};
          if (fits && !(cell == here)) take(cell, 0, routes.cost[node_id(cell)]);
        }
    }
    if (first.cost >= Routes::unreachable) {
      log.push_back("the way at screen " + std::to_string(o.screen) + " (" + std::to_string(o.row) + "," +
                    std::to_string(o.col) + ") cannot be opened from here");
      // The cell stays in kept_closed on this path, unlike on success. That is what makes the
      // caller's next round look for another way or another goal.
      return false;
    }
    // The new plan reaches just one tile or the lever. Once it is used up, decide() picks a goal
    // again and comes back here as long as the way is still closed.
    plan_ = route_to(routes, first.stand);
    if (first.last_dir) plan_.push_back(first.last_dir);
    current_ += " (first opening the way at " + std::to_string(o.row) + "," + std::to_string(o.col) + ")";
    // With no goal index, follow() does not count these steps as tries of the goal the way is
    // being opened for.
    current_index_ = -1;
  }
  // The block was needed for the search above alone. Left in place, it would make later plans
  // avoid the way being opened.
  world_.kept_closed.erase(cell_id);
  world_.refresh();
  return true;
}

std::string Planner::follow(const Node& here) {
  // An empty key means the plan is used up or no longer fits, and decide() then makes a new one.
  // The bounds test comes first and protects the read of plan_ below.
  if (plan_pos_ >= plan_.size() || here.screen != plan_screen_ || !(here == expected_) || !same_grid(plan_grid_) ||
      plan_flags_ != state.world_flags)
    return "";
  int dir = plan_[plan_pos_++];
  if (dir == by_teleport) {
    last_dir_ = 0;
    expected_ = teleport_arrival;
    plan_screen_ = teleport_arrival.screen;
    return "T";
  }
  Node to;
  int cost;
  if (world_.step(here, dir, to, cost)) expected_ = to;
  // The try is counted when the last key is handed out, whether or not it works. Boxes, hearts,
  // exploring and openers have negative indices and are not counted.
  if (plan_pos_ == plan_.size() && current_index_ >= 0) {
    ++touches_[current_index_];
    if (goals_[current_index_].kind == Goal::north_walk) {
      // This key is the launch step onto screen 80; from the next call on, walk_north() supplies
      // the keys.
      walking_north_ = true;
      north_still_ = 0;
      north_last_ = {};
    }
  }
  // The state before the move is kept, so the next call can tell that neither hero, grid nor flag
  // count changed.
  last_dir_ = dir;
  last_from_ = here;
  last_grid_ = current_grid();
  last_flag_count_ = flag_count();
  return arrow_key(dir);
}

}  // namespace autoplay

namespace autoplay {
// The text dates from the last time the planner became stuck and is not cleared when it finds work
// again, so stuck() tells whether it still applies.
std::string Planner::stuck_report() const { return stuck_text_; }
}  // namespace autoplay
