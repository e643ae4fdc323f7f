// Every place where the game throws typed-ahead keys away, and every place where it must keep
// them: a key typed at the right moment, and whether it is lost or kept and acts. The whole
// program runs where the place can be reached from its start with the built data; the
// encounters run as the routines the world calls.
#include <fstream>

#include "dialogue/text_box.h"
#include "encounters/boss_battle.h"
#include "encounters/game_over.h"
#include "encounters/item_fanfare.h"
#include "encounters/mini_game.h"
#include "frontend/status_screen.h"
#include "keys_fixture.h"
#include "sequences/ending.h"
#include "shell/program.h"
#include "world/screen_wipe.h"

namespace keys_test {
namespace {

using game::state;

// From the start: both questions answered at once (English, Normal graphics); the studio intro
// then runs to about 12.9 s (logo pause, jingle at 0.94 s, second pause to 4.45 s, the typed
// lines to 9.8 s, its closing jingle to 12.9 s), when the title waits for Enter.
constexpr const char* start = "at:0 \"1\" \"1\" ";
constexpr const char* to_menu = "at:0 \"1\" \"1\" at:14000 enter ";
// File 1 is a started game: play begins on the start screen at once.
constexpr const char* to_play = "at:0 \"1\" \"1\" at:14000 enter at:15000 enter ";
constexpr const char* to_story = "at:0 \"1\" \"1\" at:14000 enter at:15000 down down down down down enter ";

void whole_program() { game::run_program(); }

// An encounter on the play screen of a started game in English.
std::function<void()> in_play(std::function<void()> f) {
  return [f] {
    state.language = 1;
    state.graphics_level = 1;
    state.cached_tile = 255;
    state.energy = state.max_energy = 5;
    state.sprays = 1;
    platform::set_screen_mode(platform::ScreenMode::play);
    f();
  };
}

bool tone_before(const hosts::VirtualHost& host, double ms) {
  for (const auto& e : host.sound_log())
    if (e.hz > 0 && e.start_ms < ms) return true;
  return false;
}

struct FlushRow {
  const char* place;
  std::string keys;  // a timed script; the key under test is typed at the right moment
  bool kept;         // it must be kept and act (true), or be lost (false)
  std::function<void()> run;
  // Whether the typed-ahead key acted, from what the run left.
  std::function<bool(const Outcome&, const hosts::VirtualHost&)> acted;
  std::function<void(const std::filesystem::path&)> prepare = nullptr;
};

const FlushRow rows[] = {
    {"the language question takes a key typed before it", "at:0 \"2\"", true, whole_program,
     [](const Outcome&, const hosts::VirtualHost&) { return state.language == 2; }},
    {"the level question takes a key typed with the language", "at:0 \"2\" \"1\"", true, whole_program,
     [](const Outcome&, const hosts::VirtualHost&) { return state.graphics_level == 1; }},
    {"the tile loading flushes: a key typed with the answers never shortens the logo",
     std::string(start) + "\"x\" at:800 end", false, whole_program,
     [](const Outcome&, const hosts::VirtualHost& h) { return tone_before(h, 800); }},
    {"\"Check failed!\" ends on a key already waiting",
     std::string(start) + "\"x\"", true, whole_program,
     [](const Outcome& o, const hosts::VirtualHost&) { return !o.stopped_by_host; },
     [](const std::filesystem::path& dir) {
       std::fstream chk(dir / "KRZ-CHK.DAT", std::ios::in | std::ios::out | std::ios::binary);
       chk.put('9');  // the first group's sum is wrong now
     }},
    {"the intro flushes after its jingle: a key typed during it leaves the second pause whole",
     std::string(start) + "at:1000 \"x\" at:4000 end", false, whole_program,
     [](const Outcome&, const hosts::VirtualHost&) { return !screen_has("Dravolux"); }},
    {"the intro's typed lines take a key waiting from its second pause",
     std::string(start) + "at:2000 \"x\" \"y\" at:2600 end", true, whole_program,
     [](const Outcome&, const hosts::VirtualHost&) { return row_has(12, "You knew it."); }},
    {"the title flushes before its Enter: an Enter typed during the intro's last jingle is lost",
     std::string(start) + "at:11000 enter", false, whole_program,
     [](const Outcome&, const hosts::VirtualHost&) { return screen_has("Choose your option:"); }},
    {"the farewell flushes: a key typed with EXIT GAME's Enter does not end the program",
     std::string(to_menu) + "at:15000 down down down down down down enter \"x\"", false, whole_program,
     [](const Outcome& o, const hosts::VirtualHost&) { return !o.stopped_by_host; }},
    {"a damaged slot's message flushes: a key typed with the Enter that opened it does not end it",
     std::string(to_menu) + "at:15000 down enter \"x\"", false, whole_program,
     [](const Outcome& o, const hosts::VirtualHost&) { return !o.stopped_by_host; }},
    {"the save confirmation takes a key already waiting",
     std::string(to_play) + "at:16000 \"S\" \"Y\" \"x\"", true, whole_program,
     [](const Outcome&, const hosts::VirtualHost&) { return !row_has(1, "GAME SAVED"); }},
    {"the spray question flushes after refusing: a No typed with the Yes is lost",
     std::string(to_play) + "at:16000 space \"Y\" \"N\"", false, whole_program,
     [](const Outcome&, const hosts::VirtualHost&) { return !row_has(1, "First-Aid Spray"); }},
    {"the screen grid flushes after drawing: a key typed with a teleport's Yes is lost",
     std::string(to_play) + "at:16000 \"T\" \"Y\" \"S\"", false, whole_program,
     [](const Outcome&, const hosts::VirtualHost&) { return row_has(1, "SAVE GAME?"); }},
    {"a text box flushes before it starts: a key typed with the Enter that chose it is lost",
     std::string(to_story) + "\"a\" at:15500 end", false, whole_program,
     [](const Outcome&, const hosts::VirtualHost&) { return row_has(1, story_page_1); }},
    // The page's 34 characters type one click or rest of 31.25 ms each, back to back; a key
    // during the last click (from 1031.25 ms) is the one the page's own polls no longer see.
    {"a key while a page types never turns it: the page flushes before its wait",
     "at:1045 \"a\" at:1500 end", false, in_play([] { game::show_dialogue(104); }),
     [](const Outcome&, const hosts::VirtualHost&) { return platform::display().char_at(1, 6) == 'T'; }},
    {"a page flushes after the key that turned it: the next page still types key by key",
     std::string(to_story) + "at:17500 \"c\" \"d\" at:17800 end", false, whole_program,
     [](const Outcome&, const hosts::VirtualHost&) { return row_has(1, story_page_2); }},
    {"the status screen flushes first: a key waiting before it does not close it", "at:0 \"x\"", false,
     in_play(game::show_status_screen),
     [](const Outcome& o, const hosts::VirtualHost&) { return o.returned; }},
    {"a battle keeps keys while its field is empty: a space typed at once asks for a spray at the first star",
     "at:0 space at:1500 end", true, in_play([] { game::boss_battle(1); }),
     [](const Outcome&, const hosts::VirtualHost&) { return row_has(1, "First-Aid Spray"); }},
    {"a battle's spray question flushes after refusing: a No typed with the Yes is lost",
     "at:1000 space \"Y\" \"N\" at:3000 end", false, in_play([] {
       state.sprays = 0;
       game::boss_battle(1);
     }),
     [](const Outcome&, const hosts::VirtualHost&) { return !row_has(1, "First-Aid Spray"); }},
    {"the sweeping wipe flushes: an Enter typed during it does not start the card game",
     "at:1000 enter at:6000 end", false, in_play([] { game::mini_game(1, 1); }),
     [](const Outcome&, const hosts::VirtualHost&) { return !row_has(13, "Press Enter"); }},
    {"the closing-circle wipe flushes: a space typed during its circles never reaches the battle",
     "at:5000 space at:8000 end", false, in_play([] {
       game::screen_wipe(2);
       game::boss_battle(1);
     }),
     [](const Outcome&, const hosts::VirtualHost&) { return row_has(1, "First-Aid Spray"); }},
    {"the card game keeps keys typed during the shuffle: an early Enter answers on card 1",
     "at:0 enter at:2000 enter at:12000 end", true, in_play([] { game::mini_game(1, 0); }),
     [](const Outcome& o, const hosts::VirtualHost&) { return o.returned; }},
    {"the game over flushes before its panel: an Enter typed in the pause after the spin is lost",
     "at:6300 enter at:12000 end", false, in_play(game::game_over),
     [](const Outcome& o, const hosts::VirtualHost&) { return o.returned; }},
    {"an item box's walk flushes after each step: a key typed during it is gone afterwards", "at:200 \"x\"",
     false, in_play([] {
       state.scratch_j = 11;
       game::item_fanfare();
     }),
     [](const Outcome&, const hosts::VirtualHost&) { return platform::key_waiting(); }},
    {"the credits and the ranking flush: a key typed during the credits does not end the ranking",
     "at:5000 \"x\" at:60000 end", false, in_play(game::ending_sequence),
     [](const Outcome& o, const hosts::VirtualHost&) { return o.returned; }},
};

void PrintTo(const FlushRow& row, std::ostream* os) { *os << row.place; }

class FlushRules : public KeysTest, public ::testing::WithParamInterface<FlushRow> {};

TEST_P(FlushRules, TypedAheadKeyIsLostOrKept) {
  const FlushRow& row = GetParam();
  if (row.prepare) row.prepare(dir);
  Outcome out = run(row.keys, row.run);
  EXPECT_EQ(row.acted(out, host), row.kept) << (row.kept ? "kept and acting: " : "lost: ") << row.place;
}

INSTANTIATE_TEST_SUITE_P(Places, FlushRules, ::testing::ValuesIn(rows), [](const auto& info) {
  return "row" + std::to_string(info.index);
});

}  // namespace
}  // namespace keys_test
