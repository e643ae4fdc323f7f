// Reading the compiled data files and the checks on cells, edges, texts and pictures.
#include "worldcheck.h"

#include <fstream>
#include <set>
#include <sstream>

#include "world_rules.h"

namespace game::worldcheck {
namespace {

// Cuts at each newline and drops one carriage return from the end of a line, because the files are
// read in binary and keep it. A newline at the very end adds no empty line, but blank lines inside
// the text stay and count: "a\r\n\r\nb\n" gives "a", "" and "b". The readers below count lines, so
// both points matter to them.
std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

// The game's reading of a number: blanks skipped, a sign, then digits; no digit gives 0.
long text_to_number(std::string_view s) {
  // Text after the digits is ignored, so "12]" reads as 12, and this is how a header such as
  // "[12]" gives its number once its bracket is cut off.
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  // The increment steps over the sign whether it is plus or minus; only a minus makes the result
  // negative.
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  // The bound of 100000 is tested before each further digit, so at most six significant digits are
  // taken and the value cannot overflow: "1234567" stops at 123456.
  long v = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9' && v < 100000) v = v * 10 + (s[i++] - '0');
  return negative ? -v : v;
}

bool is_header(const std::string& line) { return !line.empty() && line[0] == '['; }

// Screen 0 stands for a problem with no place in the world, and row 0 for one that concerns the
// whole screen. describe() relies on both, which works because real screens, rows and columns
// count from 1.
void add(Problems& problems, std::string rule, int screen, int row, int col, std::string message) {
  problems.push_back({std::move(rule), screen, row, col, std::move(message)});
}

// Binary mode keeps each byte as stored, which the fixed line widths and scrambled characters
// need. The ok result tells whether the file could be opened, so an empty file still counts as
// read and is left to the reader to judge.
std::string read_file(const std::filesystem::path& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// load_folder() compares these exact spellings to choose a reader. A name added here also needs a
// branch there, or its text is loaded and dropped.
constexpr std::string_view file_names[] = {"KRZ-MAP.DAT", "KRZ-TILE.DAT", "krz-tex1.dat", "krz-tex2.dat", "krz-ret.dat"};

// The dialogue numbers the events use (Part of the text-box rules: 0..104 but 50).
bool dialogue_in_use(int n) { return n >= 0 && n <= 104 && n != 50; }

// Plain ground: walkable with no item at all.
bool plain_ground(int t) { return enterable(t) && t != tile::iron_ground && t != tile::water && t != tile::ice && t != tile::warp; }

// A cell the hero may stand on at some point of the game: its map tile, a tile an override or
// an event puts there, or what is left when a rock, a wall, a block, a guard or a host goes.
bool can_walk(const World& w, int screen, int row, int col) {
  // This reads the bare map tile and ignores the flags, so the answer is "at some time", not
  // "now". A door laid over ground by an override therefore counts as walkable through the ground
  // beneath it.
  int t = w.at(screen, row, col);
  if (enterable(t)) return true;
  if (t == tile::rock || t == tile::cracked_rock || t == tile::broken_rock || t == tile::cracked_wall ||
      t == tile::block1 || t == tile::block2 || t == tile::monster)
    return true;
  // Only overrides that place a walkable tile matter, such as the sand at (8,11) on screen 19. One
  // that places a barrier does not make the answer false, since its test may fail at another time.
  for (const Override& o : overrides)
    if (o.screen == screen && o.row == row && o.col == col && enterable(o.tile)) return true;
  // A rule whose write has row 0 matches nothing here, as rows start at 1.
  for (const CountRule& r : count_rules)
    if (r.screen == screen && r.write.row == row && r.write.col == col && enterable(r.write.tile)) return true;
  // Cell a is where the guard or host stood and becomes tile 3, which is walkable. Cell b receives
  // the item box, so it is not counted.
  for (const LocalPrize& p : local_prizes)
    if (p.screen == screen && p.a.row == row && p.a.col == col) return true;
  if (screen == 86 && row == lever86_opens.row && col == lever86_opens.col) return true;
  return false;
}

}  // namespace

// A problem at row 4, column 11 of screen 43 starts with "screen 43 (4,11): " and then the rule
// and message; with row 0 the brackets go, and with screen 0 the whole prefix goes.
std::string describe(const Problem& p) {
  std::string where;
  if (p.screen) {
    where = "screen " + std::to_string(p.screen);
    if (p.row) where += " (" + std::to_string(p.row) + "," + std::to_string(p.col) + ")";
    where += ": ";
  }
  return where + p.rule + ": " + p.message;
}

// Each line is one screen, stored row by row with 16 characters to a row, and the tile number is
// the character code minus 40. Index 37 is row 37 / 16 + 1 = 3, column 37 % 16 + 1 = 6. Lines
// after the hundredth are ignored.
void read_map(std::string_view text, World& world, Problems& problems) {
  auto lines = split_lines(text);
  if (lines.size() < 100) {
    add(problems, "map-format", 0, 0, 0, "KRZ-MAP.DAT has " + std::to_string(lines.size()) + " lines, not 100");
    return;
  }
  bool ok = true;
  for (int s = 1; s <= 100; ++s) {
    const std::string& line = lines[s - 1];
    if (line.size() != 160) {
      add(problems, "map-format", s, 0, 0, "map line has " + std::to_string(line.size()) + " characters, not 160");
      // Reading goes on after a bad line so that one run reports the faults of all screens, but ok
      // stays false from here on.
      ok = false;
      continue;
    }
    for (int k = 0; k < 160; ++k) {
      // Without the cast, a byte above 127 would be negative where char is signed, and the message
      // would name a wrong character code.
      int t = static_cast<unsigned char>(line[k]) - 40;
      if (t < 0 || t > 50) {
        add(problems, "map-format", s, k / 16 + 1, k % 16 + 1, "character code " + std::to_string(t + 40) + " is no tile");
        ok = false;
        t = tile::wall;
      }
      world.put(s, k / 16 + 1, k % 16 + 1, t);
    }
  }
  // One bad line or character withholds the whole map. The checks on cells, edges, look and
  // progress return at once without it, so they do not pile up follow-on problems.
  world.has_map = ok;
}

// A '[' line carries the number, and each line up to the next '[' is one page, stored backwards
// with 64 added to each character. The bytes 129 and 113 are read from the end: 113 - 64 is '1'
// and 129 - 64 is 'A', giving "1A". A '[' at the start of a page line would decode to control code
// 27, so printable text is not mistaken for a header.
void read_dialogues(std::string_view text, int language, World& world, Problems& problems) {
  auto lines = split_lines(text);
  std::string file = language == 1 ? "krz-tex1.dat" : "krz-tex2.dat";
  auto& dialogues = world.dialogues[language];
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!is_header(lines[i])) continue;
    int n = static_cast<int>(text_to_number(std::string_view(lines[i]).substr(1)));
    std::vector<std::string> pages;
    size_t j = i + 1;
    for (; j < lines.size() && !is_header(lines[j]); ++j) {
      std::string shown;
      for (auto it = lines[j].rbegin(); it != lines[j].rend(); ++it) {
        int code = static_cast<unsigned char>(*it) - 64;
        if (code < 0) {
          add(problems, "dialogue-format", 0, 0, 0, file + " dialogue " + std::to_string(n) + ": a character below the scrambling offset");
          // The space keeps the page at its stored length, so the row widths measured in
          // check_dialogues() still hold.
          code = ' ';
        }
        shown += static_cast<char>(code);
      }
      pages.push_back(std::move(shown));
    }
    // A dialogue that the events use must be closed by another '[' line. The last header itself
    // may have an unused number, such as -1, and then serves as the end marker.
    if (j == lines.size() && dialogue_in_use(n))
      add(problems, "dialogue-end", 0, 0, 0, file + " dialogue " + std::to_string(n) + " is not followed by a '[' line");
    dialogues.emplace(n, std::move(pages));  // the first header with a number wins
    // The loop's own increment then lands on the header that ended this dialogue, which would
    // otherwise be skipped.
    i = j - 1;
  }
  // Unlike the map, the dialogues count as present even with format problems, so check_dialogues()
  // still goes through what was read.
  world.has_dialogues[language] = true;
}

// A record is a '[' line with the number, a line for X, a line for Y, then the pixel rows up to
// the next '[' line. As with dialogues, the first picture with a number is kept and later ones are
// ignored.
void read_portraits(std::string_view text, World& world, Problems& problems) {
  auto lines = split_lines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!is_header(lines[i])) continue;
    int n = static_cast<int>(text_to_number(std::string_view(lines[i]).substr(1)));
    // A normal record needs two more lines after its header. Only a negative number may stand this
    // close to the end of the file.
    if (i + 2 >= lines.size()) {
      if (n < 0) break;  // the end marker after the last picture
      add(problems, "portrait-end", 0, 0, 0, "portrait " + std::to_string(n) + " lacks its X and Y lines");
      break;
    }
    PortraitInfo p;
    p.x = static_cast<int>(text_to_number(lines[i + 1]));
    p.y = static_cast<int>(text_to_number(lines[i + 2]));
    size_t j = i + 3;
    for (; j < lines.size() && !is_header(lines[j]); ++j) p.rows.push_back(lines[j]);
    if (j == lines.size() && n >= 0)
      add(problems, "portrait-end", 0, 0, 0, "portrait " + std::to_string(n) + " is not followed by a '[' line");
    world.portraits.emplace(n, std::move(p));
    i = j - 1;
  }
  world.has_portraits = true;
}

// Tiles are numbered by their order in the file; the number in the header is not read. After the
// header come 66 words, one to a line: the two sizes, which must both be 16, and 64 more that are
// counted but not examined. Nothing is stored in the world, as only the shape of the file is
// checked.
void read_tiles(std::string_view text, Problems& problems) {
  auto lines = split_lines(text);
  size_t i = 0;
  for (int t = 0; t <= 50; ++t) {
    while (i < lines.size() && !is_header(lines[i])) ++i;
    // The header sits at i and the last word at i + 66, so that index must exist. The same test
    // catches the case where no further header was found.
    if (i + 66 >= lines.size()) {
      add(problems, "tiles", 0, 0, 0, "KRZ-TILE.DAT ends before the 66 words of tile " + std::to_string(t));
      return;
    }
    if (text_to_number(lines[i + 1]) != 16 || text_to_number(lines[i + 2]) != 16)
      add(problems, "tiles", 0, 0, 0, "tile " + std::to_string(t) + " is not 16 by 16");
    i += 67;
  }
}

bool folder_complete(const std::filesystem::path& dir) {
  for (auto name : file_names)
    if (!std::filesystem::exists(dir / name)) return false;
  return true;
}

// A file that cannot be opened is reported and the rest are still loaded. Its part of the world
// stays marked as absent, so the checks that need it are skipped. KRZ-TILE.DAT leaves no mark,
// only problems.
World load_folder(const std::filesystem::path& dir, Problems& problems) {
  World world;
  for (auto name : file_names) {
    bool ok = false;
    std::string text = read_file(dir / name, ok);
    if (!ok) {
      add(problems, "file", 0, 0, 0, (dir / name).string() + " cannot be read");
      continue;
    }
    if (name == "KRZ-MAP.DAT") read_map(text, world, problems);
    if (name == "KRZ-TILE.DAT") read_tiles(text, problems);
    if (name == "krz-tex1.dat") read_dialogues(text, 1, world, problems);
    if (name == "krz-tex2.dat") read_dialogues(text, 2, world, problems);
    if (name == "krz-ret.dat") read_portraits(text, world, problems);
  }
  return world;
}

void check_cells(const World& w, Problems& problems) {
  if (!w.has_map) return;
  struct Named {
    int screen, row, col, tile;
    const char* what;
  };
  static constexpr Named named[] = {
      {46, 2, 14, tile::message, "the message stone of the opening"},
      {43, 4, 11, tile::lever, "the lever of the ford"},
      {86, 3, 10, tile::lever, "the lever of the sluice"},
      {68, 5, 9, tile::meeting_spot, "the meeting spot"},
  };
  // These cells are compared with the bare map, before overrides, so the tile must be in the map
  // file itself.
  for (const Named& n : named)
    if (w.at(n.screen, n.row, n.col) != n.tile)
      add(problems, "named-cell", n.screen, n.row, n.col,
          std::string(n.what) + " must be tile " + std::to_string(n.tile) + ", the map has " +
              std::to_string(w.at(n.screen, n.row, n.col)));

  // Cells the events name by row and column on a screen the map chooses.
  struct Somewhere {
    int row, col, tile;
    const char* what;
  };
  static constexpr Somewhere somewhere[] = {{9, 5, tile::hidden_spot, "the hidden spot"}, {8, 4, tile::gatekeeper, "the gatekeeper"}};
  for (const Somewhere& s : somewhere) {
    bool found = false;
    for (int screen = 1; screen <= 100; ++screen) found = found || w.at(screen, s.row, s.col) == s.tile;
    if (!found)
      add(problems, "named-cell", 0, 0, 0,
          std::string(s.what) + " (tile " + std::to_string(s.tile) + " at (" + std::to_string(s.row) + "," +
              std::to_string(s.col) + ")) is on no screen");
  }
  struct Contains {
    int screen, tile;
    const char* what;
  };
  static constexpr Contains contains[] = {{16, tile::visitor, "the final enemy"}, {68, tile::waiting, "the person waiting for the friend"},
                                          {0, tile::warp, "a warp"}};
  for (const Contains& c : contains) {
    bool found = false;
    // Screen 0 in the table means any screen, so the loop covers 1 to 100; otherwise it visits
    // just the one named.
    for (int s = c.screen ? c.screen : 1; s <= (c.screen ? c.screen : 100); ++s)
      for (int r = 1; r <= 10; ++r)
        for (int col = 1; col <= 16; ++col) found = found || w.at(s, r, col) == c.tile;
    if (!found) add(problems, "named-cell", c.screen, 0, 0, std::string(c.what) + " (tile " + std::to_string(c.tile) + ") is missing");
  }

  // All 66 flags are clear, as in a new game, so the first cell is judged on the screen as built
  // at that moment and not on the bare map.
  std::array<bool, 66> new_game{};
  Grid start = build_grid(w, 46, new_game);
  if (!plain_ground(start[3][6]))
    add(problems, "start", 46, 3, 6, "the hero's first cell holds tile " + std::to_string(start[3][6]) + ", not ground");
  struct Landing {
    int screen, row, col;
    const char* what;
  };
  static constexpr Landing landings[] = {{37, 4, 12, "the teleport lands here"}, {77, 5, 10, "the warp lands here"}};
  for (const Landing& l : landings)
    if (!plain_ground(w.at(l.screen, l.row, l.col)))
      add(problems, "landing", l.screen, l.row, l.col,
          std::string(l.what) + " but the map has tile " + std::to_string(w.at(l.screen, l.row, l.col)));

  // A door or a barrier that opens must reveal ground.
  for (const Override& o : overrides) {
    // The map tile under an override shows when its test fails. The water at (5,7) on screen 43
    // goes once flag_lever43_pulled is set, so the map must hold plain ground there, or the opened
    // way would still be shut or need an item.
    bool barrier = o.tile == tile::door || o.tile == tile::secret_wall || o.tile == tile::wall || o.tile == tile::water;
    if (barrier && !plain_ground(w.at(o.screen, o.row, o.col)))
      add(problems, "under-override", o.screen, o.row, o.col,
          "tile " + std::to_string(o.tile) + " opens onto tile " + std::to_string(w.at(o.screen, o.row, o.col)) + ", not ground");
  }

  // The border rows and columns are left out, so sand found only there does not satisfy the check.
  for (int screen : {5, 10, 20, 25}) {
    bool found = false;
    for (int r = 2; r <= 9; ++r)
      for (int c = 2; c <= 15; ++c) found = found || w.at(screen, r, c) == tile::sand;
    if (!found) add(problems, "random-ground", screen, 0, 0, "no tile 5 in rows 2..9, columns 2..15 for the random changes");
  }
  // A secret can only be reached if the map holds at least as many suitable cells as its count.
  // Screen 25 needs 6 cells of tall grass. Rules for one screen are tested separately, so screen 8
  // is measured against 1, 2 and 3 in turn.
  for (const CountRule& rule : count_rules) {
    int have = 0;
    for (int r = 1; r <= 10; ++r)
      for (int c = 1; c <= 16; ++c) {
        int t = w.at(rule.screen, r, c);
        have += rule.grass ? t == tile::tall_grass : (t == tile::counted || t == tile::counted_sand);
      }
    // A count of 0 fires on each counted step, so it still needs one cell to step on. The explicit
    // int is required because count is int8_t and the literal is int.
    int need = std::max<int>(rule.count, 1);
    if (have < need)
      add(problems, rule.grass ? "grass-count" : "counted-ground", rule.screen, 0, 0,
          std::to_string(have) + " cells where the secret needs " + std::to_string(need));
  }
  // Tiles the overrides and events place and take away again: one held by the map itself
  // never goes (a heart or a box taken again and again, a boss that gives a spray each time).
  // A person who talks and a lever belong to the screens and cells their handlers know.
  for (int s = 1; s <= 100; ++s)
    for (int r = 1; r <= 10; ++r)
      for (int c = 1; c <= 16; ++c) {
        int t = w.at(s, r, c);
        bool in_talk = false;
        for (int8_t ts : talk_screens) in_talk = in_talk || ts == s;
        bool crystal_screen = false;
        // On the four screens that give a crystal, the overrides place it, so one in the map would
        // remain after being taken. Elsewhere a crystal in the map is accepted.
        for (const ScreenFlag& cr : crystals) crystal_screen = crystal_screen || cr.screen == s;
        const char* what = nullptr;
        switch (t) {
          case tile::talker: if (!in_talk) what = "a person with nothing to say"; break;
          case tile::heart: what = "a heart container that comes back after every visit"; break;
          case tile::door: what = "a door that no key or event removes"; break;
          case tile::host: what = "a host or wanderer that never leaves"; break;
          case tile::friend_: what = "a friend the errand does not move"; break;
          case tile::item_box: what = "an item box that comes back after every visit"; break;
          case tile::guard: what = "a guard that comes back after every visit"; break;
          case tile::boss: what = "a boss that comes back after every visit"; break;
          case tile::ocarina_spot: what = "an ocarina spot the overrides do not take away"; break;
          // Screen 16 is exempt because the final enemy there is tile 37 in the map, which the
          // table above demands.
          case tile::visitor: if (s != 16) what = "a visitor that never leaves"; break;
          case tile::crystal: if (crystal_screen) what = "a crystal that comes back after every visit"; break;
          // Only the two levers required by the named cells have an effect, so a third one
          // anywhere is reported.
          case tile::lever:
            if (!(s == 43 && r == 4 && c == 11) && !(s == 86 && r == 3 && c == 10)) what = "a lever that moves nothing";
            break;
          default: break;
        }
        if (what) add(problems, "stray-tile", s, r, c, std::string(what) + " (tile " + std::to_string(t) + ")");
      }

  // And the other way round: a screen whose talker has a dialogue needs someone on it to say
  // it, in the map or placed later by trampling or an override.
  for (int8_t s : talk_screens) {
    // The tables are asked first and the map is scanned only if they give no one. Screen 95 gets
    // its talker by trampling and screen 99 by an override, so neither needs one in the map.
    bool someone = false;
    for (const CountRule& rule : count_rules) someone = someone || (rule.screen == s && rule.write.tile == tile::talker);
    for (const Override& o : overrides) someone = someone || (o.screen == s && o.tile == tile::talker);
    for (int r = 1; r <= 10 && !someone; ++r)
      for (int c = 1; c <= 16 && !someone; ++c) someone = w.at(s, r, c) == tile::talker;
    if (!someone) add(problems, "missing-talker", s, 0, 0, "no person who talks to show the screen's dialogue");
  }

  // Screen 40 has no entry in count_rules, so the loop over the rules above does not cover it.
  int counted40 = 0;
  for (int r = 1; r <= 10; ++r)
    for (int c = 1; c <= 16; ++c) counted40 += w.at(40, r, c) == tile::counted || w.at(40, r, c) == tile::counted_sand;
  if (!counted40) add(problems, "counted-ground", 40, 0, 0, "no counted ground for the end of the pilgrims' walk");
}

// The world is a square of 10 by 10 screens numbered row by row. Screen 37 has srow 3 and scol 6,
// so its neighbours are 36 and 38 to the sides, 27 above and 47 below.
void check_edges(const World& w, Problems& problems) {
  if (!w.has_map) return;
  for (int s = 1; s <= 100; ++s) {
    int srow = (s - 1) / 10, scol = (s - 1) % 10;
    for (int r = 1; r <= 10; ++r) {
      // On the rim there is no neighbour to step to, so no cell there may be walkable at any time
      // of the game.
      if (scol == 0 && can_walk(w, s, r, 1)) add(problems, "outer-edge", s, r, 1, "the west edge of the world is open");
      if (scol == 9 && can_walk(w, s, r, 16)) add(problems, "outer-edge", s, r, 16, "the east edge of the world is open");
    }
    for (int c = 1; c <= 16; ++c) {
      if (srow == 0 && can_walk(w, s, 1, c)) add(problems, "outer-edge", s, 1, c, "the north edge of the world is open");
      if (srow == 9 && can_walk(w, s, 10, c)) add(problems, "outer-edge", s, 10, c, "the south edge of the world is open");
    }
    // Reports a step from a walkable cell onto one that is never walkable. Each border is tried
    // from both of its screens, so a mismatch is reported once, on the side the hero can stand on.
    // Column 16 of screen 36 leads to column 1 of screen 37 in the same row.
    auto cross = [&](int r, int c, int t, int tr, int tc) {
      if (can_walk(w, s, r, c) && !can_walk(w, t, tr, tc))
        add(problems, "crossing", s, r, c,
            "the step across the edge arrives on screen " + std::to_string(t) + " (" + std::to_string(tr) + "," +
                std::to_string(tc) + "), tile " + std::to_string(w.at(t, tr, tc)));
    };
    for (int r = 1; r <= 10; ++r) {
      if (scol < 9) cross(r, 16, s + 1, r, 1);
      if (scol > 0) cross(r, 1, s - 1, r, 16);
    }
    for (int c = 1; c <= 16; ++c) {
      if (srow < 9) cross(10, c, s + 10, 1, c);
      if (srow > 0) cross(1, c, s - 10, 10, c);
    }
  }
}

void check_dialogues(const World& w, Problems& problems) {
  for (int language = 1; language <= 2; ++language) {
    // A file that was not read would otherwise give 104 missing dialogues on top of the load
    // problem.
    if (!w.has_dialogues[language]) continue;
    std::string file = language == 1 ? "krz-tex1.dat" : "krz-tex2.dat";
    for (int n = 0; n <= 104; ++n) {
      if (!dialogue_in_use(n)) continue;
      auto it = w.dialogues[language].find(n);
      if (it == w.dialogues[language].end()) {
        add(problems, "dialogue-missing", 0, 0, 0, file + " has no dialogue " + std::to_string(n));
        continue;
      }
      int page_no = 0;
      for (const std::string& page : it->second) {
        ++page_no;
        std::string where = file + " dialogue " + std::to_string(n) + " page " + std::to_string(page_no);
        if (page.empty() || page[0] < '0' || page[0] > '9') {
          add(problems, "dialogue-format", 0, 0, 0, where + " does not begin with a portrait digit");
          continue;
        }
        // The leading digit chooses the portrait and is cut off here, so it does not count towards
        // the 35 characters.
        std::string body = page.substr(1);
        int rows = 1;
        size_t start = 0;
        // The row is measured before the loop ends, so the last one, which has no '*' after it, is
        // checked too. The page "3HELLO*WORLD" has two rows of 5. A '*' at the very end adds an
        // empty row, which counts towards the 4.
        for (;;) {
          size_t star = body.find('*', start);
          size_t len = (star == std::string::npos ? body.size() : star) - start;
          if (len > 35) add(problems, "dialogue-format", 0, 0, 0, where + " has a row of " + std::to_string(len) + " characters (35 at most)");
          if (star == std::string::npos) break;
          ++rows;
          start = star + 1;
        }
        if (rows > 4) add(problems, "dialogue-format", 0, 0, 0, where + " has " + std::to_string(rows) + " rows (4 at most)");
      }
    }
  }
}

void check_portraits(const World& w, Problems& problems) {
  if (!w.has_portraits) return;
  // Picture 4 and pictures 10 to 41 are required in any case. The other single digits are required
  // only if a page of a dialogue in use begins with them. The set makes sure that a picture named
  // on many pages is checked once.
  std::set<int> used{4};
  for (int n = 10; n <= 41; ++n) used.insert(n);
  for (int language = 1; language <= 2; ++language)
    for (const auto& [n, pages] : w.dialogues[language])
      if (dialogue_in_use(n))
        for (const std::string& page : pages)
          if (!page.empty() && page[0] >= '0' && page[0] <= '9') used.insert(page[0] - '0');
  for (int n : used) {
    auto it = w.portraits.find(n);
    if (it == w.portraits.end()) {
      add(problems, "portrait-missing", 0, 0, 0, "krz-ret.dat has no portrait " + std::to_string(n));
      continue;
    }
    // The title pictures and the results picture are drawn in the 640 by 480 mode.
    bool high = n >= 38 && n <= 41;
    // The mode decides the limits: picture 38 may reach column 639, while picture 10 must end at
    // column 319.
    int width = high ? 640 : 320, height = high ? 480 : 200;
    const PortraitInfo& p = it->second;
    // One message of each kind per picture is enough, since a misplaced picture would otherwise
    // give one for each pixel.
    bool reported_bounds = false, reported_char = false;
    for (size_t r = 0; r < p.rows.size(); ++r)
      for (size_t c = 0; c < p.rows[r].size(); ++c) {
        char ch = p.rows[r][c];
        // An X is passed over before both tests, so it may lie outside the screen.
        if (ch == 'X') continue;
        bool colour = (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F');
        if (!colour && !reported_char) {
          add(problems, "portrait-format", 0, 0, 0, "portrait " + std::to_string(n) + " has a character that is no colour");
          reported_char = true;
        }
        // The first character of the first row lands at (p.x - 1, p.y - 2), so a picture with X 1
        // and Y 2 starts exactly at (0,0). Smaller values put its first cell off the screen.
        int x = p.x - 2 + static_cast<int>(c) + 1, y = p.y - 3 + static_cast<int>(r) + 1;
        if ((x < 0 || x >= width || y < 0 || y >= height) && !reported_bounds) {
          add(problems, "portrait-bounds", 0, 0, 0,
              "portrait " + std::to_string(n) + " draws at (" + std::to_string(x) + "," + std::to_string(y) +
                  "), outside the " + std::to_string(width) + " by " + std::to_string(height) + " screen");
          reported_bounds = true;
        }
      }
  }
}

void check_progress(const World& w, Problems& problems) {
  if (!w.has_map) return;
  Progress p = solve(w);
  // When this is reported, a goal or event named as unreachable below may only be one that the
  // solver did not follow far enough.
  if (p.incomplete) add(problems, "progress", 0, 0, 0, "a screen has more block, rock and wall states than the solver follows");
  for (const Goal& g : goals)
    if (!p.flags[g.flag]) add(problems, "progress", 0, 0, 0, "a new game never reaches the " + std::string(g.name));
  if (!p.final_enemy) add(problems, "progress", 16, 0, 0, "a new game never reaches the final enemy");
  // Every other world flag names an event of the world; one that never happens is a dead end.
  for (int f = 0; f < 66; ++f) {
    // Goals were already reported by name above, so they are left out here and each missing flag
    // gives one message. The flag number indexes flag_names, so that table must stay in the order
    // of the flags.
    bool goal = false;
    for (const Goal& g : goals) goal = goal || g.flag == f;
    if (!goal && !p.flags[f])
      add(problems, "progress", 0, 0, 0, "the event that sets flag " + std::to_string(f) + " (" + std::string(flag_names[f]) + ") never happens");
  }
}

// Two screens that share most of their inner cells read as one place seen twice.
void check_look(const World& w, Problems& problems) {
  if (!w.has_map) return;
  constexpr int inner = 8 * 14;  // rows 2..9, columns 2..15
  for (int a = 1; a <= 100; ++a)
    for (int b = a + 1; b <= 100; ++b) {
      int same = 0;
      for (int r = 2; r <= 9; ++r)
        for (int c = 2; c <= 15; ++c) same += w.at(a, r, c) == w.at(b, r, c);
      // Multiplying both sides avoids a rounded percentage, and a share exactly at the limit
      // passes. With a limit of 75, for example, 84 equal cells give 8400 against 112 * 75 = 8400
      // and are accepted, while 85 are reported. Each pair is compared once and reported on the
      // lower screen.
      if (same * 100 > inner * max_shared_percent)
        add(problems, "look-alike", a, 0, 0,
            "shares " + std::to_string(same) + " of its " + std::to_string(inner) + " inner cells with screen " +
                std::to_string(b) + " (" + std::to_string(max_shared_percent) + "% at most)");
    }
}

// Starts a new list, so problems found by load_folder() are not in it and the caller has to keep
// both. The checks only read the world and do not depend on each other; their order just sets the
// order of the messages.
Problems check_world(const World& world) {
  Problems problems;
  check_cells(world, problems);
  check_edges(world, problems);
  check_look(world, problems);
  check_dialogues(world, problems);
  check_portraits(world, problems);
  check_progress(world, problems);
  return problems;
}

}  // namespace game::worldcheck
