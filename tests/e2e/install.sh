# The install: the file list under DESTDIR, the installed game started from an empty home folder
# finding its data and keeping its saves in the player's data folder (or beside data in the
# current folder, or in --data), the validators on the desktop entry, metadata and manual page,
# and the uninstall leaving nothing behind.
. "$(dirname "$0")/lib.sh"
set -e
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$BUILD_DIR/CMakeCache.txt")
bindir=$(sed -n 's/^CMAKE_INSTALL_BINDIR:PATH=//p' "$BUILD_DIR/CMakeCache.txt")
stage=$work/stage
root=$stage$prefix
id=net.quorvane.Vornathel

DESTDIR=$stage cmake --install "$BUILD_DIR" > "$work/install.log" || fail "install: $(cat "$work/install.log")"
expected=$(
  echo "$bindir/vornathel"
  for f in KRZ-TILE.DAT KRZ-MAP.DAT KRZ-CHK.DAT krz-ret.dat krz-tex1.dat krz-tex2.dat; do echo "share/vornathel/$f"; done
  echo "share/applications/$id.desktop"
  echo "share/metainfo/$id.metainfo.xml"
  for s in 16 24 32 48 64 128 256; do echo "share/icons/hicolor/${s}x$s/apps/$id.png"; done
  echo share/man/man6/vornathel.6.gz
  echo share/doc/vornathel/copyright
  echo share/doc/vornathel/changelog.gz
)
got=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||')
[ "$(sort <<<"$got")" = "$(sort <<<"$expected")" ] || fail "installed files differ: $(diff <(sort <<<"$expected") <(sort <<<"$got"))"
[ -x "$root/$bindir/vornathel" ] || fail "the game is not executable"
grep -qxF "Exec=$prefix/$bindir/vornathel" "$root/share/applications/$id.desktop" || fail "the menu entry starts another program"
[ "$(find "$root/share" -type f ! -perm 644 | wc -l)" = 0 ] || fail "data and documents are not all mode 644"
for s in 16 48 256; do
  file "$root/share/icons/hicolor/${s}x$s/apps/$id.png" | grep -q "PNG image data, $s x $s" || fail "icon ${s}x$s"
done
cmp -s "$root/share/vornathel/krz-ret.dat" "$GAME_DIR/krz-ret.dat" || fail "the installed data is not the build's"

game=$root/$bindir/vornathel
menu='"1" "2" wait:20000 enter wait:1000'
expect_menu() {
  [ "$status" = 0 ] || fail "status $status: $(cat "$work/stderr.txt")"
  expect_line "Choose your option:"
  expect_line "   ► FILE 1 : Empty."
}
# run_game_in FOLDER [VAR=value...] GAME OPTIONS...: the menu keys, started in FOLDER, without
# the caller's XDG_DATA_HOME.
run_game_in() {
  local folder=$1; shift
  printf '%s\n' "$menu" > "$work/keys.txt"
  set +e
  (cd "$folder" && env -u XDG_DATA_HOME "$@") 2> "$work/stderr.txt"
  status=$?
  set -e
}
headless=(--headless --seed 1 --keys "$work/keys.txt" --screen-text "$work/screen.txt" --idle-seconds 1)

# From an empty home folder, no XDG_DATA_HOME: the installed data, the save in ~/.local/share.
home=$work/home
mkdir -p "$home"
run_game_in "$home" HOME="$home" "$game" "${headless[@]}"
expect_menu
[ "$(stat -c %s "$home/.local/share/vornathel/KRZ-SAV.DAT")" = 130 ] || fail "no new save file in ~/.local/share/vornathel"
[ "$(ls -A "$home" | tr '\n' ' ')" = ".local " ] || fail "the home folder gained more than .local: $(ls -A "$home")"

# XDG_DATA_HOME decides where the save folder is made.
run_game_in "$home" HOME="$home" XDG_DATA_HOME="$work/xdg" "$game" "${headless[@]}"
expect_menu
[ -f "$work/xdg/vornathel/KRZ-SAV.DAT" ] || fail "no save file in \$XDG_DATA_HOME/vornathel"

# Started in a folder with the data files: data and save there, as the original game.
mkdir -p "$work/here"
cp "$GAME_DIR"/KRZ-TILE.DAT "$GAME_DIR"/KRZ-MAP.DAT "$GAME_DIR"/KRZ-CHK.DAT "$GAME_DIR"/krz-ret.dat \
   "$GAME_DIR"/krz-tex1.dat "$GAME_DIR"/krz-tex2.dat "$work/here/"
rm -rf "$work/xdg"
run_game_in "$work/here" HOME="$home" XDG_DATA_HOME="$work/xdg" "$game" "${headless[@]}"
expect_menu
[ -f "$work/here/KRZ-SAV.DAT" ] || fail "no save file beside the data in the current folder"
[ ! -e "$work/xdg" ] || fail "the player's data folder was touched"

# --data wins over both.
mkdir -p "$work/given"
cp "$work/here"/*.DAT "$work/here"/*.dat "$work/given/"
rm "$work/given/KRZ-SAV.DAT"
run_game_in "$work/here" HOME="$home" XDG_DATA_HOME="$work/xdg" "$game" "${headless[@]}" --data "$work/given"
expect_menu
[ -f "$work/given/KRZ-SAV.DAT" ] || fail "no save file in the --data folder"

# --help names the data folder compiled in and where saves go.
"$game" --help > "$work/help.txt"
grep -qF "$prefix/share/vornathel" "$work/help.txt" || fail "--help does not name $prefix/share/vornathel"
grep -qF '~/.local/share/vornathel' "$work/help.txt" || fail "--help does not say where saves go"

# The validators a packager runs, when installed (make test installs them).
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$root/share/applications/$id.desktop" || fail "desktop-file-validate"
fi
if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml" > "$work/appstream.txt" ||
    fail "appstreamcli: $(cat "$work/appstream.txt")"
fi
if command -v man > /dev/null; then
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
    "$root/share/man/man6/vornathel.6.gz" 2>&1 > /dev/null)
  [ -z "$warnings" ] || fail "the manual page: $warnings"
  zcat "$root/share/man/man6/vornathel.6.gz" | grep -qF "$prefix/share/vornathel" || fail "the manual page names another data folder"
fi

# The uninstall removes every installed file and the game's own folders.
DESTDIR=$stage cmake -DBUILD_DIR="$BUILD_DIR" -P "$SOURCE_DIR/cmake/uninstall.cmake" > "$work/uninstall.log" ||
  fail "uninstall: $(cat "$work/uninstall.log")"
left=$(find "$stage" -type f -o -type l)
[ -z "$left" ] || fail "left after the uninstall: $left"
[ ! -e "$root/share/vornathel" ] && [ ! -e "$root/share/doc/vornathel" ] || fail "the game's folders are left"
echo "install, run and uninstall: ok"
