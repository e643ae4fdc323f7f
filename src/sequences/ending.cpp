// The ending: 97 scrolling credit lines, the results table, the penalty score and the ranking.
#include "sequences/ending.h"

#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "state/game_state.h"
#include "world/portraits.h"

namespace game {

using namespace platform;

namespace {

constexpr int credit_lines = 97;
constexpr std::string_view separator = "────══ * O * ══────"_cp;
constexpr int separator_colour = 12, plain_colour = 15;

struct Credit {
  int line;
  Bilingual text;
};

// Every line not listed here is a single blank.
constexpr Credit credits[] = {
    {1, {"-  V O R N A T H E L   3  -"_cp, "-  V O R N A T H E L   3  -"_cp}},
    {3, {"\"Morvaleth\""_cp, "\"Morvaleth\""_cp}},
    {6, {separator, separator}},
    {9, {"Programming, graphics, storyline, etc."_cp, "Programación, gráficos, guión, etc."_cp}},
    {11, {"Ilse Marrow"_cp, "Ilse Marrow"_cp}},
    {14, {separator, separator}},
    {17, {"Game-Testers:"_cp, "Game-Testers:"_cp}},
    {19, {"Bram Okafor-Leal"_cp, "Bram Okafor-Leal"_cp}},
    {21, {"Sunniva Tarr"_cp, "Sunniva Tarr"_cp}},
    {23, {"Pim Dessaline"_cp, "Pim Dessaline"_cp}},
    {24, {"\"Years...\""_cp, "\"Son años...\""_cp}},
    {27, {separator, separator}},
    {30, {"Special thanks:"_cp, "Agradecimientos especiales:"_cp}},
    {32, {"Ottilie Brenn"_cp, "Ottilie Brenn"_cp}},
    {33, {"Reinventing video-games"_cp, "Por reinventar los"_cp}},
    {34, {"since 1981"_cp, "videojuegos desde 1981"_cp}},
    {36, {"Gravelbyte"_cp, "Gravelbyte"_cp}},
    {37, {"Gave me useful comments"_cp, "Por brindarme comentarios útiles"_cp}},
    {38, {"on my previous games"_cp, "sobre mis juegos anteriores"_cp}},
    {40, {"Jonah Quillfeather"_cp, "Jonah Quillfeather"_cp}},
    {41, {"Because..."_cp, "Porque..."_cp}},
    {42, {"Lanterns of Ombray rocks!"_cp, "¡Lanterns of Ombray es genial!"_cp}},
    {44, {"Mara Velten"_cp, "Mara Velten"_cp}},
    {45, {"Zude's original creator"_cp, "Creador original de Zude"_cp}},
    {48, {separator, separator}},
    {51, {"\"Winners don't use drugs\""_cp, "\"Los ganadores no usan drogas\""_cp}},
    {54, {"\"Recycle it. Don't trash it\""_cp, "\"Recíclalo. No lo tires\""_cp}},
    {56, {"No animal was harmed on the"_cp, "Ningún animal fue dañado en el"_cp}},
    {57, {"making of this video-game."_cp, "desarrollo de este video-juego."_cp}},
    {59, {"except maybe... myself."_cp, "excepto quizás... yo mismo."_cp}},
    {61, {"All similarities with other games"_cp, "Todo parecido con otros juegos"_cp}},
    {62, {"were purposefully done."_cp, "ha sido completamente a propósito."_cp}},
    {65, {separator, separator}},
    {68, {"It was a"_cp, "Fue una presentación de"_cp}},
    {69, {"Quorvane !!! Inc."_cp, "Quorvane !!! Inc."_cp}},
    {70, {"and"_cp, "y"_cp}},
    {71, {"Dravolux"_cp, "Dravolux"_cp}},
    {72, {"presentation."_cp, " "_cp}},
    {74, {" "_cp, separator}},
    {75, {separator, " "_cp}},
};

struct LineColour {
  int line;
  int colour;
};

// Lines missing here fall back to plain_colour, except separators, which credit_colour recognises
// by their text.
constexpr LineColour credit_colours[] = {
    {1, 14},  {3, 14},  {68, 14}, {69, 14}, {70, 14}, {71, 14}, {72, 14},
    {9, 9},   {17, 9},  {30, 9},  {51, 9},  {54, 9},  {56, 9},  {57, 9}, {59, 9}, {61, 9}, {62, 9},
    {24, 7},  {33, 7},  {34, 7},  {37, 7},  {38, 7},  {41, 7},  {42, 7}, {45, 7},
};

// An unlisted line yields one blank, not an empty string, so roll_credits prints something on
// every line.
std::string_view credit_text(int line) {
  for (const Credit& credit : credits)
    if (credit.line == line) return pick(credit.text);
  return " ";
}

int credit_colour(int line, std::string_view text) {
  if (text == separator) return separator_colour;
  for (const LineColour& entry : credit_colours)
    if (entry.line == line) return entry.colour;
  return plain_colour;
}

// Penalty points: each table lists the values that earn fewer points than "any other".
struct ValuePoints {
  int value;
  int points;
};
struct RangePoints {
  int low, high;
  int points;
};

// Matches are exact, so anything outside 2..6 earns the 3 points of "any other", a count above 6
// included.
constexpr ValuePoints spray_points[] = {{6, 0}, {5, 1}, {4, 1}, {3, 2}, {2, 2}};
constexpr int spray_points_other = 3;
// The values go down in steps of two, one step per heart as the results table counts them. An even
// value such as 24 matches no entry and earns 4 points.
constexpr ValuePoints max_energy_points[] = {{25, 0}, {23, 1}, {21, 1}, {19, 1}, {17, 2},
                                             {15, 2}, {13, 2}, {11, 3}, {9, 3},  {7, 3}};
constexpr int max_energy_points_other = 4;
// Unlike the other two tables this one uses inclusive ranges; ten or more continues fall through
// to 4 points.
constexpr RangePoints continue_points[] = {{0, 0, 0}, {1, 3, 1}, {4, 6, 2}, {7, 9, 3}};
constexpr int continue_points_other = 4;

// N is deduced from the array, so tables of different lengths share this lookup without passing a
// size.
template <std::size_t N>
int points_of(const ValuePoints (&table)[N], int value, int other) {
  for (const ValuePoints& entry : table)
    if (entry.value == value) return entry.points;
  return other;
}

struct Ranking {
  int low, high;
  std::string_view grade;
  Bilingual title;
};

// The ranges join without gaps over 0..11, the span of penalty_score: at most 3 for sprays, 4 for
// energy and 4 for continues. Changing the points of a table means checking these limits too.
constexpr Ranking rankings[] = {
    {0, 0, "A+", {"Ultimate VORNATHEL Deity"_cp, "Deidad Definitiva de VORNATHEL"_cp}},
    {1, 1, "A", {"Legendary Knight"_cp, "Caballero Legendario"_cp}},
    {2, 3, "B", {"Master Knight"_cp, "Caballero Maestro"_cp}},
    {4, 5, "C", {"Royal Knight"_cp, "Caballero Real"_cp}},
    {6, 7, "D", {"Regular Knight"_cp, "Caballero Simple"_cp}},
    {8, 9, "E", {"Soldier"_cp, "Soldado"_cp}},
    {10, 10, "F", {"Rookie"_cp, "Principiante"_cp}},
    {11, 11, "F-", {"Awful Loser"_cp, "Perdedor Patético"_cp}},
};

// A score outside every range gets the last, worst entry. The result refers to the constant table,
// so it stays valid after the call.
const Ranking& ranking_of(int score) {
  for (const Ranking& ranking : rankings)
    if (score >= ranking.low && score <= ranking.high) return ranking;
  return rankings[std::size(rankings) - 1];
}

// Each line is printed on the same row 24 and the newline moves the roll on. The two rests pace
// it: at tempo 120 an eighth lasts 240000 / (120 * 8) = 250 ms, and play_music waits for it as
// long as background mode is off.
void roll_credits() {
  set_screen_mode(ScreenMode::text);
  set_text_width(80);
  clear_screen();
  for (int line = 1; line <= credit_lines; ++line) {
    std::string_view text = credit_text(line);
    set_text_color(credit_colour(line, text));
    // Centres the text around column 40: "and" has 3 characters, 3 / 2 is 1, so it starts in
    // column 39.
    locate(24, 40 - static_cast<int>(text.size()) / 2);
    print_text(text);
    print_newline();
    // Half a second per line; keys pressed meanwhile are thrown away.
    play_music("t120p8");
    flush_keys();
    play_music("t120p8");
    flush_keys();
  }
}

// The number follows directly where the label ends, so the labels of one language are filled with
// dashes to equal length to line the values up.
void result_line(int row, Bilingual label, double value) {
  set_text_color(9);
  locate(row, 1);
  print_text(pick(label));
  set_text_color(14);
  print_number(value);
  print_newline();
}

}  // namespace

// Adds three independent penalties. With 5 sprays, max_energy 21 and 2 continues the score is 1 +
// 1 + 1 = 3, which ranks as "B". A score of 0 needs 6 sprays, max_energy 25 and no continues.
int penalty_score(int sprays, int max_energy, int continues_used) {
  int score = points_of(spray_points, sprays, spray_points_other) +
              points_of(max_energy_points, max_energy, max_energy_points_other);
  int continues = continue_points_other;
  // The ranges do not overlap, so at most one entry matches and the loop needs no early exit.
  for (const RangePoints& entry : continue_points)
    if (continues_used >= entry.low && continues_used <= entry.high) continues = entry.points;
  return score + continues;
}

void ending_sequence() {
  roll_credits();

  set_screen_mode(ScreenMode::high);
  set_text_color(15);
  locate(1, 1);
  print_text(pick({"RESULTS:"_cp, "RESULTADOS:"_cp}));
  print_newline();
  // state.sprays holds what is left, so the number used is counted down from six.
  result_line(3, {"SPRAYS USED ──────"_cp, "SPRAYS USADOS ─────────"_cp}, 6 - state.sprays);
  // Each heart is worth 2 points of max_energy above a base of 5: with 21, (21 - 5) / 2 = 8 were
  // found and 2 are shown as missing.
  result_line(5, {"HEARTS NOT FOUND ─"_cp, "CORAZONES NO HALLADOS ─"_cp}, 10 - (state.max_energy - 5) / 2.0);
  result_line(7, {"DEATHS ───────────"_cp, "MUERTES ───────────────"_cp}, state.continues_used);

  // The score takes the raw state values, not the figures printed above: sprays left, not sprays
  // used.
  int score = penalty_score(state.sprays, state.max_energy, state.continues_used);
  const Ranking& ranking = ranking_of(score);
  set_text_color(15);
  locate(10, 1);
  print_text(pick({"RANKING: "_cp, "RANKING: "_cp}));
  set_text_color(14);
  print_text(ranking.grade);
  print_newline();

  if (score == 0) {
    set_text_color(9);
    locate(14, 1);
    bool es = state.language == 2;
    print_text(es ? "¡Felicitaciones!"_cp : "Congratulations!"_cp);
    print_newline();
    print_text(es ? "¡Has dominado VORNATHEL 3!"_cp : "You mastered VORNATHEL 3!"_cp);
    print_newline();
    print_text(es ? "¿No te dirán \"Dedos Mágicos\"?"_cp : "Do people call you \"Magical Fingers\"?"_cp);
    print_newline();
  }
  // Scores 10 and 11, the grades "F" and "F-", get no portrait.
  if (score < 10) draw_portrait(41);

  // The title blinks white and light red until a key arrives.
  flush_keys();
  // Flips before it is used, so the first pass prints in white (15) and the next in light red
  // (12).
  int blink = 0;
  // The poll removes the key that ends the loop. The rest in each pass sets the blink rate: at
  // tempo 120, left over from the credits, a p32 lasts 62.5 ms.
  while (poll_key().empty()) {
    blink = 1 - blink;
    set_text_color(blink == 1 ? 15 : 12);
    play_music("p32");
    locate(12, 1);
    print_text(pick(ranking.title));
    print_newline();
  }
  clear_screen();
}

}  // namespace game
