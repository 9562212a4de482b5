"""The deploy blocks of the battle scene: ground where a dropped card is refused.

The control stands at the stage entrance once a stage is set up, so the blocks are
placed relative to it: four behind the start line (always in force), one on every
spawner point of the zone scenes' layout (in force in Adventure stages when a spawner
stands there) and a ring of outer blocks for raids. The control also holds the raided
garden's cells as it stands on the battlefield (allLocs, laid out as the lobby's board:
cell i at x = i mod 10 - 4.5, z = 4.5 - i div 10 around the garden's centre) and the
ring of rock spots around them (outLocs). Called by world_objects.py, with ids of its
own (the cells with a second range).
"""

FIRST_ID, LAST_ID = 300, 499
CELL_FIRST_ID, CELL_LAST_ID = 500, 699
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
# The raided garden's centre, ahead of the entrance and clear of the outer blocks.
GARDEN = (0, 45)
BOARD = 10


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


def garden_cells(cell_ids, parent_id):
    """The board's cells, then the ring of spots one step outside it."""
    cells, ring = [], []
    half = BOARD / 2 - 0.5
    for i in range(BOARD * BOARD):
        cells.append((f"cell{i}", i % BOARD - half, half - i // BOARD))
    for step in range(-BOARD // 2, BOARD // 2 + 2):
        for x, z in ((step - 0.5, half + 1), (step - 0.5, -half - 1)):
            ring.append((x, z))
    for step in range(-BOARD // 2 + 1, BOARD // 2 + 1):
        for x, z in ((-half - 1, step - 0.5), (half + 1, step - 0.5)):
            ring.append((x, z))
    ring = [(f"outCell{n}", x, z) for n, (x, z) in enumerate(ring)]
    objects, refs = [], ([], [])
    for names, out in ((cells, refs[0]), (ring, refs[1])):
        for name, x, z in names:
            obj = {"id": cell_ids(), "name": name, "parent": parent_id,
                   "transform": {"position": [GARDEN[0] + x, 0, GARDEN[1] + z]}}
            objects.append(obj)
            out.append({"ref": obj["id"]})
    return objects, refs


def block_control(ids, cell_ids):
    """The control, its blocks and the garden cells; returns the objects and the control component."""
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
    cells, (all_locs, out_locs) = garden_cells(cell_ids, root["id"])
    objects += cells
    control = {"type": "GridMainControl", "id": ids(), "fields": {"addBlocks": adds, "outBlocks": outs,
                                                                   "allLocs": all_locs, "outLocs": out_locs}}
    root["components"] = [control]
    return objects, control
