// The title screen and the file menu: pictures or text line, the Enter prompt, the cursor,
// the slot list and the copy and delete dialogues.
#include <gtest/gtest.h>

#include "front_fixture.h"
#include "frontend/file_menu.h"
#include "frontend/save_file.h"
#include "platform/numbers.h"

namespace front_test {
namespace {

using game::state;
using platform::key_delete;
using platform::key_down;
using platform::key_up;

// Enter arrives as a carriage return; a line feed is a different key, and the title ignores it.
const std::string enter = "\r", esc = "\x1b";
const std::string empty_line{game::empty_slot_line};

// The whole key script is queued before the menu starts. A script that ends in a choice gives the
// menu's result; one that runs out leaves the menu waiting until the run is stopped, and the test
// then reads the screen as it stood at that moment.
class FileMenu : public Front {
 protected:
  // Passes the title with Enter, then the keys; the menu's result, or -1 when the run stopped.
  int run_menu(const std::vector<std::string>& keys) {
    key(enter);
    for (const auto& k : keys) key(k);
    // Stays -1 if the run is stopped, because the assignment inside the lambda is then never
    // reached.
    int result = -1;
    last_stop_ = run_until_stop([&] { result = game::file_menu(); });
    return last_stop_.stopped ? -1 : result;
  }
  Stop last_stop_;
};

TEST_F(FileMenu, TitleShowsPicturesOrTheTextLineAndThePrompt) {
  // At level 1 the title is a background picture and one picture for the language, at level 2 a
  // line of text. The fixture's picture file gives each picture a single pixel, so one pixel tells
  // whether it was drawn.
  struct Case {
    int language, level;
    int picture_x;  // the title picture drawn, 0 = none
    const char* prompt;
    int prompt_column;
  };
  const Case cases[] = {
      {1, 1, 200, "PRESS ENTER", 33},
      {2, 1, 300, "PRESIONE ENTER", 31},
      {1, 2, 0, "PRESS ENTER", 33},
      {2, 2, 0, "PRESIONE ENTER", 31},
  };
  for (const Case& c : cases) {
    // Language and level as two digits: 21 is Spanish at level 1.
    SCOPED_TRACE(c.language * 10 + c.level);
    state.language = static_cast<game::i16>(c.language);
    state.graphics_level = static_cast<game::i16>(c.level);
    Stop stop = run_until_stop([] { game::file_menu(); });  // no Enter: it waits on the title
    EXPECT_EQ(stop.status, 0);
    const auto& d = platform::display();
    EXPECT_EQ(d.mode, platform::ScreenMode::high);
    // Once the title is complete every attribute shows its own colour again, the end of the hiding
    // that the next test catches halfway.
    for (int a = 0; a < 16; ++a) EXPECT_EQ(d.palette[a], a);
    EXPECT_EQ(d.pixel(100, 100), c.level == 1 ? 3 : 0);  // the background picture
    EXPECT_EQ(d.pixel(200, 100), c.picture_x == 200 ? 10 : 0);
    EXPECT_EQ(d.pixel(300, 100), c.picture_x == 300 ? 11 : 0);
    if (c.level == 2) {
      EXPECT_EQ(row(10), "         VORNATHEL 3: Morvaleth.");
      EXPECT_EQ(colour_at(10, 10), 12);
    } else {
      EXPECT_EQ(row(10), "");
    }
    EXPECT_EQ(row(12).substr(0, 9), std::string(9, ' '));
    EXPECT_NE(row(12), "");
    EXPECT_EQ(colour_at(12, 10), 4);
    // Columns count from 1, so a prompt in column 33 has 32 blanks before it.
    EXPECT_EQ(row(21), std::string(c.prompt_column - 1, ' ') + c.prompt);
    EXPECT_EQ(colour_at(21, c.prompt_column), 7);
  }
}

// The title is drawn with every attribute but 0 black and shown at once: a picture missing
// from the portrait file stops the drawing halfway, with the first picture still invisible.
TEST_F(FileMenu, TitleStaysHiddenUntilComplete) {
  // Holds picture 38 but not 39, which the English title draws next, so the run ends with status 1
  // after the background.
  write_text("krz-ret.dat", "[38\r\n101\r\n102\r\n3\r\n[\r\n");
  state.graphics_level = 1;
  Stop stop = run_until_stop([] { game::file_menu(); });
  EXPECT_EQ(stop.status, 1);
  const auto& d = platform::display();
  // The pixel is already in screen memory with attribute 3; only the palette keeps it black.
  EXPECT_EQ(d.pixel(100, 100), 3);
  EXPECT_EQ(platform::attribute_rgb(3), platform::colour_rgb(0));
  for (int a = 1; a < 16; ++a) EXPECT_EQ(d.palette[a], 0) << a;
}

TEST_F(FileMenu, OnlyEnterLeavesTheTitle) {
  key("a");
  key(" ");
  key(key_up);
  key("\n");
  // The four keys have been read and ignored, and the menu is still waiting for Enter.
  Stop stop = run_until_stop([] { game::file_menu(); });
  EXPECT_EQ(stop.status, 0);
  EXPECT_EQ(row(14), "");  // still the title
  EXPECT_EQ(run_menu({}), -1);
  EXPECT_EQ(row(14), "Choose your option:");
  // The prompt must be wiped when the menu comes up.
  EXPECT_EQ(row(21).find("PRESS"), std::string::npos);
}

TEST_F(FileMenu, MenuTextsPerLanguage) {
  for (int language : {1, 2}) {
    SCOPED_TRACE(language);
    state.language = static_cast<game::i16>(language);
    write_save({ana_line, empty_line, empty_line, empty_line, empty_line});
    EXPECT_EQ(run_menu({}), -1);
    // Rows 14 to 26 in order, so row r is entry r - 14. Both labels are 14 characters wide, \"
    // FILE 1 : \" and \"  ARCHIVO 1 : \", so the entry's own text starts in column 15 in both
    // languages.
    std::vector<std::string> expected =
        language == 1
            ? std::vector<std::string>{"Choose your option:", "", "   \u25BA FILE 1 : ANA        /  4 %",
                                       "     FILE 2 : Empty.", "     FILE 3 : Empty.", "     FILE 4 : Empty.",
                                       "     FILE 5 : Empty.", "     STORY", "     EXIT GAME", "",
                                       "ENTER = Open file.", "DEL   = Delete file.", "C     = Copy file."}
            : std::vector<std::string>{"Elija su opción:", "", "\u25BA ARCHIVO 1 : ANA        /  4 %",
                                       "  ARCHIVO 2 : Vacío.", "  ARCHIVO 3 : Vacío.", "  ARCHIVO 4 : Vacío.",
                                       "  ARCHIVO 5 : Vacío.", "  HISTORIA", "  SALIR DEL JUEGO", "",
                                       "ENTER = Abrir archivo.", "DEL   = Borrar archivo.", "C     = Copiar archivo."};
    for (int r = 14; r <= 26; ++r) EXPECT_EQ(row(r), expected[r - 14]) << r;
    // The longer Spanish label leaves less room on the left, so the cursor stands in column 1
    // there and in column 4 in English.
    int cursor_column = language == 1 ? 4 : 1;
    EXPECT_EQ(platform::display().char_at(16, cursor_column), 16);
    EXPECT_EQ(colour_at(16, cursor_column), 5);
    EXPECT_EQ(colour_at(14, 1), 7);
    EXPECT_EQ(colour_at(16, 15), 14);
    // Column 29 holds the digit of the percentage, so the colour 14 of a used file covers the
    // share as well as the name. Empty files are drawn in 8.
    EXPECT_EQ(colour_at(16, 28 + 1), 14);
    EXPECT_EQ(colour_at(17, 15), 8);
  }
}

TEST_F(FileMenu, CursorMovesWithinItsRowsAndEnterReturnsTheRow) {
  // The result is the cursor's row counted from 1: files 1 to 5, then story 6 and exit 7. The
  // cursor stops at both ends and doesn't wrap, so eight steps down still give 7.
  struct Case {
    std::vector<std::string> keys;
    int result;
  };
  const Case cases[] = {
      {{enter}, 1},
      {{key_up, enter}, 1},
      {{key_down, key_down, enter}, 3},
      {{key_down, key_down, key_down, key_down, key_down, enter}, 6},
      {{key_down, key_down, key_down, key_down, key_down, key_down, key_down, key_down, enter}, 7},
      {{key_down, key_down, key_down, key_down, key_down, key_down, key_up, enter}, 6},
      // C and Delete do nothing on the story and exit rows.
      {{key_down, key_down, key_down, key_down, key_down, "C", "c", key_delete, enter}, 6},
      {{key_down, key_down, key_down, key_down, key_down, key_down, "C", key_delete, enter}, 7},
  };
  for (const Case& c : cases) {
    // The sounds of the run before would otherwise remain in the log and could pass for this run's
    // last note.
    host_.clear_sound_log();
    EXPECT_EQ(run_menu(c.keys), c.result) << last_stop_.message;
    // Sound 2 ends on D of octave 4.
    ASSERT_FALSE(host_.sound_log().empty());
    const auto* last = &host_.sound_log().back();
    // Searches backwards for the last entry that has a pitch, since entries of 0 Hz are silence.
    for (auto it = host_.sound_log().rbegin(); it != host_.sound_log().rend(); ++it)
      if (it->hz > 0) {
        last = &*it;
        break;
      }
    // The speaker's pitch is the PC timer clock of 1193180 Hz divided by a whole number. 16070 >>
    // 4 is 1004, which gives about 1188.4 Hz.
    EXPECT_NEAR(last->hz, 1193180.0 / (16070 >> 4), 1.0);
  }
  // The cursor is drawn on the row it moved to, and the old row blanked.
  EXPECT_EQ(run_menu({key_down, key_down}), -1);
  EXPECT_EQ(platform::display().char_at(16, 4), ' ');
  EXPECT_EQ(platform::display().char_at(18, 4), 16);
}

TEST_F(FileMenu, CopyDialogue) {
  struct Case {
    const char* what;
    int language;
    std::vector<std::string> keys;
    bool copied;
  };
  // A key that is no file number, such as 9, is ignored. Saying no to the second question goes
  // back to the first, so in the first case N needs Esc after it to leave, and in the last case
  // Esc after 4 lets the player choose 3 instead. Y and S both mean yes in either language.
  const Case cases[] = {
      {"cancelled", 1, {"C", "9", "3", "N", esc}, false},
      {"yes", 1, {"C", "3", "Y"}, true},
      {"S in English", 1, {"c", "3", "S"}, true},
      {"Y in Spanish", 2, {"C", "3", "Y"}, true},
      {"other keys wait", 1, {"C", "3", "x", enter, "s"}, true},
      {"no then another try", 1, {"C", "4", esc, "3", "y"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    state.language = static_cast<game::i16>(c.language);
    write_save({ana_line, empty_line, empty_line, empty_line, empty_line, "a sixth line"});
    std::vector<std::string> keys = c.keys;
    // The closing Enter must open file 1, which shows that the dialogue has ended and the cursor
    // hasn't moved.
    keys.push_back(enter);
    EXPECT_EQ(run_menu(keys), 1);
    std::string bytes = save_bytes();
    // Five entries of 24 characters plus CR LF make 5 * 26 = 130 bytes. The cancelled case expects
    // this too, so the file is rewritten even when nothing was copied.
    ASSERT_EQ(bytes.size(), 130u);  // the five entries were written back, the sixth line dropped
    // Entry n starts at (n - 1) * 26, so file 3 is at 52 and file 4 at 78. File 4 must stay empty,
    // also in the case that first chose it and then said no.
    EXPECT_EQ(bytes.substr(52, 24), c.copied ? ana_line : empty_line);
    EXPECT_EQ(bytes.substr(0, 24), ana_line);
    EXPECT_EQ(bytes.substr(78, 24), empty_line);
    // The list on the screen must show the copy at once, without the menu being opened again.
    EXPECT_EQ(row(18), std::string(c.language == 1 ? "     FILE 3 : " : "  ARCHIVO 3 : ") +
                           (c.copied ? "ANA        /  4 %" : c.language == 1 ? "Empty." : "Vacío."));
  }
}

TEST_F(FileMenu, CopyQuestionsStandOnTheCursorRow) {
  write_save({ana_line, empty_line, empty_line, empty_line, empty_line});
  // File 2 is empty here, and copying from it is still offered.
  EXPECT_EQ(run_menu({key_down, "C"}), -1);
  EXPECT_EQ(text_from(17, 15), "COPY TO WHERE? [1,2,3,4,5]");
  EXPECT_EQ(colour_at(17, 15), 12);
  EXPECT_EQ(run_menu({key_down, "C", "1"}), -1);
  EXPECT_EQ(text_from(17, 15), "ARE YOU SURE?  [Y/N]");
  state.language = 2;
  EXPECT_EQ(run_menu({"C", "1", "n"}), -1);
  // The question replaces only the entry's text from column 15 on; the cursor and the label stay
  // in place.
  EXPECT_EQ(row(16), "\u25BA ARCHIVO 1 : ¿COPIAR A DONDE? [1,2,3,4,5]");
  EXPECT_EQ(run_menu({key_delete}), -1);
  EXPECT_EQ(row(16), "\u25BA ARCHIVO 1 : ¿BORRAR ESTE ARCHIVO?  [S/N]");
}

TEST_F(FileMenu, DeleteDialogue) {
  struct Case {
    const char* what;
    int language;
    std::vector<std::string> keys;
    bool deleted;
  };
  // Keys that are neither yes nor no leave the question standing: x and Enter are passed over
  // until S answers it.
  const Case cases[] = {
      {"yes with S in Spanish", 2, {key_delete, "x", enter, "S"}, true},
      {"yes with small y", 1, {key_delete, "y"}, true},
      {"no", 1, {key_delete, "N"}, false},
      {"esc", 2, {key_delete, esc}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    state.language = static_cast<game::i16>(c.language);
    // Files 1 and 2 hold the same entry, so clearing the wrong one, or moving the later ones up,
    // would show in the bytes.
    write_save({ana_line, ana_line, empty_line, empty_line, empty_line, "a sixth line"});
    host_.clear_sound_log();
    std::vector<std::string> keys = c.keys;
    keys.push_back(enter);
    EXPECT_EQ(run_menu(keys), 1);
    std::string bytes = save_bytes();
    ASSERT_EQ(bytes.size(), 130u);
    EXPECT_EQ(bytes.substr(0, 24), c.deleted ? empty_line : ana_line);
    EXPECT_EQ(bytes.substr(26, 24), ana_line);
    if (c.deleted) {
      // The row is redrawn as an empty file straight after the deletion, text and colour alike.
      EXPECT_EQ(text_from(16, 15), c.language == 1 ? "Empty." : "Vacío.");
      EXPECT_EQ(colour_at(16, 15), 8);
    }
  }
  // An empty file is asked about too.
  state.language = 1;
  EXPECT_EQ(run_menu({key_down, key_down, key_delete}), -1);
  EXPECT_NE(row(18).find("ERASE THIS FILE?  [Y/N]"), std::string::npos);
}

TEST_F(FileMenu, SlotListShowsNamesWithTheirShareOfFlags) {
  // Builds a save line by filling the global state and encoding it, so the list is read from the
  // program's own format. Each call resets the state first, and flags of one line don't leak into
  // the next.
  auto line_with_flags = [](const std::string& name, int count) {
    game::reset_state();
    state.hero_name = name;
    for (int f = 0; f < count; ++f) state.world_flags[f] = 1;
    state.energy = 5;
    return game::encode_slot();
  };
  // The share is taken of 66 flags and cut to a whole number: 33 give 50, 1 gives 1.51 and so 1, 2
  // give 3.03 and so 3. The last two names come close to the word for an empty file but must still
  // be listed as names.
  std::vector<std::string> slots = {line_with_flags("Every     ", 66), line_with_flags("Half      ", 33),
                                    line_with_flags("One       ", 1), line_with_flags("EMPTY     ", 0),
                                    line_with_flags("Empty    x", 2)};
  // Set only now, because building the lines has reset the state several times.
  state.language = 1;
  write_save(slots);
  EXPECT_EQ(run_menu({}), -1);
  EXPECT_EQ(text_from(16, 15), "Every      /  100 %");
  EXPECT_EQ(text_from(17, 15), "Half       /  50 %");
  EXPECT_EQ(text_from(18, 15), "One        /  1 %");
  EXPECT_EQ(text_from(19, 15), "EMPTY      /  0 %");
  EXPECT_EQ(text_from(20, 15), "Empty    x /  3 %");
}

TEST_F(FileMenu, MissingSaveFileShowsFiveEmptyFiles) {
  // No save file is written beforehand, so the menu itself has to create one with five empty
  // entries.
  EXPECT_EQ(run_menu({}), -1);
  EXPECT_EQ(save_bytes(), five_empty());
  for (int r = 16; r <= 20; ++r) EXPECT_EQ(text_from(r, 15), "Empty.") << r;
}

}  // namespace
}  // namespace front_test
