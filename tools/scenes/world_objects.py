#!/usr/bin/env python3
"""Writes the world manager and its scene objects into the lobby and battle scenes.

Each scene gets a root "GameManager" with its moving pointer and its containers as
children, the scene's input manager "ClickManager" and drop manager "ItemManager"; the lobby's
also holds the visitor spawner and the player's avatar spawner;
both main cameras get their follow camera, and the battle scene gets its clock
"MainUpdate" under the canvas with the time text and the countdown text and its deploy
blocks (deploy_blocks.py, ids 300 to 499), and its zone name tag under the canvas. These objects are rebuilt from here on every
run (ids 100 to 199); the rest of each scene file is kept as it is.

Run from the repository root: python3 tools/scenes/world_objects.py
"""
import os
import sys

import deploy_blocks
from scene_tree import descendants, read_scene, write_scene

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCENES = os.path.join(ROOT, "resources", "scenes")
FIRST_ID, LAST_ID = 100, 199
OWNED_ROOTS = ("GameManager", "ClickManager", "ItemManager")
GROUND_Y = 100


class Ids:
    def __init__(self, first=FIRST_ID, last=LAST_ID):
        self.next, self.last = first, last

    def __call__(self):
        if self.next > self.last:
            sys.exit("world objects: out of ids")
        self.next += 1
        return self.next - 1


def world(ids, lobby, blocks=None):
    objects = []
    manager = {"id": ids(), "name": "GameManager"}
    objects.append(manager)
    fields = {"uType": 1 if lobby else 0}
    for name in ("movingPointer", "monContainer", "effContainer", "unitContainer"):
        child = {"id": ids(), "name": name, "parent": manager["id"]}
        if name == "movingPointer":
            child["transform"] = {"position": [0, GROUND_Y, 0]}
        objects.append(child)
        fields[name] = {"ref": child["id"]}
    if not lobby:
        # The party's place: the stage puts the moving pointer at its entrance, and the
        # named monsters head for it.
        fields["mainTarget"] = fields["movingPointer"]
    clicks = {"id": ids(), "name": "ClickManager", "components": [{"type": "ClickManager", "id": ids()}]}
    if lobby:
        clicks["components"][0]["fields"] = {"uType": 1}
    drops = {"id": ids(), "name": "ItemManager"}
    # The pickup piece the drop pools copy: item parameters, its motion and an icon sprite.
    piece = {"id": ids(), "name": "itemTemplate", "parent": drops["id"], "active": False,
             "components": [{"type": "ItemParams", "id": ids()}, {"type": "ItemMove", "id": ids()}]}
    icon = {"id": ids(), "name": "icon", "parent": piece["id"], "components": [{"type": "SpriteRenderer", "id": ids()}]}
    drops["components"] = [{"type": "ItemManager", "id": ids(),
                            "fields": {"uType": 1 if lobby else 0, "itemTemplate": {"ref": piece["id"]}}}]
    objects += [clicks, drops, piece, icon]
    fields["clkm"] = {"ref": clicks["components"][0]["id"]}
    if lobby:
        # The stage entry: the stage screens hand it the picked stage.
        portal = {"id": ids(), "name": "portal", "parent": manager["id"],
                  "components": [{"type": "PortalTrigger", "id": ids(),
                                  "fields": {"portalType": 3, "mainScene": "Main"}}]}
        objects.append(portal)
        fields["portal"] = {"ref": portal["components"][0]["id"]}
        objects += lobby_units(ids, manager["id"])
    if blocks is not None:
        fields["blockManager"] = {"ref": blocks["id"]}
    manager["components"] = [{"type": "GameManager", "id": ids(), "fields": fields}]
    return objects


# The avatars of the companion table: those other than the player's own visit the lobby.
VISITOR_IDS = [1, 2, 3]
# Where the visitors wander: around the garden at the origin.
VISITOR_POINTS = [(-14, -14), (14, -14), (-14, 14), (14, 14), (0, -20), (0, 20)]


# Where the player's avatar stands when the lobby opens: in front of the garden.
AVATAR_POINT = (0, 8)


def lobby_units(ids, manager_id):
    """The player's avatar spawner, and the visitor spawner with its wandering points."""
    visitors = {"id": ids(), "name": "NPCSpawner", "parent": manager_id, "transform": {"position": [0, GROUND_Y, 0]},
                "components": [{"type": "NPCSpawner", "id": ids(), "fields": {"uType": 1, "unitIds": VISITOR_IDS}}]}
    points = [{"id": ids(), "name": f"point_{n}", "parent": visitors["id"], "transform": {"position": [x, 0, z]}}
              for n, (x, z) in enumerate(VISITOR_POINTS)]
    avatar = {"id": ids(), "name": "PlayerSpawner", "parent": manager_id,
              "transform": {"position": [AVATAR_POINT[0], GROUND_Y, AVATAR_POINT[1]]},
              "components": [{"type": "PlayerSpawner", "id": ids(), "fields": {"uType": 1}}]}
    return [visitors] + points + [avatar]


def clock(ids, canvas_id):
    root = {"id": ids(), "name": "MainUpdate", "parent": canvas_id, "transform": {"position": [540, 1800, 0]}}
    texts = []
    for name, pos, size, font in (("battleTxt", (540, 1800), (200, 60), 40),
                                  ("startDelayCountT", (540, 960), (800, 200), 96)):
        texts.append({"id": ids(), "name": name, "parent": root["id"], "transform": {"position": [pos[0], pos[1], 0]},
                      "components": [{"type": "RectTransform", "id": ids(), "fields": {"size": list(size)}},
                                     {"type": "Text", "id": ids(),
                                      "fields": {"text": "", "fontSize": font, "raycastTarget": False}}]})
    root["components"] = [{"type": "MainUpdate", "id": ids(),
                           "fields": {"uType": 0, "battleTxt": {"ref": texts[0]["components"][1]["id"]},
                                      "startDelayCountT": {"ref": texts[1]["components"][1]["id"]}}}]
    return [root] + texts


def name_tag(ids, canvas_id):
    """The zone name that fades in over the battle when a stage starts."""
    tag = {"id": ids(), "name": "ZoneNameTag", "parent": canvas_id, "transform": {"position": [540, 1500, 0]}}
    tag["components"] = [{"type": "RectTransform", "id": ids(), "fields": {"size": [900, 90]}},
                         {"type": "Text", "id": ids(), "fields": {"text": "", "fontSize": 56, "raycastTarget": False}},
                         {"type": "ZoneNameTag", "id": ids()}]
    return tag


def rewrite(scene, lobby):
    path = os.path.join(SCENES, scene + ".json")
    objects, canvas = read_scene(path)
    owned = OWNED_ROOTS + (() if lobby else (deploy_blocks.ROOT_NAME,))
    roots = [o["id"] for o in objects if o["name"] in owned and not o.get("parent")]
    roots += [o["id"] for o in objects if o["name"] in ("MainUpdate", "ZoneNameTag") and o.get("parent") == canvas["id"]]
    old = descendants(objects, roots)
    kept = [o for o in objects if o["id"] not in old]
    camera = next(o for o in kept if o["name"] == "Main Camera")
    camera["components"] = [c for c in camera.get("components", []) if c["type"] != "CameraControl"]
    used = {o["id"] for o in kept} | {c["id"] for o in kept for c in o.get("components", [])}
    for first, last in ((FIRST_ID, LAST_ID), (deploy_blocks.FIRST_ID, deploy_blocks.LAST_ID),
                        (deploy_blocks.CELL_FIRST_ID, deploy_blocks.CELL_LAST_ID)):
        if any(first <= i <= last for i in used):
            sys.exit(f"{scene}: ids {first} to {last} are the world objects'")
    ids = Ids()
    blocks, control = ([], None) if lobby else deploy_blocks.block_control(
        Ids(deploy_blocks.FIRST_ID, deploy_blocks.LAST_ID), Ids(deploy_blocks.CELL_FIRST_ID, deploy_blocks.CELL_LAST_ID))
    added = world(ids, lobby, control) + blocks
    # Both follow the moving pointer; the battle's camera also frames the stage, and a
    # card's drop is aimed through it.
    camera["components"].append({"type": "CameraControl", "id": ids()})
    if not lobby:
        added += clock(ids, canvas["id"])
        tag = name_tag(ids, canvas["id"])
        added.append(tag)
        added[0]["components"][0]["fields"]["zoneName"] = {"ref": tag["id"]}
    # In place of the old ones: the order of a scene file is the order objects are made in.
    at = next((n for n, o in enumerate(objects) if o["id"] in old), len(objects))
    before = sum(1 for o in objects[:at] if o["id"] not in old)
    write_scene(path, kept[:before] + added + kept[before:])


if __name__ == "__main__":
    rewrite("Lobby", True)
    rewrite("Main", False)
