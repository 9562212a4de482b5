"""The battle scene's pre-battle board "ScanPannel" under the hub. Objects its fields
reference are named after the fields. The Adventure part (the fee and its start button)
sits two levels above the fee text so that a raid can hide it whole; the stamina cost and
the raid's start button share the stamina text's parent, which an Adventure stage hides.
The rock template and container are world roots. Used by ui_layouts.py."""

W, H = 1080, 1920
BACK = (0.1, 0.12, 0.1, 0.9)
BAND = (0.3, 0.3, 0.3, 1)


def ref(obj):
    return {"ref": obj["id"]}


def cref(lay, obj, ctype):
    return {"ref": lay.comp(obj, ctype)}


def bind(button, target_id, method):
    next(c for c in button["components"] if c["type"] == "Button")["fields"] = {
        "onClick": [{"target": {"ref": target_id}, "method": method}]}


def loot_bar(lay, parent_id, name, y, colour):
    holder = lay.image(name + "Holder", parent_id, (W / 2, y), (700, 50), (0, 0, 0, 0.5))
    fill = lay.image(name + "Bar", holder["id"], (W / 2, y), (700, 50), colour)
    number = lay.text(name + "NumT", holder["id"], (W / 2, y), (700, 50), 26)
    return fill, number


def opponent(lay, parent_id, fields):
    band = lay.image("rankBackImg", parent_id, (W / 2, 1500), (900, 200), BAND)
    face = lay.image("enemyImg", band["id"], (200, 1500), (160, 160))
    name = lay.text("enemyLvT", band["id"], (560, 1540), (520, 60), 32)
    tag_back = lay.image("battleTagBack", band["id"], (880, 1500), (120, 120), BAND)
    tag = lay.image("battleTag", tag_back["id"], (880, 1500), (100, 100))
    tip = lay.button("tipBtn", band["id"], (960, 1580), (60, 60), label=False)
    add = lay.text("addPointT", band["id"], (480, 1460), (240, 50), 28)
    minus = lay.text("minusPointT", band["id"], (680, 1460), (160, 50), 28)
    fields.update({"rankBackImg": cref(lay, band, "Image"), "enemyImg": cref(lay, face, "Image"),
                   "enemyLvT": cref(lay, name, "Text"), "battleTag": cref(lay, tag, "Image"),
                   "tipBtn": cref(lay, tip, "Button"), "addPointT": cref(lay, add, "Text"),
                   "minusPointT": cref(lay, minus, "Text")})
    return tip


def board(lay, hub_id):
    """Adds the board under the hub and returns the ScanPannel component's id."""
    obj = lay.add("ScanPannel", hub_id, (W / 2, H / 2), (W, H), [("Image", {"color": list(BACK)}), ("ScanPannel", None)])
    oid = obj["id"]
    fields = {"isDebugSelf": False}
    tip = opponent(lay, oid, fields)
    bind(tip, oid, "EnemyInfoTip")
    el_bar, el_num = loot_bar(lay, oid, "el", 1300, (0.3, 0.6, 1, 1))
    gold_bar, gold_num = loot_bar(lay, oid, "gold", 1220, (1, 0.8, 0.2, 1))
    fields.update({"elBar": ref(el_bar), "elNumT": cref(lay, el_num, "Text"), "goldBar": ref(gold_bar),
                   "goldNumT": cref(lay, gold_num, "Text")})

    fee_group = lay.add("adventureGroup", oid, (W / 2, 500), (600, 200))
    fee_row = lay.image("adventurePay", fee_group["id"], (W / 2, 560), (300, 60), (0, 0, 0, 0.4))
    fee = lay.text("adventurePayT", fee_row["id"], (W / 2, 560), (300, 60), 30)
    start = lay.button("adventureStartBtn", fee_group["id"], (W / 2, 460), (360, 120), label=False)
    bind(start, oid, "RunAdventure")

    stamina_row = lay.add("staminaGroup", oid, (W / 2, 700), (600, 200))
    stamina = lay.text("staminaT", stamina_row["id"], (W / 2, 760), (200, 50), 28)
    stamina["components"][-1]["fields"]["text"] = "2"
    raid = lay.button("raidStartBtn", stamina_row["id"], (W / 2, 660), (360, 120), label=False)
    bind(raid, oid, "RunPlotStorm")
    rescan = lay.button("rescanBtn", oid, (W / 2, 880), (300, 100), label=False)
    bind(rescan, oid, "RunRescan")
    fields.update({"adventurePayT": cref(lay, fee, "Text"), "staminaT": cref(lay, stamina, "Text"),
                   "rescanBtn": cref(lay, rescan, "Button")})

    rock = lay.add("scanRockTemplate", None, components=[("MeshRenderer", None)], active=False)
    container = lay.add("scanRockContainer", None)
    for world in (rock, container):
        del world["parent"]
        world["transform"] = {"position": [0, 0, 0]}
    fields.update({"rocks": [ref(rock)], "rockContainer": ref(container)})
    next(c for c in obj["components"] if c["type"] == "ScanPannel")["fields"] = fields
    return lay.comp(obj, "ScanPannel")
