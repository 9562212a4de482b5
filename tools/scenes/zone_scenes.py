#!/usr/bin/env python3
"""Writes the battle zone scenes into streaming/scenes/ and lists them in the "zones" bundle.

One scene per battle zone of the zone table (the tutorial, the Adventure stages and the
defense stages): a root "Zone" with its ZoneInit and ZoneParam, the sun, the ground
"Terrain" on layer "Ground" with its top at y = 100 and the navigation mesh built from it,
a few "Obstacle" rocks cut out of the mesh, the water plane, and the stage variants,
authored inactive: a medium variant, and a boss variant where the zone has a named boss.
Each variant holds its entrance, its gate points and its spawners. Stage zones hold point
spawners and a rush spawner; a boss variant also the named spawner, a zone with mimics a
joker spawner; defense zones hold their wave spawners (a core one, subs and added ones)
and the towers the player guards.
Stage variants also hold their placed gimmicks (gimmick_objects.py): a crate, a money
tree that changes on every hit, a cage holding an ally, a lucky box and two bushes.

The farm zones' scenes (Farm_901, Farm_902) hold the lobby's ground around the garden at
the origin, and a raid variant, authored inactive: a raid on the farm activates it, and
its entrance puts the battle scene's garden cells (deploy_blocks.py) on the garden.

Whole files are rewritten on every run. Run from the repository root:
    python3 tools/scenes/zone_scenes.py
"""
import json
import os

from gimmick_objects import CHANGE, DESTRUCT, LUCKY_BOX, SPAWN_TRIGGER, gimmick, scenery
from scene_tree import scaler_fields, write_scene

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
STREAMING = os.path.join(ROOT, "streaming")
ZONE_TABLE = os.path.join(ROOT, "resources", "tables", "zone_table.json")
FARM_SCENES = ("Farm_901", "Farm_902")
BATTLE_TYPES = (3, 4, 5)
STAGE_TYPE, DEFENSE_TYPE = 4, 5
WATER_ELEMENT = 2
LAYER_WATER, LAYER_GROUND = 4, 11
GROUND_Y = 100
CENTRE = 100

# Point spawner load types.
MAIN_A, SUB_A, MAIN_B, SUB_B, MAIN_NULL, SUB_NULL = 1, 2, 3, 4, 5, 6
RUSH_A = 1
# The ally a cage releases: unit id, rank, count.
CAGED_ALLY = (1101, 1, 1)
# Wave spawner load types.
WAVE_CORE, WAVE_SUB_A, WAVE_SUB_B, WAVE_ADD = 1, 2, 3, 4


class Scene:
    def __init__(self):
        self.objects = []
        self.next = 1

    def id(self):
        self.next += 1
        return self.next - 1

    def add(self, name, parent=None, pos=None, components=(), active=True, layer=0):
        obj = {"id": self.id(), "name": name}
        if parent is not None:
            obj["parent"] = parent["id"]
        if not active:
            obj["active"] = False
        if layer:
            obj["layer"] = layer
        if pos is not None:
            obj["transform"] = {"position": list(pos)}
        obj["components"] = []
        self.objects.append(obj)
        for ctype, fields in components:
            self.component(obj, ctype, fields)
        return obj

    def component(self, obj, ctype, fields=None):
        comp = {"type": ctype, "id": self.id()}
        if fields:
            comp["fields"] = fields
        obj["components"].append(comp)
        return comp


def ref(target):
    return {"ref": target["id"]}


def at(x, z, y=GROUND_Y):
    return [x, y, z]


def day_gradient():
    keys = [((0.25, 0.3, 0.55, 1), 0.0), ((1.0, 0.75, 0.55, 1), 0.25), ((1.0, 0.97, 0.9, 1), 0.5),
            ((1.0, 0.6, 0.4, 1), 0.75), ((0.25, 0.3, 0.55, 1), 1.0)]
    return {"colorKeys": [{"color": list(c), "time": t} for c, t in keys],
            "alphaKeys": [{"alpha": 1, "time": 0}], "mode": 0}


def ground(scene, centre=(CENTRE, CENTRE), rocks=True):
    cx, cz = centre
    scene.add("Terrain", pos=at(cx, cz), layer=LAYER_GROUND,
              components=[("BoxCollider", {"center": [0, -0.5, 0], "size": [200, 1, 200]}),
                          ("NavMeshArea", {"walkable": True}), ("MeshRenderer", None)])
    for x, z in ((70, 90), (135, 110), (95, 150), (150, 60)) if rocks else ():
        scene.add("Obstacle", pos=at(x, z),
                  components=[("BoxCollider", {"center": [0, 1.5, 0], "size": [6, 3, 6]}),
                              ("NavMeshArea", {"walkable": False}), ("MeshRenderer", None)])
    return scene.add("Water", pos=at(cx, cz, 98), layer=LAYER_WATER,
                     components=[("BoxCollider", {"isTrigger": True, "size": [200, 0.2, 200]}),
                                 ("MeshRenderer", None)])


def point_spawners(scene, group):
    # Mains near the middle, subs spread out, nulls at the edges; the trim keeps the
    # zone's share of subs.
    layout = [(MAIN_A, 100, 80), (MAIN_B, 100, 130), (SUB_A, 60, 60), (SUB_A, 140, 150),
              (SUB_B, 145, 85), (SUB_B, 55, 125), (SUB_A, 80, 170), (SUB_B, 125, 175),
              (SUB_NULL, 40, 95), (SUB_NULL, 165, 125), (MAIN_NULL, 100, 105)]
    for n, (load, x, z) in enumerate(layout):
        scene.add(f"PointSpawner_{n}", group, at(x, z),
                  [("PointSpawner", {"loadType": load, "areaRadius": 6})])


def rush_spawner(scene, group):
    # Waits by the far gates for the party.
    scene.add("RushSpawner_0", group, at(CENTRE, 175), [("RushSpawner", {"loadType": RUSH_A, "areaRadius": 12,
                                                                          "spawnNumber": 4})])


def named_spawner(scene, group):
    scene.add("NamedSpawner", group, at(CENTRE, 150), [("NamedSpawner", {"areaRadius": 4})])


def joker_spawner(scene, group):
    scene.add("JokerSpawner", group, at(120, 45), [("JokerSpawner", {"loadType": 1, "areaRadius": 8})])


def wave_spawners(scene, group):
    # Tide monsters roam around where they come out and fight what they meet within
    # their sight (6): the core and sub spawners stand just off the towers, the core one
    # before the first tower, so every tide runs into the towers within a few steps. The
    # added ones stay out on the field; the towers of the defense record decide which of
    # the others stay.
    layout = [(WAVE_CORE, 100, 120, 3), (WAVE_SUB_A, 62, 112, 3), (WAVE_SUB_A, 138, 112, 3),
              (WAVE_SUB_B, 100, 90, 3), (WAVE_ADD, 30, 100, 5), (WAVE_ADD, 170, 100, 5), (WAVE_ADD, 100, 160, 5)]
    for n, (load, x, z, radius) in enumerate(layout):
        spawner = scene.add(f"WaveSpawner_{n}", group, at(x, z))
        body = scene.add("waveBody", spawner, active=False)
        scene.component(spawner, "WaveSpawner", {"loadType": load, "areaRadius": radius, "waveBody": ref(body)})


# The towers a defense stage guards: the first point's tower first, the others drawn from
# the rest; seven points, as many as the highest-ranked town's record asks for.
TOWER_IDS = [1105, 1102, 1107]
TOWER_POINTS = [(100, 110), (70, 100), (130, 100), (85, 80), (115, 80), (60, 125), (140, 125)]


def tower_spawner(scene, group):
    x0, z0 = TOWER_POINTS[0]
    spawner = scene.add("TowerSpawner", group, at(x0, z0))
    for n, (x, z) in enumerate(TOWER_POINTS):
        scene.add(f"point_{n}", spawner, [x - x0, 0, z - z0])
    scene.component(spawner, "TowerSpawner", {"towerIndexs": TOWER_IDS})


def placed_gimmicks(scene, variant, row):
    # Off the spawner points and the rocks, between the entrance and the first mains.
    # The crate, the money tree and the lucky box (after its ad) drop from the first main
    # monster's pack (the main base's where the stage sets no guards).
    group = scene.add("Gimmicks", variant)
    pack = row["mainA"] or row["mainBase"]
    for objects in (gimmick(scene.id, "Crate", DESTRUCT, at(115, 40), group, pack, 1),
                    gimmick(scene.id, "MoneyTree", CHANGE, at(85, 45), group, pack, 2),
                    gimmick(scene.id, "Cage", SPAWN_TRIGGER, at(100, 55), group, trigger=CAGED_ALLY),
                    gimmick(scene.id, "LuckyBox", LUCKY_BOX, at(130, 30), group, pack, 3),
                    scenery(scene.id, "Bush_0", at(92, 32), group), scenery(scene.id, "Bush_1", at(108, 32), group)):
        scene.objects.extend(objects)


def stage_variant(scene, name, row, boss):
    water_height = 99.6 if row["element"] == WATER_ELEMENT else 0
    variant = scene.add(name, active=False)
    entrance = scene.add("Entrance", variant, at(CENTRE, 20))
    gates = scene.add("Gates", variant)
    for n, x in enumerate((85, 115)):
        scene.add(f"Gate_{n}", gates, at(x, 190))
    spawners = scene.add("Spawners", variant)
    if row["type"] == DEFENSE_TYPE:
        wave_spawners(scene, spawners)
        tower_spawner(scene, spawners)
    else:
        point_spawners(scene, spawners)
        if row["type"] == STAGE_TYPE:
            rush_spawner(scene, spawners)
            placed_gimmicks(scene, variant, row)
        if row["mimics"]:
            joker_spawner(scene, spawners)
        if boss:
            named_spawner(scene, spawners)
    scene.component(variant, "SubZoneInit", {"wideAmp": 0.5, "gateGroup": ref(gates), "spawnerGroup": ref(spawners),
                                             "entrance": ref(entrance), "waterHeight": water_height})
    return variant


def zone_fields(sun, water, **fields):
    return dict(fields, mainLight={"ref": sun["components"][0]["id"]}, baseWater=ref(water), baseTod=day_gradient(),
                fogColor=[0.6, 0.65, 0.7, 1], ambColor=[0.55, 0.55, 0.6, 1], ambIntensity=1)


def nav_mesh(scene):
    scene.add("NavMesh", components=[("NavMeshSettings", {"agentRadius": 0.5, "agentHeight": 2, "cellSize": 0.3})])


def zone_scene(row):
    scene = Scene()
    root = scene.add("Zone")
    sun = scene.add("Sun", pos=[0, 150, 0], components=[("Light", {"type": 0, "intensity": 1.1})])
    water = ground(scene)
    medium = [stage_variant(scene, "Stage_A", row, False)]
    bosses = [stage_variant(scene, "Stage_Boss", row, True)] if row["named"] > 0 else []
    nav_mesh(scene)
    scene.component(root, "ZoneInit", zone_fields(sun, water, uType=0, mediumStages=[ref(v) for v in medium],
                                                  bossStages=[ref(v) for v in bosses]))
    scene.component(root, "ZoneParam")
    return scene.objects


def raid_variant(scene):
    """The garden under raid: the entrance 45 m south of the garden's centre, as the
    battle scene's cells stand from their control."""
    variant = scene.add("Stage_Raid", active=False)
    entrance = scene.add("Entrance", variant, at(0, -45))
    gates = scene.add("Gates", variant)
    for n, x in enumerate((-15, 15)):
        scene.add(f"Gate_{n}", gates, at(x, 30))
    spawners = scene.add("Spawners", variant)
    scene.component(variant, "SubZoneInit", {"wideAmp": 0.5, "gateGroup": ref(gates), "spawnerGroup": ref(spawners),
                                             "entrance": ref(entrance), "waterHeight": 0})
    return variant


def farm_scene(name, zone_id):
    """The lobby's farm ground with its zone name tag; a raid on it plays its raid variant."""
    scene = Scene()
    root = scene.add("Zone")
    canvas = scene.add("ZoneCanvas", components=[("Canvas", {"scale": [1, 1]}), ("RectTransform", {"size": [1080, 1920]})])
    scene.add("ZoneName", canvas, [540, 1820, 0], [
        ("RectTransform", {"size": [600, 40]}),
        ("Text", {"text": f"Farm {zone_id}", "fontSize": 24, "raycastTarget": False})])
    sun = scene.add("Sun", pos=[0, 150, 0], components=[("Light", {"type": 0, "intensity": 1.1})])
    water = ground(scene, (0, 0), rocks=False)
    raid = raid_variant(scene)
    nav_mesh(scene)
    scene.component(root, "ZoneInit", zone_fields(sun, water, uType=1, zones=[ref(raid)]))
    scene.component(root, "ZoneParam")
    # Last, so that the ids before it stay as they were.
    scene.component(canvas, "CanvasScaler", scaler_fields())
    return scene.objects


def main():
    with open(ZONE_TABLE, encoding="utf-8") as f:
        rows = json.load(f)["zones"]
    written = []
    for row in rows:
        if row["type"] not in BATTLE_TYPES or not row["scene"] or row["scene"] in written:
            continue
        write_scene(os.path.join(STREAMING, "scenes", row["scene"] + ".json"), zone_scene(row))
        written.append(row["scene"])
    for name in FARM_SCENES:
        write_scene(os.path.join(STREAMING, "scenes", name + ".json"), farm_scene(name, int(name.split("_")[1])))
    scenes = [f"scenes/{name}.json" for name in FARM_SCENES + tuple(sorted(written))]
    with open(os.path.join(STREAMING, "zones"), "w", encoding="utf-8") as f:
        f.write(json.dumps({"name": "zones", "scenes": scenes}) + "\n")


if __name__ == "__main__":
    main()
