"""The battle's item bar on the hub of the battle scene: the template row of the chosen
battle items and the one of the extra potions; the bar copies each below itself when
the scene starts. Screen positions, as the head-up display writes them. Used by
ui_layouts.py."""

ROW = (120, 120)
CHOSEN_AT = (80, 1060)
EXTRA_AT = (220, 1060)


def cref(lay, obj, ctype):
    return {"ref": lay.comp(obj, ctype)}


def image_off(lay, name, parent_id, pos, size, color):
    """An image the slot turns on itself: the selection mark and the cooldown cover."""
    obj = lay.image(name, parent_id, pos, size, color)
    comp = obj["components"][-1]
    comp["enabled"] = False
    comp["fields"]["raycastTarget"] = False
    return obj


def row(lay, name, parent_id, pos, buff_row_id):
    """One potion slot; a tap uses its item, then the buff row shows what it raised."""
    obj = lay.add(name, parent_id, pos, ROW, [("Image", {"color": [0.15, 0.15, 0.2, 0.8]}), ("Button", None),
                                                ("ItemParams", None)])
    oid = obj["id"]
    next(c for c in obj["components"] if c["type"] == "Button")["fields"] = {
        "onClick": [{"target": {"ref": oid}, "method": "UsePortion"},
                    {"target": {"ref": buff_row_id}, "method": "UpdateBuffsInfo"}]}
    face = lay.image("postFace", oid, pos, (100, 100))
    face["components"][-1]["fields"]["raycastTarget"] = False
    num = lay.text("portionNum", oid, (pos[0] + 36, pos[1] - 40), (50, 36), 24)
    mark = image_off(lay, "portionSelect", oid, pos, ROW, (1, 0.85, 0.3, 0.6))
    cover = image_off(lay, "coolImg", oid, pos, ROW, (0, 0, 0, 0.6))
    cover["components"][-1]["fields"]["fillAmount"] = 1
    next(c for c in obj["components"] if c["type"] == "ItemParams")["fields"] = {
        "postFace": cref(lay, face, "Image"), "portionNum": cref(lay, num, "Text"),
        "portionSelect": cref(lay, mark, "Image"), "coolImg": cref(lay, cover, "Image")}
    return obj


def item_bar(lay, hub_id, buff_row):
    bar = lay.add("UseItemPanel", hub_id, components=[("UseItemPanel", None)])
    chosen = lay.add("basePotions", bar["id"], CHOSEN_AT)
    extra = lay.add("extPotions", bar["id"], EXTRA_AT)
    base = row(lay, "basePotion", chosen["id"], CHOSEN_AT, buff_row["id"])
    ext = row(lay, "extPotion", extra["id"], EXTRA_AT, buff_row["id"])
    bar["components"][-1]["fields"] = {"basePotion": {"ref": base["id"]}, "extPotion": {"ref": ext["id"]}}
    return bar
