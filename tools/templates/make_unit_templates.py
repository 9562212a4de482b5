#!/usr/bin/env python3
"""Writes the unit templates into resources/Companions/ and resources/Monsters/.

One template per body that a row of the companion or monster table names, laid out
the same way for every unit: the unit object (control, stat component, condition
engine, navigation agent, capsule collider) with three children, the animated model
with its animator relay, the effect holder and the head-up display canvas.

Component types that are not registered yet are listed in PENDING and left out of
the files; whoever registers one removes it from PENDING and runs this script again.
Run it after make_tables.py, then run table_check.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")

# Registered by the unit behaviour, condition engine and visuals as they are built.
PENDING = {"PlayerControl", "MonsterControl", "ConditionHandler", "UnitAni", "UnitEffector", "UnitInfo"}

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


def unit_document(name, size, player_side, speed):
    radius = round(0.3 + 0.15 * size, 2)
    height = round(1.0 + 0.5 * size, 2)
    control = "PlayerControl" if player_side else "MonsterControl"
    stats = "PlayerParams" if player_side else "MonsterParams"
    doc = Document()
    root = doc.add(name, tag="Player" if player_side else "Enemy", layer=PLAYER_LAYER if player_side else ENEMY_LAYER,
                   components=[(control, {}), (stats, {}), ("ConditionHandler", {}),
                               ("NavAgent", dict(speed=speed, radius=radius, height=height, stoppingDistance=0.1)),
                               ("CapsuleCollider", dict(center=[0, height / 2, 0], radius=radius, height=height))])
    doc.add("Model", parent=root, components=[("Animator", dict(clips=CLIPS)), ("UnitAni", {}),
                                              ("Renderer", dict(material="unit_" + name))])
    doc.add("Effector", parent=root, components=[("UnitEffector", {})])
    doc.add("HeadUp", parent=root, position=(0, height + 0.4, 0),
            components=[("Canvas", dict(scale=[0.01, 0.01])), ("RectTransform", dict(size=[200, 40])),
                        ("UnitInfo", {})])
    return dict(objects=doc.objects)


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
    for row in load_rows("companion_table", "companions"):
        body = companion_body(row)
        if body is None or body in written:
            continue
        written.add(body)
        write("Companions/" + body, unit_document(body.split("/")[-1], row["weight"] % 100, True, speed_of(row)))
    for row in load_rows("monster_table", "monsters"):
        body = row["body"]
        if body in written:
            continue
        written.add(body)
        write("Monsters/" + body, unit_document(body, row["weight"] % 100, False, speed_of(row)))


if __name__ == "__main__":
    main()
