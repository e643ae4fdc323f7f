// Numbers and texts with the exact behaviour the game's logic relies on.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

void seed_random(uint64_t seed);
double random_unit();            // 0 <= r < 1
int random_int(int n);           // int(random_unit() * n)

// Stores into an integer variable round to nearest, halves to even; int(...) rounds down.
int16_t store_int(double x);
int16_t int_floor(double x);

std::string number_to_text(double x);  // " 7", "-5", " 2.5"
double text_to_number(std::string_view s);
std::string hex_text(int n);
std::string trim_left(std::string_view s);
std::string trim_right(std::string_view s);
std::string upper(std::string_view s);
std::string substring(std::string_view s, int start, int length);
std::string substring(std::string_view s, int start);
int char_code(std::string_view s);
std::string char_of(int code);
std::string blanks(int n);
std::string hex_digit_bits(std::string_view d);

}  // namespace platform
