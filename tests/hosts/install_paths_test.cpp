/*
 * Checks which folders the game uses for its data, saves, screenshots and pictures. The first test
 * builds real folders under a fresh root, puts them into a Places together with the environment's
 * values, and compares both paths that come back. The other two touch no disk: one passes a
 * made-up test of what is writable, the other passes the user-dirs text as a string.
 */
#include "hosts/install_paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "../support/test_machine.h"

namespace {

namespace fs = std::filesystem;
using hosts::Places;

// An install must hold all six to be chosen, while one of them is enough in the current folder.
// KRZ-SAV.DAT is left out because a save alone does not count as data.
const char* const every_data_file[] = {"KRZ-TILE.DAT", "KRZ-MAP.DAT", "KRZ-CHK.DAT",
                                        "krz-ret.dat", "krz-tex1.dat", "krz-tex2.dat"};

class InstallPaths : public ::testing::Test {
 protected:
  void SetUp() override { root = test_support::fresh_test_folder("vornathel-paths-"); }
  void TearDown() override { fs::remove_all(root); }

  // The name may contain slashes, as in "share/vornathel", since missing parents are created too.
  // Each temporary stream closes at the end of its statement, so the files are complete before any
  // lookup.
  fs::path folder(const std::string& name, std::initializer_list<const char*> files) {
    fs::path dir = root / name;
    fs::create_directories(dir);
    for (const char* f : files) std::ofstream(dir / f) << "x";
    return dir;
  }
  fs::path with_every_data_file(const std::string& name) {
    fs::path dir = folder(name, {});
    for (const char* f : every_data_file) std::ofstream(dir / f) << "x";
    return dir;
  }
  fs::path root;
};

TEST_F(InstallPaths, DataAndSaveFolderFollowTheOptionTheCurrentFolderAndTheInstall) {
  const fs::path cwd_data = with_every_data_file("cwd-data");
  const fs::path cwd_empty = folder("cwd-empty", {});
  const fs::path cwd_one_file = folder("cwd-one", {"krz-tex2.dat"});
  const fs::path cwd_save_only = folder("cwd-save", {"KRZ-SAV.DAT"});
  const fs::path installed = with_every_data_file("share/vornathel");
  const fs::path half_installed = folder("half/vornathel", {"KRZ-TILE.DAT", "KRZ-MAP.DAT"});
  const fs::path given = folder("given", {});
  const std::string home = (root / "home").string();
  // Never created here, like the xdg folder: the expected save folder is compared as a path only.
  const fs::path home_saves = root / "home/.local/share/vornathel";

  struct Case {
    const char* what;
    std::optional<fs::path> data_option;
    fs::path cwd;
    std::vector<fs::path> installed;
    std::string xdg_data_home;
    // An empty want_save goes with data from the option or the current folder; only an installed
    // game gets a save folder of its own.
    fs::path want_data, want_save;
  };
  const Case cases[] = {
      {"--data wins over data in the current folder", given, cwd_data, {installed}, "", given, {}},
      {"--data wins over the install", given, cwd_empty, {installed}, "/xdg", given, {}},
      {"data in the current folder: data and save there", {}, cwd_data, {installed}, "/xdg", cwd_data, {}},
      {"one data file is enough to stay (the others are reported missing)", {}, cwd_one_file, {installed}, "", cwd_one_file, {}},
      {"installed, XDG_DATA_HOME set", {}, cwd_empty, {installed}, (root / "xdg").string(), installed, root / "xdg/vornathel"},
      {"installed, XDG_DATA_HOME unset", {}, cwd_empty, {installed}, "", installed, home_saves},
      {"installed, a relative XDG_DATA_HOME is ignored", {}, cwd_empty, {installed}, "rel/dir", installed, home_saves},
      {"a save file alone is no data", {}, cwd_save_only, {installed}, "", installed, home_saves},
      {"an install without every file is passed over", {}, cwd_empty, {half_installed, installed}, "", installed, home_saves},
      {"nothing installed: the current folder, as always", {}, cwd_empty, {half_installed, root / "none"}, "", cwd_empty, {}},
  };
  for (const Case& c : cases) {
    // Values are matched by position, and the last two are both strings, so swapping them would
    // still compile.
    Places places{c.data_option, c.cwd, c.installed, c.xdg_data_home, home};
    hosts::GamePaths got = hosts::find_game_paths(places);
    EXPECT_EQ(got.data_dir, c.want_data) << c.what;
    EXPECT_EQ(got.save_dir, c.want_save) << c.what;
  }
}

TEST(ScreenshotDir, TheFirstWritableOfCurrentPicturesHome) {
  struct Case {
    std::set<std::string> writable;
    std::string pictures;
    std::string want;
  };
  const Case cases[] = {
      {{".", "/pics", "/home/p"}, "/pics", "."},
      {{"/pics", "/home/p"}, "/pics", "/pics"},
      {{"/home/p"}, "/pics", "/home/p"},
      {{"/home/p"}, "", "/home/p"},
      {{}, "/pics", "."},  // nowhere to write: the attempt fails where it always did
  };
  for (const Case& c : cases) {
    // Compares exact strings, so an empty pictures folder is never writable and the choice moves
    // on to the home folder.
    auto writable = [&](const fs::path& dir) { return c.writable.count(dir.string()) > 0; };
    EXPECT_EQ(hosts::screenshot_dir(".", c.pictures, "/home/p", writable), fs::path(c.want)) << c.want;
  }
}

TEST(PicturesDir, TheEnvironmentThenTheDesktopsUserDirs) {
  const std::string user_dirs =
      "# This file is written by xdg-user-dirs-update\n"
      "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
      "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  EXPECT_EQ(hosts::pictures_dir("/env/pics", user_dirs, "/home/p"), fs::path("/env/pics"));
  EXPECT_EQ(hosts::pictures_dir("", user_dirs, "/home/p"), fs::path("/home/p/Bilder"));
  EXPECT_EQ(hosts::pictures_dir("", "XDG_PICTURES_DIR=\"/srv/shots\"\n", "/home/p"), fs::path("/srv/shots"));
  // A commented-out entry and another folder's entry both count as no answer, which is an empty
  // path.
  EXPECT_EQ(hosts::pictures_dir("", "#XDG_PICTURES_DIR=\"$HOME/Pics\"\nXDG_MUSIC_DIR=\"$HOME/Music\"\n", "/home/p"), fs::path());
  EXPECT_EQ(hosts::pictures_dir("", "XDG_PICTURES_DIR=\"relative\"\n", "/home/p"), fs::path());
}

}  // namespace
