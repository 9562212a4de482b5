#!/usr/bin/env python3
"""Writes the unit templates into resources/Companions/ and resources/Monsters/.

One template per body that a row of the companion or monster table names, laid out
the same way for every unit: the unit object (control, stat component, condition
engine, navigation agent, capsule collider) with three children, the animated model
with its animator relay and skinned body, the effect holder with the unit's effects
and held effect templates, and the head-up display canvas with its bars, marks,
action icon and ground circles.

Component types that are not registered yet are listed in PENDING and left out of
the files; whoever registers one removes it from PENDING and runs this script again.
Run it after make_tables.py, then run table_check.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")

# Registered by the unit behaviour, condition engine and visuals as they are built.
PENDING = set()

# The body folder of a plant by its shape (elValue % 10), as the unit look-up reads it.
SHAPE_FOLDERS = {1: "Cannon/", 2: "Tower/", 3: "Melee/", 4: "Ranger/", 5: "Constructure/"}

PLAYER_LAYER = 8
ENEMY_LAYER = 9

# Animator values 0 to 6 (idle, move, attack, attack wait, dead, flinch, skill); the
# death clip stays the fifth and the attack clip carries the hit frame.
CLIPS = [
    dict(name="idle", length=1.0, loop=True, value=0, events=[]),
    dict(name="move", length=0.8, loop=True, value=1, events=[]),
    dict(name="attack", length=0.8, loop=False, value=2, events=[dict(time=0.4, functionName="AttackCalculate")]),
    dict(name="attackWait", length=1.0, loop=True, value=3, events=[]),
    dict(name="dead", length=1.2, loop=False, value=4, events=[]),
    dict(name="flinch", length=0.25, loop=False, value=5, events=[]),
    dict(name="skill", length=1.0, loop=False, value=6,
         events=[dict(time=0.3, functionName="SkillCheck"), dict(time=0.5, functionName="SkillCalculate")]),
]


def load_rows(table, key):
    with open(os.path.join(ROOT, "tables", table + ".json"), encoding="utf-8") as f:
        return json.load(f)[key]


# UnitFSM::UnitType; companion ids below AVATAR_END are avatars.
AVATAR, COMPANION, MONSTER = 0, 1, 2
AVATAR_END = 500
FIRST_GIMMICK_ID = 91001


def companion_body(row):
    if row["elValue"] <= 10:
        return row["body"]
    folder = SHAPE_FOLDERS.get(row["elValue"] % 10)
    return folder + row["body"] if folder else None


class Document:
    def __init__(self):
        self.objects = []
        self.next_id = 1

    def take_id(self):
        self.next_id += 1
        return self.next_id - 1

    def add(self, name, parent=0, tag="Untagged", layer=0, position=(0, 0, 0), components=()):
        oid = self.take_id()
        comps = [dict(type=t, id=self.take_id(), fields=f) for t, f in components if t not in PENDING]
        obj = dict(id=oid, name=name, tag=tag, layer=layer, parent=parent,
                   transform=dict(position=list(position)), components=comps)
        self.objects.append(obj)
        return oid

    def set_fields(self, oid, type_name, fields):
        for obj in self.objects:
            if obj["id"] == oid:
                for comp in obj["components"]:
                    if comp["type"] == type_name:
                        comp["fields"] = fields


def ref(oid):
    return {"ref": oid}


def particles(material, colour=(1, 1, 1, 1), loop=False, play_on_awake=False, duration=1.0):
    return ("ParticleSystem", dict(duration=duration, loop=loop, playOnAwake=play_on_awake,
                                   startColor=list(colour), material=material))


# The effect holder's particle effects (field: material) and its held templates, which
# are copied where they show and so play when shown.
EFFECTS = ["hit", "criHit", "teleport", "getItem", "foot", "heal", "shield", "aroundEff", "ringBuff",
           "ringCurse", "despell", "buffTarget", "ice", "ccBurst", "stun", "poison", "curse", "blind", "slow",
           "downSight", "straitEff", "pointEff", "smashEff", "spinEff"]
LOOPING = {"foot", "shield", "aroundEff", "ringBuff", "ringCurse", "ice", "stun", "poison", "curse", "blind",
           "slow", "downSight"}
RECOLOURED = {"despell", "buffTarget"}
HELD = ["fireBomb", "waterBomb", "earthBomb", "holyBomb", "darkBomb", "bodySlam", "clawSmash"]
# The self-buff look of each buff kind (atkPower 0 to moveSpeed 6).
SELF_BUFFS = [(0, [1.0, 0.35, 0.2, 1]), (1, [1.0, 0.8, 0.2, 1]), (2, [0.3, 0.8, 1.0, 1]), (3, [1.0, 0.3, 0.6, 1]),
              (4, [0.8, 0.2, 0.2, 1]), (5, [0.3, 1.0, 0.4, 1]), (6, [0.4, 0.6, 1.0, 1])]
CIRCLE_MATERIALS = dict(mtlBase="circle_base", mtlBlind="circle_blind", mtlAntiMeze="circle_antiMeze",
                        mtlImpact="circle_impact", mtlAntiBuff="circle_antiBuff", mtlBuffSpeed="circle_buffSpeed",
                        mtlRangeHeal="circle_rangeHeal", mtlCursePower="circle_cursePower")


def add_effector(doc, root):
    holder = doc.add("Effector", parent=root, components=[("UnitEffector", {})])
    fields = dict(bulletTr=ref(doc.add("bulletTr", parent=holder, position=(0, 0.7, 0))),
                  shieldMtls=["shield_blue", "shield_gold", "shield_purple"],
                  aroundMtls=["aura_" + str(i) for i in range(1, 7)])
    for name in EFFECTS:
        comps = [particles("eff_" + name, loop=name in LOOPING)]
        if name in RECOLOURED:
            comps.append(("ParticleColorHelper", {}))
        oid = doc.add(name, parent=holder, components=comps)
        if name in RECOLOURED:
            doc.set_fields(oid, "ParticleColorHelper", dict(particles=[ref(oid)]))
        fields[name] = ref(oid)
    for name in HELD:
        comps = [particles("eff_" + name, play_on_awake=True, duration=1.5)]
        if name == "clawSmash":
            comps.append(("AutoBillboardReposition", {}))
        oid = doc.add(name, parent=holder, components=comps)
        doc.objects[-1]["active"] = False
        fields[name] = ref(oid)
    buff = doc.add("selfBuff", parent=holder, components=[particles("eff_selfBuff", duration=0.6),
                                                          ("SelfBuffEffect", {})])
    doc.set_fields(buff, "SelfBuffEffect", dict(buffBase=ref(buff), buffParams=[
        dict(type=t, material="selfBuff_" + str(t), startColor=c) for t, c in SELF_BUFFS]))
    fields["selfBuffController"] = ref(buff)
    doc.set_fields(holder, "UnitEffector", fields)
    return holder


def add_head_up(doc, root, player_side):
    # At the unit's feet: the head part and the icon are lifted over the unit when it loads.
    canvas = doc.add("HeadUp", parent=root,
                     components=[("Canvas", dict(scale=[0.01, 0.01], renderMode=2)),
                                 ("RectTransform", dict(size=[200, 40])), ("UnitInfo", {})])
    head = doc.add("head", parent=canvas)
    bar = doc.add("hpBar", parent=head)
    hp_back = doc.add("hpBack", parent=bar, components=[("RectTransform", dict(size=[100, 12])),
                                                        ("Image", dict(color=[0.1, 0.1, 0.1, 0.8]))])
    hp_front = doc.add("hpFront", parent=bar, components=[("RectTransform", dict(size=[100, 12])),
                                                          ("Image", dict(color=[0.9, 0.2, 0.2, 1]))])
    cast = doc.add("castBar", parent=head, position=(0, -0.15, 0),
                   components=[("RectTransform", dict(size=[100, 6])), ("Image", dict(color=[1, 0.8, 0.2, 1]))])
    name = doc.add("nameT", parent=head, components=[("RectTransform", dict(size=[200, 24])),
                                                     ("Text", dict(fontSize=18, raycastTarget=False))])
    icon = doc.add("actionIcon", parent=canvas, position=(0, 0.4, 0), components=[("ActionIcon", {})])
    picture = doc.add("action", parent=icon, components=[("SpriteRenderer", {})])
    icon_fields = dict(action=ref(picture))
    if player_side:
        # The garden's revive button over a downed defender, hidden until the garden binds
        # a body to it. The canvas scale does not reach colliders: the box is sized in
        # world units, or it would cover the farm and swallow its ground drags and taps.
        down = doc.add("downBtn", parent=icon, components=[("SpriteRenderer", dict(sprite="revive")),
                                                           ("BoxCollider", dict(size=[1, 1, 1])),
                                                           ("MeshButton", {})])
        doc.objects[-1]["active"] = False
        icon_fields["downBtn"] = ref(down)
    doc.set_fields(icon, "ActionIcon", icon_fields)
    select = doc.add("selectMark", parent=canvas, components=[("SpriteRenderer", dict(sprite="selectRing"))])
    boss = doc.add("bossMark", parent=canvas, components=[("SpriteRenderer", dict(sprite="bossRing"))])
    circles = doc.add("circleProjection", parent=canvas)
    shot = doc.add("localProjection", parent=circles)
    doc.objects[-1]["active"] = False
    doc.add("circle", parent=shot, components=[("DecalProjector", {}), ("CircleProjection", CIRCLE_MATERIALS)])
    range_circle = dict(CIRCLE_MATERIALS, curType=0, localProjection=ref(shot))
    doc.add("rangeCircle", parent=circles, components=[("DecalProjector", {}), ("CircleProjection", range_circle)])
    doc.add("blindCircle", parent=circles,
            components=[("DecalProjector", {}), ("CircleProjection", dict(CIRCLE_MATERIALS, curType=1))])
    doc.set_fields(canvas, "UnitInfo", dict(hpFront=ref(hp_front), hpBack=ref(hp_back), castBar=ref(cast),
                                            nameT=ref(name), selectMark=ref(select), bossMark=ref(boss),
                                            circleProjection=ref(circles), actionIcon=ref(icon)))


# Monsters that shatter when they fall instead of lying dead: their reaction
# (ExplodeShatter: 0 pieces blown apart, 1 shown a moment then gone, 2 left in place with
# one pump). The unit holds an inactive marker of the shatter template's name.
EXPLODE, MOTION, CHANGE = 0, 1, 2
SHATTERS = {"Mon_Pebble": EXPLODE, "Mon_SporePuff": MOTION, "Mon_SpiderMother": CHANGE}


def shatter_document(name, reaction):
    doc = Document()
    fields = dict(rType=reaction)
    root = doc.add(name + "_shattered", components=[("ExplodeShatter", fields)])
    if reaction == EXPLODE:
        fields.update(minForce=2, maxForce=5, radius=2, destroyDelay=1.5)
        for n, (x, z) in enumerate(((-0.3, -0.3), (0.3, -0.3), (0, 0.3))):
            doc.add(f"piece{n}", parent=root, position=(x, 0.4, z),
                    components=[("Rigidbody", dict(mass=0.5)), ("MeshRenderer", dict(material="unit_" + name))])
    elif reaction == MOTION:
        fields.update(destroyDelay=0.6)
        doc.add("husk", parent=root, components=[("MeshRenderer", dict(material="unit_" + name))])
    else:
        husk = doc.add("husk", parent=root, components=[("MeshRenderer", dict(material="unit_" + name))])
        fields.update(changeObj=ref(husk))
    return dict(objects=doc.objects)


def unit_document(name, size, unit_type, speed):
    player_side = unit_type != MONSTER
    # One radius for the body and its navigation agent. The agents keep two bodies at least
    # the sum of their radii apart, so the shortest attack range (0.8) must exceed the sum
    # for the two smallest bodies, and a melee blow must still reach past it.
    radius = round(0.15 + 0.1 * size, 2)
    height = round(1.0 + 0.5 * size, 2)
    control = "PlayerControl" if player_side else "MonsterControl"
    stats = "PlayerParams" if player_side else "MonsterParams"
    doc = Document()
    root = doc.add(name, tag="Player" if player_side else "Enemy", layer=PLAYER_LAYER if player_side else ENEMY_LAYER,
                   components=[(control, {}), (stats, {}), ("ConditionHandler", {}),
                               ("NavAgent", dict(speed=speed, radius=radius, height=height, stoppingDistance=0.1)),
                               ("CapsuleCollider", dict(center=[0, height / 2, 0], radius=radius, height=height))])
    model = doc.add("Model", parent=root, components=[("Animator", dict(clips=CLIPS)), ("UnitAni", {})])
    # The kind of unit decides what its death does (the avatar's stops the battle).
    doc.add("Body", parent=model, components=[("SkinnedMeshRenderer", dict(material="unit_" + name))])
    # The effect holder gives the unit its launch point, its body point and its effects.
    effector = add_effector(doc, root)
    control_fields = dict(uType=unit_type, myAni=ref(model), uEffect=ref(effector))
    doc.set_fields(root, control, control_fields)
    add_head_up(doc, root, player_side)
    if name in SHATTERS:
        marker = doc.add(name + "_shattered", parent=root)
        doc.objects[-1]["active"] = False
        control_fields["destructObj"] = ref(marker)
    return dict(objects=doc.objects)


# ---- area spells ----------------------------------------------------------------
SPELL_TYPES = {403, 404}


def spell_skill_ids():
    return {s["id"] for s in load_rows("skill_table", "skills") if s["type"] in SPELL_TYPES}


def add_spell(document):
    # The spell's own ground circle, beside the unit's range circles; it fades over the
    # spell's time while the ticks run.
    doc = Document()
    doc.objects = document["objects"]
    doc.next_id = 1 + max(max([o["id"]] + [c["id"] for c in o["components"]]) for o in doc.objects)
    root = doc.objects[0]
    circles = next(o for o in doc.objects if o["name"] == "circleProjection")
    circle = doc.add("spellCircle", parent=circles["id"],
                     components=[("DecalProjector", {}), ("CircleProjection", dict(CIRCLE_MATERIALS))])
    circle_comp = doc.objects[-1]["components"][1]["id"]
    root["components"].append(dict(type="SpellAction", id=doc.take_id(), fields=dict(circleP=ref(circle_comp))))
    return document


def write(path, document):
    target = os.path.join(ROOT, path + ".json")
    os.makedirs(os.path.dirname(target), exist_ok=True)
    lines = ",\n  ".join(json.dumps(o, separators=(", ", ": ")) for o in document["objects"])
    with open(target, "w", encoding="utf-8") as f:
        f.write('{"objects": [\n  ' + lines + "\n]}\n")


def speed_of(row):
    # The tables' move part, 0.75 of it cut, in tenths.
    return round(int((row["speedV"] % 10000) * 0.75) * 0.1, 2)


def main():
    written = set()
    spells = spell_skill_ids()
    for row in load_rows("companion_table", "companions"):
        body = companion_body(row)
        if body is None or body in written:
            continue
        written.add(body)
        kind = AVATAR if row["id"] < AVATAR_END else COMPANION
        document = unit_document(body.split("/")[-1], row["weight"] % 100, kind, speed_of(row))
        write("Companions/" + body, add_spell(document) if spells & set(row["skills"]) else document)
    for row in load_rows("monster_table", "monsters"):
        body = row["body"]
        # Box gimmick rows have their templates under Gimmicks/ (make_gimmick_templates.py).
        if body in written or row["id"] >= FIRST_GIMMICK_ID:
            continue
        written.add(body)
        document = unit_document(body, row["weight"] % 100, MONSTER, speed_of(row))
        write("Monsters/" + body, add_spell(document) if spells & set(row["skills"]) else document)
        if body in SHATTERS:
            write("Monsters/" + body + "_shattered", shatter_document(body, SHATTERS[body]))


if __name__ == "__main__":
    main()
