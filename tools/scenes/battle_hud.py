"""The battle head-up display under the hub of the battle scene: pickup counters, the
core bar block, the stage and raid stars, the warning overlay, the information blocks
of the battle kind and the auto-play button. Used by ui_layouts.py."""

W, H = 1080, 1920


def cref(lay, obj, ctype):
    return {"ref": lay.comp(obj, ctype)}


def counters(lay, hub_id, fields):
    holder = lay.image("pickupBlock", hub_id, (180, 1640), (320, 260), (0, 0, 0, 0.3))
    for i, name in enumerate(("curGold", "curExp", "curBox", "curSource")):
        y = 1740 - 64 * i
        text = lay.text(name, holder["id"], (210, y), (220, 50), 24)
        lay.image("icon", text["id"], (70, y), (48, 48))
        fields[name] = cref(lay, text, "Text")


def core_block(lay, hub_id, fields):
    # Hidden until a target registers; the battle top bar hides it again when the zone starts.
    block = lay.image("coreBlock", hub_id, (W / 2, 1700), (560, 110), (0, 0, 0, 0.4), active=False)
    bid = block["id"]
    face = lay.image("coreFace", bid, (300, 1700), (90, 90))
    lay.image("coreBack", bid, (580, 1700), (380, 36), (0.2, 0.2, 0.2, 1))
    # The bar's parent is the block that the hub shows and hides.
    bar = lay.image("coreBar", bid, (580, 1700), (380, 36), (0.85, 0.2, 0.15, 1))
    count = lay.text("coreNumT", bid, (760, 1740), (100, 40), 26)
    kill = lay.image("killMark", bid, (300, 1700), (90, 90), (1, 0.3, 0.2, 1), active=False)
    fields.update({"coreFace": cref(lay, face, "Image"), "coreBar": cref(lay, bar, "Image"),
                   "coreNumT": cref(lay, count, "Text"), "killMark": {"ref": kill["id"]}})


def stars(lay, hub_id, fields):
    refs = []
    # Entries 0 to 2 are the stage battle's stars, 3 to 5 the raid's.
    for group_name, x0 in (("stageStars", 760), ("rushStars", 760)):
        group = lay.add(group_name, hub_id, (x0, 1560), (300, 90))
        for i in range(3):
            star = lay.add(f"star{i}", group["id"], (x0 - 90 + 90 * i, 1560), (80, 80),
                           [("Image", {"color": [0.4, 0.4, 0.4, 1]}),
                            ("StageClearStar", {"onStar": "UI/battleHud:star_on"})])
            refs.append(cref(lay, star, "StageClearStar"))
    fields["clearStars"] = refs


def overlays(lay, hub_id, fields):
    warning = lay.add("warningScreen", hub_id, (W / 2, H / 2), (W, H),
                      [("Image", {"color": [1, 0, 0, 0], "raycastTarget": False}),
                       ("SimpleBlink", {"bType": 1, "blinkSpeed": 5.0})], active=False)
    battle = lay.image("battleStaticInfo", hub_id, (W / 2, 1480), (600, 60), (0, 0, 0, 0.3))
    rush = lay.image("rushStaticInfo", hub_id, (W / 2, 1480), (600, 60), (0.3, 0, 0, 0.3), active=False)
    units = lay.text("activeUnitNumT", hub_id, (W - 120, 300), (200, 40), 20)
    fields.update({"warningScreen": {"ref": warning["id"]}, "battleStaticInfo": {"ref": battle["id"]},
                   "rushStaticInfo": {"ref": rush["id"]}, "activeUnitNumT": cref(lay, units, "Text")})


def return_button(lay, hub_id, fields):
    """The raid board's way back to the farm: made after the board and the deck bar so it
    lies over them, above the deck bar's page buttons."""
    back = lay.button("rushReturnBtn", hub_id, (120, 600), (180, 100), active=False)
    next(c for c in back["components"] if c["type"] == "Button")["fields"]["onClick"] = [
        {"target": {"ref": hub_id}, "method": "ReturnFarm", "bool": True}]
    fields["rushReturnBtn"] = {"ref": back["id"]}


def auto_button(lay, hub_id):
    group = lay.add("AutoControl", hub_id, (W - 110, 580), (160, 160), [("AutoControl", None)])
    gid = group["id"]
    # Authored in the look of step 0 ("Auto", grey, pulse off); a press turns it to "Playing".
    button = lay.add("autoButton", gid, (W - 110, 580), (160, 160),
                     [("Image", {}), ("Button", {"onClick": [{"target": {"ref": gid}, "method": "SetAutoButton",
                                                              "int": 1}]}),
                      ("FractureControl", {"loopAction": 2, "rPole": 2})])
    next(c for c in button["components"] if c["type"] == "FractureControl")["enabled"] = False
    a = lay.image("autoA", button["id"], (W - 110, 580), (120, 120), (0.4, 0.4, 0.4, 1))
    b = lay.image("autoB", button["id"], (W - 110, 580), (120, 120))
    b["components"][-1]["enabled"] = False
    label = lay.add("autoTagT", button["id"], (W - 110, 510), (160, 40),
                    [("Text", {"text": "Auto", "fontSize": 22, "raycastTarget": False})])
    group["components"][-1]["fields"] = {"autoA": cref(lay, a, "Image"), "autoB": cref(lay, b, "Image"),
                                         "autoTagT": cref(lay, label, "Text"), "autoButton": {"ref": button["id"]}}


def battle_hud(lay, hub_id, fields):
    counters(lay, hub_id, fields)
    core_block(lay, hub_id, fields)
    stars(lay, hub_id, fields)
    overlays(lay, hub_id, fields)
    auto_button(lay, hub_id)
