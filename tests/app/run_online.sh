#!/bin/sh
# Starts the loopback game server, then runs the client against it on a fresh data
# folder: run_online.sh SERVER CLIENT SEED SOURCE_DIR NAME SCRIPT [ACCOUNT [ANSWERS... [-- WORD...]]]
# ANSWERS are answer files for the server (tests/support/AnswerFile.h), later ones over
# earlier ones; "-" for no account or no answers. After "--", "--setting KEY=VALUE" stores a
# setting in the fresh folder, "--seed N" replaces the fixed seed, "--delay PATH=MS" makes
# the server answer that game path so much later and every other word goes to the client
# (its phone service options); words without spaces.
# With FARM_SERVED_FILE set, the server writes there the requests it served, once the
# client is done; the run fails if it does not. The client runs on a fixed seed.
set -e
server=$1 client=$2 seed=$3 source=$4 name=$5 script=$6 account=$7
shift 6
if [ $# -gt 0 ]; then shift; fi
answers= settings= options= delays= seedopt="--seed 7"
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    if [ "$1" != "-" ]; then answers="$answers --answers $1"; fi
    shift
done
if [ $# -gt 0 ]; then
    shift
    while [ $# -gt 0 ]; do
        if [ "$1" = "--setting" ] && [ $# -gt 1 ]; then settings="$settings $2"; shift 2
        elif [ "$1" = "--seed" ] && [ $# -gt 1 ]; then seedopt="--seed $2"; shift 2
        elif [ "$1" = "--delay" ] && [ $# -gt 1 ]; then delays="$delays --delay $2"; shift 2
        else options="$options $1"; shift; fi
    done
fi
work="${TMPDIR:-/tmp}/farm-online-test-$name-$$"
served="${FARM_SERVED_FILE:-}"
rm -rf "$work"; mkdir -p "$work"
set -- "$work/address"
# shellcheck disable=SC2086 # one word per option and file; the paths have no spaces
set -- "$@" $answers $delays
if [ -n "$served" ]; then
    rm -f "$served"; mkdir -p "$(dirname "$served")"
    set -- "$@" --served "$served"
fi
"$server" "$@" &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -rf "$work"' EXIT
i=0
while [ ! -s "$work/address" ] && [ $i -lt 100 ]; do sleep 0.05; i=$((i + 1)); done
if [ ! -s "$work/address" ]; then echo "the loopback game server did not start" >&2; exit 1; fi
entry=$(cat "$work/address")
if [ "$account" = "-" ]; then account=""; fi
# Settings alone go into a folder with no account: the title then offers its sign-in.
if [ -n "$account" ] || [ -n "$settings" ]; then "$seed" "$work/data" --account "$account" $settings; fi
status=0
"$client" --data-dir "$work/data" --resources "$source/resources" --streaming "$source/streaming" \
    --entry "$entry" --script "$script" $seedopt \
    --store-item farm_gem_100:12.99:USD --store-item farm_starter_pack:4.99:USD \
    --store-item farm_gem_1200:99.99:USD $options || status=$?
if [ $status -ne 0 ]; then cat "$work/data/client.log" >&2 || true; fi
kill $pid 2>/dev/null || true
wait $pid || true
if [ -n "$served" ] && [ ! -f "$served" ]; then
    echo "the loopback game server did not write $served" >&2
    [ $status -ne 0 ] || status=1
fi
exit $status
