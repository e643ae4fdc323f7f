// The world checker on the world of the data sources, broken on purpose one fault at a time.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "../support/test_machine.h"
#include "datac.h"
#include "world_rules.h"
#include "worldcheck.h"

namespace game::worldcheck {
namespace {

// Compiles the text sources into game data, reads that back into a World and checks that each
// deliberate fault is reported under the expected rule. The compiled world is built once and
// shared, so tests that change it work on a copy. The readers and the checker append to a Problems
// list, which the tests search by rule, screen and a part of the message. Further tests run the
// progress solver on the unbroken world and feed small handmade files straight to the readers.
std::string source_text(const std::string& name) {
  std::ifstream in(std::string(SOURCE_DIR) + "/data/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The world as the data compiler makes it from data/, read back as the game reads it.
const World& source_world() {
  // Built on the first call and kept for the whole run, since compiling and reading all the
  // sources for each case would be repeated work. It is const, so a test has to copy it before
  // changing a cell.
  static const World world = [] {
    World w;
    Problems ignored;
    auto map = datac::compile_map({"screens.txt", source_text("screens.txt")}, {"legend.txt", source_text("legend.txt")});
    read_map(map.map, w, ignored);
    // The number is the language under which the pages are stored: w.dialogues[1] is English and
    // w.dialogues[2] Spanish.
    read_dialogues(datac::compile_dialogues({"dialogues_en.txt", source_text("dialogues_en.txt")}), 1, w, ignored);
    read_dialogues(datac::compile_dialogues({"dialogues_es.txt", source_text("dialogues_es.txt")}), 2, w, ignored);
    read_portraits(datac::compile_portraits({"portraits.txt", source_text("portraits.txt")}), w, ignored);
    return w;
  }();
  return world;
}

// True if one problem meets all the conditions at once. The rule must match exactly, a negative
// screen matches any screen, and words may stand anywhere in the message; empty words match every
// message.
bool reports(const Problems& problems, const std::string& rule, int screen, const std::string& words = "") {
  for (const Problem& p : problems)
    if (p.rule == rule && (screen < 0 || p.screen == screen) && p.message.find(words) != std::string::npos) return true;
  return false;
}

// Joins the problems one to a line, so a failed expectation prints what the checker did report.
std::string all(const Problems& problems) {
  std::string text;
  for (const Problem& p : problems) text += describe(p) + "\n";
  return text;
}

// Replaces every cell of one kind on a screen of 10 rows by 16 columns, both counted from 1. A
// screen without that tile stays as it is.
void fill(World& w, int screen, int from, int to) {
  for (int r = 1; r <= 10; ++r)
    for (int c = 1; c <= 16; ++c)
      if (w.at(screen, r, c) == from) w.put(screen, r, c, to);
}

// One deliberate fault and the report it must cause. The screen is compared with the one in the
// problem, and 0 stands for problems filed under no single screen, such as those of the progress
// rule.
struct BreakCase {
  const char* name;
  std::function<void(World&)> spoil;
  const char* rule;
  int screen;            // -1: any screen
  const char* words;     // a part of the message
};

// Cells are given as screen, row, column. Screens are numbered ten to a row: 45 lies west of 46,
// and 2 lies north of 12. A crossing fault is filed under the screen being left, so a wall at
// (5,1) of screen 46 is reported for screen 45.
const BreakCase break_cases[] = {
    {"message_stone_gone", [](World& w) { w.put(46, 2, 14, tile::ground); }, "named-cell", 46, "message stone"},
    {"start_in_a_wall", [](World& w) { w.put(46, 3, 6, tile::wall); }, "start", 46, ""},
    {"teleport_lands_in_water", [](World& w) { w.put(37, 4, 12, tile::water); }, "landing", 37, "teleport"},
    {"gatekeeper_on_no_screen", [](World& w) { fill(w, 96, tile::gatekeeper, tile::ground); }, "named-cell", 0, "gatekeeper"},
    {"final_enemy_missing", [](World& w) { fill(w, 16, tile::visitor, tile::ground); }, "named-cell", 16, "final enemy"},
    {"door_opens_onto_a_wall", [](World& w) { w.put(46, 10, 9, tile::wall); }, "under-override", 46, ""},
    {"ford_stays_water", [](World& w) { w.put(43, 5, 8, tile::water); }, "under-override", 43, ""},
    {"no_sand_for_the_monsters", [](World& w) { fill(w, 10, tile::sand, tile::ground); }, "random-ground", 10, ""},
    {"too_little_grass", [](World& w) { fill(w, 29, tile::tall_grass, tile::ground); }, "grass-count", 29, ""},
    {"too_few_stones", [](World& w) {
       // Clears rows 2 and 3 between the side columns, 28 cells in all.
       for (int c = 2; c <= 15; ++c) w.put(100, 2, c, tile::ground), w.put(100, 3, c, tile::ground);
     }, "counted-ground", 100, ""},
    {"mute_person", [](World& w) { w.put(84, 5, 5, tile::talker); }, "stray-tile", 84, "nothing to say"},
    {"tower_without_its_talker", [](World& w) { fill(w, 77, tile::talker, tile::ground); }, "missing-talker", 77, "no person"},
    {"door_in_the_map", [](World& w) { w.put(44, 6, 8, tile::door); }, "stray-tile", 44, "door"},
    {"box_held_by_the_map", [](World& w) { w.put(58, 2, 2, tile::item_box); }, "stray-tile", 58, "item box"},
    {"boss_held_by_the_map", [](World& w) { w.put(30, 4, 6, tile::boss); }, "stray-tile", 30, "boss"},
    {"world_edge_open", [](World& w) { w.put(1, 1, 5, tile::ground); }, "outer-edge", 1, "north"},
    {"world_edge_open_by_a_rock", [](World& w) { w.put(91, 6, 1, tile::rock); }, "outer-edge", 91, "west"},
    {"crossing_into_a_wall", [](World& w) { w.put(46, 5, 1, tile::wall); }, "crossing", 45, "screen 46 (5,1)"},
    {"crossing_into_deep_rock", [](World& w) { w.put(2, 10, 8, tile::wall), w.put(2, 10, 9, tile::wall); }, "crossing", 12,
     "screen 2"},
    {"iron_boots_walled_in", [](World& w) {
       // Walls the four direct neighbours of cell (6,14) and leaves the diagonal ones alone.
       w.put(58, 6, 13, tile::wall), w.put(58, 5, 14, tile::wall), w.put(58, 7, 14, tile::wall), w.put(58, 6, 15, tile::wall);
     }, "progress", 0, "Iron Boots"},
    // A wall across the road: the detour needs side steps, so the walk due north never ends.
    {"pilgrims_road_needs_a_detour", [](World& w) { w.put(60, 5, 8, tile::wall), w.put(60, 5, 9, tile::wall); }, "progress", 0,
     "Bomb Briefcase"},
    // Without floor behind the block of screen 24, and with the ice road from 12 to 2 closed,
    // nothing leads to the Northern Crystal.
    {"block_cannot_move", [](World& w) {
       fill(w, 24, tile::block_floor, tile::wall);
       // Closes both sides of the shared border: row 10 of screen 2 meets row 1 of screen 12.
       for (int c = 8; c <= 9; ++c) w.put(2, 10, c, tile::wall), w.put(12, 1, c, tile::wall);
     }, "progress", 0, "Northern Crystal"},
    {"ice_heart_within_reach", [](World& w) { fill(w, 12, tile::ice, tile::wall); }, "progress", 0, "heart of screen 12"},
    {"friend_out_of_reach", [](World& w) { w.put(69, 9, 14, tile::wall), w.put(69, 8, 15, tile::wall); }, "progress", 0,
     "friend69_met"},
    {"screen_drawn_twice", [](World& w) {
       // Copies only the inner 8 by 14 cells, so the borders and crossings of screen 73 stay as
       // they were. The pair is reported under the lower number, with the other screen in the
       // message.
       for (int r = 2; r <= 9; ++r)
         for (int c = 2; c <= 15; ++c) w.put(73, r, c, w.at(63, r, c));
     }, "look-alike", 63, "screen 73"},
    {"dialogue_missing_in_spanish", [](World& w) { w.dialogues[2].erase(22); }, "dialogue-missing", 0, "krz-tex2.dat has no dialogue 22"},
    {"dialogue_row_too_long", [](World& w) { w.dialogues[1][7] = {"3" + std::string(36, 'a')}; }, "dialogue-format", 0,
     "row of 36"},
    {"dialogue_five_rows", [](World& w) { w.dialogues[1][7] = {"3a*b*c*d*e"}; }, "dialogue-format", 0, "5 rows"},
    {"dialogue_without_portrait_digit", [](World& w) { w.dialogues[2][9] = {"Hello"}; }, "dialogue-format", 0, "portrait digit"},
    {"portrait_missing", [](World& w) { w.portraits.erase(30); }, "portrait-missing", 0, "portrait 30"},
    {"portrait_off_the_play_screen", [](World& w) { w.portraits[22].x = 310; }, "portrait-bounds", 0, "portrait 22"},
    {"title_picture_off_the_high_screen", [](World& w) { w.portraits[38].y = 470; }, "portrait-bounds", 0, "640 by 480"},
    {"portrait_with_a_stray_character", [](World& w) { w.portraits[13].rows.push_back("0G0"); }, "portrait-format", 0,
     "portrait 13"},
    {"face_used_by_a_page_missing", [](World& w) {
       // The leading digit of a page picks its portrait. This page makes sure portrait 8 is
       // needed, whatever the source dialogues use, before it is taken away.
       w.dialogues[1][7] = {"8Hi"};
       w.portraits.erase(8);
     }, "portrait-missing", 0, "portrait 8"},
};

class BrokenWorld : public ::testing::TestWithParam<BreakCase> {};

// Checks the world before and after the fault. The first check matters: if the same report were
// already there, the case would pass even when spoil changed nothing.
TEST_P(BrokenWorld, TheRuleNamesTheFault) {
  const BreakCase& c = GetParam();
  Problems before = check_world(source_world());
  ASSERT_FALSE(reports(before, c.rule, c.screen, c.words)) << all(before);
  // A copy, so that no fault leaks into the shared world and from there into other cases.
  World w = source_world();
  c.spoil(w);
  Problems after = check_world(w);
  EXPECT_TRUE(reports(after, c.rule, c.screen, c.words)) << all(after);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenWorld, ::testing::ValuesIn(break_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Screen 94 made to share exactly `alike` inner cells with screen 11.
World with_alike_cells(int alike) {
  World w = source_world();
  // Counts the inner cells in reading order. With alike at 67 the first differing cell has k = 67
  // = 4 * 14 + 11, which is row 6, column 13.
  int k = 0;
  for (int r = 2; r <= 9; ++r)
    for (int c = 2; c <= 15; ++c, ++k) {
      int t = w.at(11, r, c);
      // Past the limit the cell must differ for certain: it becomes water, or ground where screen
      // 11 itself has water.
      w.put(94, r, c, k < alike ? t : (t == tile::water ? tile::ground : tile::water));
    }
  return w;
}

// Sixty percent of 112 cells is 67.2, so 67 alike cells pass and 68 are too many. Only the look
// check runs, because the rewritten screen 94 would upset other rules.
TEST(LookAlike, SixtyPercentOfTheInnerCellsIsTheMost) {
  Problems at_limit, past_limit;
  check_look(with_alike_cells(67), at_limit);
  check_look(with_alike_cells(68), past_limit);
  EXPECT_FALSE(reports(at_limit, "look-alike", 11)) << all(at_limit);
  EXPECT_TRUE(reports(past_limit, "look-alike", 11, "68 of its 112 inner cells with screen 94")) << all(past_limit);
}

TEST(SourceWorld, ANewGameSetsEveryFlagAndReachesTheFinalEnemy) {
  Progress p = solve(source_world());
  for (int f = 0; f < 66; ++f) EXPECT_TRUE(p.flags[f]) << flag_names[f];
  EXPECT_TRUE(p.final_enemy);
  EXPECT_FALSE(p.incomplete);
}

TEST(SourceWorld, TheCrystalDoorComesAfterTheFourCrystals) {
  // The castle road opens only when the shrine shows all four crystals: the visitor of the
  // castle road (screen 26) is met after the last crystal.
  Progress p = solve(source_world());
  // Finds the latest round in which any of the crystals was gained; their order among themselves
  // does not matter.
  int last_crystal = 0;
  for (const ScreenFlag& c : crystals) last_crystal = std::max(last_crystal, p.round_of[c.flag]);
  // Strictly later: meeting the visitor in the same round as the last crystal fails the test.
  EXPECT_GT(p.round_of[flag_visitor26_gone], last_crystal);
}

TEST(Readers, MapLinesMustHold160TileCharacters) {
  std::string map;
  // Line s holds screen s, so the short seventh line must be reported for screen 7. The length
  // given is 159, which shows that CR LF is not counted.
  for (int s = 1; s <= 100; ++s) map += std::string(s == 7 ? 159 : 160, '5') + "\r\n";
  World w;
  Problems problems;
  read_map(map, w, problems);
  EXPECT_TRUE(reports(problems, "map-format", 7, "159"));
  EXPECT_FALSE(w.has_map);

  map = std::string(160 * 100 + 200, '\0');
  map.clear();
  for (int s = 1; s <= 100; ++s) map += std::string(159, '(') + (s == 3 ? "[" : "(") + "\n";
  // Readers add to the list, so it is emptied before each new input; otherwise an earlier report
  // could satisfy the next check.
  problems.clear();
  read_map(map, w, problems);
  EXPECT_TRUE(reports(problems, "map-format", 3, "code 91"));
}

using test_support::scramble_page;

TEST(Readers, DialoguePagesAreUnscrambledAndTheFirstHeaderWins) {
  // The second header lacks its closing bracket and still counts as dialogue 12. Its page is
  // dropped without a problem, and [-1] ends the file.
  std::string file = "[12]\r\n" + scramble_page("3Hello*there") + "\r\n[12\r\n" + scramble_page("0Later") + "\r\n[-1]\r\n";
  World w;
  Problems problems;
  read_dialogues(file, 1, w, problems);
  EXPECT_TRUE(problems.empty()) << all(problems);
  ASSERT_EQ(w.dialogues[1].count(12), 1u);
  EXPECT_EQ(w.dialogues[1][12], std::vector<std::string>{"3Hello*there"});

  problems.clear();
  // Without the closing [-1] the reader names the dialogue it was in, here 5.
  read_dialogues("[5]\r\n" + scramble_page("1Last words"), 2, w, problems);
  EXPECT_TRUE(reports(problems, "dialogue-end", 0, "dialogue 5"));
}

TEST(Readers, PortraitsTakeTheirNumberPositionAndRows) {
  World w;
  Problems problems;
  // After the number come x, y and the rows up to the next header. The blank line is a row of its
  // own and must be kept, or the rows below it would move up.
  read_portraits("[7]\n100\n50\nXX1\n\n0F\n[-1]\n", w, problems);
  EXPECT_TRUE(problems.empty()) << all(problems);
  ASSERT_EQ(w.portraits.count(7), 1u);
  EXPECT_EQ(w.portraits[7].x, 100);
  EXPECT_EQ(w.portraits[7].y, 50);
  EXPECT_EQ(w.portraits[7].rows, (std::vector<std::string>{"XX1", "", "0F"}));

  problems.clear();
  read_portraits("[3]\n1\n1\n00\n", w, problems);
  EXPECT_TRUE(reports(problems, "portrait-end", 0, "portrait 3"));
}

TEST(Readers, TileFileNeeds51SectionsOf16By16) {
  std::string file;
  for (int t = 0; t <= 50; ++t) {
    file += "[tile " + std::to_string(t) + "\r\n";
    // The first two words are the size and the other 64 are pixel data. Only the second word of
    // tile 9 is wrong.
    for (int w = 0; w < 66; ++w) file += (w < 2 ? (t == 9 && w == 1 ? "15" : "16") : std::string("-1")) + "\r\n";
  }
  Problems problems;
  read_tiles(file, problems);
  EXPECT_TRUE(reports(problems, "tiles", 0, "tile 9 is not 16 by 16"));
  // Exactly one problem: a wrong size must not throw the reading of the later tiles out of step.
  EXPECT_EQ(problems.size(), 1u) << all(problems);

  problems.clear();
  // Half the file ends inside tile 25, after 33 of its 66 words.
  read_tiles(file.substr(0, file.size() / 2), problems);
  EXPECT_TRUE(reports(problems, "tiles", 0, "ends before"));
}

TEST(Readers, AnEmptyFolderNamesEveryMissingFile) {
  auto dir = std::filesystem::temp_directory_path() / "worldcheck_empty_folder";
  // Succeeds as well when an earlier run has left the folder behind.
  std::filesystem::create_directories(dir);
  EXPECT_FALSE(folder_complete(dir));
  Problems problems;
  // Missing files do not stop the load: each one is reported by name and a World is still
  // returned.
  World w = load_folder(dir, problems);
  for (const char* name : {"KRZ-MAP.DAT", "KRZ-TILE.DAT", "krz-tex1.dat", "krz-tex2.dat", "krz-ret.dat"})
    EXPECT_TRUE(reports(problems, "file", 0, name)) << name;
  EXPECT_FALSE(w.has_map);
  EXPECT_TRUE(check_world(w).empty());  // nothing read, nothing to judge
}

}  // namespace
}  // namespace game::worldcheck
