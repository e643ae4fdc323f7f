# Play on a small made-up world: the opening talk, the start door, crossing into the next
# screen, and the save question writing the slot.
. "$(dirname "$0")/lib.sh"
set -e
make_sand_world 46:2:14:C

pages=""
for i in $(seq 1 12); do pages="$pages wait:4000 \"x\""; done
keys='"1" "2"  # English, Lite
wait:20000 enter  # past the studio intro, into the menu
wait:3000 enter   # file 1, a new game
wait:3000 "HERO" enter
'"$pages"'        # the opening texts
wait:3000
up right right right right right right right right   # from (3,6) to the opening talk at (2,14)
'"$pages"'
wait:2000 left left left left down down down down down down down down   # to (10,9): the door opens
down down         # through the door into screen 56
wait:2000 "S" "Y" wait:1000 "x"   # save, then past the confirmation
wait:2000'
run_game "$keys" --data "$work" --idle-seconds 3
[ "$status" = 0 ] || fail "status $status: $(cat "$work/stderr.txt")"

# Slot 1: the name, flags 0 and 1 (the talk and the door), energy 5, no spray, check 7.
slot=$(head -c 24 "$work/KRZ-SAV.DAT" | od -An -tu1 | tr -s ' \n' ' ')
expected=" 72 69 82 79 32 32 32 32 32 32 224 128 128 128 128 128 128 128 128 128 45 40 42 35 "
[ "$slot" = "$expected" ] || fail "slot 1 is '$slot', expected '$expected'"
expect_line "                                 Energy:"
echo ok
