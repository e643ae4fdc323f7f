// The title screen and the file menu: returns 1..5 (a file), 6 (story) or 7 (exit).
#pragma once

namespace game {
int file_menu();
void show_slot_list();
}  // namespace game
