#!/bin/sh
# Starts the client on a copy of the resources without one table and checks that the
# start names it: run_missing_table.sh CLIENT SOURCE_DIR TABLE
set -e
client=$1 source=$2 table=$3
work="${TMPDIR:-/tmp}/farm-client-missing-table-$$"
rm -rf "$work"
mkdir -p "$work/data"
cp -r "$source/resources" "$work/resources"
rm "$work/resources/$table.json"
status=0
"$client" --offline --frames 5 --data-dir "$work/data" --resources "$work/resources" --streaming "$source/streaming" \
    || status=$?
if [ $status -ne 0 ]; then
    echo "the client failed to start without $table" >&2
elif ! grep -q "client: static tables not loaded: $table" "$work/data/client.log"; then
    echo "no error naming $table in client.log" >&2
    cat "$work/data/client.log" >&2
    status=1
fi
rm -rf "$work"
exit $status
