// datac: compiles the world sources of data/ into the game's data files, and back.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "datac.h"

namespace fs = std::filesystem;
using namespace game::datac;

namespace {

int usage() {
  std::cerr << "usage: datac compile --data DIR --out DIR [--only PART]...\n"
               "       datac decompile --in DIR --out DIR [--only PART]... [--legend FILE]\n"
               "PART: tiles, map, portraits, text (both languages), text-en, text-es\n"
               "Without --only every part whose files are present is done.\n";
  return 2;
}

// "text" stands for two parts and is handled apart; other names must equal a name in parts().
// False sends main to the usage text. Repeats are kept, so "--only text --only text-en" does
// English twice.
bool add_part(std::string_view name, std::vector<Part>& chosen) {
  if (name == "text") {
    chosen.push_back(Part::text_en);
    chosen.push_back(Part::text_es);
    return true;
  }
  for (const auto& p : parts())
    if (p.name == name) {
      chosen.push_back(p.part);
      return true;
    }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  std::string command = argv[1];
  if (command != "compile" && command != "decompile") return usage();
  fs::path from, to, legend;
  std::vector<Part> chosen;
  for (int i = 2; i < argc; ++i) {
    std::string arg = argv[i];
    // Every option takes a value, so one standing last without its value ends in usage; ++i then
    // steps over the value.
    if (i + 1 >= argc) return usage();
    std::string value = argv[++i];
    if ((arg == "--data" && command == "compile") || (arg == "--in" && command == "decompile")) from = value;
    else if (arg == "--out") to = value;
    else if (arg == "--legend" && command == "decompile") legend = value;
    else if (arg == "--only") {
      if (!add_part(value, chosen)) return usage();
    } else return usage();
  }
  if (from.empty() || to.empty()) return usage();

  bool compiling = command == "compile";
  // Must be noted before the list is filled, because afterwards a full list no longer shows
  // whether --only was given.
  bool everything = chosen.empty();
  if (everything)
    for (const auto& p : parts()) chosen.push_back(p.part);
  try {
    std::error_code ec;
    fs::create_directories(to, ec);
    if (ec) throw DataError(to.string() + ": cannot be created: " + ec.message());
    for (Part part : chosen) {
      // The result is dereferenced unchecked: this holds as long as parts() lists both text
      // languages, since other chosen values come from parts() itself.
      const PartFiles& f = *std::find_if(parts().begin(), parts().end(), [&](auto& p) { return p.part == part; });
      const auto& needed = compiling ? f.sources : f.outputs;
      // With no --only, a part whose main file is absent is left out; the rest must be present.
      if (everything && !fs::exists(from / needed.front())) continue;
      if (compiling) compile_part(part, from, to);
      else decompile_part(part, from, to, legend);
    }
  } catch (const DataError& e) {
    // The first refused part ends the run; parts finished before it stay written.
    std::cerr << "datac: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
