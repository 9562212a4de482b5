#!/bin/sh
# Runs the client on a fresh data folder: run_client.sh CLIENT SEED SOURCE_DIR NAME SCRIPT [USER_DATA LAST_CLEAR_ZONE] -- CLIENT_OPTIONS...
# SCRIPT may name several scripts joined by ":": one start of the client each, in turn, on
# the same data folder (the next start of the same player). A script's "#expect-log N REGEX"
# lines ask that at least N lines of that start's client.log match REGEX (grep -E).
set -e
client=$1 seed=$2 source=$3 name=$4 script=$5
shift 5
data="${TMPDIR:-/tmp}/farm-client-test-$name-$$"
rm -rf "$data"
if [ "$1" != "--" ]; then
    "$seed" "$data" "$1" "$2"
    shift 2
fi
shift
# client.log grows over the starts: a start's lines are those after the line count before it.
check_log() {
    grep '^#expect-log ' "$1" | while read -r _ count pattern; do
        got=$(tail -n +"$(($2 + 1))" "$data/client.log" | grep -cE -- "$pattern" || true)
        echo "client.log: $got line(s) match \"$pattern\", wanted $count or more"
        [ "$got" -ge "$count" ] || exit 1
    done
}
status=0
rest=$script
while [ -n "$rest" ]; do
    one=${rest%%:*}
    case $rest in *:*) rest=${rest#*:} ;; *) rest= ;; esac
    before=$(cat "$data/client.log" 2>/dev/null | wc -l)
    "$client" --data-dir "$data" --resources "$source/resources" --streaming "$source/streaming" --script "$one" "$@" || status=$?
    [ $status -ne 0 ] || check_log "$one" "$before" || status=1
    [ $status -eq 0 ] || break
done
if [ $status -ne 0 ]; then cat "$data/client.log" >&2 || true; fi
rm -rf "$data"
exit $status
