// DOS text files in the game's folder: CP437 lines ended by CR LF, handles 1 and 2.
// A failing operation stops the program with a message naming the file (fatal_error).
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

enum class FileMode { input, output, append };

void open_file(std::string_view name, FileMode mode, int number);
std::string read_line(int number);        // without its line end; LF-only lines accepted
void write_line(int number, std::string_view s);  // followed by CR LF
bool end_of_file(int number);
long file_length(int number);
void close_file(int number);  // an output file replaces the old one only here, whole
void delete_file(std::string_view name);
// Abandons every open file; an unfinished output file never replaces the old one.
void close_all_files();
// Removes what a write of `name` killed before its close left beside the file (name.new).
void discard_unfinished_write(std::string_view name);

// For tests: the write after the next `lines` successful ones fails as a full disk would
// (negative: never).
void fail_writes_after(int lines);

// The folder holding the data files and the save file (default: the current folder); it also
// takes back every file given a folder of its own.
void set_data_dir(const std::filesystem::path& dir);
// Keeps the file `name` (with its replacement while written) in a folder of its own, such as
// an installed game's save file; the folder is made when the file is first written.
void set_file_dir(std::string_view name, const std::filesystem::path& dir);
std::filesystem::path data_path(std::string_view name);

}  // namespace platform
