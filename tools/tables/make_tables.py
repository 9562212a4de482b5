#!/usr/bin/env python3
"""Writes the shipped static tables into resources/tables/.

The JSON files are what ships; this script only keeps the small data set coherent
(every id one table names in another exists, every text id exists in all three
languages). Run it after editing, then run the table check.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import popup_texts  # noqa: E402
import ready_texts  # noqa: E402
import screen_texts  # noqa: E402
import input_texts  # noqa: E402
import stage_texts  # noqa: E402
import tip_texts  # noqa: E402
import tuto_texts  # noqa: E402
import workshop_texts  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "tables")
LANGS = ("en", "kr", "jp")

ELEMENTS = {
    1: ("Fire", "불꽃", "炎"),
    2: ("Water", "물결", "水"),
    3: ("Earth", "대지", "大地"),
    4: ("Holy", "성스러운", "聖"),
    5: ("Dark", "어둠", "闇"),
}

texts = {}  # id -> (type, en, kr, jp)


def text(tid, en, kr, jp, kind=0):
    if tid in texts and texts[tid][1:] != (en, kr, jp):
        sys.exit(f"text {tid} defined twice")
    texts[tid] = (kind, en, kr, jp)
    return tid


# ---- units -------------------------------------------------------------------
AVATARS = [  # id, names, element, cool (subNum)
    (1, ("Farmer Mia", "농부 미아", "農夫ミア"), 1, 40),
    (2, ("Ranger Leo", "레인저 레오", "レンジャーレオ"), 2, 45),
    (3, ("Sage Ona", "현자 오나", "賢者オナ"), 4, 50),
]
PLANT_KINDS = [
    ("Sprout", "새싹", "芽"), ("Cactus", "선인장", "サボテン"), ("Rose", "장미", "バラ"),
    ("Tulip", "튤립", "チューリップ"), ("Mushroom", "버섯", "キノコ"), ("Sunflower", "해바라기", "ヒマワリ"),
]
# id, element, kind index, shape, size, rankCap, spec type
PLANTS = [
    (1101, 1, 0, 3, 1, 1, 1), (1102, 1, 1, 1, 2, 3, 2), (1103, 1, 2, 4, 1, 5, 3),
    (1104, 2, 3, 3, 1, 1, 1), (1105, 2, 4, 2, 2, 3, 2), (1106, 2, 5, 4, 3, 5, 4),
    (1107, 3, 1, 1, 2, 2, 2), (1108, 3, 0, 3, 1, 4, 1),
    (1109, 4, 2, 4, 1, 2, 3), (1110, 4, 5, 5, 3, 5, 4),
    (1111, 5, 4, 3, 2, 3, 2), (1112, 5, 3, 4, 1, 4, 3),
]
# The prologue gives these four to a new player; no seed, drop or gift names them.
STARTER_PLANTS = [(1001, 1, 0, 3, 1, 1, 1), (1201, 2, 1, 4, 1, 1, 1), (1203, 3, 2, 1, 1, 1, 1),
                  (1303, 4, 3, 3, 1, 1, 1)]
# The tutorial raid: the raided garden's two defenders and the plant its result gives.
TUTORIAL_PLANTS = [(5001, 4, 5, 4, 1, 1, 1), (5201, 2, 4, 3, 1, 1, 1), (1301, 3, 3, 3, 1, 1, 1)]
# The garden's first-gift box gives this one.
FIRST_GIFT_PLANTS = [(3308, 1, 2, 3, 1, 1, 1)]
SHAPE_BODY = {1: "Cannon", 2: "Tower", 3: "Melee", 4: "Ranger", 5: "Constructure"}

# ---- skills ----------------------------------------------------------------------
# What each kind does, written from the row's numbers. The table check holds every tip to
# the word of its kind (SkillTableCheck.cpp) and to no other kind's.
STATS = {1: ("attack power", "공격력", "攻撃力"), 2: ("attack speed", "공격 속도", "攻撃速度"),
         3: ("attack range", "사거리", "射程"), 4: ("critical rate", "치명타 확률", "クリティカル率"),
         5: ("move speed", "이동 속도", "移動速度"), 6: ("max hp", "최대 체력", "最大HP"),
         7: ("critical damage", "치명타 피해", "クリティカルダメージ")}
PASSIVES = {  # type: (verb phrase, kr, jp)
    12: ("poison", "중독시킵니다", "毒にします"), 19: ("drain life from", "생명력을 흡수합니다", "生命力を吸い取ります"),
    21: ("burn", "불태웁니다", "燃やします"), 22: ("freeze", "얼립니다", "凍らせます"),
    24: ("stun", "기절시킵니다", "気絶させます"), 28: ("slow", "느리게 합니다", "遅くします"),
    29: ("crack the armour of", "방어력을 낮춥니다", "防御力を下げます"),
    35: ("knock back", "밀쳐냅니다", "弾き飛ばします"),
}
TRAPS = {3: ("a spike", "가시", "とげの")}  # trap kind (subIndex): its name in the tip


def skill_tip(stype, use, sub, power, rng, dur, count, rate, hand=False):
    sec = f"{dur / 10:g}"
    if hand and stype == 601:
        return ("Press its card: it lands a second strike, a strong shot, on its target.",
                "카드를 누르면 대상에게 두 번째 일격으로 강한 사격을 합니다.", "カードを押すと、対象へ二撃目の強い射撃を放ちます。")
    if hand and stype == 102:
        return ("Press its card: it heals every ally nearby.", "카드를 누르면 주변 아군 모두를 치료합니다.",
                "カードを押すと、周りの味方全員を回復します。")
    if stype in PASSIVES:
        en, kr, jp = PASSIVES[stype]
        return (f"Its attacks may {en} the target ({rate}% chance).", f"공격이 {rate}% 확률로 대상을 {kr}.",
                f"攻撃が{rate}%の確率で対象を{jp}。")
    if stype == 91:
        s = STATS[sub]
        return (f"Raises its {s[0]} by {power}%.", f"자신의 {s[1]}을 {power}% 올립니다.", f"自分の{s[2]}を{power}%上げます。")
    if stype == 101:
        return (f"Heals itself once when its hp falls below {rate}%.", f"체력이 {rate}% 아래로 떨어지면 한 번 자신을 치료합니다.",
                f"HPが{rate}%を下回ると一度だけ自分を回復します。")
    if stype == 102:
        who = {1: ("every ally nearby", "주변 아군 모두를", "周りの味方全員を"),
               3: ("the weakest ally nearby", "주변에서 가장 약한 아군을", "周りで一番弱い味方を")}[sub]
        return (f"Heals {who[0]} every {sec} s.", f"{sec}초마다 {who[1]} 치료합니다.", f"{sec}秒ごとに{who[2]}回復します。")
    if stype == 201 and use == 2:
        return (f"Raises a shield when its hp falls below {rate}%; the shield takes the blows until it breaks.",
                f"체력이 {rate}% 아래로 떨어지면 부서질 때까지 공격을 막는 보호막을 칩니다.",
                f"HPが{rate}%を下回ると、壊れるまで攻撃を受け止めるシールドを張ります。")
    if stype == 201:
        return (f"Every {sec} s, gives nearby allies a shield that takes the blows until it breaks.",
                f"{sec}초마다 주변 아군에게 부서질 때까지 공격을 막는 보호막을 줍니다.",
                f"{sec}秒ごとに、周りの味方に壊れるまで攻撃を受け止めるシールドを与えます。")
    if stype == 302:
        return (f"Goes berserk when its hp falls below {rate}%: it strikes harder for a while.",
                f"체력이 {rate}% 아래로 떨어지면 광폭해져 한동안 더 세게 공격합니다.",
                f"HPが{rate}%を下回ると狂戦士になり、しばらく強く攻撃します。")
    if stype == 307:
        return (f"Revives once, {sec} s after it falls, with {power}% of its hp.",
                f"쓰러지면 {sec}초 뒤 체력 {power}%로 한 번 되살아납니다.",
                f"倒れると{sec}秒後にHP{power}%で一度よみがえります。")
    if stype == 309:
        return (f"Once its hp falls below {rate}%, charges through the enemies for {sec} s, striking all in its way.",
                f"체력이 {rate}% 아래로 떨어지면 {sec}초 동안 적들 사이로 돌격해 길목의 적 모두를 칩니다.",
                f"HPが{rate}%を下回ると、{sec}秒の間敵の中へ突撃し、行く手の敵すべてを打ちます。")
    if stype == 303:
        return (f"Turns ghost every {sec} s: no enemy aims at it until it strikes or is struck.",
                f"{sec}초마다 유령이 되어 공격하거나 맞기 전까지 적이 노리지 않습니다.",
                f"{sec}秒ごとに幽霊になり、攻撃するか攻撃されるまで敵に狙われません。")
    if stype == 310:
        m = f"{rng / 10:g}"
        return (f"Once an enemy comes within {m} m, it will teleport right next to it.",
                f"적이 {m}m 안에 들어오면 그 바로 옆으로 순간이동합니다.", f"敵が{m}m以内に入ると、そのすぐ横へテレポートします。")
    if stype == 401:
        return ("Explodes when it falls, hurting every enemy around it.", "쓰러지면 폭발하여 주변의 적 모두에게 피해를 줍니다.",
                "倒れると爆発し、周りの敵すべてにダメージを与えます。")
    if stype == 601:
        return (f"Lands a second strike on its target every {sec} s.", f"{sec}초마다 대상에게 두 번째 일격을 가합니다.",
                f"{sec}秒ごとに対象へ二撃目を放ちます。")
    if stype == 602:
        return (f"Every {sec} s while enemies are near, calls its servants to fight at its side.",
                f"적이 가까이 있으면 {sec}초마다 부하를 불러 함께 싸웁니다.",
                f"敵が近くにいると、{sec}秒ごとに手下を呼んで共に戦います。")
    if stype == 603:
        return (f"Every {sec} s, weakens the enemies around it: lower attack and move speed.",
                f"{sec}초마다 주변의 적을 약하게 만들어 공격과 이동이 느려집니다.",
                f"{sec}秒ごとに周りの敵を弱らせ、攻撃と移動を落とします。")
    if stype == 604:
        return (f"Every {sec} s, hastens the allies around it: they attack and move faster.",
                f"{sec}초마다 주변 아군을 재촉해 공격과 이동이 빨라집니다.",
                f"{sec}秒ごとに周りの味方を加速させ、攻撃と移動を速めます。")
    if stype == 606:
        return (f"Once its hp falls below {rate}%, blasts every enemy around it every {sec} s.",
                f"체력이 {rate}% 아래로 떨어지면 {sec}초마다 주변의 적 모두를 날려버립니다.",
                f"HPが{rate}%を下回ると、{sec}秒ごとに周りの敵すべてを吹き飛ばします。")
    if stype == 607:
        return (f"Once its hp falls below {rate}%, fires a long shot at its target every {sec} s.",
                f"체력이 {rate}% 아래로 떨어지면 {sec}초마다 대상에게 장거리 사격을 합니다.",
                f"HPが{rate}%を下回ると、{sec}秒ごとに対象へ遠距離射撃を放ちます。")
    if stype == 504:
        en, kr, jp = TRAPS[sub]
        return (f"Its shots leave {en} trap where they land; for {sec} s it hurts every enemy in it.",
                f"공격이 떨어진 곳에 {kr} 함정을 남겨 {sec}초 동안 그 안의 적 모두에게 피해를 줍니다.",
                f"攻撃が落ちた所に{jp}罠を残し、{sec}秒の間その中の敵すべてにダメージを与えます。")
    if stype == 306:
        m = f"{rng / 10:g}"
        into = "a bigger monster" if count == 1 else f"{count} bigger monsters"
        into_kr = "더 큰 몬스터" if count == 1 else f"더 큰 몬스터 {count}마리"
        into_jp = "大きな魔物" if count == 1 else f"大きな魔物{count}体"
        return (f"Once its hp falls below {rate}%, it seeks another of its kind within {m} m for {sec} s and fuses with it into {into}.",
                f"체력이 {rate}% 아래로 떨어지면 {sec}초 동안 {m}m 안의 같은 종류를 찾아 합체해 {into_kr}가 됩니다.",
                f"HPが{rate}%を下回ると、{sec}秒の間{m}m以内の仲間を探し、合体して{into_jp}になります。")
    if stype == 308:
        return (f"When it falls, it splits into {count} smaller monsters.",
                f"쓰러지면 작은 몬스터 {count}마리로 갈라집니다.", f"倒れると小さな魔物{count}体に分かれます。")
    if stype == 501:
        return (f"Once an enemy comes within its reach, it breaks open into {count} monsters.",
                f"적이 사거리 안에 들어오면 터져서 몬스터 {count}마리가 됩니다.",
                f"敵が射程内に入ると、はじけて魔物{count}体になります。")
    if stype == 502:
        return (f"Once its hp falls below {rate}%, it lets out {count} monsters around it.",
                f"체력이 {rate}% 아래로 떨어지면 주변에 몬스터 {count}마리를 풀어놓습니다.",
                f"HPが{rate}%を下回ると、周りに魔物{count}体を放ちます。")
    if stype == 503:
        what = "a monster" if count == 1 else f"{count} monsters"
        return (f"Its shots hatch {what} where they land.", f"공격이 떨어진 곳에서 몬스터 {count}마리가 깨어납니다.",
                f"攻撃が落ちた所で魔物{count}体がかえります。")
    if stype == 701:
        return ("Press its card: it makes a dash at the nearest enemy and lands a heavy blow.",
                "카드를 누르면 가장 가까운 적에게 돌진해 강하게 공격합니다.", "カードを押すと、一番近い敵へ突進して強打します。")
    sys.exit(f"no tip for skill type {stype}")


skills = []


def skill(sid, stype, use, power, rng, dur, prefab, sub=0, count=1, rate=30, action=0, icon="skill_", desc=None,
          hand=False):
    desc = desc or skill_tip(stype, use, sub, power, rng, dur, count, rate, hand)
    tid = text(700000 + sid, *desc)
    skills.append(dict(id=sid, type=stype, use=use, count=count, power=power, range=rng, duration=dur,
                       rate=rate, prefab=prefab, effType=0, meeleType=0, subIndex=sub,
                       actionSkill=action, textId=tid, icon=icon))
    return sid


ONCE_START, ONCE_LIVE, ONCE_DISTANCE, ONCE_DEAD, REPEAT_ATTACK, REPEAT_TIME, REPEAT_TRIGGER = 1, 2, 3, 4, 11, 12, 13
# The avatars' hand-launched skills: pressing the avatar's card fires them.
AVATAR_SKILLS = {
    1: (701, REPEAT_TIME, 150, 0, 40, "", 0),
    2: (601, REPEAT_TIME, 180, 0, 45, "skill_fire", 0),
    3: (102, REPEAT_TIME, 60, 60, 50, "skill_heal", 1),
}
# By plant (in the order of the unit rows): type, use, power, range, duration, subIndex,
# rate; the effect is the plant kind's own, a melee swing for melee plants.
PLANT_SKILLS = [  # melee plants (shape 3) take the kinds that need no blow of their own
    (603, REPEAT_TIME, 20, 50, 80, 1, 0), (601, REPEAT_TIME, 120, 0, 30, 0, 0),
    (12, REPEAT_ATTACK, 60, 0, 30, 0, 50), (604, REPEAT_TIME, 20, 50, 80, 2, 0),
    (21, REPEAT_ATTACK, 60, 0, 30, 0, 50), (28, REPEAT_ATTACK, 40, 0, 20, 0, 50),
    (24, REPEAT_ATTACK, 50, 0, 10, 0, 25), (91, ONCE_START, 15, 0, 0, 1, 0),
    (22, REPEAT_ATTACK, 50, 0, 15, 0, 30), (606, REPEAT_TRIGGER, 120, 30, 50, 0, 90),
    (102, REPEAT_TIME, 40, 50, 70, 3, 0), (607, REPEAT_TRIGGER, 130, 0, 60, 0, 90),
    (201, REPEAT_TIME, 40, 50, 90, 1, 0), (35, REPEAT_ATTACK, 60, 0, 10, 0, 35),
    (19, REPEAT_ATTACK, 30, 0, 0, 0, 40), (101, ONCE_LIVE, 40, 0, 0, 1, 70),
    (29, REPEAT_ATTACK, 20, 0, 30, 0, 50), (302, ONCE_LIVE, 30, 0, 60, 1, 80),
    (201, ONCE_LIVE, 60, 0, 80, 1, 90), (91, ONCE_START, 20, 0, 0, 2, 0),
]
# Second skills, by plant: type, use, power, range, duration, subIndex, rate.
PLANT_SECOND_SKILLS = {
    1107: (504, ONCE_START, 20, 0, 30, 3, 0),  # its spines stay on the ground as a spike trap
}
# Kinds whose actors fly from the plant use its effect; the rest need none.
LAUNCHED = {601, 606, 607}
BUFF_EFFECTS = {102: "skill_heal", 603: "skill_dark", 604: "buff_aura", 201: "buff_aura"}
# A melee blow lands in a 0.4 sphere half a unit ahead of the plant's feet: wide enough
# to reach the smallest body standing at the edge of its 1.0 range.
MELEE_IMPACT = 4


def atk_value(shape):
    # One blow; impact radius in tenths.
    return 10000 + 100 * (MELEE_IMPACT if shape == 3 else shape % 2)

companions = []
for aid, names, element, cool in AVATARS:
    text(100000 + aid, *names)
    stype, use, power, rng, dur, prefab, sub = AVATAR_SKILLS[aid]
    sk = skill(5000 + aid, stype, use, power, rng, dur, prefab, sub=sub, rate=0, hand=True)
    companions.append(dict(id=aid, weight=101, rangeV=15 * 10000 + 80, speedV=12 * 10000 + 300,
                           atkV=10000, elValue=element, unitV=0, setType=1, modify=0, rankCap=5,
                           subNum=cool, profit=0, sPrefab="1", body=f"Avatar_{aid:02d}",
                           spawn="spawn_avatar", change=0, face=aid, skills=[sk], skLvs=[1]))
for n, (pid, element, kind, shape, size, rank_cap, spec) in enumerate(PLANTS + STARTER_PLANTS + TUTORIAL_PLANTS + FIRST_GIFT_PLANTS):
    kn = PLANT_KINDS[kind]
    el = ELEMENTS[element]
    text(100000 + pid, f"{el[0]} {kn[0]}", f"{el[1]} {kn[1]}", f"{el[2]}の{kn[2]}")
    stype, use, power, rng, dur, sub, rate = PLANT_SKILLS[n]
    if stype in LAUNCHED:
        prefab = "2" if shape == 3 else f"skill_{kn[0].lower()}"
    else:
        prefab = BUFF_EFFECTS.get(stype, "") if use == REPEAT_TIME else ""
    sk = [skill(5100 + n + 1, stype, use, power, rng, dur, prefab, sub=sub, rate=rate)]
    if pid in PLANT_SECOND_SKILLS:
        stype, use, power, rng, dur, sub, rate = PLANT_SECOND_SKILLS[pid]
        sk.append(skill(5130 + n + 1, stype, use, power, rng, dur, "", sub=sub, rate=rate))
    companions.append(dict(
        id=pid, weight=spec * 100 + size, rangeV=(10 + 10 * (shape % 3)) * 10000 + 70,
        speedV=(10 + n % 5) * 10000 + 200 + 10 * n, atkV=atk_value(shape), elValue=element * 10 + shape,
        unitV=0, setType=shape, modify=0, rankCap=rank_cap, subNum=1 + (size == 1),
        profit=(5 + element) * 1000 + 10 + 5 * size, sPrefab="3" if shape == 3 else f"bullet_{kn[0].lower()}",
        body=f"{kn[0]}_{element}", spawn="spawn_plant", change=0, face=pid, skills=sk, skLvs=[1] * len(sk)))

# The launch plants: each flies its attacks in a motion of its own, and lands a second
# strike of the same kind every few seconds (the pull vine instead drags what it hits in).
# id, element, kind index, shape, attack effect, attack range and impact radius in tenths.
LAUNCH_PLANTS = [
    (1421, 2, 2, 4, "skill_ice", 40, 0), (1422, 5, 2, 4, "skill_rose", 40, 0),
    (1423, 1, 4, 1, "skill_mushroom", 40, 12), (1424, 4, 1, 4, "skill_needles", 40, 0),
    (1425, 3, 5, 1, "skill_boulder", 40, 12), (1426, 2, 0, 4, "skill_hopper", 40, 12),
    (1427, 1, 3, 4, "skill_boomerang", 40, 0), (1428, 5, 0, 4, "skill_vine", 40, 0),
    (1429, 1, 5, 2, "skill_meteor", 40, 0),
]
LAUNCH_SKILL_TIPS = {
    "skill_vine": ("Its vines may pull the target up to it (10% chance).", "덩굴이 10% 확률로 대상을 끌어당깁니다.",
                   "つるが10%の確率で対象を引き寄せます。"),
}
for n, (pid, element, kind, shape, effect, reach, impact) in enumerate(LAUNCH_PLANTS):
    kn = PLANT_KINDS[kind]
    el = ELEMENTS[element]
    text(100000 + pid, f"{el[0]} {kn[0]}", f"{el[1]} {kn[1]}", f"{el[2]}の{kn[2]}")
    if effect in LAUNCH_SKILL_TIPS:
        sk = skill(7200 + n, 33, REPEAT_ATTACK, 0, 0, 10, "", rate=10, desc=LAUNCH_SKILL_TIPS[effect])
    else:
        # Area landings strike within 1.5 m.
        sk = skill(7200 + n, 601, REPEAT_TIME, 120, 15 if impact else 0, 40, effect)
    companions.append(dict(
        id=pid, weight=300 + 1, rangeV=reach * 10000 + 90, speedV=12 * 10000 + 250, atkV=10000 + 100 * impact,
        elValue=element * 10 + shape, unitV=0, setType=shape, modify=0, rankCap=3, subNum=2,
        profit=(5 + element) * 1000 + 15, sPrefab=effect, body=f"{kn[0]}_{element}", spawn="spawn_plant",
        change=0, face=pid, skills=[sk], skLvs=[1]))

# ---- monsters ----------------------------------------------------------------
MONSTERS = [  # id, name, element, spec, size
    (2001, "Slime", 1), (2002, "Mud Golem", 3), (2003, "Bat", 5), (2004, "Wisp", 4),
    (2005, "Crab", 2), (2006, "Wolf", 3), (2007, "Imp", 1), (2008, "Frog", 2),
    (2009, "Ghost", 5), (2010, "Treasure Chest", 0), (2011, "King Slime", 1), (2012, "Shadow Knight", 5),
]
monster_skill = {1: skill(6001, 21, REPEAT_ATTACK, 80, 0, 30, "", rate=40),
                 2: skill(6002, 22, REPEAT_ATTACK, 60, 0, 10, "", rate=25),
                 3: skill(6003, 24, REPEAT_ATTACK, 50, 0, 10, "", rate=20),
                 4: skill(6004, 102, REPEAT_TIME, 40, 50, 60, "skill_heal", sub=3),
                 5: skill(6005, 401, ONCE_DEAD, 120, 30, 0, "")}
# Named monsters (the bosses and wave cores) land a second melee strike every 4 s.
boss_skill = skill(6011, 601, REPEAT_TIME, 150, 0, 40, "5")
# The King Slime also calls slimes (its change id) while enemies are near.
servant_skill = skill(6012, 602, REPEAT_TIME, 0, 0, 100, "", rate=0)
# The Ghost rises again once after it falls.
revive_skill = skill(6013, 307, ONCE_DEAD, 50, 0, 20, "", count=0, rate=0)
# The King Slime charges through its enemies once hurt.
rush_skill = skill(6014, 309, ONCE_LIVE, 50, 0, 40, "", count=2, rate=70)
# The Ghost fades out of sight between blows.
ghost_skill = skill(6022, 303, ONCE_START, 0, 0, 30, "", rate=0)
# The Wisp blinks to an enemy that comes near.
teleport_skill = skill(6023, 310, ONCE_DISTANCE, 0, 60, 0, "", rate=0)
# Skills of a few monsters after their element's.
MONSTER_OWN_SKILLS = {2011: [servant_skill, rush_skill], 2009: [revive_skill, ghost_skill], 2004: [teleport_skill]}
# Every defense tide monster enters with it.
skill(3808, 201, ONCE_LIVE, 30, 0, 50, "", sub=1, rate=90)
monsters = []


def monster_row(n, mid, name, element, own=(), change=0, **fields):
    named = mid >= 2011 and mid <= 2012
    set_type = 7 if named else (8 if mid == 2010 else 1)
    sk = ([monster_skill[element]] if element else []) + list(own)
    row = dict(
        id=mid, name=name, weight=(1 + n % 4) * 100 + (3 if named else 1 + n % 2),
        rangeV=(8 + n) * 10000 + 60, speedV=(10 + n % 4) * 10000 + 250 + 15 * n, atkV=10000,
        element=element, cool=30 + 5 * n, unitV=200 if mid == 2003 else 0, setType=set_type,
        modify=5 if named else 0, body=f"Mon_{name.replace(' ', '')}", spawn="" if n % 3 else "spawn_smoke",
        change=change, face=mid, sPrefab=str(1 + n % 3) if n % 2 else f"mon_{n}",
        skills=sk, skLevs=[1] * len(sk), Nskills=[boss_skill] if named else [], NskLevs=[2] if named else [],
        Rskills=[monster_skill[3], 0], RskLevs=[1, 0])
    row.update(fields)
    monsters.append(row)
    return mid


for n, (mid, name, element) in enumerate(MONSTERS):
    monster_row(n, mid, name, element, MONSTER_OWN_SKILLS.get(mid, []), change=2001 if mid == 2011 else 0)
# Monsters that change: two Jellies fuse into a Jelly Giant, a Boulder splits into
# Pebbles, a Spore Puff breaks open into Sporelings once an enemy is in reach, a Spider
# Mother lets out her Spiderlings when hurt and an Egg Slinger's shots hatch them. A
# Pebble crumbles to pieces, a Spore Puff's husk bursts and a Spider Mother leaves her
# husk where she falls (their shatter templates, make_unit_templates.py). They come out
# of no pool of their own (spawn ""), and none is a core.
CHANGE_SKILLS = dict(
    fuse=skill(7150, 306, ONCE_LIVE, 0, 100, 100, "", count=1, rate=90),
    split=skill(7151, 308, ONCE_DEAD, 100, 0, 0, "", count=3, rate=0),
    burst=skill(7152, 501, ONCE_DISTANCE, 0, 0, 0, "", count=3, rate=0),
    brood=skill(7153, 502, ONCE_LIVE, 0, 20, 0, "", count=2, rate=60),
    hatch=skill(7154, 503, ONCE_START, 0, 15, 0, "", count=1, rate=0),
)
CHANGING_MONSTERS = [  # id, name, element, own skills, change, fields beyond the shared formula
    (2111, "Jelly", 2, ["fuse"], 2112, dict(weight=101, sPrefab="1")),
    (2112, "Jelly Giant", 2, [], 0, dict(weight=303, sPrefab="2")),
    (2113, "Boulder", 3, ["split"], 2114, dict(weight=302, sPrefab="3")),
    (2114, "Pebble", 3, [], 0, dict(weight=101, sPrefab="1")),
    (2115, "Spore Puff", 3, ["burst"], 2116, dict(weight=102, sPrefab="2")),
    (2116, "Sporeling", 3, [], 0, dict(weight=101, sPrefab="1")),
    (2117, "Spider Mother", 1, ["brood"], 2118, dict(weight=202, sPrefab="3")),
    (2118, "Spiderling", 1, [], 0, dict(weight=101, sPrefab="1")),
    (2119, "Egg Slinger", 1, ["hatch"], 2118, dict(weight=201, rangeV=50 * 10000 + 80, sPrefab="mon_4")),
]
for n, (mid, name, element, own, change, fields) in enumerate(CHANGING_MONSTERS, start=len(MONSTERS)):
    monster_row(n, mid, name, element, [CHANGE_SKILLS[k] for k in own], change=change,
                **dict(dict(spawn=""), **fields))
# The launch monsters: their attacks fly a launch kind of their own (the Thornling's
# thorns fan out and curl in on up to three enemies, and leave spike traps where they
# strike). id, name, element, attack effect, impact radius in tenths.
LAUNCH_MONSTERS = [
    (2121, "Thornling", 3, "skill_thorns", 0), (2122, "Spine Crab", 2, "skill_spines", 0),
    (2123, "Spore Toad", 3, "skill_spores", 12), (2124, "Sun Beetle", 1, "skill_sunflower", 12),
    (2125, "Spark Jelly", 2, "skill_dark", 0), (2126, "Mole", 3, "skill_quake", 12),
]
LAUNCH_MONSTER_SKILLS = {2121: [skill(7220, 504, ONCE_START, 20, 0, 30, "", sub=3, rate=0)]}
for n, (mid, name, element, effect, impact) in enumerate(LAUNCH_MONSTERS):
    sk = [monster_skill[element]] + LAUNCH_MONSTER_SKILLS.get(mid, [])
    monsters.append(dict(
        id=mid, name=name, weight=201, rangeV=30 * 10000 + 60, speedV=11 * 10000 + 300, atkV=10000 + 100 * impact,
        element=element, cool=40, unitV=0, setType=1, modify=0, body=f"Mon_{name.replace(' ', '')}",
        spawn="spawn_smoke", change=0, face=mid, sPrefab=effect, skills=sk, skLevs=[1] * len(sk), Nskills=[],
        NskLevs=[], Rskills=[monster_skill[3], 0], RskLevs=[1, 0]))
# Box gimmicks of the joker spawners: rows of their own, from 91001, naming their
# template under "Gimmicks/"; their mimic drops come from the pack of the same id.
for gid, name in ((91001, "Crate"), (91002, "Pot")):
    monsters.append(dict(
        id=gid, name=name, weight=101, rangeV=10060, speedV=10000, atkV=10000, element=0, cool=0, unitV=0,
        setType=8, modify=0, body=name, spawn="", change=0, face=gid, sPrefab="", skills=[], skLevs=[],
        Nskills=[], NskLevs=[], Rskills=[0, 0], RskLevs=[0, 0]))

# ---- spell plants and the dashing boar (skills 7120.., plants 1401.., monsters 2101..) ----
# A spell plant casts its area spell as it enters: ticks spread over the spell's time,
# each on every ally within its radius; after the last it leaves the field. It creeps,
# so that its spell stays about where it was planted. The boar
# dashes at an enemy that stands off.
def spell_tip(stype, power, rng, dur, count, rate):
    sec, m, every = f"{dur / 10:g}", f"{rng / 10:g}", f"{dur / 10 / max(count, 1):g}"
    if stype == 403:
        return (f"Casts a healing spell as it enters: every {every} s for {sec} s it heals each ally within {m} m"
                f" by {power}% of its force, shared over the {count} ticks; then it wilts away.",
                f"등장하면 치유 주문을 겁니다. {sec}초 동안 {every}초마다 {m}m 안의 아군을 치료하며, 모두 합쳐 힘의 {power}%를"
                f" {count}번에 나눠 줍니다. 그 뒤 시들어 사라집니다.",
                f"登場すると癒しの呪文を唱えます。{sec}秒の間{every}秒ごとに{m}m以内の味方を回復し、合わせて力の{power}%を"
                f"{count}回に分けて与えます。その後しおれて消えます。")
    if stype == 404:
        return (f"Casts a haste spell as it enters: every {every} s for {sec} s, each ally within {m} m attacks and"
                f" moves {power}% faster for {rate / 10:g} s; then it drifts away.",
                f"등장하면 신속 주문을 겁니다. {sec}초 동안 {every}초마다 {m}m 안의 아군이 {rate / 10:g}초간 {power}% 빠르게"
                f" 공격하고 움직입니다. 그 뒤 날아가 사라집니다.",
                f"登場すると迅速の呪文を唱えます。{sec}秒の間{every}秒ごとに、{m}m以内の味方が{rate / 10:g}秒間{power}%速く"
                f"攻撃し動きます。その後飛んでいきます。")
    if stype == 304:
        return (f"Every {sec} s, when its enemy stands more than 3 m off, makes a dash at it {power}% faster and"
                f" strikes it on arrival.",
                f"{sec}초마다 적이 3m보다 멀리 있으면 {power}% 빠르게 돌진해 닿자마자 공격합니다.",
                f"{sec}秒ごとに、敵が3mより離れていれば{power}%速く突進し、着くなり攻撃します。")
    sys.exit(f"no spell tip for skill type {stype}")


def spell_skill(sid, stype, use, power, rng, dur, count=1, rate=0):
    return skill(sid, stype, use, power, rng, dur, "", count=count, rate=rate,
                 desc=spell_tip(stype, power, rng, dur, count, rate))


SPELL_HEAL, SPELL_FAST, DASH = 403, 404, 304
# id, names, element, body kind, skill row: type, power, range, duration (the spell's time), ticks, rate
SPELL_PLANTS = [
    (1401, ("Dew Lily", "이슬 백합", "露のユリ"), 2, "Lily",
     spell_skill(7120, SPELL_HEAL, REPEAT_TIME, 600, 50, 120, count=4)),
    (1402, ("Breeze Dandelion", "산들 민들레", "そよ風タンポポ"), 4, "Dandelion",
     spell_skill(7121, SPELL_FAST, REPEAT_TIME, 30, 50, 120, count=4, rate=30)),
]
for k, (pid, names, element, kind, sk) in enumerate(SPELL_PLANTS):
    text(100000 + pid, *names)
    companions.append(dict(
        id=pid, weight=102, rangeV=100070, speedV=(11 + k) * 10000 + 40, atkV=atk_value(3),
        elValue=element * 10 + 3, unitV=0, setType=3, modify=0, rankCap=3, subNum=2,
        profit=(5 + element) * 1000 + 15, sPrefab="3", body=f"{kind}_{element}", spawn="spawn_plant", change=0,
        face=pid, skills=[sk], skLvs=[1]))
# The Wild Boar of the Misty Forest: every 3 s it dashes at a plant that stands off.
boar_skill = spell_skill(7122, DASH, REPEAT_TIME, 80, 0, 30)
monsters.append(dict(
    id=2101, name="Wild Boar", weight=101, rangeV=100100, speedV=12 * 10000 + 300, atkV=10000, element=3,
    cool=40, unitV=0, setType=1, modify=0, body="Mon_WildBoar", spawn="spawn_smoke", change=0, face=2101,
    sPrefab="2", skills=[boar_skill], skLevs=[1], Nskills=[], NskLevs=[], Rskills=[0, 0], RskLevs=[0, 0]))

# ---- conditions: monsters whose blows leave a condition, the bomb and the runaway (skills 7300.., monsters 2141..) ----
# Each of the first six carries one on-hit condition and nothing else (a unit arms its
# hits with a single passive). A bomb goes off as soon as it enters: the Keg Slinger's
# shots hatch Powder Kegs where they land, among its enemies. The Meadow Hare runs off
# once hurt.
def condition_tip(stype, use, sub, power, rng, dur, count, rate):
    sec, m = f"{dur / 10:g}", f"{rng / 10:g}"
    if stype == 25:
        return (f"Its attacks may blind the target ({rate}% chance): for {sec} s it misses {rng}% of its attacks.",
                f"공격이 {rate}% 확률로 대상의 눈을 멀게 합니다. {sec}초 동안 공격의 {rng}%가 빗나갑니다.",
                f"攻撃が{rate}%の確率で対象の目をくらませ、{sec}秒の間その攻撃の{rng}%が外れます。")
    if stype == 26:
        return (f"Its attacks may curse the target ({rate}% chance): for {sec} s it attacks and moves at half speed.",
                f"공격이 {rate}% 확률로 대상을 저주합니다. {sec}초 동안 공격과 이동이 절반 속도가 됩니다.",
                f"攻撃が{rate}%の確率で対象を呪い、{sec}秒の間攻撃と移動が半分の速さになります。")
    if stype == 27:
        return (f"Its attacks may frighten the target ({rate}% chance): it backs away and loses 30% of its move speed"
                f" for {sec} s.",
                f"공격이 {rate}% 확률로 대상을 겁먹게 합니다. {sec}초 동안 뒤로 물러나고 이동 속도가 30% 줄어듭니다.",
                f"攻撃が{rate}%の確率で対象を怯えさせ、{sec}秒の間後ずさりして移動速度が30%落ちます。")
    if stype == 30:
        return (f"Its attacks may make the target heal less ({rate}% chance): for {sec} s what restores it gives"
                f" {power}% less.",
                f"공격이 {rate}% 확률로 대상의 회복을 줄입니다. {sec}초 동안 받는 회복이 {power}% 줄어듭니다.",
                f"攻撃が{rate}%の確率で対象の回復を弱め、{sec}秒の間受ける回復が{power}%減ります。")
    if stype == 31:
        return (f"Its attacks may sap the strength of the target ({rate}% chance): for {sec} s it hits {power}% softer.",
                f"공격이 {rate}% 확률로 대상의 힘을 빼앗습니다. {sec}초 동안 공격이 {power}% 약해집니다.",
                f"攻撃が{rate}%の確率で対象の力を奪い、{sec}秒の間攻撃が{power}%弱まります。")
    if stype == 32:
        return (f"Its attacks may shorten the reach of a ranged target ({rate}% chance): for {sec} s its attack range"
                f" falls by {power}%.",
                f"공격이 {rate}% 확률로 원거리 대상의 사거리를 줄입니다. {sec}초 동안 사거리가 {power}% 줄어듭니다.",
                f"攻撃が{rate}%の確率で遠距離の対象の射程を縮め、{sec}秒の間射程が{power}%落ちます。")
    if stype == 402:
        return (f"Goes off like a bomb the moment it lands: three times its force hits every enemy within {m} m.",
                f"내려앉는 순간 폭탄처럼 터져 {m}m 안의 적 모두에게 자기 힘의 세 배로 피해를 줍니다.",
                f"降り立った瞬間に爆弾のように炸裂し、{m}m以内の敵すべてに力の三倍のダメージを与えます。")
    if stype == 305:
        return (f"Once its hp falls below {rate}%, it runs off from its enemies, {power}% quicker on its feet.",
                f"체력이 {rate}% 아래로 떨어지면 {power}% 빨라진 발로 적에게서 달아납니다.",
                f"HPが{rate}%を下回ると、足が{power}%速くなり敵から逃げ出します。")
    sys.exit(f"no condition tip for skill type {stype}")


def condition_skill(sid, stype, use, power, rng, dur, sub=0, count=1, rate=0):
    return skill(sid, stype, use, power, rng, dur, "", sub=sub, count=count, rate=rate,
                 desc=condition_tip(stype, use, sub, power, rng, dur, count, rate))


# id, name, element, attack effect, skill row: type, use, power, range, duration, subIndex, count, rate
CONDITION_MONSTERS = [
    (2141, "Dust Moth", 5, "1", condition_skill(7300, 25, REPEAT_ATTACK, 0, 40, 40, rate=60)),
    (2142, "Hex Toad", 5, "2", condition_skill(7301, 26, REPEAT_ATTACK, 0, 0, 40, rate=60)),
    (2143, "Howler", 3, "3", condition_skill(7302, 27, REPEAT_ATTACK, 0, 0, 20, rate=50)),
    (2144, "Rot Grub", 3, "1", condition_skill(7303, 30, REPEAT_ATTACK, 50, 0, 50, rate=60)),
    (2145, "Sap Leech", 2, "2", condition_skill(7304, 31, REPEAT_ATTACK, 30, 0, 40, rate=60)),
    (2146, "Ink Squid", 2, "mon_2", condition_skill(7305, 32, REPEAT_ATTACK, 40, 0, 40, rate=60)),
    (2147, "Powder Keg", 1, "1", condition_skill(7306, 402, ONCE_DEAD, 100, 30, 0)),
    (2148, "Meadow Hare", 4, "2", condition_skill(7307, 305, ONCE_LIVE, 50, 0, 50, sub=1, rate=60)),
    (2149, "Keg Slinger", 1, "mon_4", CHANGE_SKILLS["hatch"]),
]
# They stand two blows more than the small guards (spec 2); the Ink Squid spits its ink from 3 m.
CONDITION_FIELDS = {2146: dict(rangeV=30 * 10000 + 60), 2147: dict(spawn="", weight=101),
                    2149: dict(change=2147, rangeV=50 * 10000 + 80)}
for mid, name, element, attack, sk in CONDITION_MONSTERS:
    monsters.append(dict(dict(
        id=mid, name=name, weight=201, rangeV=12 * 10000 + 60, speedV=11 * 10000 + 300, atkV=10000,
        element=element, cool=40, unitV=0, setType=1, modify=0, body=f"Mon_{name.replace(' ', '')}",
        spawn="spawn_smoke", change=0, face=mid, sPrefab=attack, skills=[sk], skLevs=[1], Nskills=[],
        NskLevs=[], Rskills=[0, 0], RskLevs=[0, 0]), **CONDITION_FIELDS.get(mid, {})))


# ---- buff plants (skills 7350.., plants 1451..) ----
# Support plants that play a group buff every few seconds on the units around them: a
# blessing of toughness on allies, an empowering of the allies of its own element and a
# hex that opens enemies to its element.
BLESS, ELEMENT_BUFF, ELEMENT_CURSE = 202, 631, 632


def buff_tip(stype, power, rng, dur, sub, count):
    sec, m = f"{dur / 10:g}", f"{rng / 10:g}"
    if stype == BLESS and sub == 1:
        return (f"Every {sec} s, blesses a few allies within {m} m: they take {power}% less damage for a while.",
                f"{sec}초마다 {m}m 안의 아군 몇 명을 축복해 한동안 받는 피해가 {power}% 줄어듭니다.",
                f"{sec}秒ごとに{m}m以内の味方数体を祝福し、しばらく受けるダメージが{power}%減ります。")
    if stype == ELEMENT_BUFF:
        el = ELEMENTS[sub]
        return (f"Every {sec} s, empowers the {el[0].lower()} allies within {m} m: their attacks strike harder for a while.",
                f"{sec}초마다 {m}m 안의 {el[1]} 속성 아군을 강화해 한동안 공격이 더 강해집니다.",
                f"{sec}秒ごとに{m}m以内の{el[2]}属性の味方を強化し、しばらく攻撃が強くなります。")
    if stype == ELEMENT_CURSE:
        el = ELEMENTS[sub]
        return (f"Every {sec} s, hexes the enemies within {m} m: for a while they take more damage from {el[0].lower()}.",
                f"{sec}초마다 {m}m 안의 적에게 저주를 걸어 한동안 {el[1]} 속성 피해를 더 받게 합니다.",
                f"{sec}秒ごとに{m}m以内の敵に呪いをかけ、しばらく{el[2]}属性のダメージを多く受けさせます。")
    sys.exit(f"no buff tip for skill type {stype}")


def buff_skill(sid, stype, power, rng, dur, sub, count, prefab):
    return skill(sid, stype, REPEAT_TIME, power, rng, dur, prefab, sub=sub, count=count, rate=0,
                 desc=buff_tip(stype, power, rng, dur, sub, count))


# id, names, element, kind index, shape, skill row
BUFF_PLANTS = [
    (1451, ("Blessing Tulip", "축복 튤립", "祝福のチューリップ"), 4, 3, 4,
     buff_skill(7350, BLESS, 20, 60, 50, 1, 3, "buff_aura")),
    (1453, ("Ember Sunflower", "불씨 해바라기", "火種のヒマワリ"), 1, 5, 4,
     buff_skill(7352, ELEMENT_BUFF, 30, 60, 50, 1, 3, "buff_aura")),
    (1454, ("Hex Mushroom", "저주 버섯", "呪いのキノコ"), 5, 4, 4,
     buff_skill(7353, ELEMENT_CURSE, 30, 60, 50, 5, 3, "skill_dark")),
]
def support_plant(pid, names, element, kind, shape, sk):
    # A plant of one skill that fights from 3 m with its kind's shots.
    text(100000 + pid, *names)
    kn = PLANT_KINDS[kind]
    companions.append(dict(
        id=pid, weight=201, rangeV=30 * 10000 + 80, speedV=12 * 10000 + 250, atkV=atk_value(shape),
        elValue=element * 10 + shape, unitV=0, setType=shape, modify=0, rankCap=3, subNum=2,
        profit=(5 + element) * 1000 + 15, sPrefab=f"bullet_{kn[0].lower()}", body=f"{kn[0]}_{element}",
        spawn="spawn_plant", change=0, face=pid, skills=[sk], skLvs=[1]))


for row in BUFF_PLANTS:
    support_plant(*row)

# ---- type skills (skills 7450.., plants 1471.., monsters 2171..) ----
# Skills that weigh a unit's set type: the Stag Beetle hunts melee plants first and grows
# once it has one in sight, the Slayer Cactus strikes named monsters (bosses and wave
# cores) harder, and the Cleansing Mushroom dispels what holds its allies: the Thunder Beetle's
# stuns among them.
SEARCH_TYPE, STRONG_TYPE, DESPELL, STUN = 381, 382, 605, 24
SET_TYPE_NAMES = {3: ("melee plants", "근접 식물", "近接の植物"),
                  7: ("named monsters (bosses and wave cores)", "네임드 몬스터(보스와 웨이브 핵)",
                      "ネームド魔物（ボスとウェーブの核）")}


def type_tip(stype, power, rng, dur, sub):
    sec, m = f"{dur / 10:g}", f"{rng / 10:g}"
    if stype == SEARCH_TYPE:
        en, kr, jp = SET_TYPE_NAMES[sub]
        return (f"It hunts {en} first; once it has one in sight it grows, with {power}% more hp and attack power.",
                f"{kr}을 먼저 노립니다. 시야에 들어오면 몸집이 커지며 체력과 공격력이 {power}% 오릅니다.",
                f"{jp}を先に狙います。視界に入ると体が大きくなり、HPと攻撃力が{power}%上がります。")
    if stype == STRONG_TYPE:
        en, kr, jp = SET_TYPE_NAMES[sub]
        return (f"A slayer of {en}: its blows strike them {power}% harder.",
                f"{kr}의 천적입니다. 그들에게 주는 피해가 {power}% 늘어납니다.",
                f"{jp}の天敵です。それらへのダメージが{power}%増えます。")
    if stype == DESPELL and sub == 1:
        return (f"Every {sec} s, dispels what holds a few allies within {m} m (dazed, frozen stiff or in fear):"
                f" they fight on at once.",
                f"{sec}초마다 {m}m 안에서 기절하거나 얼어붙거나 겁먹은 아군 몇 명을 풀어 주어 곧바로 다시 싸우게 합니다.",
                f"{sec}秒ごとに、{m}m以内で気絶・凍結・恐怖に陥った味方数体を解き放ち、すぐに戦いへ戻します。")
    sys.exit(f"no type tip for skill type {stype}")


def type_skill(sid, stype, use, power, rng, dur, sub, count=1, prefab=""):
    return skill(sid, stype, use, power, rng, dur, prefab, sub=sub, count=count, rate=0,
                 desc=type_tip(stype, power, rng, dur, sub))


# id, names, element, kind index, shape, skill row
TYPE_PLANTS = [
    (1471, ("Slayer Cactus", "사냥꾼 선인장", "狩人のサボテン"), 5, 1, 4,
     type_skill(7450, STRONG_TYPE, ONCE_START, 60, 0, 0, 7)),
    (1472, ("Cleansing Mushroom", "정화 버섯", "浄化のキノコ"), 4, 4, 4,
     type_skill(7451, DESPELL, REPEAT_TIME, 0, 70, 15, 1, count=2, prefab="buff_aura")),
]
for row in TYPE_PLANTS:
    support_plant(*row)
# The beetles: the Stag Beetle hunts melee plants, the Beetle Chief is a named monster of
# no skill (set type 7), and the Thunder Beetle's blows stun often, but softly (a small
# one, spec 1).
TYPE_MONSTERS = [  # id, name, element, set type, attack effect, skills, fields beyond the shared ones
    (2171, "Stag Beetle", 3, 1, "2", [type_skill(7452, SEARCH_TYPE, ONCE_START, 30, 0, 0, 3)], {}),
    (2172, "Beetle Chief", 3, 7, "3", [], dict(weight=202)),
    (2173, "Thunder Beetle", 4, 1, "1", [skill(7453, STUN, REPEAT_ATTACK, 0, 0, 30, "", rate=70)], dict(weight=101)),
]
for mid, name, element, set_type, attack, sk, fields in TYPE_MONSTERS:
    monsters.append(dict(dict(
        id=mid, name=name, weight=201, rangeV=12 * 10000 + 60, speedV=11 * 10000 + 300, atkV=10000,
        element=element, cool=40, unitV=0, setType=set_type, modify=0, body=f"Mon_{name.replace(' ', '')}",
        spawn="spawn_smoke", change=0, face=mid, sPrefab=attack, skills=sk, skLevs=[1] * len(sk), Nskills=[],
        NskLevs=[], Rskills=[0, 0], RskLevs=[0, 0]), **fields))
# ---- leaders and revenge (skills 7400.., plants 1461..) ----
# A plant that leads: every unit of the player's side that enters the battle after it
# (and the leader itself) fights with the stats its digits name raised, so it is best
# placed first. And a plant that, when struck, strikes back at once instead of flinching.
LEADER_BUFF, PERSONAL_BUFF = 92, 301


def leader_tip(stype, power, rng, dur, sub):
    if stype == LEADER_BUFF:
        # The digits of subIndex from the ones up: the stats raised by power, range, duration.
        raised, digits = [], sub
        for value in (power, rng, dur):
            if digits == 0:
                break
            if digits % 10:
                raised.append((STATS[digits % 10], value))
            digits //= 10
        en = " and ".join(f"{v}% more {s[0]}" for s, v in raised)
        kr = ", ".join(f"{s[1]} {v}%" for s, v in raised)
        jp = "、".join(f"{s[2]}{v}%" for s, v in raised)
        return (f"Leads your side: it and every unit of yours that enters the battle after it get {en}.",
                f"아군을 이끕니다: 자신과 그 뒤에 전투에 들어오는 모든 아군의 {kr}가 올라갑니다.",
                f"味方を率います：自分とその後に戦闘に入る味方全員の{jp}が上がります。")
    if stype == PERSONAL_BUFF:
        rate = 5 * power
        return (f"When struck, it strikes back at once instead of flinching ({rate}% chance).",
                f"공격을 받으면 {rate}% 확률로 움찔하지 않고 즉시 반격합니다.",
                f"攻撃を受けると{rate}%の確率でひるまずにすぐ反撃します。")
    sys.exit(f"no leader tip for skill type {stype}")


def leader_skill(sid, stype, power, rng, dur, sub):
    return skill(sid, stype, ONCE_START, power, rng, dur, "", sub=sub, rate=0,
                 desc=leader_tip(stype, power, rng, dur, sub))


# id, names, element, kind (its body), shape, the bullet it shoots, skill row
LEADER_PLANTS = [
    (1461, ("Herald Foxglove", "전령 디기탈리스", "先触れのジギタリス"), 4, "Foxglove", 4, "bullet_sunflower",
     leader_skill(7400, LEADER_BUFF, 10, 15, 0, 61)),
    (1462, ("Bristle Thistle", "가시 엉겅퀴", "とげのアザミ"), 3, "Thistle", 3, "3",
     leader_skill(7401, PERSONAL_BUFF, 12, 0, 0, 1)),
]
for pid, names, element, kind, shape, bullet, sk in LEADER_PLANTS:
    text(100000 + pid, *names)
    companions.append(dict(
        id=pid, weight=201, rangeV=(10 if shape == 3 else 30) * 10000 + 80, speedV=12 * 10000 + 250,
        atkV=atk_value(shape), elValue=element * 10 + shape, unitV=0, setType=shape, modify=0, rankCap=3,
        subNum=2, profit=(5 + element) * 1000 + 15, sPrefab=bullet, body=f"{kind}_{element}",
        spawn="spawn_plant", change=0, face=pid, skills=[sk], skLvs=[1]))

# ---- equipment and stat buffs ----------------------------------------------
equips = []
RELICS = [(11, ("Copper Ring", "구리 반지", "銅の指輪")), (12, ("Leaf Charm", "나뭇잎 부적", "葉のお守り")),
          (13, ("Old Lantern", "낡은 등불", "古いランタン")), (14, ("Star Shard", "별 조각", "星のかけら"))]
for n, (rid, names) in enumerate(RELICS):
    # Equipment skills raise a stat of the avatar wearing it.
    sk = skill(7001 + n, 91, ONCE_START, 10 + 5 * n, 0, 0, "", sub=[1, 6, 2, 4][n], rate=0)
    equips.append(dict(id=rid, maxLevel=5, skill=sk, nameId=text(600000 + rid, *names), icon=f"relic_{rid}"))
# The equipment editor's starting bag holds items 1, 2, 4, 5, 6, 10, 13 and 14.
GEAR = [(1, ("Wooden Sword", "나무 검", "木の剣")), (2, ("Leather Cap", "가죽 모자", "革の帽子")),
        (4, ("Iron Shield", "철 방패", "鉄の盾")), (5, ("Swift Boots", "날쌘 장화", "俊足のブーツ")),
        (6, ("Thorn Ring", "가시 반지", "とげの指輪")), (10, ("Sun Amulet", "태양 부적", "太陽のお守り"))]
for n, (gid, names) in enumerate(GEAR):
    sk = skill(7101 + n, 91, ONCE_START, 5 + 3 * n, 0, 0, "", sub=[1, 6, 6, 5, 7, 3][n], rate=0)
    equips.append(dict(id=gid, maxLevel=5, skill=sk, nameId=text(600000 + gid, *names), icon=f"equip_{gid}"))
for i in range(7):
    skill(9001 + 10 * i, 91, ONCE_START, 5 + i, 0, 0, "", sub=i + 1, rate=0)
# Fixed tips of the skill lists: an attack with an impact area, and set type 8.
skill(101, 0, 0, 0, 0, 0, "", rate=0, desc=("Its attacks hit an area.", "공격이 범위에 적중합니다.", "攻撃が範囲に当たります。"))
skill(102, 0, 0, 0, 0, 0, "", rate=0, desc=("Ranged attacks deal only 40% to it, and heals do not reach it.",
                                   "원거리 공격은 40%만 들어가고 회복을 받지 않습니다.",
                                   "遠距離攻撃は40%しか通らず、回復も受けません。"))

# ---- items -------------------------------------------------------------------
ITEMS = [  # id, type, names
    (9, 2, ("Target Seed", "지정 씨앗", "指定の種")), (41, 0, ("Bronze", "브론즈", "ブロンズ")),
    (42, 0, ("Silver", "실버", "シルバー")),
    (43, 0, ("Gold", "골드", "ゴールド")),
    (51, 3, ("Attack Up", "공격력 증가", "攻撃力アップ")), (52, 3, ("Defense Up", "방어력 증가", "防御力アップ")),
    (53, 3, ("Speed Up", "속도 증가", "スピードアップ")), (54, 3, ("Critical Up", "치명타 증가", "クリティカルアップ")),
    (55, 3, ("Heal", "회복", "回復")), (56, 3, ("Shield", "보호막", "シールド")),
    (57, 3, ("Range Up", "사거리 증가", "射程アップ")),
    (71, 1, ("Experience", "경험치", "経験値")),
    (74, 1, ("Element", "원소", "エレメント")), (84, 2, ("Gem", "보석", "ジェム")),
    (86, 2, ("Magic Stone", "마법석", "魔法石")),
    (89, 2, ("Soul", "영혼", "ソウル")), (90, 2, ("Plain Seed", "평범한 씨앗", "ふつうの種")),
    (91, 2, ("Fire Seed", "불꽃 씨앗", "炎の種")), (92, 2, ("Water Seed", "물결 씨앗", "水の種")),
    (93, 2, ("Seed", "씨앗", "種")), (94, 2, ("Holy Seed", "성스러운 씨앗", "聖の種")),
    (95, 2, ("Dark Seed", "어둠 씨앗", "闇の種")), (96, 2, ("Rainbow Seed", "무지개 씨앗", "虹の種")),
    (101, 2, ("Magic Chip", "마법 조각", "魔法のかけら")), (103, 2, ("Treasure Box", "보물 상자", "宝箱")),
    (105, 2, ("Organic", "유기물", "有機物")), (106, 2, ("Stamina", "스태미나", "スタミナ")),
    (111, 2, ("Cash", "현금", "現金")), (112, 2, ("Plant Bag", "식물 가방", "植物バッグ")),
    (113, 2, ("Time Stone", "시간석", "時の石")), (114, 2, ("Battle Point", "배틀 포인트", "バトルポイント")),
    (115, 3, ("Small Shield", "작은 방패", "小さな盾")), (116, 3, ("Large Shield", "큰 방패", "大きな盾")),
    (201, 2, ("Wooden Box", "나무 상자", "木の箱")), (202, 2, ("Silver Box", "은 상자", "銀の箱")),
    (301, 4, ("Power Potion", "힘의 물약", "力の薬")), (302, 4, ("Speed Potion", "속도의 물약", "速さの薬")),
    (303, 4, ("Healing Potion", "회복 물약", "回復薬")),
    # The battle items of the item bar; a new player's choice holds all three.
    (31, 4, ("Attack Tonic", "공격 강장제", "攻撃の強壮剤")), (32, 4, ("Haste Tonic", "신속 강장제", "迅速の強壮剤")),
    (33, 4, ("Reach Tonic", "사거리 강장제", "射程の強壮剤")),
]
# The battle buff in percent that one use of a battle item adds.
ITEM_VALUES = {31: 20, 32: 20, 33: 15}
items = []
for iid, itype, names in ITEMS:
    text(500000 + iid, *names)
    items.append(dict(id=iid, name=names[0], type=itype, value=ITEM_VALUES.get(iid, 0), postType=0, cap=0,
                      icon=f"item_{iid}"))
MAIL_TEMPLATES = [(1001, 90, 1, 2, ("Welcome Letter", "환영 편지", "ようこそ")),
                  (1002, 0, 0, 5, ("Level Reward", "레벨 보상", "レベル報酬"))]
for iid, post_type, face, cap, names in MAIL_TEMPLATES:
    text(500000 + iid, *names)
    items.append(dict(id=iid, name=names[0], type=2, value=face, postType=post_type, cap=cap, icon=""))
item_ids = {i["id"] for i in items}

# ---- zones -------------------------------------------------------------------
zones = []
zone_packs = []
stage_index = [0]


def zone(zid, **kw):
    row = dict(id=zid, index=-1, type=0, dev=0, scene="", coverage=1, coverRank=1, element=0, tod=0,
               numAmp=10, violent=0, length=0, next=[], subBase=0, mainBase=0, mainA=0, mainB=0, subA=0,
               subB=0, trapA=0, trapB=0, cannonA=0, cannonB=0, named=0, servant=0, mimics=[], mimicCap=0)
    row.update(kw)
    zones.append(row)


# The last number is the route pattern of the chapter's stage list.
CHAPTERS = [(101, ("Green Meadow", "초록 들판", "緑の草原"), 0, [102], 0),
            (102, ("Misty Forest", "안개 숲", "霧の森"), 52, [117], 1),
            (117, ("Weekly Ruins", "주간 유적", "週替わりの遺跡"), 0, [], 0),
            (601, ("Border Town", "국경 마을", "国境の町"), 0, [], 0)]
# The other towns of the defense map, which draws five of the ten.
CHAPTERS += [(600 + n, (f"Border Town {n}", f"국경 마을 {n}", f"国境の町 {n}"), 0, [], 0) for n in range(2, 11)]
for cid, names, tod, nxt, route in CHAPTERS:
    text(300000 + cid, *names)
    zone(cid, type=1, tod=tod, next=nxt, numAmp=route)
for fid, names in [(901, ("Sunny Farm", "햇살 농장", "ひだまり農場")), (902, ("River Farm", "강가 농장", "川辺の農場"))]:
    text(300000 + fid, *names)
    zone(fid, type=2, scene=f"Farm_{fid}", element=0)
# The prologue's farm: the first farm's scene, before the player owns a farm of their own.
text(300000 + 906, "Tutorial Farm", "튜토리얼 농장", "チュートリアル農場")
zone(906, type=2, scene="Farm_901", element=0)
text(300000 + 991, "Tutorial Field", "튜토리얼 들판", "チュートリアルの野原")
zone(991, type=3, scene="tuto", coverage=1, element=1, mainBase=2002, subBase=2002, mainA=2001, mainB=2001,
     subA=2005, subB=2005)


# The light monsters (size 1) a first chapter draws its guards from.
LIGHT_MONSTERS = [2001, 2005, 2009, 2003, 2007]


def stages(cid, count, element, base_level, last_next, level_step=2, base_amp=10, light=False, tuned=None):
    # numAmp sizes a stage: how many of its sub spawners stay and how many guards each
    # base keeps; the level is the monsters'. `tuned` sets a stage's own fields by its number.
    for s in range(1, count + 1):
        zid = cid * 100 + s
        last = s == count
        if light:
            mons = [LIGHT_MONSTERS[(s + k) % len(LIGHT_MONSTERS)] for k in range(4)]
        else:
            mons = [2001 + (cid + s + k) % 9 for k in range(4)]
        zone(zid, index=stage_index[0], type=4, scene=f"Zone_{cid}_{s:02d}", coverage=base_level + level_step * s,
             coverRank=1 + s // 3, element=element, tod=s % 3, numAmp=base_amp + s, violent=5 * s, length=3 + s,
             next=last_next if last else [zid + 1], subBase=2001 if light else 2008, mainBase=2002, mainA=mons[0], mainB=mons[1],
             subA=mons[2], subB=mons[3], named=(2011 if element != 5 else 2012) if last else 0,
             servant=mons[0] * 10 + 3 if last else 0, mimics=[2010, 91001, 91002] if s % 2 else [], mimicCap=102 if s % 2 else 0)
        zones[-1].update((tuned or {}).get(s, {}))
        stage_index[0] += 1
        if last:
            zone_packs.append(dict(id=zid, type=2, clearReward=PLANTS[(cid + s) % len(PLANTS)][0], clearNum=1))
        else:
            zone_packs.append(dict(id=zid, type=1, clearReward=84, clearNum=5 * s))


# The first chapter is where a player fresh from the tutorial (the avatar and two rank-1
# plants) starts: small stages of low monsters that grow stage by stage; the next
# chapters ramp up from there.
# Its first two stages are ten lone bases spread over the field (no guards, numAmp 5 keeps
# every sub base): stars count the bases broken, so a deck that marches from the start
# breaks them all, one that comes in late breaks only some and keeps fewer stars. The
# second's bases stand higher.
LONE_BASES = dict(numAmp=5, mainA=0, mainB=0, subA=0, subB=0)
FIRST_CHAPTER = {1: dict(LONE_BASES, coverage=2), 2: dict(LONE_BASES, coverage=4)}
stages(101, 5, 1, 0, [102], level_step=1, base_amp=-1, light=True, tuned=FIRST_CHAPTER)
# The Misty Forest's middle stages bring the monsters that change (CHANGING_MONSTERS):
# Jellies and Boulders guard the second's sub bases, Spore Puffs and Egg Slingers the
# third's, Spider Mothers the fourth's.
CHANGING_STAGES = {2: dict(subA=2111, subB=2113), 3: dict(subA=2115, mainB=2119), 4: dict(subB=2117)}
stages(102, 5, 2, 12, [117], tuned=CHANGING_STAGES)
# The chapter after the Misty Forest brings the launch monsters in as its sub guards; in
# its last stage the Moles hold the A sub bases, the first the plants march on.
LAUNCH_STAGES = {1: dict(subA=2121, subB=2122), 2: dict(subA=2123, subB=2124), 3: dict(subA=2126, subB=2125)}
stages(117, 3, 5, 20, [], tuned=LAUNCH_STAGES)
# spells: Wild Boars guard the Misty Forest's first main base.
next(z for z in zones if z["id"] == 10201)["mainA"] = 2101
# conditions: the Weekly Ruins' main bases are guarded by the monsters whose blows leave a
# condition; Keg Slingers and Meadow Hares guard the Misty Forest's last sub bases, and the
# Hares its second main base too, where the plants meet them before the Kegs wear them down.
CONDITION_GUARDS = {11701: dict(mainA=2141, mainB=2142), 11702: dict(mainA=2143, mainB=2144),
                    11703: dict(mainA=2145, mainB=2146), 10205: dict(subA=2149, subB=2148, mainB=2148)}
for zid, guards in CONDITION_GUARDS.items():
    next(z for z in zones if z["id"] == zid).update(guards)
# type skills: Stag Beetles and their Beetle Chief guard the Misty Forest's fourth main
# base, Thunder Beetles its fifth's.
for zid, guards in {10204: dict(mainA=2171, mainB=2172), 10205: dict(mainA=2173)}.items():
    next(z for z in zones if z["id"] == zid).update(guards)
# Clearing the Thunder Beetles' stage gives the plant that dispels their stuns; the Weekly
# Ruins' last stage (its boss a named monster) gives the Slayer Cactus.
for zid, plant in ((10205, 1472), (11703, 1471)):
    next(p for p in zone_packs if p["id"] == zid)["clearReward"] = plant
# The defense map draws one of sixteen stages of each of its towns, so every town has all
# sixteen; a town's stages share one scene (the first stage's) and its element and boss.
# No traps: the added wave spawners switch themselves off, and the core and sub ones bring
# the tides.
DEFENSE_STAGES = 16
for town in range(601, 611):
    element = 3 if town == 601 else 1 + town % 5
    for s in range(1, DEFENSE_STAGES + 1):
        zid = town * 100 + s
        zone(zid, index=stage_index[0], type=5, scene=f"Defense_{town}_01", coverage=15 + s - 1 + 2 * (town - 601),
             coverRank=2 + (s - 1) // 6, element=element, mainA=2006, mainB=2009, subA=2002, subB=2005,
             cannonA=20023, cannonB=20053, servant=20062,
             named=2011 if element != 5 else 2012, length=5)
        stage_index[0] += 1
        zone_packs.append(dict(id=zid, type=1, clearReward=86, clearNum=20 + s - 1))
mon_packs = [dict(id=2010, items=[43, 86, 84, 201], nums=[500, 5, 3, 1], rates=[6000, 2500, 1000, 500]),
             dict(id=91001, items=[43, 84], nums=[200, 1], rates=[10000, 800]),
             dict(id=91002, items=[43, 86], nums=[150, 2], rates=[10000, 1500])]

# ---- shop, packages, posts, gifts, talks ------------------------------------
shops = []


def shop(sid, stype, pay_id, pay_num, buys, note, product="", limit=0, sched=(0, 0), bonus=()):
    # Notes in their own band: tab digit, then the row's last digit.
    note_id = 1021000 + (sid // 10000) * 10 + sid % 10
    text(note_id, *note)
    shops.append(dict(id=sid, type=stype, limitCount=limit, payScheduleCount=sched[0],
                      payScheduleTime=sched[1], payId=pay_id, payNum=pay_num,
                      buyIds=[b[0] for b in buys], buyNums=[b[1] for b in buys], noteTxtId=note_id,
                      productId=product, bonusIds=[b[0] for b in bonus], bonusNums=[b[1] for b in bonus]))


DAY, WEEK = 86400, 7 * 86400
# Garden tab. 10002 refills stamina (refused at the cap), 10003 extends the plant bag
# (priced from the bag), 10004 is the garden pass: its own item, then one delivery's goods.
shop(10002, 1, 84, 30, [(106, 10)], ("Stamina refill", "스태미나 충전", "スタミナ回復"))
shop(10003, 1, 84, 0, [(112, 5)], ("Plant bag slots", "식물 가방 칸", "植物バッグ枠"))
shop(10004, 3, 111, 5, [(115, 1), (43, 3000), (106, 5)], ("Garden pass: 30 days", "정원 패스: 30일", "ガーデンパス：30日"),
     product="farm_pass_garden", limit=1, sched=(30, DAY))
shop(10005, 1, 84, 50, [(106, 1)], ("Full stamina", "스태미나 가득", "スタミナ満タン"))
# Gold tab: gems for money (20002 is the currency a new player registers with), gold for gems.
shop(20002, 1, 111, 10, [(84, 1200)], ("Gems", "보석", "ジェム"), product="farm_gem_1200")
shop(20003, 1, 111, 1, [(84, 100)], ("Gems", "보석", "ジェム"), product="farm_gem_100")
shop(20004, 1, 111, 25, [(84, 3200), (101, 20)], ("Gem chest and a fire seed", "보석 상자와 불꽃 씨앗",
                                                   "ジェム箱と炎の種"), product="farm_gem_3200", limit=3, bonus=[(91, 1)])
shop(20005, 1, 84, 50, [(43, 6000)], ("Gold", "골드", "ゴールド"))
shop(20006, 1, 84, 200, [(43, 30000)], ("Gold", "골드", "ゴールド"))
# Magic tab; 30004 is the magic pass.
shop(30002, 1, 84, 100, [(86, 10)], ("Magic stones", "마법석", "魔法石"))
shop(30003, 1, 84, 300, [(96, 1)], ("Rainbow seed", "무지개 씨앗", "虹の種"), limit=5)
shop(30004, 3, 111, 9, [(116, 1), (86, 2), (101, 5)], ("Magic pass: 30 days", "마법 패스: 30일", "マジックパス：30日"),
     product="farm_pass_magic", limit=1, sched=(30, DAY))
# Extras tab: battle points. The two weekly packages, which the lobby's fixed menu
# claims, sit on the tab of their id like every row (tab = id / 10000 - 1).
shop(40002, 1, 84, 80, [(114, 100)], ("Battle points", "배틀 포인트", "バトルポイント"))
# Equipment for gems: the first goods id is an equipment id, whose name is the note shown.
for sid, eid, price in ((40003, 11, 150), (40004, 5, 120)):
    shop(sid, 4, 84, price, [(eid, 1)], dict(RELICS + GEAR)[eid])
shop(10001, 2, 111, 3, [(43, 5000), (84, 20)], ("Weekly garden package", "주간 정원 패키지", "週間ガーデンパック"),
     product="farm_weekly_garden", sched=(4, WEEK))
shop(30001, 2, 111, 3, [(86, 3), (101, 10)], ("Weekly magic package", "주간 마법 패키지", "週間マジックパック"),
     product="farm_weekly_magic", sched=(4, WEEK))
packages = [dict(id=1, type=0, items=[43, 84, 106], nums=[2000, 20, 10]),
            dict(id=2, type=1, items=[86, 101], nums=[10, 10])]
host = text(1050001, "Farm Office", "농장 사무소", "農場事務所")
posts = []
for pid, ptype, item, num, cap, msg in [
        (1, 0, 84, 30, 2, ("Welcome to your farm!", "농장에 오신 것을 환영합니다!", "農場へようこそ!")),
        (2, 10, 1, 1, 3, ("A gift for reaching level 3.", "레벨 3 달성 선물입니다.", "レベル3達成のプレゼントです。")),
        (3, 0, 86, 10, 5, ("Keep growing!", "계속 성장하세요!", "これからも育てよう!")),
        (4, 10, 2, 1, 10, ("Crafting supplies.", "제작 재료입니다.", "クラフトの材料です。"))]:
    posts.append(dict(id=pid, type=ptype, hostId=host, hostface=1, item=item, num=num, cap=cap,
                      messageId=text(1050100 + pid, *msg)))
gifts = []
CALENDAR = [(43, 500), (84, 5), (106, 10), (86, 3), (43, 1000), (101, 5), (84, 10)]
for day in range(1, 31):
    if day % 10 == 0:
        gifts.append(dict(id=1000 + day, type=1, itemNum=PLANTS[day // 10][0], itemType=10, couponStr=""))
    else:
        item, num = CALENDAR[day % len(CALENDAR)]
        gifts.append(dict(id=1000 + day, type=1, itemNum=num * (1 + day // 10), itemType=item, couponStr=""))
for n, (item, num) in enumerate([(43, 300), (84, 3), (106, 5), (86, 2), (43, 800), (101, 3)]):
    gifts.append(dict(id=101 + n, type=0, itemNum=num, itemType=item, couponStr=""))
    gifts.append(dict(id=401 + n, type=0, itemNum=num * 2, itemType=item, couponStr=""))
# The roulettes draw six distinct rows from a band, so each band needs six at least.
for n, (item, num) in enumerate([(43, 200), (86, 1), (301, 1), (302, 1), (84, 2), (106, 3)]):
    gifts.append(dict(id=201 + n, type=0, itemNum=num, itemType=item, couponStr=""))
for n, (item, num) in enumerate([(43, 400), (74, 200), (9, 1), (303, 1), (101, 2), (86, 2)]):
    gifts.append(dict(id=301 + n, type=0, itemNum=num, itemType=item, couponStr=""))
gifts.append(dict(id=501, type=100, itemNum=50, itemType=84, couponStr="WELCOMEFARM"))
gifts.append(dict(id=502, type=100, itemNum=1, itemType=96, couponStr="RAINBOW2026"))
gifts.sort(key=lambda g: g["id"])

talks = tuto_texts.talks(text)

supporters = [dict(id=n + 1, name=name) for n, name in enumerate(["Hana", "Minjun", "Yui", "Oliver", "Sora"])]

# ---- garden, structure costs, crafts ---------------------------------------
FIRST = [23, 24, 25, 26, 27, 33, 34, 35, 36, 37, 43, 44, 45, 46, 47, 53, 54, 55, 56, 57, 63, 64, 65, 66, 67]
RING = [13, 14, 15, 16, 17, 28, 38, 48, 58, 68, 73, 74, 75, 76, 77, 22, 32, 42, 52, 62,
        12, 18, 72, 78, 3, 4, 5, 6, 7, 21, 31, 41, 51, 61, 71, 29, 39, 49, 59, 69]
gardens = []
for farm, levels in [(901, 10), (902, 5), (906, 1)]:
    gardens.append(dict(id=farm * 1000 + 1, grids=FIRST, pay=0))
    for lv in range(2, levels + 1):
        cells = RING[(lv - 2) * 4:(lv - 1) * 4]
        gardens.append(dict(id=farm * 1000 + lv, grids=cells, pay=100 * lv * lv))
struct_costs = [dict(id=lv, exp=100 * lv, upgradeCost=500 * lv * lv, upgradeTime=600 * lv, makeCap=10 + 2 * lv,
                     makeTime=3600 - 120 * lv, luckyRate=lv) for lv in range(1, 11)]
# The workshop's three recipes: seeds and rainbow seeds are summoned, magic stones crafted.
crafts = []
for cid, product, a, an, b, bn in [(10001, 93, 101, 10, 74, 100), (10002, 96, 84, 5, 101, 20),
                                   (10003, 86, 101, 5, 43, 1000)]:
    crafts.append(dict(id=cid, product=product, criVar=5, sourceA=a, sourceANum=an, sourceB=b, sourceBNum=bn))

# ---- start data and neighbours ----------------------------------------------
user_data = dict(
    player=dict(nick="", gem=100, gold=1000, exp=0, magicStone=10, magicChip=0, timeStone=0, element=100,
                face=1, farm=901, bagSize=20, stamina=30, staminaUt=0, productUt=0, harvestUt=0,
                harvestGold=0, harvestEl=0, giftStep=0, giftUt=0, deliveryUt=0, midnightUt=0, logoutUt=0),
    avatars=[dict(id=1, exp=0, rank=1, buff="")],
    plants=[dict(id=1001, unitId=1101, exp=0, rank=1, buff="", hold=False, time=0, equips=[]),
            dict(id=1002, unitId=1104, exp=0, rank=1, buff="", hold=False, time=0, equips=[])],
    zoneClearStars=[], zoneCollection=dict(plantLastClears=[0] * 5, mineLastClears=[0] * 5), posts=[],
    eventCheck=dict(tutoMine=False), gift=dict(type=1, step=1, used=0), bestAdventureUnits=[], shops=[],
    coupons=[], relics=[dict(relic=11, level=1)], farms=[dict(id=901, lv=1)])
cal_data = dict(homeBuffCaps=[3000, 3000, 2000, 2000, 1500, 1500, 1000], decoPaySteps=[100, 300, 800, 2000])


def neighbours(names, base_level):
    users = [dict(nick=n, level=base_level + 3 * i, avatar=1 + i % 3) for i, n in enumerate(names)]
    return dict(
        users=users,
        units=[dict(unitId=PLANTS[i][0], level=base_level + i, rank=1 + i % 3) for i in range(4)],
        avatars=[dict(index=i, avatar_set=[1 + i % 3]) for i in range(len(names))],
        pots=[dict(index=i, pot_set=[dict(potIndex=k, unitId=PLANTS[(i + k) % 12][0], level=base_level,
                                          rank=1) for k in range(3)]) for i in range(len(names))],
        structs=[dict(index=i, struct_set=[dict(gIndex=34, checkIndex=10001, level=1, state=0),
                                           dict(gIndex=56, checkIndex=11001, level=2, state=1)])
                 for i in range(len(names))],
        decos=[dict(index=i, deco_set=[dict(gIndex=45, checkIndex=11005, level=1)]) for i in range(len(names))])


# ---- named texts the code builds or shows ----------------------------------
# The account platform the sign-in, link and update texts name.
text(11, "Google Play", "Google Play", "Google Play")
text(101, "{0}m {1}s", "{0}분 {1}초", "{0}分{1}秒")
text(102, "{0}h {1}m", "{0}시간 {1}분", "{0}時間{1}分")
text(105, "{0}d {1}h {2}m", "{0}일 {1}시간 {2}분", "{0}日{1}時間{2}分")
text(1001, "OK", "확인", "OK")
# The title's loading messages, one per asset bundle, then the ready line.
text(1010000, "Loading music...", "음악을 불러오는 중...", "音楽を読み込み中...")
text(1010001, "Loading the zones...", "지역을 불러오는 중...", "ゾーンを読み込み中...")
text(1010002, "Loading the land...", "땅을 불러오는 중...", "土地を読み込み中...")
text(1010003, "Loading the materials...", "재료를 불러오는 중...", "素材を読み込み中...")
text(1010004, "Tap a button to start", "버튼을 눌러 시작하세요", "ボタンをタップしてスタート")
# The notice of a Google link the server refused.
text(1010859, "Account already in use", "이미 사용 중인 계정", "使用中のアカウント")
text(1010860, "This {0} account already has its own farm.", "이 {0} 계정에는 이미 농장이 있습니다.",
     "この{0}アカウントにはすでに農場があります。")
text(1010861, "Your guest farm was not linked to {0}.", "게스트 농장이 {0}에 연동되지 않았습니다.",
     "ゲストの農場は{0}に連携されませんでした。")
text(1010862, "You can keep playing as a guest.", "게스트로 계속 플레이할 수 있습니다.", "ゲストのままプレイを続けられます。")
text(1002, "Cancel", "취소", "キャンセル")
text(1019, "GO!", "시작!", "スタート!")
text(1020, "A big wave is coming!", "큰 파도가 몰려옵니다!", "大きな波が来ます!")
text(1010391, "Select units", "유닛을 선택하세요", "ユニットを選択")
text(1010392, "Battle Start", "전투 시작", "バトル開始")
text(1030300, "Not enough space here.", "공간이 부족합니다.", "スペースが足りません。")
text(1030301, "No units left on this card.", "남은 유닛이 없습니다.", "残りのユニットがありません。")
text(1030302, "No target for the skill.", "스킬 대상이 없습니다.", "スキルの対象がいません。")
text(1030303, "Units cannot be placed here.", "여기에는 배치할 수 없습니다.", "ここには配置できません。")
text(800000, "This unit has no skills.", "이 유닛은 스킬이 없습니다.", "このユニットにはスキルがありません。")
text(1011051, "Mia", "미아", "ミア")
text(1011052, "Farm Office", "농장 사무소", "農場事務所")
# Plant countdowns of the looping-motion component.
text(1011202, "Growing...", "자라는 중...", "成長中...")
text(1011203, "Next in {0}:{1}", "다음까지 {0}:{1}", "次まで {0}:{1}")
text(1011204, "Growing", "성장 중", "成長中")
text(1011205, "Ready!", "완료!", "完了!")
text(1011206, "Sprouting", "싹트는 중", "発芽中")
text(2, "Plot Storm", "플롯 스톰", "プロットストーム")
text(1059001, "Your stamina is full. Time for a battle!", "스태미나가 가득 찼습니다. 전투를 시작해 보세요!",
     "スタミナが満タンになりました。バトルに出かけよう！")
text(1059002, "Your garden misses you. Come back and check on your plants!",
     "정원이 당신을 기다리고 있어요. 식물들을 돌봐 주세요!", "庭があなたを待っています。植物の様子を見に来てください！")
text(1059003, "Your harvest is ready. Collect your gold and element!", "수확할 준비가 되었습니다. 골드와 원소를 모으세요!",
     "収穫の準備ができました。ゴールドと元素を集めよう！")
popup_texts.add(text)
ready_texts.add(text)
screen_texts.add(text)
stage_texts.add(text)
tip_texts.add(text)
tuto_texts.add(text)
input_texts.add(text)
workshop_texts.add(text)

# An own avatar's row: the line at its maximum level first, then its ordinary lines.
DIALOGS = {1: [("I've grown as far as I can. Shall we rank up?", "더 이상 자랄 수 없어요. 랭크업 할까요?",
                "これ以上は育たないよ。ランクアップしようか?"),
               ("Welcome back, farmer!", "어서 와요, 농부님!", "おかえりなさい、農家さん!"),
               ("Shall we walk around the garden?", "정원을 한 바퀴 걸어 볼까요?", "お庭を一回りしようか?")],
           2: [("That's all I can learn for now.", "지금은 더 배울 게 없어요.", "今はもう学ぶことがないよ。"),
               ("The harvest looks good today.", "오늘 수확이 좋아 보여요.", "今日は豊作みたい。"),
               ("Don't forget to water the pots.", "화분에 물 주는 것 잊지 마세요.", "鉢の水やりを忘れずにね。")],
           3: [("I'm as strong as I'll get!", "이제 최고로 강해졌어요!", "もう最高に強くなったよ!"),
               ("The breeze is nice by the garden.", "정원 옆 바람이 좋네요.", "お庭のそばは風が気持ちいいね。"),
               ("Any visitors today?", "오늘 손님이 올까요?", "今日はお客さん来るかな?")],
           1001: [("Hello, neighbour!", "안녕하세요, 이웃님!", "こんにちは、お隣さん!")],
           1002: [("Your garden is lovely.", "정원이 정말 예뻐요.", "素敵なお庭ですね。"),
                  ("May I visit again?", "또 놀러 와도 될까요?", "また遊びに来てもいい?")]}

spec_params = [dict(atkAmp=a, atkStepD=5, atkStepP=p, atkTail=t, hpAmp=h, hpStepD=5, hpStepP=q, hpTail=u)
               for a, p, t, h, q, u in [(100, 2, 5, 300, 10, 40), (110, 3, 6, 320, 12, 50),
                                        (120, 3, 8, 350, 14, 60), (130, 4, 9, 380, 16, 70),
                                        (140, 5, 10, 420, 20, 90)]]
forbidden = dict(nicks=[dict(nick=n) for n in ["admin", "gm", "operator", "moderator", "system"]])


# ---- icon sheets ---------------------------------------------------------------
# The sprite names the catalogue looks up for the rows above; the pictures are art.
ELEMENT_ICONS = [f"{e}{kind}" for kind in ("Base", "Lock") for e in ("fire", "water", "land", "light", "dark")]
EMOTIONS = ["avoid", "sleep", "charm", "chase", "silence", "fear", "freeze", "confuse", "sprout", "happy",
            "veryHappy", "hungry", "thirsty", "angry", "joyfull", "blink", "stun", "rankup"]
unit_faces = [u["face"] for u in companions]
monster_faces = [m["face"] for m in monsters]
SHEETS = {
    "Icons/iconItem": [i["icon"] for i in items if i["icon"]] + [f"energy{n:02d}" for n in range(1, 9)]
    + [f"league_{r}" for r in ("sprout", "wood", "bronze", "silver", "gold")],
    "Icons/exIcons": ["newPot"],
    "UI/actionIcon01": EMOTIONS,
    "Icons/IconSkill": [s["icon"] + str(s["id"]) for s in skills if s["icon"]],
    "Icons/elementIcons": ELEMENT_ICONS,
    "Icons/charIcons": ["unknown"] + [str(f) for f in unit_faces],
    "Icons/finderBase": [f"finder_{n}" for n in ("new", "yell", "quest", "upgrade", "check")],
    # 91003 marks the bonus gimmicks of an Adventure stage.
    "Icons/goalIcons": [str(f) for f in monster_faces + [z["named"] for z in zones if z["named"]] + [91003]],
    # Talks and the tutorial guide (unit 101) show faces through the unit sheet too.
    "Icons/unitIcons": [str(f) for f in unit_faces + [t["faceId"] for t in talks if t["faceId"] > 0] + [101]],
    "Icons/monIcons": [str(f) for f in monster_faces],
    # Free and locked equipment slots show these in place of an item.
    "Icons/iconEquips": [e["icon"] for e in equips if e["icon"]] + ["useEquip", "notUse"],
    # The hold lock of the unit information panel, as loaded and while held.
    "UI/infoPanel": ["lock", "unlock"],
    # Unit buttons of the bag grids: reached and unreached stars, an empty place.
    "UI/unitButton": ["star_on", "star_off", "empty_face"],
    # Taller than the portrait screen, so the title scene's fit moves it down a little.
    "UI/title": [dict(name="title", width=1080, height=2160)],
    # The lit star of the battle's head-up display and the leader-buff icons of its buff row.
    "UI/battleHud": ["star_on"] + [f"lead_buff{i}" for i in range(7)],
    # The pictures of the cut scenes.
    "UI/cutBacks": tuto_texts.picture_sheet(),
}


def write_sheet(path, names):
    unique = [n for i, n in enumerate(names) if n not in names[:i]]
    target = os.path.join(OUT, "..", path + ".json")
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "w", encoding="utf-8") as f:
        f.write("[\n  " + ",\n  ".join(dumps(n) for n in unique) + "\n]\n")


def dumps(value):
    return json.dumps(value, ensure_ascii=False, separators=(",", ":"))


def write(name, obj):
    # One row per line keeps hand edits and diffs readable.
    parts = []
    for key, value in obj.items():
        if isinstance(value, list) and value and isinstance(value[0], dict):
            rows = ",\n    ".join(dumps(v) for v in value)
            parts.append(f'  "{key}": [\n    {rows}\n  ]')
        else:
            parts.append(f'  "{key}": {dumps(value)}')
    with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
        f.write("{\n" + ",\n".join(parts) + "\n}\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    write("zone_table", dict(zones=sorted(zones, key=lambda z: z["id"])))
    write("zone_pack_table", dict(zone_packs=zone_packs))
    write("monster_table", dict(monsters=monsters))
    write("mon_pack_table", dict(monPacks=mon_packs))
    write("item_table", dict(items=items))
    write("shop_table", dict(shops=shops))
    write("post_table", dict(posts=posts))
    write("companion_table", dict(companions=companions))
    write("skill_table", dict(skills=sorted(skills, key=lambda s: s["id"])))
    write("equip_table", dict(equips=equips))
    write("craft_table", dict(crafts=crafts))
    write("struct_cost_table", dict(structCosts=struct_costs))
    write("garden_table", dict(gardens=gardens))
    write("gift_table", dict(gifts=gifts))
    write("talk_table", dict(talks=talks))
    write("package_table", dict(packages=packages))
    write("supporter_table", dict(supporters=supporters))
    write("game_data_table", dict(userData=user_data))
    write("cal_data", cal_data)
    write("system_user_table", neighbours(["Hana", "Minjun", "Yui"], 3))
    write("system_mento_table", neighbours(["Master Oak", "Granny Fern"], 20))
    write("spec_table", dict(specParams=spec_params))
    write("forbiddenNick", forbidden)
    for k, lang in enumerate(LANGS):
        rows = [dict(id=tid, type=t[0], value=[t[1 + k]]) for tid, t in sorted(texts.items())]
        write(f"text_table_{lang}", dict(textList=rows))
        dialogs = [dict(id=did, comments=[line[k] for line in lines]) for did, lines in DIALOGS.items()]
        write(f"dialog_table_{lang}", dict(dialogs=dialogs))
    for path, names in SHEETS.items():
        write_sheet(path, names)


if __name__ == "__main__":
    main()
