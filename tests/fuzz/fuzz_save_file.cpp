// KRZ-SAV.DAT on arbitrary bytes: loading each of the five slots, the file menu's slot list
// with a copy and an erase, and the flag decoding of every line however long.
#include "frontend/file_menu.h"
#include "frontend/save_file.h"
#include "platform/keyboard.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = fuzz::bytes(data, size);
  for (int slot = 1; slot <= game::slot_count; ++slot) {
    fuzz::write_file("KRZ-SAV.DAT", input);
    fuzz::Machine machine;
    game::state.save_slot = static_cast<game::i16>(slot);
    fuzz::runs_to_end([] {
      game::ensure_save_file();
      game::load_game();
    });
  }
  {
    fuzz::write_file("KRZ-SAV.DAT", input);
    fuzz::Machine machine(platform::ScreenMode::high);
    // Past the title, copy file 1 to 2, then erase file 2: the list is decoded after each.
    for (const std::string& key : {std::string("\r"), std::string("C"), std::string("2"), std::string("Y"),
                                   platform::key_down, platform::key_delete, std::string("Y")})
      machine.host().add_key(key);
    fuzz::runs_to_end(game::file_menu);
  }
  std::string_view rest = input;
  while (!rest.empty()) {
    size_t end = std::min(rest.find('\n'), rest.size());
    int set = 0;
    game::decode_slot_flags(rest.substr(0, end), &set);
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return 0;
}
