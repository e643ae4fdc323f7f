// Dialogues of krz-tex1.dat / krz-tex2.dat shown page by page in the box at the top.
#pragma once

namespace game {
// Page lines are stored backwards with every code raised by this offset.
inline constexpr int dialogue_scramble_offset = 64;
void show_dialogue(int n);
}  // namespace game
