"""Helpers shared by the scene generators."""
import json


def descendants(objects, root_ids):
    """The ids of the given objects and of every object below them."""
    ids = set(root_ids)
    changed = True
    while changed:
        changed = False
        for o in objects:
            if o.get("parent") in ids and o["id"] not in ids:
                ids.add(o["id"])
                changed = True
    return ids


def read_scene(path):
    """The scene's objects and its root canvas."""
    with open(path, encoding="utf-8") as f:
        objects = json.load(f)["objects"]
    canvas = next(o for o in objects if o["name"] == "Canvas" and not o.get("parent"))
    return objects, canvas


def write_scene(path, objects):
    """One object a line, as the scene files are kept."""
    lines = ",\n".join("  " + json.dumps(o, ensure_ascii=False) for o in objects)
    with open(path, "w", encoding="utf-8") as f:
        f.write('{"objects": [\n' + lines + "\n]}\n")
