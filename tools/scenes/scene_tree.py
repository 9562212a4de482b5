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


# Every screen canvas is laid out on 1080 x 1920 and scaled to the screen.
REFERENCE_RESOLUTION = [1080, 1920]
SCALER = "CanvasScaler"


def scaler_fields():
    return {"referenceResolution": list(REFERENCE_RESOLUTION)}


def scale_to_screen(objects, below):
    """Gives each root screen canvas (the layout's, the fade's) its scaler once, with the
    lowest id the scene leaves free (the generators keep their ranges from 100 up;
    `below` is where the caller's begin)."""
    for canvas in objects:
        components = canvas.get("components", [])
        screen = any(c["type"] == "Canvas" and c.get("fields", {}).get("renderMode", 0) != 2 for c in components)
        if canvas.get("parent") or not screen or any(c["type"] == SCALER for c in components):
            continue
        used = {o["id"] for o in objects} | {c["id"] for o in objects for c in o.get("components", [])}
        free = next(i for i in range(1, below + 1) if i not in used)
        if free >= below:
            raise SystemExit(f"no free id under {below} for the canvas scaler")
        components.append({"type": SCALER, "id": free, "fields": scaler_fields()})


def write_scene(path, objects):
    """One object a line, as the scene files are kept."""
    lines = ",\n".join("  " + json.dumps(o, ensure_ascii=False) for o in objects)
    with open(path, "w", encoding="utf-8") as f:
        f.write('{"objects": [\n' + lines + "\n]}\n")
