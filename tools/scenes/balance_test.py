#!/usr/bin/env python3
"""Writes the developer balance-test scene resources/scenes/BalanceTest.json.

A field of small fights that start by themselves. In the middle the avatar and a company of
plants (support units of dummy spawners) stand south of a named monster base and its guards
(a point spawner keeping the ids stored here); the own side wins when the base falls. In
the strips west and east, groups of plants each fight three monsters of no core that stand
at their points (fixed spawners), so that each fight stays short and local whatever the
rest of the field does, and west of the middle a King Slime of no core stands in a ring of
melee plants. The deck panel lays out one card per test unit of each side (BalanceParam's
bParams and eParams) for a developer to drag in. The world manager, the drop manager and
the zone root use the Test use type; the log names every hit and death with its frame and
the side that won, and every skill slot, skill fire and skill effect.

The whole file is rewritten on every run. Run from the repository root:
    python3 tools/scenes/balance_test.py
"""
import math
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
AVATAR = 1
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


def one_plant(scene, spawners, plant, x, z):
    # The first spawner of a kind is named by its id, later ones by the id and a count.
    name = f"PlantSpawner_{plant}"
    copies = sum(1 for o in scene.objects if o["name"] == name or o["name"].startswith(name + "_"))
    dummy_spawner(scene, name if copies == 0 else f"{name}_{copies + 1}", spawners, (plant,), [(x, z)])


def plants(scene, spawners, ids, x, z, step=3, per_row=4):
    """One spawner per plant, in rows of `per_row` `step` m apart from (x, z), each row
    further south (the enemy stands north)."""
    for n, plant in enumerate(ids):
        row, col = divmod(n, per_row)
        one_plant(scene, spawners, plant, x + step * col, z - step * row)


def fixed_monsters(scene, name, parent, ids, points):
    """Monsters that stand at their points, one each in the order of `ids`, come once and
    carry no core."""
    x0, z0 = points[0]
    spawner = scene.add(name, parent, at(x0, z0), [("FixedSpawner", {
        "loadType": 0, "monsterIndexs": list(ids), "cycleType": 1, "areaRadius": 1})])
    for n, (x, z) in enumerate(points):
        scene.add(f"point_{n}", spawner, [x - x0, 0, z - z0])


def skirmish(scene, spawners, name, own, foes, x, z):
    """A small local fight: the plants `own` south of (x, z), the monsters `foes` in a row
    at z + 5, near enough that both sides see each other from the start."""
    plants(scene, spawners, own, x - 1.5 * (min(len(own), 4) - 1), z)
    width = 2.5 * (len(foes) - 1)
    fixed_monsters(scene, name, spawners, foes, [(x - width / 2 + 2.5 * i, z + 5) for i in range(len(foes))])


def ring(scene, spawners, ids, x, z, radius):
    """The plants `ids` evenly round (x, z), the first due south."""
    for n, plant in enumerate(ids):
        turn = 2 * math.pi * n / len(ids)
        one_plant(scene, spawners, plant, round(x + radius * math.sin(turn), 2), round(z - radius * math.cos(turn), 2))


# ---- centre: the monster base ------------------------------------------------------
# A King Slime core that burns, calls slimes and charges once hurt, and guards that heal
# their own, explode, revive, turn ghostly and teleport (no slime among them, so that a
# slime on the field is a servant), against the avatar and a company of plants south of it.
CORE, GUARDS, GUARD_COUNT = 2011, (2004, 2003, 2009, 2007, 2005), 9
BASE_AT = (CENTRE, 112)
COMPANY = (1101, 1108, 1001, 1104, 1106, 1105, 1109, 1102, 1103, 1111, 1112, 1201)


def arena_centre(scene, spawners):
    scene.add("MonsterBase", spawners, at(*BASE_AT), [("PointSpawner", {
        "loadType": 0, "areaRadius": 6, "coreIndex": CORE, "monsterIndexs": list(GUARDS),
        "spawnNumber": GUARD_COUNT, "cycleType": 1})])
    dummy_spawner(scene, "AvatarSpawner", spawners, (AVATAR,), [(CENTRE, 72)])
    plants(scene, spawners, COMPANY, CENTRE - 4.5, BASE_AT[1] - 8, step=3, per_row=4)


# ---- west and east strips: skirmishes ----------------------------------------------
# Small fights of plants against three monsters of no core that stand and fight, the front
# row first. The kinds that fire on a blow or once hurt stand in up to five of them (the
# lower their chance, the more), the kinds that aid their allies in one or two; the Crabs
# strike softly enough that a plant is hurt before it falls.
C, I = 2005, 2007  # Crab, Imp
SKIRMISHES_WEST = (
    ((1303, 1203, 1107, 1101, 1106), (C, C, C)),
    ((5201, 1203, 5001, 1103, 1104, 1109), (C, I, C)),
    ((1301, 1110, 1201, 1112, 1111), (C, C, C)),
    ((1303, 1107, 5001, 1102, 1001), (C, C, I)),
)
SKIRMISHES_EAST = (
    ((5201, 1110, 1203, 1201, 1106), (C, C, C)),
    ((1301, 1112, 1103, 1107, 1101, 1109), (C, I, C)),
    ((1110, 1112, 5001, 1103, 1104), (C, C, C)),
    ((1303, 1201, 1102, 1111, 1001, 1108), (C, C, C)),
)
SKIRMISH_ROWS = (70, 90, 110, 130)
# Nearer the middle, two more skirmishes in each strip of the kinds that fire least often.
INNER = (((1201, 1107, 5001, 1203, 1106), (C, C, C)), ((1303, 1110, 1112, 1201, 1102), (C, C, C)))
# A King Slime of no core in a ring of melee plants: hurt at once, it charges through them.
CHARGE, CHARGE_RING = 2011, (1101, 1108, 1001, 1104, 1303, 1301, 1111, 5201)
CHARGE_AT, CHARGE_RADIUS = (42, 100), 1.0


def arena_west(scene, spawners):
    for n, (own, foes) in enumerate(SKIRMISHES_WEST):
        skirmish(scene, spawners, f"West_{n}", own, foes, 18, SKIRMISH_ROWS[n])
    skirmish(scene, spawners, "West_Inner_0", *INNER[0], 42, 70)
    skirmish(scene, spawners, "West_Inner_1", *INNER[1], 42, 130)
    fixed_monsters(scene, "West_Charge", spawners, (CHARGE,), [CHARGE_AT])
    ring(scene, spawners, CHARGE_RING, *CHARGE_AT, CHARGE_RADIUS)


def arena_east(scene, spawners):
    for n, (own, foes) in enumerate(SKIRMISHES_EAST):
        skirmish(scene, spawners, f"East_{n}", own, foes, 182, SKIRMISH_ROWS[n])
    skirmish(scene, spawners, "East_Inner_0", *INNER[0], 160, 130)
    skirmish(scene, spawners, "East_Inner_1", *INNER[1], 160, 70)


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
# The pull vines drag in only one blow in ten and fall fast to the Mud Golems: a second
# row of them, 2 m behind the first, lands blows long enough for a pull to come.
LAUNCH_ROWS, LAUNCH_ROW_STEP = {1428: 2}, 2


def arena_launches(scene, spawners):
    # The pockets join once the centre's fight is over, so that they leave its course alone.
    arena = scene.add("LaunchArena", spawners, active=False)
    scene.add("LaunchTimer", spawners, components=[("TimedActivation", {
        "seconds": LAUNCH_START, "targets": [ref(arena)]})])
    for n, (plant, monster) in enumerate(LAUNCH_POCKETS):
        x = LAUNCH_X0 + LAUNCH_STEP * n
        dummy_spawner(scene, f"LaunchPlants_{plant}", arena, (plant,),
                      [(x + dx, LAUNCH_PLANT_Z - LAUNCH_ROW_STEP * row) for row in range(LAUNCH_ROWS.get(plant, 1))
                       for dx in (-LAUNCH_SPREAD, LAUNCH_SPREAD)])
        fixed = scene.add(f"LaunchMonsters_{plant}", arena, at(x, LAUNCH_MONSTER_Z), [("FixedSpawner", {
            "loadType": 0, "areaRadius": 1, "monsterIndexs": [monster]})])
        for k, dx in enumerate((-LAUNCH_SPREAD, LAUNCH_SPREAD)):
            scene.add(f"point_{k}", fixed, [dx, 0, 0])


# The conditions (x 62..98, z 5..55): four monsters of one kind against four plants in each
# skirmish (three Keg Slingers or Meadow Hares against five). Six kinds leave a condition
# with their blows (the Ink Squids face only ranged plants, the only ones whose reach it
# shortens), the Keg Slingers' shots hatch Powder Kegs that blow up among the plants, and
# the Meadow Hares run off once hurt.
MOTH, TOAD, HOWLER, GRUB, LEECH, SQUID, KEG, HARE, SLINGER = range(2141, 2150)
CONDITION_SKIRMISHES = (  # plants, monsters, (x, z)
    ((1101, 1103, 1104, 1106), (MOTH,) * 4, (68, 10)),
    ((1101, 1108, 1112, 1106), (TOAD,) * 4, (80, 10)),
    ((1108, 1103, 1111, 1106), (HOWLER,) * 4, (92, 10)),
    ((1101, 1102, 1104, 1106), (GRUB,) * 4, (68, 28)),
    ((1108, 1112, 1111, 1106), (LEECH,) * 4, (80, 28)),
    ((1110, 1105, 1110, 1105), (SQUID,) * 4, (92, 28)),
    ((1101, 1108, 1104, 1111, 1106), (SLINGER,) * 3, (68, 46)),
    ((1101, 1103, 1104, 1109, 1112), (HARE,) * 3, (80, 46)),
)


def arena_conditions(scene, spawners):
    for n, (own, foes, (x, z)) in enumerate(CONDITION_SKIRMISHES):
        skirmish(scene, spawners, f"Conditions_{n}", own, foes, x, z)


# ---- buffs (x 102..138, z 5..55) ------------------------------------------------------
# Three skirmishes of the buff plants, two of each with fellow plants, against Mud Golems,
# Wolves and Crabs: blessings of toughness, an empowering of fire allies and a hex of the
# enemies.
BUFF_SKIRMISHES = (  # name, plants, monsters, centre (x, z)
    ("BlessFight", (1451, 1451, 1109, 1112), (2002, 2006, 2002), (110, 14)),
    ("EmberFight", (1453, 1453, 1103, 1102), (2006, 2002, 2006), (110, 40)),
    ("HexFight", (1454, 1454, 1111, 1112), (2006, 2002, 2005), (130, 40)),
)


def arena_buffs(scene, spawners):
    for name, own, foes, (x, z) in BUFF_SKIRMISHES:
        skirmish(scene, spawners, name, own, foes, x, z)


# ---- type skills (x 105..195, z 148..166) ----------------------------------------------
# Three close fights of the skills that weigh a unit's set type: two rows of plants 2 m
# apart, the monsters 4 m north of the first, so that the second row sees them too. Three
# Stag Beetles meet ranged plants in front and melee plants behind, and hunt the melee ones
# past the nearer; Slayer Cacti strike Beetle Chiefs (named monsters) harder; Thunder
# Beetles stun the melee plants in front of two Cleansing Mushrooms, which dispel the stuns.
STAG, CHIEF, THUNDER = 2171, 2172, 2173
TYPE_FIGHTS = (  # name, plants, monsters, centre (x, z)
    ("HuntFight", (1103, 1112, 1103, 1112, 1101, 1104, 1108, 1101), (STAG, STAG, STAG), (115, 154)),
    ("SlayFight", (1101, 1471, 1471, 1108, 1471), (CHIEF, CHIEF), (145, 154)),
    ("CleanseFight", (1101, 1104, 1108, 1101, 1472, 1472), (THUNDER, THUNDER, THUNDER, THUNDER), (175, 154)),
)
TYPE_ROW_STEP, TYPE_FOE_OFF = 2, 4


def arena_typeskills(scene, spawners):
    for name, own, foes, (x, z) in TYPE_FIGHTS:
        plants(scene, spawners, own, x - 1.5 * TYPE_ROW_STEP, z, step=TYPE_ROW_STEP)
        fixed_monsters(scene, name, spawners, foes,
                       [(x - 1.25 * (len(foes) - 1) + 2.5 * i, z + TYPE_FOE_OFF) for i in range(len(foes))])
# ---- leaders (x 5..95, z 148..166) ---------------------------------------------------
# Two skirmishes led by Herald Foxgloves, which raise the attack power and max hp of every
# plant that enters after them, and one of Bristle Thistles, which strike back when struck,
# against Crabs and Imps. A leader's buffs reach every plant of the field that enters
# after it, so these join once the launch pockets have entered and leave the rest alone.
LEAD_SKIRMISHES = (  # name, leader, fellows, monsters, (x, z)
    ("LeadFight_0", 1461, (1101, 1103, 1104, 1461), (C, C, I, C), (18, 152)),
    ("LeadFight_1", 1461, (1108, 1109, 1112), (C, I, C, C), (44, 152)),
)
REVENGE_SKIRMISH = ("RevengeFight", (1462, 1462, 1462, 1103), (C, I, C), (70, 152))
LEADERS_START = 50
# Round a leader standing in the middle of the front row: its fellows' places.
FELLOW_PLACES = ((-3, 0), (3, 0), (-1.5, -3), (1.5, -3))


def arena_leaders(scene, spawners):
    arena = scene.add("LeadArena", spawners, active=False)
    scene.add("LeadTimer", spawners, components=[("TimedActivation", {
        "seconds": LEADERS_START, "targets": [ref(arena)]})])
    for name, leader, fellows, foes, (x, z) in LEAD_SKIRMISHES:
        # The leader's spawner comes first, so that its fellows enter after it; it stands
        # in front of the middle monsters, where the blows fall.
        one_plant(scene, arena, leader, x, z)
        for plant, (dx, dz) in zip(fellows, FELLOW_PLACES):
            one_plant(scene, arena, plant, x + dx, z + dz)
        fixed_monsters(scene, name, arena, foes, [(x - 3.75 + 2.5 * i, z + 5) for i in range(len(foes))])
    skirmish(scene, arena, *REVENGE_SKIRMISH[:3], *REVENGE_SKIRMISH[3])


def region(scene, spawners, name):
    # A region's spawners stand under a group of its own; the battle bench switches the
    # groups off to scale the centre fight alone.
    return scene.add(f"Region_{name}", spawners)


def field(scene):
    """The stage the zone root activates, filled region by region: the centre fight's
    spawners stand directly under Spawners, every other region's under its own group.

    A region is added as a function `arena_<name>(scene, spawners)` that places its units
    inside its own part of the field (with `plants`, `skirmish`, `fixed_monsters`, `ring`),
    its constants in a block of their own just above it, and one more call at the end of
    the list below. Keep its fight local and short, several units of a fragile kind, and
    no monster core that might still stand at the end (fixed monsters carry none)."""
    stage = scene.add("Stage_Test", active=False)
    spawners = scene.add("Spawners", stage)
    arena_centre(scene, spawners)
    arena_west(scene, region(scene, spawners, "West"))
    arena_east(scene, region(scene, spawners, "East"))
    arena_spells(scene, region(scene, spawners, "Spells"))
    arena_changes(scene, region(scene, spawners, "Changes"))
    arena_launches(scene, region(scene, spawners, "Launches"))
    arena_conditions(scene, region(scene, spawners, "Conditions"))
    arena_buffs(scene, region(scene, spawners, "Buffs"))
    arena_typeskills(scene, region(scene, spawners, "TypeSkills"))
    arena_leaders(scene, region(scene, spawners, "Leaders"))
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
