#!/usr/bin/env python3
"""Writes the spawner templates and the spawn decorations into resources/.

- "Companions/Spawn/<name>": one spawn decoration per name the companion table's
  spawn column uses: a short clip whose end ("SpawnEnd") hands over to the spawner.
- "Monsters/Spawn_<name>": the same for each name of the monster table's spawn column,
  and "AvoidCave" (a cave spawn given no decoration).
- "System/SimpleUnitSpawner": the ally spawner of gimmicks and items, with its
  hidden ground range circle.
- "System/ServantUnitSpawner": the spawner of a summoning skill's servants.
- "System/SimpleSpawner", "System/ServantSpawner": the monster spawners that skills
  make at run time.

Run it after make_tables.py, then run table_check.
"""
from make_unit_templates import CIRCLE_MATERIALS, Document, load_rows, write

SPAWN_CLIP_LENGTH = 0.6


def decoration(name):
    doc = Document()
    clip = dict(name="spawn", length=SPAWN_CLIP_LENGTH, loop=False, value=0,
                events=[dict(time=SPAWN_CLIP_LENGTH, functionName="SpawnEnd")])
    doc.add(name, components=[("UnitDeco", {}), ("Animation", dict(clips=[clip], clip="spawn"))])
    return dict(objects=doc.objects)


def simple_spawner():
    doc = Document()
    root = doc.add("SimpleUnitSpawner", components=[("SimpleUnitSpawner", {})])
    circle = doc.add("rangeCircle", parent=root,
                     components=[("DecalProjector", {}), ("CircleProjection", dict(CIRCLE_MATERIALS, curType=0))])
    doc.objects[-1]["active"] = False
    doc.set_fields(root, "SimpleUnitSpawner", dict(uType=0, rangeCircle={"ref": circle}))
    return dict(objects=doc.objects)


def servant_spawner():
    doc = Document()
    doc.add("ServantUnitSpawner", components=[("ServantUnitSpawner", dict(uType=0))])
    return dict(objects=doc.objects)


def monster_spawner(name):
    doc = Document()
    doc.add(name, components=[(name, {})])
    return dict(objects=doc.objects)


def main():
    for name in sorted({row["spawn"] for row in load_rows("companion_table", "companions") if row["spawn"]}):
        write("Companions/Spawn/" + name, decoration(name))
    monster_decos = {row["spawn"] for row in load_rows("monster_table", "monsters") if row["spawn"]}
    for name in sorted(monster_decos | {"AvoidCave"}):
        write("Monsters/Spawn_" + name, decoration("Spawn_" + name))
    write("System/SimpleUnitSpawner", simple_spawner())
    write("System/ServantUnitSpawner", servant_spawner())
    for name in ("SimpleSpawner", "ServantSpawner"):
        write("System/" + name, monster_spawner(name))


if __name__ == "__main__":
    main()
