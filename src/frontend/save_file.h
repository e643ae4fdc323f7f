// KRZ-SAV.DAT: five slots of 24 characters; making sure it exists, loading and saving.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "platform/cp437.h"

namespace game {
void ensure_save_file();
void load_game();
void save_game();

// The slot line format, shared by the loader, the saver and the file menu.
inline constexpr std::string_view save_file_name = "KRZ-SAV.DAT";
inline constexpr int slot_count = 5;
inline constexpr int slot_length = 24;
// Name "Empty" with five blanks, no flag, energy 5, sprays 0, check 5, continues 0.
inline constexpr std::string_view empty_slot_line = "Empty     ÇÇÇÇÇÇÇÇÇÇ-((#"_cp;

using SlotTable = std::array<std::string, slot_count>;

// The line of the current game state (name, flags, energy, sprays, check, continues).
std::string encode_slot();
// The 66 world flags a line carries (0 or 1 each); the count of set ones in *set_count.
std::array<int, 66> decode_slot_flags(std::string_view line, int* set_count = nullptr);
// Reads lines 1..count of the save file; a line that is not 24 characters ends the program.
SlotTable read_slot_lines(int count = slot_count);
// Replaces the save file with the five lines in one write.
void write_slot_lines(const SlotTable& table);
}  // namespace game
