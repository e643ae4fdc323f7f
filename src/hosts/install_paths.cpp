/*
 * Chooses the folders for data files, the save file and screenshots. places_of_this_process
 * gathers the environment and the installed folders into a Places, and find_game_paths decides
 * from that by looking at which data files exist. Screenshots work the same way:
 * screenshot_dir_of_this_process collects the inputs, pictures_dir reads the desktop's setting and
 * screenshot_dir picks the first writable folder. The deciding functions take their inputs as
 * arguments, so they can be run on made-up ones.
 */
#include "hosts/install_paths.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

// Both come from the build: the data folder of the prefix the game is built for, and the same
// folder seen from the installed executable's folder. A copy built without them (the fuzz
// targets') gets those of the default prefix.
#ifndef VORNATHEL_INSTALL_DATA_DIR
#define VORNATHEL_INSTALL_DATA_DIR "/usr/local/share/vornathel"
// Relative to the folder of the executable: /usr/local/bin joined with this becomes
// /usr/local/share/vornathel.
#define VORNATHEL_DATA_FROM_BIN "../share/vornathel"
#endif

namespace hosts {

namespace fs = std::filesystem;

namespace {

// The names are looked up exactly as spelled here, so upper and lower case matter on a file system
// that tells them apart.
constexpr std::array<std::string_view, 6> data_files{
    "KRZ-TILE.DAT", "KRZ-MAP.DAT", "KRZ-CHK.DAT", "krz-ret.dat", "krz-tex1.dat", "krz-tex2.dat"};

// An entry of that name of any kind counts: the game then reports it as it finds it.
bool holds_a_data_file(const fs::path& dir) {
  // With an error code the test does not throw on a file system error; a folder that cannot be
  // examined counts as not holding the file.
  std::error_code ec;
  for (std::string_view name : data_files)
    if (fs::exists(dir / name, ec)) return true;
  return false;
}

// Stricter than holds_a_data_file: an installed folder is taken only when complete, so an
// incomplete one lets the search go on to the next.
bool holds_every_data_file(const fs::path& dir) {
  std::error_code ec;
  for (std::string_view name : data_files)
    if (!fs::is_regular_file(dir / name, ec)) return false;
  return true;
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  // getenv returns null for an unset variable, and a std::string must not be built from null.
  // Unset and empty therefore look the same to the callers.
  return value ? value : "";
}

// HOME comes first, then the user's entry in the password database. The result is empty when
// neither names a folder.
std::string home_folder() {
  std::string home = environment("HOME");
  if (home.empty())
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
  return home;
}

}  // namespace

fs::path user_save_dir(const std::string& xdg_data_home, const std::string& home) {
  // A relative XDG_DATA_HOME is to be ignored, as the XDG base-directory rules say.
  fs::path base = !xdg_data_home.empty() && fs::path(xdg_data_home).is_absolute()
                      ? fs::path(xdg_data_home)
                      : fs::path(home) / ".local" / "share";
  return base / "vornathel";
}

GamePaths find_game_paths(const Places& places) {
  // The order of these tests is the rule. The option wins without any look at the disk, and an
  // empty second path keeps the save beside the data; only an installed folder gets a separate
  // save folder.
  if (places.data_option) return {*places.data_option, {}};
  if (holds_a_data_file(places.current_dir)) return {places.current_dir, {}};
  for (const fs::path& dir : places.installed_data)
    if (holds_every_data_file(dir)) return {dir, user_save_dir(places.xdg_data_home, places.home)};
  return {places.current_dir, {}};
}

Places places_of_this_process(std::optional<fs::path> data_option) {
  Places places;
  places.data_option = std::move(data_option);
  std::error_code ec;
  // On Linux this link names the running executable, wherever it was started from. If it cannot be
  // read, the folder fixed at build time is the one candidate left.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) places.installed_data.push_back((exe.parent_path() / VORNATHEL_DATA_FROM_BIN).lexically_normal());
  places.installed_data.emplace_back(VORNATHEL_INSTALL_DATA_DIR);
  places.xdg_data_home = environment("XDG_DATA_HOME");
  places.home = home_folder();
  return places;
}

fs::path screenshot_dir(const fs::path& current_dir, const fs::path& pictures, const fs::path& home,
                        const std::function<bool(const fs::path&)>& writable) {
  // The pictures folder and home may be empty when unknown, and are then passed over.
  for (const fs::path& dir : {current_dir, pictures, home})
    if (!dir.empty() && writable(dir)) return dir;
  return current_dir;
}

fs::path pictures_dir(const std::string& xdg_pictures_dir, const std::string& user_dirs, const std::string& home) {
  if (!xdg_pictures_dir.empty()) return xdg_pictures_dir;
  // Lines of the form XDG_PICTURES_DIR="$HOME/Pictures" or ="/absolute/path".
  std::istringstream lines(user_dirs);
  // The opening quote is part of the key, so the search for the closing quote starts just after
  // it.
  constexpr std::string_view key = "XDG_PICTURES_DIR=\"";
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(key, 0) != 0) continue;
    size_t end = line.find('"', key.size());
    if (end == std::string::npos) continue;
    std::string value = line.substr(key.size(), end - key.size());
    // "$HOME" is 5 characters long: with home /home/player, "$HOME/Pictures" becomes
    // /home/player/Pictures. A value that is neither of this form nor absolute is skipped, and the
    // search goes on with the next line.
    if (value.rfind("$HOME", 0) == 0) return fs::path(home + value.substr(5)).lexically_normal();
    if (!value.empty() && value[0] == '/') return value;
  }
  return {};
}

fs::path screenshot_dir_of_this_process() {
  std::string home = home_folder();
  std::string config = environment("XDG_CONFIG_HOME");
  fs::path config_dir = !config.empty() && fs::path(config).is_absolute() ? fs::path(config) : fs::path(home) / ".config";
  // A missing file is no error: the text stays empty, and pictures_dir then has just the
  // environment variable to go by.
  std::ifstream in(config_dir / "user-dirs.dirs");
  std::stringstream user_dirs;
  user_dirs << in.rdbuf();
  auto writable = [](const fs::path& dir) {
    std::error_code ec;
    // The directory test is needed because access also succeeds on a writable plain file.
    return fs::is_directory(dir, ec) && access(dir.c_str(), W_OK) == 0;
  };
  return screenshot_dir(".", pictures_dir(environment("XDG_PICTURES_DIR"), user_dirs.str(), home), home, writable);
}

std::string paths_help() {
  return std::string(
             "Data and saves: with --data DIR, the data files and the save file KRZ-SAV.DAT are in DIR.\n"
             "Otherwise, started in a folder that holds the data files, the game reads them there and\n"
             "keeps KRZ-SAV.DAT beside them; started anywhere else, it reads the installed data of\n") +
         VORNATHEL_INSTALL_DATA_DIR +
         " and keeps KRZ-SAV.DAT in $XDG_DATA_HOME/vornathel\n"
         "(default ~/.local/share/vornathel), making that folder on the first save.\n"
         "Screenshots (F12) go to the current folder, or when it cannot be written to the pictures\n"
         "folder ($XDG_PICTURES_DIR) or the home folder.\n";
}

}  // namespace hosts
