#!/bin/sh
# Plays the balance-test scene headless three times: twice with one seed, which must give
# the same hits, deaths and end, and once with another seed, which must not.
# run_balance_test.sh CLIENT SOURCE_DIR SECONDS SEED OTHER_SEED
set -e
client=$1 source=$2 seconds=$3 seed=$4 other=$5
work="${TMPDIR:-/tmp}/farm-balance-test-$$"
rm -rf "$work"
mkdir -p "$work"

play() {
    mkdir -p "$work/$1"
    "$client" --offline --scene BalanceTest --seconds "$seconds" --seed "$2" --data-dir "$work/$1" \
        --resources "$source/resources" --streaming "$source/streaming" 2>/dev/null
    grep -o 'balance: .*' "$work/$1/client.log" > "$work/$1.txt" || true
}

fail() {
    echo "$1" >&2
    tail -n 40 "$work/first/client.log" >&2
    rm -rf "$work"
    exit 1
}

play first "$seed"
play second "$seed"
play other "$other"
grep -q '^\[error\]' "$work/first/client.log" && fail "errors were logged"
grep -q ' hit ' "$work/first.txt" || fail "no hit was logged"
grep -q ' death ' "$work/first.txt" || fail "no death was logged"
grep -q ' side won' "$work/first.txt" || fail "no side won in $seconds seconds"
cmp -s "$work/first.txt" "$work/second.txt" || { diff "$work/first.txt" "$work/second.txt" | head -20 >&2; fail "one seed, two battles"; }
cmp -s "$work/first.txt" "$work/other.txt" && fail "seeds $seed and $other gave the same battle"
grep ' side won' "$work/first.txt"
echo "$(grep -c ' hit ' "$work/first.txt") hits, $(grep -c ' death ' "$work/first.txt") deaths"
rm -rf "$work"
