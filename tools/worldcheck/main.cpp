// worldcheck: checks the compiled world of a game folder; exit 1 names every fault found.
#include <iostream>
#include <string>

#include "world_rules.h"
#include "worldcheck.h"

int main(int argc, char** argv) {
  std::filesystem::path dir = ".";
  bool skip_missing = false, verbose = false;
  // Options may come in any order and the last folder given wins. An empty argument or an unknown
  // one starting with a dash ends in usage.
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--skip-missing") skip_missing = true;
    else if (arg == "--verbose") verbose = true;
    else if (!arg.empty() && arg[0] != '-') dir = arg;
    else {
      std::cerr << "usage: worldcheck [--skip-missing] [--verbose] [GAME_DIR]\n"
                   "Checks KRZ-MAP.DAT, KRZ-TILE.DAT, krz-tex1.dat, krz-tex2.dat and krz-ret.dat.\n"
                   "--skip-missing: exit 77 (skipped) when the folder lacks one of them.\n"
                   "--verbose: also list the world flags in the order the solver sets them.\n";
      return 2;
    }
  }
  // Tested before loading, so that an incomplete folder ends with 77 instead of a list of
  // problems.
  if (skip_missing && !game::worldcheck::folder_complete(dir)) {
    std::cout << "worldcheck: " << dir.string() << " lacks data files; skipped\n";
    return 77;
  }
  game::worldcheck::Problems problems;
  game::worldcheck::World world = game::worldcheck::load_folder(dir, problems);
  // Added to what load_folder found, so faults from loading and from the rules both decide the
  // exit code.
  for (auto& p : game::worldcheck::check_world(world)) problems.push_back(p);
  if (verbose && world.has_map) {
    auto progress = game::worldcheck::solve(world);
    // The solver's last round is the one that finds nothing, so its line stays empty: with new
    // flags in rounds 1 and 2 only, "round 3:" is printed bare. Within a round the solver sets
    // flags by rising number, which this inner loop follows.
    for (int round = 1; round <= progress.rounds; ++round) {
      std::cout << "round " << round << ":";
      for (int f = 0; f < 66; ++f)
        if (progress.flags[f] && progress.round_of[f] == round) std::cout << " " << game::worldcheck::flag_names[f];
      std::cout << "\n";
    }
    std::cout << "final enemy " << (progress.final_enemy ? "reached" : "not reached") << "\n";
    std::cout << "screens never entered:";
    for (int s = 1; s <= 100; ++s)
      if (!progress.screens_entered[s]) std::cout << " " << s;
    std::cout << "\n";
  }
  for (const auto& p : problems) std::cout << game::worldcheck::describe(p) << "\n";
  // The verbose findings above don't count here: an unreached final enemy changes the exit code
  // only if check_world reports it.
  if (!problems.empty()) {
    std::cout << "worldcheck: " << problems.size() << " problem(s)\n";
    return 1;
  }
  std::cout << "worldcheck: the world of " << dir.string() << " is sound\n";
  return 0;
}
