#!/bin/sh
# Plays one online run twice on one seed, the second time with the server's answers of
# the given paths held back (a slow network): both runs' battle logs must read the same,
# frame for frame once counted from the battle scene's first line and, from the start on,
# from the confirmed start.
# run_online_replay.sh RUN_ONLINE SERVER CLIENT SEED SOURCE_DIR NAME SCRIPT ACCOUNT ANSWERS -- DELAY...
# DELAY: PATH=MS for the second run.
set -e
run=$1 server=$2 client=$3 seed=$4 source=$5 name=$6 script=$7 account=$8 answers=$9
shift 9
[ "$1" = "--" ] && shift
delays=
for d in "$@"; do delays="$delays --delay $d"; done
work="${TMPDIR:-/tmp}/farm-online-replay-$name-$$"
rm -rf "$work"; mkdir -p "$work"
trap 'rm -rf "$work"' EXIT

# The battle lines with their frames counted from the confirmed start; before it, the
# field's set-up lines in their order, without frames (the scene loads a frame sooner or
# later with the answers).
battle_log() {
    grep -o 'balance: .*' "$1" | awk '
        { frame = $3 + 0 }
        / the battle starts$/ { origin = frame; started = 1 }
        { $3 = started ? "+" (frame - origin) : "~"; print }' > "$2"
}

play() {
    # shellcheck disable=SC2086 # one word per option
    sh "$run" "$server" "$client" "$seed" "$source" "$name-$1" "$script" "$account" "$answers" -- --battle-log $2 \
        > "$work/$1.out" 2>&1 || { cat "$work/$1.out" >&2; exit 1; }
    battle_log "$work/$1.out" "$work/$1.txt"
}

play first ""
play slow "$delays"
grep -q ' the battle starts$' "$work/first.txt" || { echo "the battle never started" >&2; exit 1; }
grep -q ' hit ' "$work/first.txt" || { echo "no blow was struck" >&2; exit 1; }
if ! cmp -s "$work/first.txt" "$work/slow.txt"; then
    diff "$work/first.txt" "$work/slow.txt" | head -20 >&2
    echo "one seed, two battles: the slow answers moved the battle" >&2
    exit 1
fi
echo "$(grep -c ' hit ' "$work/first.txt") hits, $(grep -c ' death ' "$work/first.txt") deaths, the same with the answers held back"
