"""The deploy blocks of the battle scene: ground where a dropped card is refused.

The control stands at the stage entrance once a stage is set up, so the blocks are
placed relative to it: four behind the start line (always in force), one on every
spawner point of the zone scenes' layout (in force in Adventure stages when a spawner
stands there) and a ring of outer blocks for raids. Called by world_objects.py, with
ids of its own.
"""

FIRST_ID, LAST_ID = 300, 499
ROOT_NAME = "GridMainControl"
LAYER_GRID_BLOCK = 12
GROUND_Y = 100
ENTRANCE = (100, 20)
SIZE = 5
COVER = [0.9, 0.25, 0.2, 0.6]

FIXED = [(-7.5, -5), (-2.5, -5), (2.5, -5), (7.5, -5)]
# Point spawners of zone_scenes.py, then its named spawner.
SPAWNER_POINTS = [(100, 80), (100, 130), (60, 60), (140, 150), (145, 85), (55, 125), (80, 170), (125, 175),
                  (40, 95), (165, 125), (100, 105), (100, 150)]
OUTER = [(-30, 0), (30, 0), (-30, 30), (30, 30), (-15, -12), (15, -12)]


def block(ids, parent_id, name, x, z):
    obj = {"id": ids(), "name": name, "parent": parent_id, "tag": "GridBlock", "layer": LAYER_GRID_BLOCK,
           "transform": {"position": [x, 0, z]}}
    cover = {"id": ids(), "name": "cover", "parent": obj["id"], "transform": {"position": [0, 0.05, 0]},
             "components": [{"type": "SpriteRenderer", "id": ids(), "fields": {"sprite": "grid_cell",
                                                                              "color": COVER}}]}
    comp = {"type": "GridMainBlock", "id": ids(), "fields": {"cover": {"ref": cover["components"][0]["id"]}}}
    obj["components"] = [{"type": "BoxCollider", "id": ids(),
                          "fields": {"isTrigger": True, "center": [0, 0.5, 0], "size": [SIZE, 1, SIZE]}}, comp]
    return [obj, cover], comp


def block_control(ids):
    """The control and its blocks; returns the objects and the control component."""
    root = {"id": ids(), "name": ROOT_NAME, "transform": {"position": [ENTRANCE[0], GROUND_Y, ENTRANCE[1]]}}
    objects = [root]
    adds, outs = [], []
    spots = FIXED + [(x - ENTRANCE[0], z - ENTRANCE[1]) for x, z in SPAWNER_POINTS]
    for n, (x, z) in enumerate(spots):
        made, comp = block(ids, root["id"], f"addBlock{n}", x, z)
        objects += made
        adds.append({"ref": comp["id"]})
    for n, (x, z) in enumerate(OUTER):
        made, comp = block(ids, root["id"], f"outBlock{n}", x, z)
        objects += made
        outs.append({"ref": comp["id"]})
    control = {"type": "GridMainControl", "id": ids(), "fields": {"addBlocks": adds, "outBlocks": outs}}
    root["components"] = [control]
    return objects, control
