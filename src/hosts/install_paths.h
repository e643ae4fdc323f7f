// Where an installed game finds its data files, keeps its save file and puts its screenshots.
// Started in a folder with the data files the game stays there, as it always did.
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hosts {

struct GamePaths {
  std::filesystem::path data_dir;
  std::filesystem::path save_dir;  // empty: the save file stays beside the data files
};

// What the choice depends on: gathered from this process by `places_of_this_process`, or made
// up by a test.
struct Places {
  std::optional<std::filesystem::path> data_option;  // --data DIR
  std::filesystem::path current_dir = ".";
  std::vector<std::filesystem::path> installed_data;  // in order of preference
  std::string xdg_data_home, home;                     // empty when unset
};

// --data DIR: data and save in DIR. Else the current folder when it holds any data file (a
// missing one is then reported as the game always did). Else the first installed folder with
// the data, the save in the player's data folder. Else the current folder.
GamePaths find_game_paths(const Places& places);

// $XDG_DATA_HOME/vornathel, or ~/.local/share/vornathel when that is unset or not absolute.
std::filesystem::path user_save_dir(const std::string& xdg_data_home, const std::string& home);

// The installed data folders: the one beside the executable (its bin/../share/vornathel, so a
// staged or moved install finds its own), then the one of the prefix it was built for.
Places places_of_this_process(std::optional<std::filesystem::path> data_option);

// Where F12 screenshots go: the first of the current folder, the pictures folder and the home
// folder that can be written (the current folder when none can).
std::filesystem::path screenshot_dir(const std::filesystem::path& current_dir, const std::filesystem::path& pictures,
                                     const std::filesystem::path& home,
                                     const std::function<bool(const std::filesystem::path&)>& writable);
// The desktop's pictures folder: $XDG_PICTURES_DIR, else its line in user-dirs.dirs (the text
// given, where "$HOME" stands for home); empty when neither names one.
std::filesystem::path pictures_dir(const std::string& xdg_pictures_dir, const std::string& user_dirs,
                                   const std::string& home);
// The same, read from this process's environment and the user's user-dirs.dirs.
std::filesystem::path screenshot_dir_of_this_process();

// For --help: where this build looks for its data and keeps the save file.
std::string paths_help();

}  // namespace hosts
