#!/usr/bin/env python3
"""Writes the battle scene's pool of floating numbers into the battle scene.

The scene gets a root "ObjectManager" with its number block template "damageBlock"
(inactive) below it; the pool makes its blocks from the template when the scene
starts. These objects are rebuilt from here on every run (ids 200 to 219); the rest
of the scene file is kept as it is.

Run from the repository root: python3 tools/scenes/damage_numbers.py
"""
import os
import sys

from scene_tree import descendants, read_scene, write_scene

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCENES = os.path.join(ROOT, "resources", "scenes")
FIRST_ID, LAST_ID = 200, 219


def pool():
    manager = {"id": 200, "name": "ObjectManager"}
    block = {"id": 201, "name": "damageBlock", "parent": 200, "active": False,
             "components": [{"type": "NumbersRenderer", "id": 202, "fields": {"originModifier": 0.5}}]}
    manager["components"] = [{"type": "ObjectManager", "id": 203,
                              "fields": {"damageBlock": {"ref": 201}, "initDamBlock": 80}}]
    return [manager, block]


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
