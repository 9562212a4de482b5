#!/bin/sh
# Plays the balance-test scene headless once per seed and checks its skills: every skill kind a
# unit of the scene carries (a "slot" line) fires at least once (a "skill" line) and has
# its effect: a condition kind lands ("condition" line), a heal raises hp ("heal" line,
# of the caster for its own heals, of the target for an ally's), a shield absorbs a blow
# ("shield ... absorbs"), a charge strikes ("skill Rush" hits), a summoner's servants enter ("enter" of a kind new to the
# field, at its side), a revived unit enters again healed, an attack kind hits its target, an explosion or a trap lands a
# hit of its own (a hit line ending "skill KIND"), a ghost turns ghostly, a teleport lands its caster
# somewhere else.
# run_balance_skills.sh CLIENT SOURCE_DIR SECONDS SEED...
set -e
if [ $# -gt 4 ]; then
    # Several seeds: one battle each, checked in turn.
    client=$1 source=$2 seconds=$3
    shift 3
    for seed in "$@"; do
        echo "seed $seed:"
        sh "$0" "$client" "$source" "$seconds" "$seed"
    done
    exit 0
fi
client=$1 source=$2 seconds=$3 seed=$4
work="${TMPDIR:-/tmp}/farm-balance-skills-$$"
rm -rf "$work"
mkdir -p "$work"
"$client" --offline --scene BalanceTest --seconds "$seconds" --seed "$seed" --data-dir "$work" \
    --resources "$source/resources" --streaming "$source/streaming" 2>/dev/null || true
grep -o 'balance: .*' "$work/client.log" > "$work/lines.txt" || true
if grep -q '^\[error\]' "$work/client.log"; then
    grep '^\[error\]' "$work/client.log" | head -5 >&2
    echo "errors were logged" >&2
    rm -rf "$work"
    exit 1
fi
# Fields: $3 frame, $4 what; skill: $5 kind, $7 caster, $9 $10 its place, $12 target; hit, heal,
# shield: $5 unit; condition, slot: $5 kind, $7 unit, $9 $10 its place.
awk '
$4 == "slot" { fielded[$5] = 1; nslots++ }
$4 == "skill" { n = ++fires[$5]; fk[$5, n] = $3; fc[$5, n] = $7; ft[$5, n] = $12; fp[$5, n] = $9 $10
                fx[$5, n] = num($9); fz[$5, n] = num($10) }
$4 == "condition" { cond[$5] = 1; nc++; cf[nc] = $3; ck[nc] = $5; cu[nc] = $7; cp[nc] = $9 $10 }
$4 == "shield" && $0 ~ / absorbs / { shields[++ns] = $3 }
$4 == "heal" { nh++; hf[nh] = $3; hu[nh] = $5 }
$4 == "enter" { ne++; ef[ne] = $3; en[ne] = $5; entered[$5, $3] = 1; ex[ne] = num($7); ez[ne] = num($8) }
$4 == "hit" { nx++; xf[nx] = $3; xu[nx] = $5; if ($(NF - 1) == "skill") tagged[$NF] = 1 }
function healed(kind, own,   i, j) {
    for (i = 1; i <= fires[kind]; i++)
        for (j = 1; j <= nh; j++)
            if (hf[j] >= fk[kind, i] && hu[j] == (own ? fc[kind, i] : ft[kind, i])) return 1
    return 0
}
function num(field) { gsub(/[^0-9.-]/, "", field); return field + 0 }
# A unit of a kind not on the field before the first fire enters within two seconds of one,
# beside the summoner (a servant stands a metre from it; guards come up to 7 m from their base).
function summoned(kind,   i, j, k, seen) {
    for (j = 1; j <= ne; j++) if (ef[j] < fk[kind, 1]) seen[en[j]] = 1
    for (i = 1; i <= fires[kind]; i++)
        for (j = 1; j <= ne; j++)
            if (ef[j] >= fk[kind, i] && ef[j] <= fk[kind, i] + 120 && !(en[j] in seen) &&
                (ex[j] - fx[kind, i]) ^ 2 + (ez[j] - fz[kind, i]) ^ 2 <= 4) return 1
    return 0
}
# The fallen caster enters again with the hit points its revival gave.
function revived(kind,   i, j) {
    for (i = 1; i <= fires[kind]; i++)
        for (j = 1; j <= nh; j++)
            if (hf[j] > fk[kind, i] && hu[j] == fc[kind, i] && ((hu[j], hf[j]) in entered)) return 1
    return 0
}
# The caster lands somewhere other than where it fired.
function moved(kind,   i, j) {
    for (i = 1; i <= fires[kind]; i++)
        for (j = 1; j <= nc; j++)
            if (ck[j] == kind && cf[j] >= fk[kind, i] && cu[j] == fc[kind, i] && cp[j] != fp[kind, i]) return 1
    return 0
}
function shielded(kind,   i, j) {
    for (i = 1; i <= fires[kind]; i++)
        for (j = 1; j <= ns; j++) if (shields[j] >= fk[kind, i]) return 1
    return 0
}
function struck(kind, window,   i, j) {
    for (i = 1; i <= fires[kind]; i++)
        for (j = 1; j <= nx; j++)
            if (xf[j] >= fk[kind, i] && xf[j] <= fk[kind, i] + window && xu[j] == ft[kind, i]) return 1
    return 0
}
END {
    bad = 0
    for (k in fielded) {
        if (!fires[k]) { print "skill " k " is fielded but never fires"; bad = 1; continue }
        if (k == "Heal" || k == "PassiveDrainBlood") ok = healed(k, 1)
        else if (k == "RangeHeal") ok = healed(k, 0)
        else if (k == "Shield") ok = shielded(k)
        else if (k == "SpawnServant") ok = summoned(k)
        else if (k == "Revive") ok = revived(k)
        else if (k == "TeleportDash") ok = moved(k)
        else if (k == "AddAttack" || k == "AddAttackNova" || k == "AddAttackRange") ok = struck(k, 240)
        else if (k == "Explosion" || k == "SpawnTrap" || k == "Rush") ok = tagged[k]
        else ok = cond[k]
        if (!ok) { print "skill " k " fires but shows no effect"; bad = 1 }
        else printf "%s: %d fire(s), acts\n", k, fires[k]
    }
    if (!nslots) { print "no skill slot was logged"; bad = 1 }
    exit bad
}' "$work/lines.txt" || { tail -n 30 "$work/client.log" >&2; rm -rf "$work"; exit 1; }
rm -rf "$work"
