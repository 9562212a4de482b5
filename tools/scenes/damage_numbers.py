#!/usr/bin/env python3
"""Writes the battle scene's pool of floating numbers into the battle scene.

The scene gets a root "ObjectManager" with its number block template "damageBlock"
(inactive) below it; the pool makes its blocks from the template when the scene
starts. These objects are rebuilt from here on every run (ids 200 to 259); the rest
of the scene file is kept as it is.

Run from the repository root: python3 tools/scenes/damage_numbers.py
"""
import os
import sys

from scene_tree import descendants, read_scene, write_scene

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCENES = os.path.join(ROOT, "resources", "scenes")
FIRST_ID, LAST_ID = 200, 259


# Digit places 0 to 4 from the left, 0.12 units apart around place 2; the marks sit at
# place 2 until a number places them.
PLACE_STEP = 0.12
MARKS = ("missBlock", "expBlock", "combo", "criBack", "up", "down", "heal")


def pool():
    ids = iter(range(FIRST_ID, LAST_ID + 1))
    manager = {"id": next(ids), "name": "ObjectManager"}
    block = {"id": next(ids), "name": "damageBlock", "parent": manager["id"], "active": False}
    objects = [manager, block]

    def child(name, x, components):
        obj = {"id": next(ids), "name": name, "parent": block["id"],
               "transform": {"position": [round(x, 3), 0, 0]}, "components": []}
        for ctype, fields in components:
            obj["components"].append({"type": ctype, "id": next(ids), "fields": fields})
        objects.append(obj)
        return obj

    places = []
    for i in range(5):
        digit = child(f"numberRenderers{i}", (i - 2) * PLACE_STEP, [("SpriteRenderer", {"sprite": "dmg_0"})])
        renderer = {"type": "NumberRenderer", "id": next(ids),
                    "fields": {"image": {"ref": digit["components"][0]["id"]},
                               "sprites": [f"dmg_{d}" for d in range(10)]}}
        digit["components"].append(renderer)
        places.append({"ref": renderer["id"]})
    fields = {"numberRenderers": places, "originModifier": 0.5}
    for name in MARKS:
        # The critical background is drawn behind the digits, the other marks in front.
        order = -1 if name == "criBack" else 1
        mark = child(name, 0, [("SpriteRenderer", {"sprite": "dmg_" + name, "sortingOrder": order})])
        fields[name] = {"ref": mark["components"][0]["id"]}
    # Where the critical background goes when the digit count is even (between two places).
    fields["bPos"] = {"ref": child("bPos", PLACE_STEP / 2, [])["id"]}
    block["components"] = [{"type": "NumbersRenderer", "id": next(ids), "fields": fields}]
    manager["components"] = [{"type": "ObjectManager", "id": next(ids),
                              "fields": {"damageBlock": {"ref": block["id"]}, "initDamBlock": 80}}]
    return objects


def rewrite(scene):
    path = os.path.join(SCENES, scene + ".json")
    objects, _ = read_scene(path)
    old = descendants(objects, [o["id"] for o in objects if o["name"] == "ObjectManager" and not o.get("parent")])
    kept = [o for o in objects if o["id"] not in old]
    used = {o["id"] for o in kept} | {c["id"] for o in kept for c in o.get("components", [])}
    if any(FIRST_ID <= i <= LAST_ID for i in used):
        sys.exit(f"{scene}: ids {FIRST_ID} to {LAST_ID} are the number pool's")
    write_scene(path, kept + pool())


if __name__ == "__main__":
    rewrite("Main")
