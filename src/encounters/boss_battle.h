// The falling-star reaction battle; 1 when won, 0 when lost.
#pragma once

namespace game {
int boss_battle(int boss);

// A character no key of the keyboard produces: received while a star is on the field, it wins
// the battle at once (for testing and demonstrations).
inline constexpr char battle_win_key = static_cast<char>(0xF0);
}  // namespace game
