// KRZ-SAV.DAT: five slots of 24 characters; making sure it exists, loading and saving.
#pragma once

namespace game {
void ensure_save_file();
void load_game();
void save_game();
}  // namespace game
