// krz-ret.dat on arbitrary bytes: a few portraits drawn in both graphics modes.
#include "world/portraits.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The first byte picks one more number to look for (-1..254).
  const int picked = static_cast<int>(data[0]) - 1;
  fuzz::write_file("krz-ret.dat", fuzz::bytes(data + 1, size - 1));
  for (auto mode : {platform::ScreenMode::play, platform::ScreenMode::high}) {
    fuzz::Machine machine(mode);
    for (int n : {picked, 0, 7, 38}) fuzz::runs_to_end([n] { game::draw_portrait(n); });
  }
  return 0;
}
