#!/usr/bin/env python3
"""Writes the developer balance-test scene resources/scenes/BalanceTest.json.

A fight that starts by itself: the avatar and one plant of each skill kind the plants play
(support units of dummy spawners) stand at the south of the field, a named monster base with
its guards (a point spawner keeping the ids stored here) at the north. The deck panel lays out one card per
test unit of each side (BalanceParam's bParams and eParams) for a developer to drag in.
The world manager, the drop manager and the zone root use the Test use type; the log
names every hit and death with its frame and the side that won, and every skill slot,
skill fire and skill effect.

The whole file is rewritten on every run. Run from the repository root:
    python3 tools/scenes/balance_test.py
"""
import os

import card_drags
from scene_tree import scaler_fields, write_scene
from ui_layouts import Layout
from world_objects import Ids, world
from zone_scenes import CENTRE, Scene, at, day_gradient, ground, ref

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCENE = os.path.join(ROOT, "resources", "scenes", "BalanceTest.json")
TEST = 2
W, H = 1080, 1920

MONSTER_LEVEL, MONSTER_RANK = 12, 3
# The own side: the first avatar, then one plant of each skill kind the plants play, by
# unit id, each at a place of its own (a dummy spawner picks among its ids at random), seven
# to a row. Where each stands, and the order the guards come in, decide who meets whom
# first: this is an order in which every kind fires and acts on seed 7 and every unit kind
# lands blows and takes them on seeds 7 and 11.
AVATAR = 1
PLANTS = (1203, 1301, 1303, 1111, 1103, 1110, 1105,
          1108, 1001, 1109, 1102, 1201, 5201, 1107,
          1104, 5001, 1106, 1101, 1112)
# The monster base and its guards: a King Slime core that burns, calls slimes and charges
# once hurt, and guards that burn, freeze, heal their own, explode, revive, turn ghostly and
# teleport (no slime among them, so that a slime on the field is a servant).
CORE, GUARDS, GUARD_COUNT = 2011, (2004, 2005, 2007, 2003, 2009), 11
# The deck cards: unit id, count, level, rank.
OWN_CARDS = ((AVATAR, 1, 5, 1), (1101, 3, 5, 1), (1103, 2, 5, 1))
ENEMY_CARDS = ((1104, 2, 5, 1),)


def balance_info(cards):
    return [{"id": i, "num": n, "lv": lv, "rank": r} for i, n, lv, r in cards]


def dummy_spawner(scene, name, parent, ids, points):
    # Child points are placed relative to the spawner.
    x0, z0 = points[0]
    spawner = scene.add(name, parent, at(x0, z0))
    for n, (x, z) in enumerate(points):
        scene.add(f"point_{n}", spawner, [x - x0, 0, z - z0])
    scene.component(spawner, "DummySpawner", {"uType": TEST, "compRank": 1, "dummyIndexs": list(ids)})


# ---- spells (south-west, x 5..55, z 5..55) ---------------------------------------------
# Two Dew Lilies (a healing spell) and two Breeze Dandelions (a haste spell) meet a pack of
# Wild Boars from ten metres north, who dash at them; the spells reach the hurt plants
# around each caster. The plants creep and leave when their spells end, so none walks on
# to the centre; the boars carry no core.
SPELL_PLANTS = ((1401, [(24, 20), (28, 20)]), (1402, [(22, 23), (30, 23)]))
BOARS, BOAR_COUNT = (2101,), 4


def arena_spells(scene, spawners):
    for plant, points in SPELL_PLANTS:
        dummy_spawner(scene, f"SpellSpawner_{plant}", spawners, (plant,), points)
    scene.add("BoarDen", spawners, at(29, 31), [("PointSpawner", {
        "loadType": 0, "areaRadius": 3, "coreIndex": 0, "monsterIndexs": list(BOARS),
        "spawnNumber": BOAR_COUNT, "cycleType": 1})])


# The south-east corner: five small fights of monsters that change, each against plants
# of its own, far enough apart that they stay apart. Jellies in pairs fuse into a Jelly
# Giant once hurt, Boulders split into Pebbles that crumble, Spore Puffs break open into
# Sporelings once a plant is in reach (their husks burst), Spider Mothers let out
# Spiderlings when hurt (and leave their husks) and Egg Slingers' shots hatch Spiderlings.
# Fixed spawners release each monster once, and none carries a core.
CHANGE_FIGHTS = (  # monster id, its points (x, z), plants (unit id, x, z)
    (2113, ((181, 17), (187, 17)),
     ((1110, 181, 12), (1110, 187, 12), (1102, 184, 10))),
    (2115, ((153, 39), (156, 39), (159, 39)),
     ((1110, 153, 34), (1110, 159, 34), (1104, 156, 33))),
    (2117, ((181, 39), (187, 39)),
     ((1110, 181, 34), (1110, 187, 34), (1103, 184, 33))),
    (2119, ((167, 55), (173, 55)),
     ((1110, 167, 49), (1110, 173, 49), (1102, 170, 48))),
    (2111, ((153, 18), (154, 18), (159, 18), (160, 18)),
     ((1102, 152, 13), (1107, 156, 13), (1102, 160, 13), (1101, 154, 11), (1103, 158, 11), (1105, 156, 9))),
)


def arena_changes(scene, spawners):
    for mid, points, plants in CHANGE_FIGHTS:
        for n, (plant, x, z) in enumerate(plants):
            dummy_spawner(scene, f"ChangePlantSpawner_{mid}_{n}", spawners, (plant,), [(x, z)])
        x0, z0 = points[0]
        spawner = scene.add(f"ChangeSpawner_{mid}", spawners, at(x0, z0))
        for n, (x, z) in enumerate(points):
            scene.add(f"point_{n}", spawner, [x - x0, 0, z - z0])
        scene.component(spawner, "FixedSpawner", {"loadType": 0, "monsterIndexs": [mid]})


# The launch plants (north): each pocket holds two plants of one launch kind facing two
# monsters of a fixed spawner (no core, no respawn), most of another launch kind, 6 m
# apart and 21 m from the next pocket, so that every launch pattern and motion flies and
# lands in a fight of its own.
LAUNCH_POCKETS = ((1421, 2122), (1422, 2123), (1423, 2124), (1424, 2121), (1425, 2125), (1426, 2126),
                  (1427, 2001), (1428, 2002), (1429, 2006))
LAUNCH_X0, LAUNCH_STEP, LAUNCH_PLANT_Z, LAUNCH_MONSTER_Z, LAUNCH_SPREAD = 14, 21, 172, 178, 1.5
LAUNCH_START = 45


def arena_launches(scene, spawners):
    # The pockets join once the centre's fight is over, so that they leave its course alone.
    arena = scene.add("LaunchArena", spawners, active=False)
    scene.add("LaunchTimer", spawners, components=[("TimedActivation", {
        "seconds": LAUNCH_START, "targets": [ref(arena)]})])
    for n, (plant, monster) in enumerate(LAUNCH_POCKETS):
        x = LAUNCH_X0 + LAUNCH_STEP * n
        dummy_spawner(scene, f"LaunchPlants_{plant}", arena, (plant,),
                      [(x - LAUNCH_SPREAD, LAUNCH_PLANT_Z), (x + LAUNCH_SPREAD, LAUNCH_PLANT_Z)])
        fixed = scene.add(f"LaunchMonsters_{plant}", arena, at(x, LAUNCH_MONSTER_Z), [("FixedSpawner", {
            "loadType": 0, "areaRadius": 1, "monsterIndexs": [monster]})])
        for k, dx in enumerate((-LAUNCH_SPREAD, LAUNCH_SPREAD)):
            scene.add(f"point_{k}", fixed, [dx, 0, 0])


def field(scene):
    """The stage the zone root activates: both sides about 25 m apart."""
    stage = scene.add("Stage_Test", active=False)
    spawners = scene.add("Spawners", stage)
    scene.add("MonsterBase", spawners, at(CENTRE, 115), [("PointSpawner", {
        "loadType": 0, "areaRadius": 6, "coreIndex": CORE, "monsterIndexs": list(GUARDS),
        "spawnNumber": GUARD_COUNT, "cycleType": 1})])
    dummy_spawner(scene, "AvatarSpawner", spawners, (AVATAR,), [(CENTRE, 88)])
    for n, plant in enumerate(PLANTS):
        row, col = divmod(n, 7)
        dummy_spawner(scene, f"PlantSpawner_{plant}", spawners, (plant,), [(88 + 4 * col, (93, 90, 84)[row])])
    arena_spells(scene, spawners)
    arena_changes(scene, spawners)
    arena_launches(scene, spawners)
    return stage


def deck(canvas_id, param_id):
    """The deck panel of test cards; their spawners work as test slots."""
    lay = Layout()
    lay.next_id = 3000
    bar = lay.add("Inventory", canvas_id, (W / 2, 250), (W, 500))
    image = lay.add("dragImg", canvas_id, (0, 0), (160, 160), [("Image", {"raycastTarget": False})], active=False)
    card = card_drags.card_template(lay, bar["id"], image)
    for comp in card["components"]:
        if comp["type"] == "CompanionSpawner":
            comp["fields"] = {"uType": TEST}
    bar["components"].append({"type": "Inventory", "id": lay.new_id(), "fields": {
        "useType": TEST, "baseUnit": {"ref": card["id"]}, "testParam": {"ref": param_id}}})
    return lay.objects


def balance_scene():
    objects = world(Ids(), False)
    for obj in objects:
        for comp in obj.get("components", []):
            if comp["type"] in ("GameManager", "ItemManager"):
                comp["fields"]["uType"] = TEST
    scene = Scene()
    scene.next = 1000
    # First, so that the play state holds the monsters' level before any spawner starts.
    param = scene.add("BalanceParam")
    param_comp = scene.component(param, "BalanceParam", {
        "testMonsterLevel": MONSTER_LEVEL, "testMonRank": MONSTER_RANK,
        "bParams": balance_info(OWN_CARDS), "eParams": balance_info(ENEMY_CARDS)})
    camera = scene.add("Main Camera", pos=[CENTRE, 130, 62], components=[("Camera", None)])
    camera["tag"] = "MainCamera"
    camera["transform"]["rotation"] = [50, 0, 0]
    canvas = scene.add("Canvas", components=[("Canvas", {"scale": [1, 1]}), ("RectTransform", {"size": [W, H]})])
    root = scene.add("Zone")
    sun = scene.add("Sun", pos=[0, 150, 0], components=[("Light", {"type": 0, "intensity": 1.1})])
    water = ground(scene)
    stage = field(scene)
    scene.add("NavMesh", components=[("NavMeshSettings", {"agentRadius": 0.5, "agentHeight": 2, "cellSize": 0.3})])
    scene.component(root, "ZoneInit", {
        "uType": TEST, "zones": [ref(stage)], "testTodTime": 12, "mainLight": {"ref": sun["components"][0]["id"]},
        "baseWater": ref(water), "baseTod": day_gradient(), "fogColor": [0.6, 0.65, 0.7, 1],
        "ambColor": [0.55, 0.55, 0.6, 1], "ambIntensity": 1})
    # Last, so that the ids before it stay as they were.
    scene.component(canvas, "CanvasScaler", scaler_fields())
    return scene.objects[:1] + objects + scene.objects[1:] + deck(canvas["id"], param_comp["id"])


if __name__ == "__main__":
    write_scene(SCENE, balance_scene())
