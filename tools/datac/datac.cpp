#include "datac.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "dialogue/text_box.h"
#include "platform/cp437.h"

namespace game::datac {
namespace {

// Distance by which dialogue bytes are shifted in the data file. It is taken from the dialogue
// code's own header, so that writer and reader cannot drift apart.
constexpr int scramble = game::dialogue_scramble_offset;
constexpr int first_tile_code = 40;  // "(" is tile 0, "Z" tile 50

// The text is a view into the source, so the Source must outlive its lines. Numbers count from 1,
// which leaves 0 free to mean "no line" in fail().
struct Line {
  int number;
  std::string_view text;
};

// Lines of a text file; LF or CR LF ends are accepted, a last line without an end too.
std::vector<Line> split_lines(std::string_view text) {
  std::vector<Line> lines;
  size_t pos = 0;
  int n = 0;
  // An end of line at the very end does not start another line: "a\nb\n" gives two lines. Blank
  // lines in between are kept as empty ones, so the numbers match what an editor shows.
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back({++n, line});
    if (end == std::string_view::npos) break;
    pos = end + 1;
  }
  return lines;
}

[[noreturn]] void fail(const Source& src, int line, const std::string& why) {
  if (line > 0) throw DataError(src.name + ":" + std::to_string(line) + ": " + why);
  throw DataError(src.name + ": " + why);
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

// Only a ';' in the first column starts a comment; after a blank it is ordinary text.
bool is_comment(std::string_view s) { return !s.empty() && s.front() == ';'; }
bool is_empty(std::string_view s) { return trim(s).empty(); }

// The first blank-separated word of s; s keeps what follows it.
std::string_view next_word(std::string_view& s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  // When only blanks are left the word is empty. parse_int refuses an empty word, so callers
  // notice a missing field as a missing number.
  size_t end = 0;
  while (end < s.size() && !is_blank(s[end])) ++end;
  std::string_view word = s.substr(0, end);
  s.remove_prefix(end);
  return word;
}

// The run of characters before the first blank: a row of a picture or a screen.
std::string_view leading_run(std::string_view s) {
  // Unlike next_word this skips no leading blanks, so an indented row gives an empty run. Whatever
  // follows the first blank is ignored, which leaves room for remarks after a row.
  size_t end = 0;
  while (end < s.size() && !is_blank(s[end])) ++end;
  return s.substr(0, end);
}

// A whole word as an integer (optional sign, decimal digits only).
std::optional<long> parse_int(std::string_view s) {
  s = trim(s);
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // Nine digits are at most 999999999, which fits even a 32-bit long, so the loop below cannot
  // overflow. The sign is already gone and does not count as a digit; a sign alone leaves nothing
  // and is refused.
  if (s.empty() || s.size() > 9) return std::nullopt;
  long v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return negative ? -v : v;
}

void put_line(std::string& out, std::string_view line) {
  out += line;
  out += "\r\n";
}

// How a character is named in messages.
std::string describe_byte(unsigned char c) {
  if (c > 32 && c < 127) return std::string("'") + static_cast<char>(c) + "'";
  char buf[16];
  std::snprintf(buf, sizeof buf, "code %d", c);
  return buf;
}

std::string describe_cp437(unsigned char c) {
  if (c != 0 && c != ' ' && c != 127) return "'" + platform::cp437_to_utf8(std::string(1, static_cast<char>(c))) + "' (code " +
                                 std::to_string(c) + ")";
  return "code " + std::to_string(c);
}

// UTF-8 source text to CP437, naming the first character that has no code.
std::string to_cp437(const Source& src, int line, std::string_view utf8) {
  std::string out;
  size_t i = 0;
  while (i < utf8.size()) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    // The lead byte tells the length of the character: C3 has the bits 110 in front and starts two
    // bytes. 0 marks a byte that cannot start a character. The length is checked against the end
    // of the text before the other bytes are touched.
    size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || i + len > utf8.size()) fail(src, line, "the text is not valid UTF-8");
    std::string_view ch = utf8.substr(i, len);
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(ch[k]) & 0xC0) != 0x80) fail(src, line, "the text is not valid UTF-8");
    auto code = platform::utf8_to_cp437(ch);
    if (!code || code->size() != 1) {
      char buf[32];
      // Rebuilds the code point for the message. For the euro sign, E2 82 AC, the mask is FF >> 4
      // = 0F: E2 leaves 2, then 82 makes it 82 hex and AC makes it 20AC, shown as U+20AC.
      char32_t u = len == 1 ? c : c & (0xFF >> (len + 1));
      for (size_t k = 1; k < len; ++k) u = (u << 6) | (static_cast<unsigned char>(ch[k]) & 0x3F);
      std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(u));
      fail(src, line, "the character '" + std::string(ch) + "' (" + buf + ") has no CP437 code");
    }
    out += *code;
    i += len;
  }
  return out;
}

// CP437 text to UTF-8 for a source; every byte must come back unchanged when compiled again.
std::string to_utf8(const Source& src, int line, std::string_view cp437) {
  // Tested byte by byte, so that the message can name the character that does not survive the way
  // there and back.
  for (unsigned char c : cp437) {
    std::string one(1, static_cast<char>(c));
    auto back = platform::utf8_to_cp437(platform::cp437_to_utf8(one));
    if (!back || *back != one) fail(src, line, "the character " + describe_byte(c) + " cannot be written in a source");
  }
  return platform::cp437_to_utf8(cp437);
}

// Capital letters only: 'a' gives -1 like any other character that is no digit.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

constexpr char hex_digits[] = "0123456789ABCDEF";

// "[12] name", "[12 name", "[12" -> 12 and "name"; nullopt when no number follows "[".
struct Header {
  long number;
  std::string_view name;
};
std::optional<Header> parse_header(std::string_view line) {
  // The line must begin with '[', which the callers check first; that character is dropped unseen.
  // The closing bracket is optional, and blanks between '[' and the number are skipped.
  std::string_view rest = line.substr(1);
  while (!rest.empty() && is_blank(rest.front())) rest.remove_prefix(1);
  size_t end = 0;
  if (end < rest.size() && (rest[end] == '-' || rest[end] == '+')) ++end;
  while (end < rest.size() && rest[end] >= '0' && rest[end] <= '9') ++end;
  auto number = parse_int(rest.substr(0, end));
  if (!number) return std::nullopt;
  rest.remove_prefix(end);
  if (!rest.empty() && rest.front() == ']') rest.remove_prefix(1);
  return Header{*number, trim(rest)};
}

std::string header_line(long number, std::string_view name) {
  std::string line = "[" + std::to_string(number) + "]";
  // Without a name nothing follows the bracket, not even a blank. parse_header reads both forms
  // back.
  if (!name.empty()) {
    line += ' ';
    line += name;
  }
  return line;
}

// ---------------------------------------------------------------------------------------------
// Legend: one readable character per tile number.

struct Legend {
  // With 256 entries any byte can be looked up without a range check, provided it is cast to
  // unsigned char first.
  std::array<int, 256> tile_of{};  // character -> tile number, -1 when none
  std::array<char, tile_count> char_of{};
};

Legend parse_legend(const Source& src) {
  Legend legend;
  legend.tile_of.fill(-1);
  // Line where each tile got its character; 0 means not yet, which works because line numbers
  // start at 1.
  std::array<int, tile_count> line_of{};
  for (auto [n, text] : split_lines(src.text)) {
    if (is_comment(text) || is_empty(text)) continue;
    unsigned char c = static_cast<unsigned char>(text.front());
    // The character must stand alone in the first column with a blank after it, so "ab 3" is
    // refused. A ';' cannot serve as a legend character, since such a line has already been
    // skipped as a comment.
    if (is_blank(static_cast<char>(c)) || c < 33 || c > 126 || text.size() < 2 || !is_blank(text[1]))
      fail(src, n, "expected a printable ASCII character, blanks, a tile number and a description");
    std::string_view rest = text.substr(1);
    auto number = parse_int(next_word(rest));
    if (!number || *number < 0 || *number >= tile_count)
      fail(src, n, "expected a tile number 0..50 after the character");
    if (legend.tile_of[c] >= 0) fail(src, n, "the character " + describe_byte(c) + " is given twice");
    if (line_of[*number]) fail(src, n, "tile " + std::to_string(*number) + " already has a character (line " +
                                           std::to_string(line_of[*number]) + ")");
    legend.tile_of[c] = static_cast<int>(*number);
    legend.char_of[*number] = static_cast<char>(c);
    line_of[*number] = n;
  }
  for (int t = 0; t < tile_count; ++t)
    if (!line_of[t]) fail(src, 0, "tile " + std::to_string(t) + " has no character");
  return legend;
}

struct LegendEntry {
  char c;
  const char* description;
};
// An entry's position is its tile number, so entries cannot be reordered or inserted freely. The
// characters must differ from each other, or parse_legend refuses the text that default_legend
// makes from them.
constexpr LegendEntry standard_legend[tile_count] = {
    {'.', "ground (left by mowed grass, broken rocks, the blown-up wall)"},
    {',', "counted ground (becomes 0 when stepped on)"},
    {'"', "tall grass"},
    {':', "ground where a guard or host stood"},
    {'_', "ground where a heart container was"},
    {'s', "sand ground (random monsters and walls on some screens)"},
    {'-', "path"},
    {'=', "floor that pushed blocks slide onto"},
    {'?', "hidden spot (looks like ground)"},
    {'d', "dirt ground"},
    {'c', "counted ground (becomes 5 when stepped on)"},
    {'L', "lever"},
    {'R', "rock"},
    {'#', "stone wall"},
    {'B', "brick wall"},
    {'W', "sand wall (flips with 5 on one screen)"},
    {'T', "tree"},
    {'H', "house wall"},
    {'X', "wall that hides secrets"},
    {'i', "ground that needs the Iron Boots"},
    {'O', "block that can no longer move"},
    {'p', "block with one push left"},
    {'P', "block with two pushes left"},
    {'r', "cracked rock"},
    {'x', "broken rock"},
    {'~', "water"},
    {'w', "water, second picture of the ripple"},
    {'M', "message tile"},
    {'A', "person who talks"},
    {'h', "heart container"},
    {'S', "the Sage, opponent of the first battle"},
    {'D', "locked door"},
    {'G', "gatekeeper"},
    {'^', "mountain"},
    {'|', "fence"},
    {'f', "flowers"},
    {'N', "game host, wanderer, the Gambler"},
    {'V', "visitor who leaves; the final enemy"},
    {'e', "castle floor"},
    {'*', "crystal"},
    {'m', "meeting spot"},
    {'F', "friend"},
    {'Y', "person waiting for the friend"},
    {'I', "ice"},
    {'$', "item box"},
    {'@', "warp"},
    {'U', "guard of an item"},
    {'%', "cracked wall"},
    {'&', "boss"},
    {'o', "ocarina spot"},
    {'E', "roaming monster"},
};

// ---------------------------------------------------------------------------------------------
// Tiles.

std::array<uint16_t, tile_words> words_of_pixels(const std::array<std::array<int, 16>, 16>& pixels) {
  // The first two words hold width and height. Then come four words per row, one for each bit of
  // the colour, highest bit first.
  std::array<uint16_t, tile_words> words{};
  words[0] = 16;
  words[1] = 16;
  for (int r = 0; r < 16; ++r)
    for (int plane = 0; plane < 4; ++plane) {  // values 8, 4, 2, 1
      unsigned word = 0;
      // Each half of the word runs from its highest bit down: pixel 0 is bit 7, pixel 7 bit 0,
      // pixel 8 bit 15 and pixel 15 bit 8. A row with colour 9 in pixel 0 and 0 elsewhere gives
      // the words 128, 0, 0, 128.
      for (int p = 0; p < 16; ++p)
        if ((pixels[r][p] >> (3 - plane)) & 1) word |= 1u << (p < 8 ? 7 - p : 23 - p);
      words[2 + 4 * r + plane] = static_cast<uint16_t>(word);
    }
  return words;
}

std::array<std::array<int, 16>, 16> pixels_of_words(const std::array<uint16_t, tile_words>& words) {
  // The exact inverse of words_of_pixels, with the same bit positions; 8 >> plane gives back the
  // value 8, 4, 2 or 1 of the plane. The two size words are not looked at, as read_tiles has
  // checked them.
  std::array<std::array<int, 16>, 16> pixels{};
  for (int r = 0; r < 16; ++r)
    for (int plane = 0; plane < 4; ++plane)
      for (int p = 0; p < 16; ++p)
        if ((words[2 + 4 * r + plane] >> (p < 8 ? 7 - p : 23 - p)) & 1) pixels[r][p] |= 8 >> plane;
  return pixels;
}

TileFile read_tiles(const Source& src) {
  TileFile tiles;
  auto lines = split_lines(src.text);
  size_t i = 0;
  int last_line = lines.empty() ? 0 : lines.back().number;
  // Tiles are numbered by their order in the file; the number in the header is parsed but not
  // compared. Lines before a header that do not begin with '[' are skipped.
  for (int t = 0; t < tile_count; ++t) {
    while (i < lines.size() && (lines[i].text.empty() || lines[i].text.front() != '[')) ++i;
    if (i == lines.size()) fail(src, last_line, "the file ends before tile " + std::to_string(t));
    auto header = parse_header(lines[i].text);
    // If no number follows the bracket, everything after it is taken as the name.
    tiles.names[t] = header ? std::string(header->name) : std::string(trim(lines[i].text.substr(1)));
    ++i;
    // The words must follow the header directly, one per line. A blank line among them fails as a
    // word that is not a number.
    for (int w = 0; w < tile_words; ++w, ++i) {
      if (i == lines.size()) fail(src, last_line, "the file ends inside tile " + std::to_string(t));
      auto v = parse_int(lines[i].text);
      if (!v || *v < -32768 || *v > 32767)
        fail(src, lines[i].number, "word " + std::to_string(w) + " of tile " + std::to_string(t) +
                                       " is not a number -32768..32767");
      // The file holds signed 16-bit numbers, while the bit work needs unsigned ones: -1 becomes
      // 65535 and -32768 becomes 32768, with the bits unchanged.
      tiles.words[t][w] = static_cast<uint16_t>(*v);
    }
    if (tiles.words[t][0] != 16 || tiles.words[t][1] != 16)
      fail(src, lines[i - tile_words].number, "tile " + std::to_string(t) + " is " +
                                                  std::to_string(int16_t(tiles.words[t][0])) + "x" +
                                                  std::to_string(int16_t(tiles.words[t][1])) + ", not 16x16");
  }
  return tiles;
}

}  // namespace

// Collects the tiles in whatever order the source gives them, checks that none is missing, and
// only then writes them by number. The order of the output matters because read_tiles counts the
// tiles instead of trusting their headers.
std::string compile_tiles(const Source& src) {
  struct Tile {
    int line = 0;
    std::string name;
    std::vector<std::array<int, 16>> rows;
  };
  std::array<Tile, tile_count> tiles;
  int current = -1;
  // Checks the row count of the tile that is being closed. It runs at each new header and once
  // more after the loop, since no header follows the last tile. Before the first header, current
  // is -1 and there is nothing to check.
  auto finish = [&] {
    if (current >= 0 && tiles[current].rows.size() != 16)
      fail(src, tiles[current].line, "tile " + std::to_string(current) + " has " +
                                         std::to_string(tiles[current].rows.size()) + " rows, not 16");
  };
  for (auto [n, text] : split_lines(src.text)) {
    if (is_comment(text) || is_empty(text)) continue;
    std::string_view rest = text;
    if (next_word(rest) == "tile") {
      finish();
      auto number = parse_int(next_word(rest));
      if (!number) fail(src, n, "expected 'tile N name' with a tile number N");
      if (*number < 0 || *number >= tile_count)
        fail(src, n, "tile number " + std::to_string(*number) + " is outside 0..50");
      // A line number of 0 means that the tile has not been given yet.
      if (tiles[*number].line)
        fail(src, n, "tile " + std::to_string(*number) + " is given twice (first at line " +
                         std::to_string(tiles[*number].line) + ")");
      current = static_cast<int>(*number);
      tiles[current].line = n;
      tiles[current].name = to_cp437(src, n, trim(rest));
      continue;
    }
    if (current < 0) fail(src, n, "expected 'tile N name' before the rows of a tile");
    Tile& tile = tiles[current];
    std::string where = "tile " + std::to_string(current) + " row " + std::to_string(tile.rows.size() + 1);
    if (tile.rows.size() == 16) fail(src, n, "tile " + std::to_string(current) + " has more than 16 rows");
    std::string_view row = leading_run(text);
    std::array<int, 16> pixels{};
    for (size_t p = 0; p < row.size(); ++p) {
      int colour = hex_value(row[p]);
      if (colour < 0)
        fail(src, n, where + ": " + describe_byte(static_cast<unsigned char>(row[p])) +
                         " is not a colour (0-9 or A-F)");
      // A row that is too long is still read to its end, so a wrong character is reported before
      // the wrong length. Pixels past the 16th must not be stored, as the array ends there.
      if (p < 16) pixels[p] = colour;
    }
    if (row.size() != 16)
      fail(src, n, where + " has " + std::to_string(row.size()) + " pixels, not 16");
    tile.rows.push_back(pixels);
  }
  finish();
  for (int t = 0; t < tile_count; ++t)
    if (!tiles[t].line) fail(src, 0, "tile " + std::to_string(t) + " is missing (tiles 0..50 are all needed)");

  std::string out;
  for (int t = 0; t < tile_count; ++t) {
    put_line(out, header_line(t, tiles[t].name));
    std::array<std::array<int, 16>, 16> pixels{};
    // The copy fits exactly, because finish() has made sure that each tile has 16 rows.
    std::copy(tiles[t].rows.begin(), tiles[t].rows.end(), pixels.begin());
    // Written as signed numbers, the range read_tiles accepts: a word with only bit 15 set appears
    // as -32768.
    for (uint16_t w : words_of_pixels(pixels)) put_line(out, std::to_string(static_cast<int16_t>(w)));
  }
  return out;
}

TileFile read_tile_file(const Source& tile_file) { return read_tiles(tile_file); }

std::string decompile_tiles(const Source& tile_file) {
  TileFile tiles = read_tiles(tile_file);
  std::string out = "; Tile pictures: 'tile N name', then 16 rows of 16 colours 0-9 A-F.\n";
  for (int t = 0; t < tile_count; ++t) {
    // The names have lost their line numbers by now, so a character that cannot be written is
    // reported for the whole file.
    std::string name = to_utf8(tile_file, 0, tiles.names[t]);
    out += "\ntile " + std::to_string(t) + (name.empty() ? "" : " " + name) + "\n";
    for (const auto& row : pixels_of_words(tiles.words[t])) {
      for (int colour : row) out += hex_digits[colour];
      out += '\n';
    }
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Map and checksums.

namespace {
void put_checksums(std::string& out, std::string_view map_line) {
  for (int g = 0; g < checksum_groups; ++g) {
    int sum = 0;
    // A checksum is the sum of five neighbouring character codes. Five '(' characters, code 40
    // each, give 200. The line must be long enough for all groups; callers pass lines of full
    // length.
    for (int k = 0; k < 5; ++k) sum += static_cast<unsigned char>(map_line[5 * g + k]);
    put_line(out, std::to_string(sum));
  }
}
}  // namespace

MapFiles compile_map(const Source& screens, const Source& legend_src) {
  Legend legend = parse_legend(legend_src);
  std::array<std::string, screen_count + 1> layout;
  std::array<int, screen_count + 1> line_of{};
  auto lines = split_lines(screens.text);
  size_t i = 0;
  // Only helps to choose the message: a stray line that looks like a row, after a screen has been
  // read, is reported as a row too many instead of a missing header.
  auto looks_like_row = [&](std::string_view text) {
    std::string_view run = leading_run(text);
    return run.size() == screen_cols &&
           std::all_of(run.begin(), run.end(), [&](char c) { return legend.tile_of[static_cast<unsigned char>(c)] >= 0; });
  };
  int previous = 0;
  while (i < lines.size()) {
    auto [n, text] = lines[i];
    ++i;
    if (is_comment(text) || is_empty(text)) continue;
    std::string_view rest = text;
    if (next_word(rest) != "screen") {
      if (previous && looks_like_row(text))
        fail(screens, n, "screen " + std::to_string(previous) + " has more than 10 rows");
      fail(screens, n, "expected 'screen N comment'");
    }
    auto number = parse_int(next_word(rest));
    if (!number) fail(screens, n, "expected 'screen N comment' with a screen number N");
    if (*number < 1 || *number > screen_count)
      fail(screens, n, "screen number " + std::to_string(*number) + " is outside 1..100");
    int s = static_cast<int>(*number);
    if (line_of[s])
      fail(screens, n, "screen " + std::to_string(s) + " is given twice (first at line " + std::to_string(line_of[s]) + ")");
    line_of[s] = n;
    previous = s;
    // The ten rows must follow the header without a gap. Comments and blank lines are not skipped
    // here, so a blank line counts as a row of 0 cells and is refused.
    for (int r = 1; r <= screen_rows; ++r, ++i) {
      std::string short_block = "screen " + std::to_string(s) + " has " + std::to_string(r - 1) + " rows, not 10";
      if (i == lines.size()) fail(screens, n, short_block);
      auto [rn, row_text] = lines[i];
      std::string_view row_rest = row_text;
      std::string_view run = leading_run(row_text);
      // A new header in the middle of a block means that the block is too short. That is reported
      // at the header of the short screen, not as a bad character in the next one.
      if (next_word(row_rest) == "screen" && run.size() != screen_cols) fail(screens, n, short_block);
      std::string where = "screen " + std::to_string(s) + " row " + std::to_string(r);
      for (char c : run)
        if (legend.tile_of[static_cast<unsigned char>(c)] < 0)
          fail(screens, rn, where + ": " + describe_byte(static_cast<unsigned char>(c)) + " is not in the legend");
      if (run.size() != screen_cols)
        fail(screens, rn, where + " has " + std::to_string(run.size()) + " cells, not 16");
      // With the standard legend '#' is tile 13 and is stored as code 53, the character '5'.
      for (char c : run) layout[s] += static_cast<char>(legend.tile_of[static_cast<unsigned char>(c)] + first_tile_code);
    }
  }
  for (int s = 1; s <= screen_count; ++s)
    if (!line_of[s]) fail(screens, 0, "screen " + std::to_string(s) + " is missing (screens 1..100 are all needed)");

  MapFiles files;
  for (int s = 1; s <= screen_count; ++s) {
    put_line(files.map, layout[s]);
    put_checksums(files.checksums, layout[s]);
  }
  return files;
}

std::vector<std::string> read_map_file(const Source& map_file) {
  auto lines = split_lines(map_file.text);
  if (lines.size() < static_cast<size_t>(screen_count))
    fail(map_file, 0, "the map has " + std::to_string(lines.size()) + " lines, not 100");
  // The number given is that of the first line too many.
  if (lines.size() > static_cast<size_t>(screen_count)) fail(map_file, 101, "the map has more than 100 lines");
  std::vector<std::string> map;
  for (auto [n, text] : lines) {
    if (text.size() != static_cast<size_t>(map_line_length))
      fail(map_file, n, "the line has " + std::to_string(text.size()) + " characters, not 160");
    for (size_t k = 0; k < text.size(); ++k) {
      unsigned char c = static_cast<unsigned char>(text[k]);
      if (c < first_tile_code || c >= first_tile_code + tile_count)
        fail(map_file, n, "column " + std::to_string(k + 1) + ": " + describe_byte(c) + " is not a tile code ('(' to 'Z')");
    }
    map.emplace_back(text);
  }
  return map;
}

std::string decompile_map(const Source& map_file, const Source& checksum_file, const Source& legend_src) {
  Legend legend = parse_legend(legend_src);
  auto map = read_map_file(map_file);
  // A checksum source without a name means that there is none to compare, and the test is skipped.
  if (!checksum_file.name.empty()) {
    // The sums are worked out again in the form compile_map writes and compared as text, so "0200"
    // does not match "200". Lines after the last expected sum are not looked at.
    std::string expected;
    for (const auto& line : map) put_checksums(expected, line);
    auto want = split_lines(expected);
    auto have = split_lines(checksum_file.text);
    for (size_t k = 0; k < want.size(); ++k) {
      // The sums stand in one long column, screen after screen, so the position alone tells which
      // screen and group a line belongs to. Both are counted from 1 for the message.
      int screen = static_cast<int>(k) / checksum_groups + 1, group = static_cast<int>(k) % checksum_groups + 1;
      if (k >= have.size()) fail(checksum_file, 0, "the file ends before the checksums of screen " + std::to_string(screen));
      if (have[k].text != want[k].text)
        fail(checksum_file, have[k].number, "does not match group " + std::to_string(group) + " of map line " +
                                                std::to_string(screen) + " (sum " + std::string(want[k].text) + ")");
    }
  }
  std::string out = "; Screens: 'screen N', then 10 rows of 16 legend characters (legend.txt).\n";
  for (int s = 1; s <= screen_count; ++s) {
    out += "\nscreen " + std::to_string(s) + "\n";
    for (int r = 0; r < screen_rows; ++r) {
      // The reverse of compile_map: the character '5' is 53 - 40 = tile 13, which the standard
      // legend shows as '#'.
      for (int c = 0; c < screen_cols; ++c) out += legend.char_of[map[s - 1][r * screen_cols + c] - first_tile_code];
      out += '\n';
    }
  }
  return out;
}

std::string default_legend() {
  std::string out =
      "; The legend of the screen sources: one readable character per tile number.\n"
      "; Format: a character, blanks, the tile number, then a description.\n";
  for (int t = 0; t < tile_count; ++t) {
    std::string number = std::to_string(t);
    out += standard_legend[t].c;
    out += ' ';
    out += number;
    // Pads the number to three columns, two blanks after "7" and one after "12", so the
    // descriptions line up. Numbers longer than three digits would make the count wrap around.
    out += std::string(3 - number.size(), ' ');
    out += standard_legend[t].description;
    out += '\n';
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Portraits.

namespace {
bool is_art_char(char c) { return c == 'X' || hex_value(c) >= 0; }

// The portrait number and the row serve only the message. Rows may have any length, and an empty
// one passes.
void check_art_row(const Source& src, int line, int number, size_t row, std::string_view text) {
  for (char c : text)
    if (!is_art_char(c))
      fail(src, line, "portrait " + std::to_string(number) + " row " + std::to_string(row) + ": " +
                          describe_byte(static_cast<unsigned char>(c)) + " is not X, 0-9 or A-F");
}

bool fits_16_bits(long v) { return v >= -32768 && v <= 32767; }
}  // namespace

std::string compile_portraits(const Source& src) {
  std::string out;
  bool open = false;
  int number = 0;
  size_t rows = 0;
  for (auto [n, text] : split_lines(src.text)) {
    // Empty lines are not skipped here as in the other sources, because inside a portrait they are
    // rows.
    if (is_comment(text)) continue;
    std::string_view rest = text;
    // No row can be mistaken for a header, since 'p' is not a character of the pictures.
    if (next_word(rest) == "portrait") {
      auto p = parse_int(next_word(rest));
      auto x = parse_int(next_word(rest));
      auto y = parse_int(next_word(rest));
      if (!p || !x || !y) fail(src, n, "expected 'portrait N X Y name' with whole numbers N, X and Y");
      if (*p < 0 || *p > 32767) fail(src, n, "portrait number " + std::to_string(*p) + " is outside 0..32767");
      if (!fits_16_bits(*x) || !fits_16_bits(*y)) fail(src, n, "X and Y must lie in -32768..32767");
      number = static_cast<int>(*p);
      put_line(out, header_line(number, to_cp437(src, n, trim(rest))));
      put_line(out, std::to_string(*x));
      put_line(out, std::to_string(*y));
      open = true;
      rows = 0;
      continue;
    }
    // Blanks are cut at the end only. One at the start or in the middle stays and is refused by
    // check_art_row, as it would otherwise shift the pixels.
    std::string_view row = text;
    while (!row.empty() && is_blank(row.back())) row.remove_suffix(1);
    if (!open) {
      // Before the first header there is no portrait that an empty line could belong to, so it is
      // ignored.
      if (row.empty()) continue;
      fail(src, n, "expected 'portrait N X Y name' before the rows of a portrait");
    }
    check_art_row(src, n, number, ++rows, row);
    put_line(out, row);
  }
  // Portraits carry no row count; the reader ends one at the next line that begins with '['. The
  // last portrait therefore needs a closing line as well.
  put_line(out, end_marker);
  return out;
}

std::vector<Portrait> read_portrait_file(const Source& src) {
  std::vector<Portrait> portraits;
  auto lines = split_lines(src.text);
  size_t i = 0;
  while (i < lines.size() && (lines[i].text.empty() || lines[i].text.front() != '[')) ++i;
  if (i == lines.size()) fail(src, 0, "there is no '[' line");
  // Each section starts at a "[" line; the last "[" line of the file only ends the one before it.
  while (i + 1 < lines.size()) {
    auto [hn, htext] = lines[i];
    auto header = parse_header(htext);
    if (!header || header->number < 0 || header->number > 32767)
      fail(src, hn, "expected '[' followed by a portrait number 0..32767");
    Portrait p;
    p.number = static_cast<int>(header->number);
    p.name = std::string(header->name);
    // X and Y take the two lines after the header, so both must exist before they are read.
    if (i + 2 >= lines.size()) fail(src, hn, "the file ends inside portrait " + std::to_string(p.number));
    auto x = parse_int(lines[i + 1].text), y = parse_int(lines[i + 2].text);
    if (!x || !fits_16_bits(*x)) fail(src, lines[i + 1].number, "expected the column position X");
    if (!y || !fits_16_bits(*y)) fail(src, lines[i + 2].number, "expected the row position Y");
    p.x = static_cast<int>(*x);
    p.y = static_cast<int>(*y);
    // Steps over the header and the two positions, then takes rows up to the next '[' line. The
    // index stays on that line, which is the header the outer loop goes on with.
    for (i += 3; i < lines.size() && (lines[i].text.empty() || lines[i].text.front() != '['); ++i) {
      check_art_row(src, lines[i].number, p.number, p.rows.size() + 1, lines[i].text);
      p.rows.emplace_back(lines[i].text);
    }
    // Running out of lines means that the closing '[' is missing, so the last rows may have been
    // cut off; the portrait is refused rather than returned.
    if (i == lines.size())
      fail(src, lines.back().number, "portrait " + std::to_string(p.number) + " is not followed by a '[' line");
    portraits.push_back(std::move(p));
  }
  return portraits;
}

std::string decompile_portraits(const Source& portrait_file) {
  std::string out =
      "; Portraits: 'portrait N X Y name', then one row of pixels per line: X transparent,\n"
      "; 0-9 A-F colours. Empty lines are empty rows.\n";
  for (const Portrait& p : read_portrait_file(portrait_file)) {
    std::string name = to_utf8(portrait_file, 0, p.name);
    // No blank line is put between portraits, unlike between tiles or screens, because
    // compile_portraits would read it as an empty row of the picture before it.
    out += "portrait " + std::to_string(p.number) + " " + std::to_string(p.x) + " " + std::to_string(p.y) +
           (name.empty() ? "" : " " + name) + "\n";
    for (const auto& row : p.rows) out += row + "\n";
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Dialogues.

namespace {
// What is wrong with a displayed page line (CP437), or empty when it can be stored.
std::string page_fault(std::string_view shown) {
  if (shown.empty() || shown.front() < '0' || shown.front() > '9') return "a page begins with its portrait digit 0-9";
  int rows = 1;
  size_t row_length = 0;
  // Starts at 1 because the portrait digit is not part of the first row, and runs one past the end
  // so that the last row is measured too. "1AB*CD" gives two rows of 2 characters.
  for (size_t k = 1; k <= shown.size(); ++k) {
    if (k == shown.size() || shown[k] == '*') {
      if (row_length > static_cast<size_t>(max_row_chars))
        return "row " + std::to_string(rows) + " has " + std::to_string(row_length) + " characters, at most 35";
      // Only a '*' opens another row; the end of the page must not count as one, or a page with 4
      // full rows would be refused.
      if (k < shown.size() && ++rows > max_page_rows) return "the page has more than 4 rows";
      row_length = 0;
    } else {
      ++row_length;
    }
  }
  // The shifted code has to fit in one byte, or it would wrap around and come back as another
  // character.
  for (unsigned char c : shown)
    if (c + scramble > 255)
      return "the character " + describe_cp437(c) + " cannot be stored: its code plus " + std::to_string(scramble) +
             " passes 255";
  // Pages are stored backwards, so the last character shown is the first one of the stored line. A
  // '[' there would make the reader take the page for a header.
  if (static_cast<unsigned char>(shown.back()) + scramble == '[')
    return "the page cannot end with " + describe_cp437(static_cast<unsigned char>(shown.back())) +
           ": its stored line would begin with '['";
  return {};
}
}  // namespace

std::string compile_dialogues(const Source& src) {
  std::string out;
  bool open = false;
  for (auto [n, text] : split_lines(src.text)) {
    if (is_comment(text) || is_empty(text)) continue;
    if (text.front() == '[') {
      std::string_view t = trim(text);
      // Stricter than parse_header: the line must be a complete "[n]" with nothing after it.
      // parse_int would accept a sign or a blank before the number, so these are refused
      // separately; that test is reached only when t is long enough to have a t[1].
      auto number = t.size() > 2 && t.back() == ']' ? parse_int(t.substr(1, t.size() - 2)) : std::nullopt;
      if (!number || t[1] == '-' || t[1] == '+' || t[1] == ' ')
        fail(src, n, "expected a header '[n]' with a dialogue number n");
      if (*number > 32767) fail(src, n, "dialogue number " + std::to_string(*number) + " is outside 0..32767");
      put_line(out, "[" + std::to_string(*number) + "]");
      open = true;
      continue;
    }
    if (!open) fail(src, n, "a page comes before the first header '[n]'");
    // The page is taken untrimmed: blanks at its end are kept and count towards the row length,
    // and a blank at its start fails for want of a portrait digit.
    std::string shown = to_cp437(src, n, text);
    if (std::string why = page_fault(shown); !why.empty()) fail(src, n, why);
    std::string stored(shown.rbegin(), shown.rend());
    for (char& c : stored) c = static_cast<char>(static_cast<unsigned char>(c) + scramble);
    put_line(out, stored);
  }
  put_line(out, end_marker);
  return out;
}

std::string decompile_dialogues(const Source& src) {
  auto lines = split_lines(src.text);
  size_t i = 0;
  while (i < lines.size() && (lines[i].text.empty() || lines[i].text.front() != '[')) ++i;
  if (i == lines.size()) fail(src, 0, "there is no '[' line");
  // The last line must be a '[' line, because the loop below stops before it and would otherwise
  // drop a page without a word.
  if (lines.back().text.empty() || lines.back().text.front() != '[')
    fail(src, lines.back().number, "the last dialogue is not followed by a '[' line");
  std::string out = "; Dialogues: a header [n], then one line per page: the portrait digit, then up to 4\n"
                    "; rows separated by '*', each at most 35 characters.\n";
  for (; i + 1 < lines.size(); ++i) {
    auto [n, text] = lines[i];
    if (!text.empty() && text.front() == '[') {
      auto header = parse_header(text);
      long number = header ? header->number : 0;  // a bare "[" is dialogue 0
      if (number < 0 || number > 32767) fail(src, n, "dialogue number " + std::to_string(number) + " is outside 0..32767");
      out += "\n[" + std::to_string(number) + "]\n";
      continue;
    }
    std::string shown(text.rbegin(), text.rend());
    for (char& c : shown) {
      unsigned char code = static_cast<unsigned char>(c);
      // Such a byte cannot have come from the shift, and subtracting would wrap it around to a
      // high code.
      if (code < scramble) fail(src, n, "the stored code " + std::to_string(code) + " is below the offset");
      c = static_cast<char>(code - scramble);
    }
    // The same test that compile_dialogues makes, so a page that it would refuse is reported here
    // instead of being written to a source. An empty line fails as well, for it has no portrait
    // digit.
    if (std::string why = page_fault(shown); !why.empty()) fail(src, n, why);
    out += to_utf8(src, n, shown) + "\n";
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Folders.

const std::vector<PartFiles>& parts() {
  static const std::vector<PartFiles> table = {
      {Part::tiles, "tiles", {"tiles.txt"}, {"KRZ-TILE.DAT"}},
      {Part::map, "map", {"screens.txt", "legend.txt"}, {"KRZ-MAP.DAT", "KRZ-CHK.DAT"}},
      {Part::portraits, "portraits", {"portraits.txt"}, {"krz-ret.dat"}},
      {Part::text_en, "text-en", {"dialogues_en.txt"}, {"krz-tex1.dat"}},
      {Part::text_es, "text-es", {"dialogues_es.txt"}, {"krz-tex2.dat"}},
  };
  return table;
}

Source read_source(const std::filesystem::path& path) {
  // Opened as binary so that the bytes arrive unchanged on every platform; split_lines deals with
  // the CR.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataError(path.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  // Only the input stream is tested. Copying an empty file sets a failure on the text stream
  // instead, and such a file simply gives an empty text.
  if (in.bad()) throw DataError(path.string() + ": cannot be read");
  return {path.string(), text.str()};
}

namespace {
// The reference points into the static table of parts(), so callers may keep it.
const PartFiles& files_of(Part part) {
  for (const auto& p : parts())
    if (p.part == part) return p;
  throw std::logic_error("unknown part");
}

// Writes every file next to its place first, then renames them all, so a failure leaves the
// old files as they were.
void write_files(const std::vector<std::pair<std::filesystem::path, std::string>>& files) {
  for (const auto& [path, bytes] : files) {
    // The temporary file lies in the same folder as its target, so the rename normally stays
    // within one file system.
    std::filesystem::path temp = path;
    temp += ".new";
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Closing flushes what is still buffered, so a full disk shows up in the test that follows.
    // Tested before the close, it could be missed.
    out.close();
    if (!out) throw DataError(temp.string() + ": cannot be written");
  }
  for (const auto& [path, bytes] : files) {
    std::filesystem::path temp = path;
    temp += ".new";
    // With an error code rename does not throw its own exception, and the failure reaches the
    // caller as a DataError like all the others.
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) throw DataError(path.string() + ": cannot be written: " + ec.message());
  }
}
}  // namespace

void compile_part(Part part, const std::filesystem::path& data_dir, const std::filesystem::path& out_dir) {
  const PartFiles& f = files_of(part);
  std::vector<Source> src;
  for (auto name : f.sources) src.push_back(read_source(data_dir / name));
  std::vector<std::string> bytes;
  switch (part) {
    case Part::tiles: bytes = {compile_tiles(src[0])}; break;
    case Part::map: {
      // Map and checksums come from one run over the same screens, so the two files written belong
      // together.
      MapFiles m = compile_map(src[0], src[1]);
      bytes = {m.map, m.checksums};
      break;
    }
    case Part::portraits: bytes = {compile_portraits(src[0])}; break;
    case Part::text_en:
    case Part::text_es: bytes = {compile_dialogues(src[0])}; break;
  }
  std::vector<std::pair<std::filesystem::path, std::string>> files;
  // Output k gets name k of the part, so the lists above must keep the order of the table.
  for (size_t k = 0; k < bytes.size(); ++k) files.emplace_back(out_dir / f.outputs[k], bytes[k]);
  write_files(files);
}

void decompile_part(Part part, const std::filesystem::path& in_dir, const std::filesystem::path& out_dir,
                    const std::filesystem::path& legend_file) {
  const PartFiles& f = files_of(part);
  Source dat = read_source(in_dir / f.outputs[0]);
  std::vector<std::pair<std::filesystem::path, std::string>> files;
  switch (part) {
    case Part::tiles: files.emplace_back(out_dir / f.sources[0], decompile_tiles(dat)); break;
    case Part::map: {
      // The text in brackets stands in for a file name and would appear in messages about the
      // legend.
      Source legend = legend_file.empty() ? Source{"(standard legend)", default_legend()} : read_source(legend_file);
      Source checksums = read_source(in_dir / f.outputs[1]);
      files.emplace_back(out_dir / f.sources[0], decompile_map(dat, checksums, legend));
      // The legend goes out with the screens that were written with it; compiled with another one,
      // the same characters could mean other tiles.
      files.emplace_back(out_dir / f.sources[1], legend.text);
      break;
    }
    case Part::portraits: files.emplace_back(out_dir / f.sources[0], decompile_portraits(dat)); break;
    case Part::text_en:
    case Part::text_es: files.emplace_back(out_dir / f.sources[0], decompile_dialogues(dat)); break;
  }
  write_files(files);
}

}  // namespace game::datac
