#!/bin/sh
# Plays the balance-test scene headless three times: twice with one seed, which must give
# the same entries, hits, deaths and end, and once with another seed, which must not. In
# both battles every unit kind that entered must land blows and take them.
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

# A blast the kind sets off as it falls lands hits of no attacker in the frame it fires.
blasted() {
    awk -v k="$1" '$4 == "skill" && ($5 == "Bomb" || $5 == "Explosion") && $7 == k { f[$3] = 1 }
        $4 == "hit" && $(NF - 1) == "skill" && ($NF == "Bomb" || $NF == "Explosion") && ($3 in f) { found = 1 }
        END { exit !found }' "$2"
}
# Every kind that fights (copies of one template share their name) hits (a bomb by its
# blast) and is hit; the avatar seeks no targets of its own.
every_kind_fights() {
    kinds=$(grep -v ', not fighting$' "$work/$1.txt" | sed -n 's/.* enter \([^ ]*\) at .*/\1/p' | sort -u)
    [ -n "$kinds" ] || fail "seed $2: no unit entered"
    for kind in $kinds; do
        grep -q " hit [^ ]* at ([^)]*) by $kind at " "$work/$1.txt" || blasted "$kind" "$work/$1.txt" ||
            fail "seed $2: $kind landed no blow"
        grep -q " hit $kind at " "$work/$1.txt" || fail "seed $2: $kind took no blow"
    done
    echo "seed $2: $(echo $kinds | wc -w) kinds hit and were hit, $(grep -c ' hit ' "$work/$1.txt") hits," \
        "$(grep -c ' death ' "$work/$1.txt") deaths"
}

play first "$seed"
play second "$seed"
play other "$other"
grep -q '^\[error\]' "$work/first/client.log" && fail "errors were logged"
grep -q ' death ' "$work/first.txt" || fail "no death was logged"
grep -q ' side won' "$work/first.txt" || fail "no side won in $seconds seconds"
cmp -s "$work/first.txt" "$work/second.txt" || { diff "$work/first.txt" "$work/second.txt" | head -20 >&2; fail "one seed, two battles"; }
cmp -s "$work/first.txt" "$work/other.txt" && fail "seeds $seed and $other gave the same battle"
every_kind_fights first "$seed"
every_kind_fights other "$other"
grep ' side won' "$work/first.txt"
rm -rf "$work"
