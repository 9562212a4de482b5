"""The lobby's garden: the board of cells in the world and the editor panel under the hub.

The board is the root "GardenGrid" (positions below its children are local to their
parents): 100 cell markers ("Block0" to "Block99", cell i at
x = i mod 10 - 4.5, z = 4.5 - i div 10 on the ground at height 100, so that cells i and
i + 1 are row neighbours and i + 10 lies one row further from the camera's far side),
each with a cover that carries the "GridBlock" collider the plant drag aims at and a
hidden unlock button; a ring of 44 markers around it that only carry rocks; the
placement marker, the rock template, the rock container and the first-gift spot.
The editor panel "GridEditPanel" sits under the hub, hidden until the garden opens.
ui_layouts.py writes both on each run.
"""

GROUND_Y = 100
GRID_LAYER = 12
BOARD = 10
PANEL_W, PANEL_H = 1080, 1920


def world_add(lay, name, parent, pos, components=(), active=True, tag=None, layer=None):
    """A world object: a 3D local position, a tag and a layer; a root has no parent."""
    obj = lay.add(name, parent, components=components, active=active)
    if parent is None:
        del obj["parent"]
    if tag:
        obj["tag"] = tag
    if layer is not None:
        obj["layer"] = layer
    obj["transform"] = {"position": list(pos)}
    return obj


def comp(obj, ctype):
    return next(c["id"] for c in obj["components"] if c["type"] == ctype)


def marker(lay, root_id, name, x, z):
    block = world_add(lay, name, root_id, (x, 0, z))
    cover = world_add(lay, "cover", block["id"], (0, 0, 0),
                      [("SpriteRenderer", {"sprite": "grid_cell", "color": [1, 1, 1, 1]}),
                       ("BoxCollider", {"size": [0.96, 0.1, 0.96], "isTrigger": True})],
                      tag="GridBlock", layer=GRID_LAYER)
    unlock = world_add(lay, "unlockBtn", block["id"], (0, 0.5, 0),
                       [("SpriteRenderer", {"sprite": "unlock_grid"}), ("BoxCollider", {"size": [0.8, 0.8, 0.8]}),
                        ("MeshButton", None)], active=False)
    block["components"] = [{"type": "GridEditBlock", "id": lay.new_id(), "fields": {
        "cover": {"ref": comp(cover, "SpriteRenderer")},
        "coverColor": [1, 1, 1, 0.6], "overlabColor": [1, 0.25, 0.2, 0.8], "canUseColor": [0.3, 1, 0.4, 0.8],
        "unlockBtn": {"ref": unlock["id"]}}}]
    return comp(block, "GridEditBlock")


def mesh_button(lay, parent_id):
    """A tappable in-world button over its holder."""
    return world_add(lay, "button", parent_id, (0, 1.0, 0),
                     [("SpriteRenderer", {}), ("BoxCollider", {"size": [1, 1, 1]}), ("MeshButton", None)])


def board(lay):
    """The world side; returns the references the panel needs."""
    root = world_add(lay, "GardenGrid", None, (0, GROUND_Y, 0))
    rid = root["id"]
    blocks = [marker(lay, rid, f"Block{i}", i % BOARD - 4.5, 4.5 - i // BOARD) for i in range(BOARD * BOARD)]
    outs = []
    for row in range(-1, BOARD + 1):
        for col in range(-1, BOARD + 1):
            if 0 <= row < BOARD and 0 <= col < BOARD:
                continue
            outs.append(marker(lay, rid, f"Out{len(outs)}", col - 4.5, 4.5 - row))
    edit = world_add(lay, "editBlock", rid, (0, 0.05, 0),
                     [("SpriteRenderer", {"sprite": "grid_edit", "color": [1, 1, 1, 0.5]})], active=False)
    rock = world_add(lay, "rockTemplate", rid, (0, 0, 0), [("MeshRenderer", None)], active=False)
    rocks = world_add(lay, "rockContainer", rid, (0, 0, 0))
    gift = world_add(lay, "giftLocs", rid, (0, 0, 0))
    world_add(lay, "giftSpot", gift["id"], (0, 0, 0))
    # Templates the editor copies: the first-gift box and a raider's footprint spot.
    gift_base = world_add(lay, "giftBase", rid, (0, 0, 0), [("MeshRenderer", None)], active=False)
    mesh_button(lay, gift_base["id"])
    spot = world_add(lay, "revengeBase", rid, (0, 0, 0), active=False)
    foot = world_add(lay, "footMark", spot["id"], (0, 0.02, 0), [("SpriteRenderer", {"sprite": "foot_mark"})])
    revenge = mesh_button(lay, spot["id"])
    revenge["components"][-1]["fields"] = {"footMark": {"ref": comp(foot, "SpriteRenderer")}}
    return {"allBlocks": [{"ref": b} for b in blocks], "outBlocks": [{"ref": b} for b in outs],
            "giftBase": {"ref": gift_base["id"]}, "revengeBase": {"ref": spot["id"]},
            "editBlock": {"ref": edit["id"]}, "rocks": [{"ref": rock["id"]}],
            "rockContainer": {"ref": rocks["id"]}, "giftLocs": {"ref": gift["id"]}}


def bag(lay, panel_id, fields):
    """The plant bag: its panel, the template button and the page buttons. The buttons
    lie in pages of 15 a screen width apart inside `bagGroup`, which the page buttons
    move; the panel itself slides down and up as the bag hides and shows."""
    panel = lay.image("editUnitPanel", panel_id, (PANEL_W / 2, 270), (PANEL_W, 500), (0.1, 0.1, 0.1, 0.85))
    group = lay.add("bagGroup", panel["id"], (PANEL_W / 2, 270), (PANEL_W, 500))
    gid = group["id"]
    button = lay.add("baseButton", gid, (180, 420), (150, 150), [("Image", {}), ("GridEditButton", None)],
                     active=False)
    bid = button["id"]
    face = lay.image("face", bid, (180, 430), (120, 120))
    lv = lay.text("lvT", bid, (180, 350), (140, 30), 20)
    cap = lay.text("capT", bid, (240, 480), (40, 30), 20)
    stars = [lay.image(f"star{i}", bid, (130 + 25 * i, 490), (24, 24), active=False) for i in range(5)]
    next(c for c in button["components"] if c["type"] == "GridEditButton")["fields"] = {
        "face": {"ref": lay.comp(face, "Image")}, "lvT": {"ref": lay.comp(lv, "Text")},
        "capT": {"ref": lay.comp(cap, "Text")}, "stars": [{"ref": lay.comp(s, "Image")} for s in stars]}
    control_id = lay.new_id()
    pages = [lay.button(n, panel["id"], (x, 270), (80, 120), control_id, method, label=False)
             for n, x, method in (("pageBack", 40, "SetPageBack"), ("pageNext", 1040, "SetPageNext"))]
    panel["components"].append({"type": "DragScreenControl", "id": control_id, "fields": {
        "uType": 4, "targetGroup": {"ref": gid}, "backBtn": {"ref": lay.comp(pages[0], "Button")},
        "nextBtn": {"ref": lay.comp(pages[1], "Button")}}})
    fields.update({"editUnitPanel": {"ref": panel["id"]}, "baseButton": {"ref": bid},
                   "buttons": [{"ref": p["id"]} for p in pages], "pageControl": {"ref": control_id}})


def harvest(lay, panel_id, fields):
    """The stores against their caps, the bars, the bonus and the harvest button."""
    pid = panel_id
    block = lay.image("harvestInfo", pid, (PANEL_W / 2, 1640), (1000, 200), (0, 0, 0, 0.5))
    hid = block["id"]
    el = lay.text("elNumT", hid, (300, 1690), (300, 40))
    gold = lay.text("goldNumT", hid, (300, 1600), (300, 40))
    bar_el = lay.image("barElement", hid, (300, 1660), (300, 12), (0.4, 0.6, 1, 1))
    bar_gold = lay.image("barGold", hid, (300, 1570), (300, 12), (1, 0.85, 0.2, 1))
    rank_back = lay.image("harvestRankBack", hid, (620, 1640), (90, 90))
    rank = lay.image("harvestRankImg", rank_back["id"], (620, 1640), (70, 70))
    info = lay.text("harvestInfoT", hid, (620, 1580), (200, 36), 22)
    group = lay.add("harvestGroup", hid, (900, 1640), (180, 180))
    btn = lay.button("harvestBtn", group["id"], (900, 1640), (160, 160), pid, "HarvestResources", label=False)
    img = lay.image("harvestImg", btn["id"], (900, 1640), (140, 140))
    # The shake while a harvest is ready: a pulse without a bob, switched by the panel.
    img["components"].append({"type": "FractureControl", "id": lay.new_id(), "fields": {"loopAction": 2, "rPole": 2}})
    wait = lay.text("waitTimeT", group["id"], (900, 1560), (180, 36), 22)
    fields.update({
        "elNumT": {"ref": lay.comp(el, "Text")}, "goldNumT": {"ref": lay.comp(gold, "Text")},
        "barElement": {"ref": lay.comp(bar_el, "Image")}, "barGold": {"ref": lay.comp(bar_gold, "Image")},
        "harvestRankImg": {"ref": lay.comp(rank, "Image")}, "harvestInfoT": {"ref": lay.comp(info, "Text")},
        "harvestImg": {"ref": lay.comp(img, "Image")}, "waitTimeT": {"ref": lay.comp(wait, "Text")}})


def panel(lay, hub_id, world_refs):
    """The editor panel under the hub; returns its GridEditPanel component id."""
    obj = lay.add("GridEditPanel", hub_id, (PANEL_W / 2, PANEL_H / 2), (PANEL_W, PANEL_H),
                  [("GridEditPanel", None)], active=False)
    pid = obj["id"]
    fields = dict(world_refs)
    totals = lay.image("totals", pid, (PANEL_W / 2, 1790), (600, 60), (0, 0, 0, 0.4))
    cur_el = lay.text("curElT", totals["id"], (420, 1790), (200, 40))
    cur_gold = lay.text("curGoldT", totals["id"], (660, 1790), (200, 40))
    grid_info = lay.text("gridInfoT", pid, (PANEL_W / 2, 1500), (300, 40))
    harvest(lay, pid, fields)
    bag(lay, pid, fields)
    leave = lay.button("moveLobbyBtn", pid, (100, 1500), (140, 100), pid, "HideGridPanel")
    # The blink runs on the button's image.
    leave["components"].append({"type": "SimpleBlink", "id": lay.new_id(), "fields": {"bType": 1}})
    lay.button("saveBtn", pid, (980, 1500), (140, 100), pid, "SaveEdit")
    lay.button("clearBtn", pid, (980, 1380), (140, 100), pid, "ClearEdit")
    open_bag = [{"target": {"ref": pid}, "method": "SetUnitEdit", "bool": False}]
    planting = lay.add("plantingBtn", pid, (PANEL_W / 2, 120), (300, 120), [("Image", {}), ("Button", {"onClick": open_bag})])
    fields.update({"curElT": {"ref": lay.comp(cur_el, "Text")}, "curGoldT": {"ref": lay.comp(cur_gold, "Text")},
                   "gridInfoT": {"ref": lay.comp(grid_info, "Text")}, "moveLobbyBtn": {"ref": leave["id"]},
                   "plantingBtn": {"ref": planting["id"]}})
    editor = next(c for c in obj["components"] if c["type"] == "GridEditPanel")
    editor["fields"] = fields
    return editor["id"]
