/*
 * Number and text helpers that reproduce the PC's rules for rounding, printing and cutting
 * strings. Apart from the shared random generator they keep no state, though a number too large
 * for a 16-bit integer ends the program through fatal_error. Text positions count from 1, and
 * out-of-range positions or lengths give shortened or empty text rather than an error.
 */
#include "platform/numbers.h"

#include <cmath>
#include <cstdio>
#include <random>

#include "platform/program.h"
#include "platform/screen.h"

namespace platform {

namespace {
std::mt19937_64 generator{std::random_device{}()};
}

void seed_random(uint64_t seed) { generator.seed(seed); }

double random_unit() {
  // 53 random bits: always strictly below 1.
  return static_cast<double>(generator() >> 11) * (1.0 / 9007199254740992.0);
}

// The cast drops the fraction, so n = 6 gives 0 to 5.
int random_int(int n) { return static_cast<int>(random_unit() * n); }

namespace {
// A value an integer variable cannot hold stops the program, as the PC's integer stores did.
int16_t checked_int(double rounded) {
  // Written as a negated range test so that NaN, which fails every comparison, is also refused.
  if (!(rounded >= -32768 && rounded <= 32767)) fatal_error("Overflow");
  return static_cast<int16_t>(rounded);
}
}  // namespace

// Rounding comes before the range check: 2.5 gives 2, 3.5 gives 4, and 32767.5 becomes 32768 and
// overflows.
int16_t store_int(double x) { return checked_int(std::nearbyint(x)); }  // default rounding: halves to even
int16_t int_floor(double x) { return checked_int(std::floor(x)); }

// The first character is a minus sign or a blank. Whole numbers below 1e16 print in full; others
// get seven significant digits, and a result in exponent form is kept as it is.
std::string number_to_text(double x) {
  std::string sign = x < 0 ? "-" : " ";
  double a = std::fabs(x);
  char buf[40];
  if (a == std::floor(a) && a < 1e16) {
    std::snprintf(buf, sizeof buf, "%.0f", a);
    return sign + buf;
  }
  std::snprintf(buf, sizeof buf, "%.7g", a);
  std::string digits = buf;
  if (digits.find('e') == std::string::npos) {
    if (digits.find('.') != std::string::npos) {
      while (!digits.empty() && digits.back() == '0') digits.pop_back();
      if (!digits.empty() && digits.back() == '.') digits.pop_back();
    }
    // The PC's number format writes fractions without a leading zero: " .5".
    if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.') digits.erase(0, 1);
  }
  return sign + digits;
}

void print_number(double x) { print_text(number_to_text(x) + " "); }

// Reads as far as the text looks like a number and ignores the rest: " -12.5x" gives -12.5, "1e3"
// gives 1, and text without digits gives zero.
double text_to_number(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  double sign = 1;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) sign = s[i++] == '-' ? -1 : 1;
  double value = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') value = value * 10 + (s[i++] - '0');
  if (i < s.size() && s[i] == '.') {
    ++i;
    double scale = 0.1;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      value += (s[i++] - '0') * scale;
      scale /= 10;
    }
  }
  return sign * value;
}

std::string hex_text(int n) {
  char buf[16];
  // Negative numbers show as 16-bit two's complement, so -1 gives "FFFF".
  std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(n) & (n < 0 ? 0xFFFFu : 0xFFFFFFFFu));
  return buf;
}

std::string trim_left(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return std::string(s.substr(i));
}

std::string trim_right(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return std::string(s.substr(0, n));
}

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string substring(std::string_view s, int start, int length) {
  // Raising start does not shorten the length: start 0 with length 2 still returns the first two
  // characters.
  if (start < 1) start = 1;
  if (length <= 0 || static_cast<size_t>(start) > s.size()) return "";
  return std::string(s.substr(start - 1, length));
}

std::string substring(std::string_view s, int start) {
  if (start < 1) start = 1;
  if (static_cast<size_t>(start) > s.size()) return "";
  return std::string(s.substr(start - 1));
}

int char_code(std::string_view s) { return s.empty() ? 0 : static_cast<unsigned char>(s[0]); }
std::string char_of(int code) { return std::string(1, static_cast<char>(code & 255)); }
std::string blanks(int n) { return std::string(n > 0 ? n : 0, ' '); }

std::string hex_digit_bits(std::string_view d) {
  int v = -1;
  if (d.size() >= 1) {
    char c = d[0];
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'A' && c <= 'E') v = c - 'A' + 10;
  }
  // F is not matched above but gets its correct bits here, together with empty text and any other
  // character, including lower-case letters.
  if (v < 0) return "1111";
  std::string bits;
  for (int b = 3; b >= 0; --b) bits.push_back((v >> b) & 1 ? '1' : '0');
  return bits;
}

}  // namespace platform
