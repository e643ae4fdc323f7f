// krz-tex1.dat on arbitrary bytes: a dialogue shown page by page, a key turning each page.
#include "dialogue/text_box.h"
#include "fuzz_support.h"

namespace {

// Faces 0..9, small and plain: the dialogue file is the one under test.
void write_faces() {
  std::string faces;
  for (int n = 0; n <= 9; ++n) faces += "[" + std::to_string(n) + "]\r\n10\r\n10\r\n" + std::to_string(n) + "A\r\n";
  faces += "[-1]\r\n";
  fuzz::write_file("krz-ret.dat", faces);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool faces_written = (write_faces(), true);
  (void)faces_written;
  if (size < 1) return 0;
  // The first byte picks the dialogue (-1..254); 0 and 100 are shown as well.
  const int picked = static_cast<int>(data[0]) - 1;
  fuzz::write_file("krz-tex1.dat", fuzz::bytes(data + 1, size - 1));
  for (int n : {picked, 0, 100}) {
    fuzz::Machine machine;
    // Enough keys for a few pages, each long after the page has been typed.
    for (int page = 0; page < 4; ++page) {
      machine.host().add_wait(20'000);
      machine.host().add_key("\r");
    }
    fuzz::runs_to_end([n] { game::show_dialogue(n); });
  }
  return 0;
}
