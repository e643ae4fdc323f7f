/*
 * Converts text between UTF-8 and code page 437. Towards the code page, the first malformed or
 * unmappable character makes the whole conversion return nothing; the other way, each byte yields
 * one character.
 */
#include "platform/cp437.h"

namespace platform {

const std::array<char32_t, 256> cp437_to_unicode = [] {
  std::array<char32_t, 256> t{};
  for (int i = 0; i < 256; ++i) t[i] = detail::kTable[i];
  return t;
}();

std::optional<std::string> utf8_to_cp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    char32_t u = 0;
    int extra = 0;
    if (c < 0x80) u = c;
    else if ((c & 0xE0) == 0xC0) { u = c & 0x1F; extra = 1; }
    else if ((c & 0xF0) == 0xE0) { u = c & 0x0F; extra = 2; }
    else if ((c & 0xF8) == 0xF0) { u = c & 0x07; extra = 3; }
    else return std::nullopt;
    ++i;
    // Each continuation byte adds six low bits: C3 A9 starts with u = 3 and gives 3 * 64 + 0x29 =
    // 0xE9. A sequence cut short by the end of the text is rejected.
    for (int k = 0; k < extra; ++k, ++i) {
      if (i >= utf8.size() || (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) return std::nullopt;
      u = (u << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
    }
    auto code = unicode_to_cp437(u);
    if (!code) return std::nullopt;
    out.push_back(static_cast<char>(*code));
  }
  return out;
}

std::string cp437_to_utf8(std::string_view cp437) {
  std::string out;
  for (unsigned char c : cp437) {
    // Printable ASCII stands for itself and 0 becomes a space, so a zero byte does not survive a
    // round trip; 1 to 31 and 0x7F get their table characters below.
    char32_t u = c < 0x80 && c >= 0x20 ? c : (c == 0 ? U' ' : detail::kTable[c]);
    if (c < 0x20 && c != 0) u = detail::kTable[c];
    if (c == 0x7F) u = detail::kTable[c];
    if (u < 0x80) out.push_back(static_cast<char>(u));
    else if (u < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (u >> 6)));
      out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (u >> 12)));
      out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
  }
  return out;
}

}  // namespace platform
