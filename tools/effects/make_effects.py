#!/usr/bin/env python3
"""Writes the shared effect templates into resources/Effect/.

The water-step effects of the zones (one per ground kind, "Effect/floor/<name>") and
the trace a unit leaves where it teleported from ("Effect/action/teleportRemain").
Each is one object with a particle system. Run it after editing.
"""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "Effect")

# name: (material, start colour); a step effect plays while the unit walks.
FLOOR = {
    "footStep": ("dust", [0.75, 0.68, 0.55, 0.8]),
    "waterStep": ("splash", [0.7, 0.85, 1.0, 0.8]),
    "sandStep": ("dust", [0.93, 0.8, 0.55, 0.8]),
    "leafStep": ("leaf", [0.45, 0.8, 0.3, 0.9]),
    "blindStep": ("mist", [0.95, 0.92, 0.7, 0.6]),
    "swampStep": ("mud", [0.4, 0.35, 0.25, 0.9]),
}


def particle_template(name, material, colour, duration, loop, play_on_awake):
    return {"objects": [{
        "id": 1, "name": name,
        "components": [{"type": "ParticleSystem", "id": 2, "fields": {
            "duration": duration, "loop": loop, "playOnAwake": play_on_awake,
            "startColor": colour, "material": material}}],
    }]}


def write(path, document):
    full = os.path.join(OUT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(document, f, indent=2)
        f.write("\n")


def main():
    for name, (material, colour) in FLOOR.items():
        write("floor/" + name, particle_template(name, material, colour, 1.0, True, False))
    write("action/teleportRemain",
          particle_template("teleportRemain", "teleportTrace", [0.6, 0.9, 1.0, 1.0], 1.5, False, True))


if __name__ == "__main__":
    main()
