// Decompiling gives sources that compile to the same bytes, for the fixtures and the real data.
#include <gtest/gtest.h>

#include <filesystem>

#include "datac_fixtures.h"

namespace {

using namespace game::datac;
namespace fs = std::filesystem;

// Compiled bytes are compared, not source texts: the fixtures contain comments and list their
// screens from 100 down, while the compiled map begins with screen 1.
TEST(DatacRoundTrip, FixturesCompileBackToTheSameBytes) {
  std::string tiles = compile_tiles(datac_test::tiles_source());
  EXPECT_EQ(compile_tiles({"d", decompile_tiles({"t", tiles})}), tiles);

  MapFiles map = compile_map(datac_test::screens_source(), datac_test::legend_source());
  // The map's own checksums are passed in here, so they are read back together with the map they
  // were made from.
  std::string screens = decompile_map({"m", map.map}, {"c", map.checksums}, datac_test::legend_source());
  MapFiles again = compile_map({"d", screens}, datac_test::legend_source());
  EXPECT_EQ(again.map, map.map);
  EXPECT_EQ(again.checksums, map.checksums);
  // The standard legend decompiles the same map to the same screens.
  EXPECT_EQ(decompile_map({"m", map.map}, {}, {"std", default_legend()}), screens);

  std::string portraits = compile_portraits(datac_test::portraits_source());
  EXPECT_EQ(compile_portraits({"d", decompile_portraits({"r", portraits})}), portraits);

  std::string text = compile_dialogues(datac_test::dialogues_source());
  std::string decompiled = decompile_dialogues({"x", text});
  EXPECT_NE(decompiled.find("1¡Señor! ░▒▓ ½ ñ*two*three*four\n"), std::string::npos);
  EXPECT_EQ(compile_dialogues({"d", decompiled}), text);
}

// The real sources in data/, those that exist yet, through the folder interface.
TEST(DatacRoundTrip, TheWorldSourcesThroughTheFolders) {
  fs::path base = fs::temp_directory_path() / ("datac_world_" + std::to_string(::getpid()));
  fs::path data = fs::path(SOURCE_DIR) / "data", first = base / "first", sources = base / "sources", second = base / "second";
  for (const auto& dir : {first, sources, second}) fs::create_directories(dir);
  int done = 0;
  for (const PartFiles& part : parts()) {
    // Only the part's first source file is looked for; if it exists, the others the part needs
    // must be there too.
    if (!fs::exists(data / part.sources.front())) continue;
    ++done;
    compile_part(part.part, data, first);
    decompile_part(part.part, first, sources, data / "legend.txt");
    compile_part(part.part, sources, second);
    for (auto name : part.outputs)
      EXPECT_EQ(read_source(second / name).text, read_source(first / name).text) << name;
  }
  // The folders are removed before the skip, because GTEST_SKIP returns from the test at once.
  fs::remove_all(base);
  // With no part done, nothing was compared, and a plain pass would hide that.
  if (!done) GTEST_SKIP() << "no world sources in data/ yet";
}

}  // namespace
