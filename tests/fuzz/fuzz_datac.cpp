// The data compiler on arbitrary sources and data files. The first byte picks what is read:
// a source kind to compile (then decompiled and compiled again: the same bytes must come
// back), or a data file to decompile. A refusal (DataError) is an outcome.
#include "datac.h"
#include "fuzz_support.h"

namespace {

using game::datac::Source;
namespace dc = game::datac;

// What compiles must survive its own decompiler unchanged.
void expect(bool same) {
  if (!same) __builtin_trap();
}

void run(int kind, std::string_view text) {
  const Source in{"fuzz.txt", std::string(text)};
  switch (kind) {
    case 0: {
      std::string dat = dc::compile_tiles(in);
      expect(dc::compile_tiles({"again", dc::decompile_tiles({"KRZ-TILE.DAT", dat})}) == dat);
      break;
    }
    case 1: {
      auto [screens, legend] = fuzz::split(text);
      const Source legend_src{"legend.txt", std::string(legend)};
      auto files = dc::compile_map({"screens.txt", std::string(screens)}, legend_src);
      std::string back = dc::decompile_map({"KRZ-MAP.DAT", files.map}, {"KRZ-CHK.DAT", files.checksums}, legend_src);
      auto again = dc::compile_map({"again", back}, legend_src);
      expect(again.map == files.map && again.checksums == files.checksums);
      break;
    }
    case 2: {
      std::string dat = dc::compile_portraits(in);
      expect(dc::compile_portraits({"again", dc::decompile_portraits({"krz-ret.dat", dat})}) == dat);
      break;
    }
    case 3: {
      std::string dat = dc::compile_dialogues(in);
      expect(dc::compile_dialogues({"again", dc::decompile_dialogues({"krz-tex1.dat", dat})}) == dat);
      break;
    }
    case 4:
      dc::decompile_tiles(in);
      dc::read_tile_file(in);
      break;
    case 5: {
      auto [map, checksums] = fuzz::split(text);
      dc::decompile_map({"KRZ-MAP.DAT", std::string(map)}, {"KRZ-CHK.DAT", std::string(checksums)},
                        {"legend", dc::default_legend()});
      dc::read_map_file({"KRZ-MAP.DAT", std::string(map)});
      break;
    }
    case 6:
      dc::decompile_portraits(in);
      dc::read_portrait_file(in);
      break;
    default:
      dc::decompile_dialogues(in);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  try {
    run(data[0] % 8, fuzz::bytes(data + 1, size - 1));
  } catch (const dc::DataError&) {
  }
  return 0;
}
