#!/bin/sh
# Runs the client on a fresh data folder: run_client.sh CLIENT SEED SOURCE_DIR NAME SCRIPT [USER_DATA LAST_CLEAR_ZONE] -- CLIENT_OPTIONS...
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
status=0
"$client" --data-dir "$data" --resources "$source/resources" --streaming "$source/streaming" --script "$script" "$@" || status=$?
if [ $status -ne 0 ]; then cat "$data/client.log" >&2 || true; fi
rm -rf "$data"
exit $status
