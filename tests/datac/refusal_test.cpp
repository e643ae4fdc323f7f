// Bad sources and bad data files are refused with the file and the line at fault.
#include <gtest/gtest.h>

#include <functional>

#include "datac_fixtures.h"

namespace {

using namespace game::datac;
namespace fs = std::filesystem;

// Each row has the full 16 pixels of colour 0, so a case built on these rows has no fault except
// the one it adds.
std::string zeros(int rows) {
  std::string s;
  for (int r = 0; r < rows; ++r) s += std::string(16, '0') + "\n";
  return s;
}

// 10 rows of one legend character; '.' is tile 0.
std::string screen_rows(int rows, const std::string& row = std::string(16, '.')) {
  // Passing another row lets a case repeat a bad one, such as a row holding a character that the
  // legend lacks.
  std::string s;
  for (int r = 0; r < rows; ++r) s += row + "\n";
  return s;
}

// A number outside 1..100 leaves nothing out, so all_screens_but(0) is a complete source.
std::string all_screens_but(int missing) {
  std::string s;
  for (int n = 1; n <= 100; ++n)
    if (n != missing) s += "screen " + std::to_string(n) + "\n" + screen_rows(10);
  return s;
}

// Tile 0 is a real tile, so the complete set is asked for with -1, not with 0 as for the screens.
std::string all_tiles_but(int missing) {
  std::string s;
  for (int t = 0; t <= 50; ++t)
    if (t != missing) s += "tile " + std::to_string(t) + "\n" + zeros(16);
  return s;
}

std::string zero_lines(int n) {
  std::string s;
  for (int k = 0; k < n; ++k) s += "0\n";
  return s;
}

// The first n lines of a text.
std::string first_lines(const std::string& text, int n) {
  // end stays just past the last newline found, so the cut keeps whole lines. The text must have
  // at least n of them: a failed find returns npos, adding 1 wraps that to 0, and the search would
  // begin again at the top.
  size_t end = 0;
  for (int k = 0; k < n; ++k) end = text.find('\n', end) + 1;
  return text.substr(0, end);
}

enum class Kind { tiles, screens, legend, portraits, dialogues };

// One bad source and the complaint it must cause; what is only a label for the failure output.
struct Refusal {
  const char* what;
  Kind kind;
  std::string text;
  std::string message;  // must appear in the error, starting with "src:line:"
};

std::string compile(Kind kind, const std::string& text) {
  // The source under test is named "src" whatever its kind, which is why the expected messages
  // begin with that name.
  Source src{"src", text};
  switch (kind) {
    case Kind::tiles: return compile_tiles(src);
    case Kind::screens: return compile_map(src, datac_test::legend_source()).map;
    // The screens are complete here and go by another name, so an error that names "src" can only
    // be about the legend.
    case Kind::legend: return compile_map({"screens", all_screens_but(0)}, src).map;
    case Kind::portraits: return compile_portraits(src);
    case Kind::dialogues: return compile_dialogues(src);
  }
  // Each Kind returns from the switch; this line only gives a value to the path after it.
  return {};
}

TEST(DatacRefusals, BadSourcesNameTheirLine) {
  // The leading 0 is the portrait digit and does not count towards the row, which leaves 36
  // characters, one more than fits.
  const std::string long_row = "0" + std::string(36, 'a');
  const std::vector<Refusal> cases = {
      {"tile row of 17", Kind::tiles, "tile 0\n" + zeros(3) + std::string(17, '0') + "\n", "src:5: tile 0 row 4 has 17 pixels"},
      {"tile row of 15", Kind::tiles, "tile 0\n" + std::string(15, '0') + " \n", "src:2: tile 0 row 1 has 15 pixels"},
      {"tile of 15 rows", Kind::tiles, "; c\ntile 0\n" + zeros(15) + "tile 1\n", "src:2: tile 0 has 15 rows"},
      {"tile of 17 rows", Kind::tiles, "tile 0\n" + zeros(17), "src:18: tile 0 has more than 16 rows"},
      {"tile colour G", Kind::tiles, "tile 0\n000000G000000000\n", "src:2: tile 0 row 1: 'G' is not a colour"},
      {"lower-case colour", Kind::tiles, "tile 0\n00000000000000a0\n", "src:2: tile 0 row 1: 'a' is not a colour"},
      {"tile twice", Kind::tiles, "tile 3\n" + zeros(16) + "tile 3\n", "src:18: tile 3 is given twice (first at line 1)"},
      {"tile 51", Kind::tiles, "tile 51 extra\n", "src:1: tile number 51 is outside 0..50"},
      {"tile missing", Kind::tiles, all_tiles_but(50), "src: tile 50 is missing"},
      {"rows before a tile", Kind::tiles, zeros(1), "src:1: expected 'tile N name'"},
      {"tile name not in CP437", Kind::tiles, "tile 0 €uro\n", "src:1: the character '€' (U+20AC) has no CP437 code"},
      {"screen row of 15", Kind::screens, "screen 1\n" + screen_rows(2) + std::string(15, '.') + "\n", "src:4: screen 1 row 3 has 15 cells"},
      {"screen row of 17", Kind::screens, "screen 1\n" + std::string(16, '.') + ".; c\n", "src:2: screen 1 row 1: ';' is not in the legend"},
      {"screen of 9 rows", Kind::screens, "screen 1\n" + screen_rows(9) + "screen 2\n", "src:1: screen 1 has 9 rows, not 10"},
      {"screen of 11 rows", Kind::screens, "screen 1\n" + screen_rows(11), "src:12: screen 1 has more than 10 rows"},
      {"screen cut short", Kind::screens, "screen 1\n" + screen_rows(4), "src:1: screen 1 has 4 rows, not 10"},
      {"unknown legend char", Kind::screens, "screen 1\n" + screen_rows(1, "...Q............"), "src:2: screen 1 row 1: 'Q' is not in the legend"},
      {"screen twice", Kind::screens, "screen 7\n" + screen_rows(10) + "screen 7\n", "src:12: screen 7 is given twice"},
      {"screen 0", Kind::screens, "screen 0\n", "src:1: screen number 0 is outside 1..100"},
      {"screen missing", Kind::screens, all_screens_but(100), "src: screen 100 is missing"},
      {"legend char twice", Kind::legend, ". 0\n. 1\n", "src:2: the character '.' is given twice"},
      {"legend number missing", Kind::legend, ". 0 a\n, 1 b\n", "src: tile 2 has no character"},
      {"portrait colour G", Kind::portraits, "portrait 1 0 0\nXXG\n", "src:2: portrait 1 row 1: 'G' is not X, 0-9 or A-F"},
      {"portrait without Y", Kind::portraits, "portrait 1 5\n", "src:1: expected 'portrait N X Y name'"},
      {"rows before a portrait", Kind::portraits, "\nXX\n", "src:2: expected 'portrait N X Y name'"},
      {"row of 36", Kind::dialogues, "[1]\n" + long_row + "\n", "src:2: row 1 has 36 characters, at most 35"},
      {"page of 5 rows", Kind::dialogues, "[1]\n\n3a*b*c*d*e\n", "src:3: the page has more than 4 rows"},
      {"no CP437 code", Kind::dialogues, "[1]\n3price: 5€\n", "src:2: the character '€' (U+20AC) has no CP437 code"},
      {"code past 255", Kind::dialogues, "[1]\n3corner └\n", "src:2: the character '└' (code 192) cannot be stored"},
      {"stored line starting [", Kind::dialogues, "[1]\n3go ←\n", "src:2: the page cannot end with '←' (code 27)"},
      {"page without portrait", Kind::dialogues, "[1]\nHello\n", "src:2: a page begins with its portrait digit"},
      {"page before a header", Kind::dialogues, "3Hello\n", "src:1: a page comes before the first header"},
      {"bad header", Kind::dialogues, "[x]\n", "src:1: expected a header '[n]'"},
  };
  for (const Refusal& c : cases) {
    // Only DataError is caught, so an exception of another type fails the whole test. A source
    // that is accepted, or a wrong message, is recorded without stopping the loop, and the
    // remaining cases still run.
    try {
      compile(c.kind, c.text);
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const DataError& e) {
      // The message is looked for anywhere in the error text, so the compiler may add words around
      // it.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

TEST(DatacRefusals, BadDataFilesAreNotDecompiled) {
  std::string tiles = compile_tiles({"t", all_tiles_but(-1)});
  MapFiles map = compile_map({"s", all_screens_but(0)}, datac_test::legend_source());
  std::string bad_sum = map.checksums;
  // Three characters replace three, so the line breaks of the checksum file stay where they were.
  bad_sum.replace(0, 3, " 20");  // a blank before the digits fails like the game's check
  // Each call is wrapped in a lambda so that it throws inside the try below and not while the
  // table is built. The lambdas refer to tiles, map and bad_sum, which must outlive the table. A
  // tile takes 67 lines: its header, two sizes and 64 words. The cut after 25 * 67 + 10 = 1685
  // lines therefore falls inside tile 25, the 26th. A map line holds the 160 cells of a screen, so
  // losing its first character leaves 159.
  const std::vector<std::pair<std::function<void()>, std::string>> cases = {
      {[&] { decompile_tiles({"f", "[0]\n8\n8\n" + zero_lines(64)}); }, "f:2: tile 0 is 8x8, not 16x16"},
      {[&] { decompile_tiles({"f", first_lines(tiles, 25 * 67 + 10)}); }, "f:1685: the file ends inside tile 25"},
      {[&] { decompile_map({"f", map.map.substr(1)}, {}, datac_test::legend_source()); }, "f:1: the line has 159 characters"},
      {[&] { decompile_map({"f", "'" + map.map.substr(1)}, {}, datac_test::legend_source()); }, "f:1: column 1: ''' is not a tile code"},
      {[&] { decompile_map({"f", map.map}, {"c", bad_sum}, datac_test::legend_source()); }, "c:1: does not match group 1 of map line 1"},
      {[&] { decompile_portraits({"f", "[1]\n0\n0\nFF\n"}); }, "f:4: portrait 1 is not followed by a '[' line"},
      {[&] { decompile_dialogues({"f", "[1]\nabc\n"}); }, "f:2: the last dialogue is not followed by a '[' line"},
  };
  for (const auto& [run, message] : cases) {
    try {
      run();
      ADD_FAILURE() << message << ": accepted";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

TEST(DatacRefusals, AFailedCompileLeavesTheOldFilesAlone) {
  // The process number keeps test programs running at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("datac_keep_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The unnamed stream is closed at the end of the statement, so the text is on disk before
  // compile_part reads it.
  std::ofstream(dir / "dialogues_en.txt", std::ios::binary) << "[1]\n3fine\n";
  compile_part(Part::text_en, dir, dir);
  std::string good = read_source(dir / "krz-tex1.dat").text;
  // The first page is still good and only the last line is bad, as it has no portrait digit. The
  // fault thus comes after input that could already have produced output.
  std::ofstream(dir / "dialogues_en.txt", std::ios::binary) << "[1]\n3fine\nbroken\n";
  EXPECT_THROW(compile_part(Part::text_en, dir, dir), DataError);
  // The old contents were kept in memory before the second compile, so a file that was emptied,
  // cut short or rewritten would differ here.
  EXPECT_EQ(read_source(dir / "krz-tex1.dat").text, good);
  fs::remove_all(dir);
}

}  // namespace
