// What the hosts with a real player at the keyboard share: the characters a keyboard types, and
// how long a key poll that found nothing rests.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace hosts {

// Typed text (UTF-8, whatever the layout) as the PC's character codes the game reads. Codes
// above 173 are no letters the game takes, and one of them is the battle's hidden win key,
// which a keyboard must not produce.
std::string keyboard_characters(std::string_view utf8);

// Each empty key poll lets about a millisecond pass, as on the virtual clock. A long run of
// empty polls with nothing drawn, played or waited between them is a prompt waiting for a key:
// then the host sleeps longer, and a key wakes it at once.
class PromptPace {
 public:
  // A wait or a sound: the game is not at a prompt.
  void busy() { run_ = 0; }
  // How long this empty poll rests, given the display's change count.
  double poll_rest_ms(uint64_t display_generation) {
    if (display_generation != generation_) {
      generation_ = display_generation;
      run_ = 0;
    }
    return ++run_ > kPromptPolls ? 250.0 : 1.0;
  }

 private:
  static constexpr int kPromptPolls = 50;
  int run_ = 0;
  uint64_t generation_ = ~0ull;
};

}  // namespace hosts
