"""The tooltip panels and the result screen under the hub of both scenes, the battle's
buff row with its tip and star report, and the count-up on the battle hub. Positions
are points on the layout, as every layout gives them. Used by ui_layouts.py."""

W, H = 1080, 1920
CX, CY = W / 2, H / 2
# The general and the guide tips wait here, off the visible area, until an anchor opens them.
OFF_SCREEN = (CX - 2 * W, CY)
# The result panel's "$n" labels are texts 1010000 + n.
LABEL_GROUP = 101


def cref(lay, obj, ctype):
    return {"ref": lay.comp(obj, ctype)}


def call(target_id, method):
    return [{"target": {"ref": target_id}, "method": method}]


def set_fields(obj, ctype, fields):
    next(c for c in obj["components"] if c["type"] == ctype)["fields"] = fields


def catcher(lay, parent, name, target_id, method):
    """A full-screen layer under the tip (made first, so the tip lies above it)."""
    return lay.add(name, parent, (CX, CY), (W, H),
                   [("Image", {"color": [0, 0, 0, 0]}), ("Button", {"onClick": call(target_id, method)})],
                   active=False)


def tip_panel(lay, parent, name, tip_type, hub_id, pos=OFF_SCREEN, active=True):
    """One tooltip: its frame, text and the catcher that hides the tips when tapped."""
    screen = catcher(lay, parent, name + "Screen", hub_id, "HideAllMiniTip")
    tip = lay.add(name, parent, pos, (420, 160), [("Image", {"color": [0.1, 0.1, 0.1, 0.9]}), ("MiniTip", None)],
                  active)
    comment = lay.text("comment", tip["id"], pos, (380, 140), 22)
    tip["components"][-1]["fields"] = {"tipType": tip_type, "comment": cref(lay, comment, "Text"),
                                       "tipScreen": {"ref": screen["id"]}}
    return tip


def tooltips(lay, hub_id, fields, general):
    """The guide tip, and the general tip where no other layout makes it."""
    if general:
        fields["miniTip"] = cref(lay, tip_panel(lay, hub_id, "miniTip", 2, hub_id), "MiniTip")
    fields["guideTip"] = cref(lay, tip_panel(lay, hub_id, "guideTip", 3, hub_id), "MiniTip")


def buff_row(lay, hub_id):
    """The battle's buff icons (every child but the last) and the button of their tip."""
    tip = tip_panel(lay, hub_id, "buffTip", 1, hub_id, (CX - 200, CY + 500), active=False)
    x, y = CX - 380, CY + 560
    row = lay.add("BattleBuffPanel", hub_id, (x, y), (440, 60), [("BattleBuffPanel", None)])
    for i in range(6):
        lay.image(f"buff{i}", row["id"], (x - 180 + 64 * i, y), (56, 56))
    lay.add("tipBtn", row["id"], (x + 220, y), (56, 56),
            [("Image", {}), ("Button", {"onClick": call(row["id"], "ShowTips")})], active=False)
    lead = [f"UI/battleHud:lead_buff{i}" for i in range(7)]
    row["components"][-1]["fields"] = {"allLeadSprites": lead, "tipPanel": cref(lay, tip, "MiniTip")}


def star_report(lay, hub_id):
    """Three stars and one line per star rule; a control beside the head-up stars opens it."""
    x, y = CX, CY + 400
    report = lay.add("starReport", hub_id, (x, y), (520, 220),
                     [("Image", {"color": [0.1, 0.1, 0.1, 0.9]}), ("MiniTip", None)], active=False)
    # Above the report: any tap closes it.
    screen = catcher(lay, hub_id, "starReportScreen", report["id"], "HidePanel")
    lines = []
    for i in range(3):
        lay.image(f"reportStar{i}", report["id"], (x - 220, y + 70 - 70 * i), (56, 56))
        lines.append(lay.text(f"line{i}", report["id"], (x + 30, y + 70 - 70 * i), (420, 56), 22))
    report["components"][-1]["fields"] = {"tipType": 4, "commentGroup": [cref(lay, t, "Text") for t in lines],
                                          "tipScreen": {"ref": screen["id"]}}
    lay.add("starReportBtn", hub_id, (CX + 220, CY + 600), (300, 90),
            [("Image", {"color": [0, 0, 0, 0]}), ("Button", {"onClick": call(report["id"], "ShowStarReport")})])


def reward_card(lay, parent, at):
    """The template card at the point `at`: icon with its tip anchor, count, tags, glow and the cover."""
    x, y = at
    card = lay.add("packs0", parent, at, (150, 150), [("TreasureParam", None)])
    cid = card["id"]
    light = lay.image("backLight", cid, at, (190, 190), (1, 0.9, 0.4, 0.8), active=False)
    icon = lay.add("itemImg", cid, at, (120, 120), [("Image", {}), ("Button", None), ("ResourceTip", None)],
                   active=False)
    set_fields(icon, "Button", {"onClick": call(icon["id"], "ShowTips")})
    count = lay.text("itemNumT", cid, (x, y - 80), (150, 40), 24)
    tags = {name: lay.image(name, cid, (x - 50, y + 55), (60, 40), colour, active=False)
            for name, colour in (("newTag", (0.9, 0.2, 0.2, 1)), ("starTag", (1, 0.85, 0.2, 1)),
                                 ("bonusTag", (0.3, 0.6, 1, 1)))}
    cover = lay.add("coverBtn", cid, at, (150, 150),
                    [("Image", {"color": [0.55, 0.35, 0.2, 1]}), ("Button", {"onClick": call(cid, "UncoverPack")})])
    card["components"][-1]["fields"] = {
        "itemImg": cref(lay, icon, "Image"), "itemNumT": cref(lay, count, "Text"),
        "newTag": {"ref": tags["newTag"]["id"]}, "backLight": {"ref": light["id"]},
        "coverBtn": {"ref": cover["id"]}, "starTag": {"ref": tags["starTag"]["id"]},
        "bonusTag": {"ref": tags["bonusTag"]["id"]}}
    return card


def level_up(lay, parent, panel_id):
    """The notice's text is the first child of its panel; each tip sits in its own row."""
    x, y = lay.point(parent)
    notice = lay.image("levelUpPannel", parent, (x, y), (760, 620), (0.95, 0.93, 0.85, 1), active=False)
    nid = notice["id"]
    text = lay.text("levelUpNoticeT", nid, (x, y + 220), (700, 80), 32)
    tips = []
    for i, label in enumerate((159, 160, 161, 162)):
        row_y = y + 100 - 90 * i
        row = lay.add(f"tipRow{i}", nid, (x, row_y), (700, 80))
        lay.add("label", row["id"], (x - 120, row_y), (420, 60),
                [("Text", {"text": f"${label}", "fontSize": 26, "raycastTarget": False})])
        tips.append(lay.text("value", row["id"], (x + 220, row_y), (200, 60), 26))
    lay.add("closeLevelUp", nid, (x, y - 250), (280, 90),
            [("Image", {}), ("Button", {"onClick": call(panel_id, "CloseLevelUpPannel")})])
    return text, tips


def clear_panel(lay, hub_id, fields):
    panel = lay.add("ClearPanel", hub_id, (CX, CY), (W, H),
                    [("Image", {"color": [0, 0, 0, 0.7]}), ("LocalizationTextManager", {"groupIndex": LABEL_GROUP}),
                     ("ClearPanel", None)],
                    active=False)
    pid = panel["id"]
    title = lay.text("subjectTxt", pid, (CX, CY + 700), (900, 120), 40)
    fail = lay.add("failNoticeT", pid, (CX, CY + 560), (900, 80),
                   [("Text", {"text": "$156", "fontSize": 28, "raycastTarget": False})])
    star = lay.add("star", pid, (CX, CY + 560), (110, 110), [("Image", {"color": [1, 0.85, 0.2, 1]}), ("ClearStarLoad", None)],
                   active=False)
    group = lay.add("packGroup", pid, (0, CY), (W, 700))
    # The template stands on the screen; the panel's set-up lays the cards out in rows.
    card = reward_card(lay, group["id"], (150, CY))
    buttons = {}
    for name, method, label in (("allUnpackBtn", "AutoCheck", 157), ("rewardBtn", "GetClearReward", 158),
                                ("closeBtn", "HidePanel", 50)):
        button = lay.add(name, pid, (CX, CY - 640), (360, 110),
                         [("Image", {}), ("Button", {"onClick": call(pid, method)})], active=False)
        lay.add("label", button["id"], (CX, CY - 640), (340, 90),
                [("Text", {"text": f"${label}", "fontSize": 30, "raycastTarget": False})])
        buttons[name] = button
    notice, tips = level_up(lay, pid, pid)
    panel["components"][-1]["fields"] = {
        "packGroup": {"ref": group["id"]}, "packs": [{"ref": card["id"]}], "star": {"ref": star["id"]},
        "subjectTxt": cref(lay, title, "Text"), "failNoticeT": cref(lay, fail, "Text"),
        "allUnpackBtn": {"ref": buttons["allUnpackBtn"]["id"]}, "rewardBtn": {"ref": buttons["rewardBtn"]["id"]},
        "closeBtn": {"ref": buttons["closeBtn"]["id"]}, "levelUpNoticeT": cref(lay, notice, "Text"),
        "levelUpTips": [cref(lay, t, "Text") for t in tips]}
    fields["clearPanel"] = cref(lay, panel, "ClearPanel")


def count_up(lay, hub, fields):
    """The count-up on the battle hub, over the head-up counters and the top bar's gold."""
    hub["components"].append({"type": "CountSupport", "id": lay.new_id(), "fields": {
        "currentGold": fields["curGold"], "currentExp": fields["curExp"], "currentBox": fields["curBox"],
        "currentSource": fields["curSource"], "playerGold": fields["playerGold"]}})


def result_screens(lay, hub, fields, lobby):
    """The lobby's general tip is the bag layout's, laid out after these."""
    if not lobby:
        buff_row(lay, hub["id"])
        star_report(lay, hub["id"])
    clear_panel(lay, hub["id"], fields)
    # After the result panel, so that the tips of its cards lie above it.
    tooltips(lay, hub["id"], fields, general=not lobby)
