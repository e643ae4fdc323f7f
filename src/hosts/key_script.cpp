#include "hosts/key_script.h"

#include <cctype>
#include <map>

#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace hosts {

using namespace platform;

namespace {

const std::map<std::string, std::string>& named_keys() {
  static const std::map<std::string, std::string> keys = {
      {"enter", "\r"}, {"esc", "\x1b"}, {"space", " "},      {"bksp", "\b"},       {"tab", "\t"},
      {"up", key_up},  {"down", key_down}, {"left", key_left}, {"right", key_right}, {"del", key_delete}};
  return keys;
}

bool parse_number(std::string_view s, double& out) {
  if (s.empty()) return false;
  double v = 0;
  for (char c : s) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

}  // namespace

bool load_key_script(std::string_view text, VirtualHost& host, std::string& error) {
  size_t i = 0;
  int line = 1;
  auto fail = [&](const std::string& why) {
    error = "key script line " + std::to_string(line) + ": " + why;
    return false;
  };
  while (i < text.size()) {
    char c = text[i];
    if (c == '\n') { ++line; ++i; continue; }
    if (std::isspace(static_cast<unsigned char>(c))) { ++i; continue; }
    if (c == '#') {
      while (i < text.size() && text[i] != '\n') ++i;
      continue;
    }
    if (c == '"') {
      std::string typed;
      ++i;
      while (i < text.size() && text[i] != '"') {
        if (text[i] == '\n') return fail("unterminated text");
        if (text[i] == '\\' && i + 1 < text.size()) ++i;
        typed.push_back(text[i++]);
      }
      if (i >= text.size()) return fail("unterminated text");
      ++i;
      auto cp = utf8_to_cp437(typed);
      if (!cp) return fail("a character without a PC code in \"" + typed + "\"");
      host.type(*cp);
      continue;
    }
    size_t start = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) && text[i] != '#') ++i;
    std::string token(text.substr(start, i - start));
    double n = 0;
    if (auto it = named_keys().find(token); it != named_keys().end()) host.add_key(it->second);
    else if (token.rfind("key:", 0) == 0 && parse_number(token.substr(4), n) && n >= 1 && n <= 255)
      host.add_key(std::string(1, static_cast<char>(static_cast<int>(n))));
    else if (token.rfind("wait:", 0) == 0 && parse_number(token.substr(5), n)) host.add_wait(n);
    else return fail("unknown token '" + token + "'");
  }
  return true;
}

}  // namespace hosts
