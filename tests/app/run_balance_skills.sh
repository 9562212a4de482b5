#!/bin/sh
# Plays the balance-test scene headless once per seed and checks its skills: every skill kind a
# unit of the scene carries (a "slot" line) fires at least once (a "skill" line) and has
# its effect: a condition kind lands ("condition" line), a heal raises hp ("heal" line,
# of the caster for its own heals, of the target for an ally's), a shield absorbs a blow
# ("shield ... absorbs"), a charge strikes ("skill Rush" hits), a summoner's servants enter ("enter" of a kind new to the
# field, at its side), a revived unit enters again healed, an attack kind hits its target, an explosion or a trap lands a
# hit of its own (a hit line ending "skill KIND"), a ghost turns ghostly, a teleport lands its caster
# somewhere else, an area spell's tick reaches a unit inside it and the spell unit leaves
# after its last, a dash carries its caster to a blow of its own ("skill Dash" hit),
# a unit that fuses, splits or spawns is followed near it by monsters of another kind
# ("enter" lines), a shatter reaction lands ("shatter ... lands"), a bomb's blast lands a
# hit ("skill Bomb") and a unit that gets away is next seen farther from its foe; a hunter
# grows and strikes the unit it picked by its set type, a strong-type blow is raised and
# lands, and a dispel takes off conditions its allies had taken. A leader's buffs raise the numbers of another unit that enters after it (a "condition
# LeaderBuff" line naming each raised number from its base), and a unit that strikes back
# has its revenge rate raised and, once struck, strikes back (a "revenge" line) with a blow
# of its own within a second.
# Every launch pattern and projectile motion is carried by some unit (a
# "launcher" line; a trap's when a SpawnTrap slot is fielded), and each carried one is
# launched and acts: within five seconds
# of one of its launches its caster lands a hit, or its target is healed or takes a
# condition; a boomerang's caster also lands a cut of its way back.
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
# Fields: $3 frame, $4 what; launcher: $5 pattern, $6 motion; launch: $5 pattern, $6 motion,
# $8 caster, $13 target; hit: $10 attacker; skill: $5 kind, $7 caster, $9 $10 its place, $12 target; hit, heal,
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
$4 == "heal" { hpl[nh] = $7 $8 }
$4 == "leave" { nl++; lf[nl] = $3; ln[nl] = $5 }
$4 == "hit" && $(NF - 1) == "skill" { nd++; df[nd] = $3; dk[nd] = $NF; da[nd] = $10; dp[nd] = $12 $13 }
$4 == "shatter" && $6 == "lands" { nsh++; sf[nsh] = $3; sk[nsh] = $5 }
$4 == "launcher" { carriedP[$5] = 1; carriedM[$6] = 1 }
$4 == "slot" && $5 == "SpawnTrap" { carriedM["Trap"] = 1 }
$4 == "launch" { nla++; laf[nla] = $3; lp[nla] = $5; lm[nla] = $6; lc[nla] = $8; lt[nla] = $13 }
$4 == "hit" { hb[nx] = $10 }
$4 == "hit" { xvp[nx] = $7 $8; xap[nx] = $12 $13 }
$4 == "condition" && $11 == "removes" { rem[nc] = $12 }
$4 == "skill" && $(NF - 4) == "blow" && $(NF - 1) == "to" { raisedFrom[$5, n] = $(NF - 3) + 0; raisedTo[$5, n] = $NF + 0 }
$4 == "condition" { cd[nc] = match($0, /\), /) ? substr($0, RSTART + 3) : "" }
$4 == "revenge" { nr++; rf[nr] = $3; ru[nr] = $5; rp[nr] = $7 $8 }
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
# The distance between two logged places, "(x,z)".
function apart(p, q,   a, b) {
    gsub(/[()]/, "", p); gsub(/[()]/, "", q); split(p, a, ","); split(q, b, ",")
    return sqrt((a[1] - b[1]) ^ 2 + (a[2] - b[2]) ^ 2)
}
# A tick of the area spell (heal or haste) reaches, in its own frame, another unit inside
# it: the shipped spells reach 5 m, a body stands up to half a metre further.
function spelled(kind,   i, j) {
    for (i = 1; i <= fires[kind]; i++) {
        if (kind == "SpellHeal")
            for (j = 1; j <= nh; j++)
                if (hf[j] == fk[kind, i] && apart(hpl[j], fp[kind, i]) > 0.1 && apart(hpl[j], fp[kind, i]) <= 5.5) return 1
        if (kind == "SpellFast")
            for (j = 1; j <= nc; j++)
                if (cf[j] == fk[kind, i] && ck[j] == "Berserk" && apart(cp[j], fp[kind, i]) > 0.1 &&
                    apart(cp[j], fp[kind, i]) <= 5.5) return 1
    }
    return 0
}
# Each spell unit leaves after its last tick: of every caster name some copy leaves, and
# no tick of that name comes after the last of them.
function gone(kind,   i, j, last, left, n) {
    for (i = 1; i <= fires[kind]; i++) if (fk[kind, i] > last[fc[kind, i]]) last[fc[kind, i]] = fk[kind, i]
    for (j = 1; j <= nl; j++) if (lf[j] > left[ln[j]]) left[ln[j]] = lf[j]
    for (n in last) if (!(n in left) || left[n] <= last[n]) return 0
    return 1
}
# The dasher lands a blow of its dash within ten seconds, somewhere other than where
# it set off.
function dashed(kind,   i, j) {
    for (i = 1; i <= fires[kind]; i++)
        for (j = 1; j <= nd; j++)
            if (dk[j] == kind && da[j] == fc[kind, i] && df[j] >= fk[kind, i] && df[j] <= fk[kind, i] + 600 &&
                apart(dp[j], fp[kind, i]) > 1) return 1
    return 0
}
# Monsters of another kind than the caster enter within reach of it inside the window
# of a fire: what it fused into, split into, broke open into or let out.
function changed(kind, window, reach,   i, j, dx, dz) {
    for (i = 1; i <= fires[kind]; i++)
        for (j = 1; j <= ne; j++) {
            if (ef[j] < fk[kind, i] || ef[j] > fk[kind, i] + window || en[j] == fc[kind, i]) continue
            dx = ex[j] - fx[kind, i]; dz = ez[j] - fz[kind, i]
            if (dx * dx + dz * dz <= reach * reach) return 1
        }
    return 0
}
# The reaction of a shattered unit shows within two seconds of its death.
function landed(kind,   i, j) {
    for (i = 1; i <= fires[kind]; i++)
        for (j = 1; j <= nsh; j++) if (sk[j] == kind && sf[j] >= fk[kind, i] && sf[j] <= fk[kind, i] + 120) return 1
    return 0
}
# Launch i is followed within 300 frames by a hit of its caster, a heal or a condition of its target.
function launch_acts(i,   j) {
    for (j = 1; j <= nx; j++) if (xf[j] >= laf[i] && xf[j] <= laf[i] + 300 && hb[j] == lc[i]) return 1
    for (j = 1; j <= nh; j++) if (hf[j] >= laf[i] && hf[j] <= laf[i] + 300 && hu[j] == lt[i]) return 1
    for (j = 1; j <= nc; j++) if (cf[j] >= laf[i] && cf[j] <= laf[i] + 300 && cu[j] == lt[i]) return 1
    return 0
}
# The caster of a boomerang lands a cut of its way back ("skill Boomerang" hit) within five
# seconds of one of its launches.
function returned(motion,   i, j) {
    for (i = 1; i <= nla; i++) {
        if (lm[i] != motion) continue
        for (j = 1; j <= nd; j++) if (dk[j] == motion && da[j] == lc[i] && df[j] >= laf[i] && df[j] <= laf[i] + 300) return 1
    }
    return 0
}
# Each carried pattern (column 1 of a launch) or motion (column 2) launches and acts.
function launches_act(carried, column, what,   k, i, n, acted, bad) {
    for (k in carried) {
        n = 0; acted = 0
        for (i = 1; i <= nla; i++) {
            if ((column == 1 ? lp[i] : lm[i]) != k) continue
            n++
            if (!acted && launch_acts(i)) acted = 1
        }
        if (!n) { print what " " k " is carried but never launched"; bad = 1 }
        else if (!acted) { print what " " k " is launched but never acts"; bad = 1 }
        else if (column == 2 && k == "Boomerang" && !returned(k)) { print what " " k " never cuts on its way back"; bad = 1 }
        else printf "%s %s: %d launch(es), acts\n", what, k, n
    }
    return bad
}
# The caster runs off: within ten seconds of a fire it is seen (hit or hitting) at least
# 2 m from where it fired and farther from the last enemy that struck it before.
function ranoff(kind,   i, j, foe, p) {
    for (i = 1; i <= fires[kind]; i++) {
        foe = ""
        for (j = 1; j <= nx; j++) if (xf[j] <= fk[kind, i] && xu[j] == fc[kind, i]) foe = xap[j]
        if (foe == "") continue
        for (j = 1; j <= nx; j++) {
            if (xf[j] <= fk[kind, i] || xf[j] > fk[kind, i] + 600) continue
            if (xu[j] == fc[kind, i]) p = xvp[j]
            else if (hb[j] == fc[kind, i]) p = xap[j]
            else continue
            if (apart(p, fp[kind, i]) >= 2 && apart(p, foe) > apart(fp[kind, i], foe)) return 1
        }
    }
    return 0
}
# The hunter takes the boost of its hunt and, within ten seconds of a pick, strikes the
# unit it picked by its set type.
function hunted(kind,   i, j, boosted) {
    for (j = 1; j <= nc; j++) if (ck[j] == kind) boosted[cu[j]] = 1
    for (i = 1; i <= fires[kind]; i++) {
        if (!(fc[kind, i] in boosted)) continue
        for (j = 1; j <= nx; j++)
            if (xf[j] >= fk[kind, i] && xf[j] <= fk[kind, i] + 600 && hb[j] == fc[kind, i] && xu[j] == ft[kind, i]) return 1
    }
    return 0
}
# A blow raised above its roll lands, in the frame of the raise, on the unit of the strong type.
function raised(kind,   i, j) {
    for (i = 1; i <= fires[kind]; i++) {
        if (raisedTo[kind, i] <= raisedFrom[kind, i]) continue
        for (j = 1; j <= nx; j++) if (xf[j] == fk[kind, i] && hb[j] == fc[kind, i] && xu[j] == ft[kind, i]) return 1
    }
    return 0
}
# A dispel takes off conditions (joined by "+") that the unit took before it.
function dispelled(kind,   j, i, n, k, names, found) {
    for (j = 1; j <= nc; j++) {
        if (ck[j] != kind || rem[j] == "" || rem[j] == "nothing") continue
        n = split(rem[j], names, "+"); found = 0
        for (k = 1; k <= n; k++)
            for (i = 1; i < j; i++) if (ck[i] == names[k] && cu[i] == cu[j]) { found++; break }
        if (found == n) return 1
    }
    return 0
}
# Every "NAME A to B" in the detail of a condition changed its number.
function numbers_changed(detail,   items, n, i, w, m) {
    n = split(detail, items, ", ")
    for (i = 1; i <= n; i++) {
        m = split(items[i], w, " ")
        if (m < 4 || w[m - 1] != "to" || w[m] + 0 == w[m - 2] + 0) return 0
    }
    return n > 0
}
# Another unit than the leader enters after its fire with the buffs of the lead raising its numbers.
function led(kind,   i, j) {
    for (i = 1; i <= fires[kind]; i++)
        for (j = 1; j <= nc; j++)
            if (ck[j] == kind && cf[j] >= fk[kind, i] && cu[j] != fc[kind, i] && numbers_changed(cd[j])) return 1
    return 0
}
# The revenge rate of the caster is raised, and a unit of its name strikes back and lands a blow
# from where it stands within 60 frames.
function avenged(kind,   i, j, k, rate) {
    for (j = 1; j <= nc; j++)
        if (ck[j] == kind && cd[j] ~ /^revenge rate / && numbers_changed(cd[j])) rate = 1
    if (!rate) return 0
    for (i = 1; i <= fires[kind]; i++)
        for (j = 1; j <= nr; j++) {
            if (ru[j] != fc[kind, i]) continue
            for (k = 1; k <= nx; k++)
                if (xf[k] >= rf[j] && xf[k] <= rf[j] + 60 && hb[k] == ru[j] && apart(xap[k], rp[j]) <= 1) return 1
        }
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
        else if (k == "SpellHeal" || k == "SpellFast") ok = spelled(k) && gone(k)
        else if (k == "Dash") ok = dashed(k)
        else if (k == "Fusion") ok = changed(k, 480, 12)
        else if (k == "Decomposition" || k == "SpawnCheckDistance" || k == "SpawnCheckLife" || k == "SpawnBullet") ok = changed(k, 120, 8)
        else if (k ~ /^Shatter/) ok = landed(k)
        else if (k == "Bomb") ok = tagged[k]
        else if (k == "Getaway") ok = ranoff(k)
        else if (k == "SearchType") ok = hunted(k)
        else if (k == "StrongType") ok = raised(k)
        else if (k == "RangeDespell") ok = dispelled(k)
        else if (k == "LeaderBuff") ok = led(k)
        else if (k == "PersonalBuff") ok = avenged(k)
        else ok = cond[k]
        if (!ok) { print "skill " k " fires but shows no effect"; bad = 1 }
        else printf "%s: %d fire(s), acts\n", k, fires[k]
    }
    # Every launch pattern and motion is carried by some unit of the scene.
    np = split("SimpleTarget DiffusionTarget MultyStrait ChainTarget MultyDiffusionTarget ArcTarget RollingTarget " \
               "DiffusionArc LocationPoint SpawnBullet SpawnForwardLine SelfNova SelfLauncher ChainRayTarget " \
               "MultyRayTarget", patterns, " ")
    for (i = 1; i <= np; i++) if (!(patterns[i] in carriedP)) { print "pattern " patterns[i] " is carried by no unit"; bad = 1 }
    nm = split("Shooting SelfStrait Skyfall Howitzer Rolling Spawn Jumping ShootingForward Boomerang Beam PullUp Trap",
               motions, " ")
    for (i = 1; i <= nm; i++) if (!(motions[i] in carriedM)) { print "motion " motions[i] " is carried by no unit"; bad = 1 }
    if (launches_act(carriedP, 1, "pattern")) bad = 1
    if (launches_act(carriedM, 2, "motion")) bad = 1
    if (!nslots) { print "no skill slot was logged"; bad = 1 }
    exit bad
}' "$work/lines.txt" || { tail -n 30 "$work/client.log" >&2; rm -rf "$work"; exit 1; }
rm -rf "$work"
