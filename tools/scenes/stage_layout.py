"""The lobby's road into a stage, under the hub: the chapter map with one button per
Adventure chapter and per defense chapter of the zone table, the stage list of a
chapter with its template stage button and route patterns, the adventure ready
dialog, and the two map buttons of the lobby's shortcut column. A defense town's button
opens the defense stage list (ready_layout.py, laid out first). Objects fields
reference are named after the fields. Used by ui_layouts.py."""
import json
import os

from info_layout import CARD, H, W, bind, component, cref, panel, ref, set_fields, shortcut

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ZONE_TABLE = os.path.join(ROOT, "resources", "tables", "zone_table.json")
FIRST_ADVENTURE, LAST_ADVENTURE = 101, 116
FIRST_DEFENSE, LAST_DEFENSE = 601, 610
# Route patterns of the stage lists: a zigzag down the screen, as many as the chapter
# rows' pattern numbers need.
ROUTE_POINTS = 20
ROUTE_STEP = 220
LOCK_ICONS = 3
STARS = 3


def chapter_rows():
    with open(ZONE_TABLE, encoding="utf-8") as f:
        return [z for z in json.load(f)["zones"] if z["id"] < 1000]


def region_button(lay, parent_id, name, pos, region_id, play_type):
    x, y = pos
    obj = lay.add(name, parent_id, pos, (220, 220), [("RegionButton", None)])
    oid = obj["id"]
    block = lay.add("buttonBlock", oid, pos, (220, 220), [("Image", {"color": list(CARD)}), ("Button", None)])
    bind(block, obj, "SelectRegion")
    mask = lay.image("maskBlock", oid, pos, (220, 220), (0.2, 0.2, 0.2, 0.85), active=False)
    title = lay.text("regionName", oid, (x, y - 90), (260, 40), 24)
    row = lay.add("starRow", oid, (x, y + 80), (200, 40))
    star = lay.image("star", row["id"], (x, y + 80), (36, 36), (1, 0.85, 0.2, 1))
    locks = [lay.image(f"lockElements{i}", oid, (x - 60 + 60 * i, y - 40), (44, 44), active=False)
             for i in range(LOCK_ICONS)]
    fields = {"playType": play_type, "regionId": region_id, "regionName": cref(lay, title, "Text"),
              "star": ref(star), "lockElements": [cref(lay, i, "Image") for i in locks],
              "maskBlock": ref(mask), "buttonBlock": ref(block)}
    if play_type == 1:
        mark = lay.image("checkMark", oid, (x + 90, y + 90), (60, 60), (0.3, 0.8, 0.3, 1), active=False)
        fields["checkMark"] = ref(mark)
    set_fields(obj, "RegionButton", fields)
    return obj


def chapter_panel(lay, hub_id, chapters):
    obj = panel(lay, hub_id, "ChapterPanel")
    pid = obj["id"]
    world = lay.add("adventureMap", pid, (W / 2, H / 2), (2 * W, 2 * H))
    adventure = [c for c in chapters if FIRST_ADVENTURE <= c <= LAST_ADVENTURE]
    buttons = [region_button(lay, world["id"], f"region{c}", (240 + 300 * (i % 3), 400 + 320 * (i // 3)), c, 1)
               for i, c in enumerate(adventure)]
    group = lay.add("defGroup", world["id"], (W / 2, H / 2), (2 * W, 2 * H), active=False)
    defense = [c for c in chapters if FIRST_DEFENSE <= c <= LAST_DEFENSE]
    # A defense button records the chapter (play type PlotStorm, not Adventure), then the
    # stage list opens on the town's drawn stage.
    guards = [region_button(lay, group["id"], f"region{c}", (W + 240 + 300 * (i % 3), 400 + 320 * (i // 3)), c, 2)
              for i, c in enumerate(defense)]
    stage_list = next(o for o in lay.objects if o["name"] == "WeekStagePanel")
    for c, button in zip(defense, guards):
        block = next(o for o in lay.objects if o.get("parent") == button["id"] and o["name"] == "buttonBlock")
        component(block, "Button")["fields"]["onClick"].append(
            {"target": ref(stage_list), "method": "ShowDefenseStages", "int": c})
    back = next(o for o in lay.objects if o.get("parent") == stage_list["id"] and o["name"] == "mapBtn")
    component(back, "Button")["fields"]["onClick"].append({"target": ref(obj), "method": "ShowChapterMap", "bool": True})
    origin = lay.add("defOriginPos", pid, (0, H / 2))
    guide = lay.image("guidePanel", pid, (W / 2, 300), (900, 240), CARD, active=False)
    face = lay.image("guideFace", guide["id"], (200, 300), (160, 160))
    hint = lay.text("guideT", guide["id"], (600, 300), (600, 200), 26)
    lay.button("guideCloseBtn", guide["id"], (960, 390), (80, 80), pid, "ClseMapGuide", label=False)
    lay.button("closeBtn", pid, (W / 2, 120), (300, 100), pid, "HideChapterMap")
    set_fields(obj, "ChapterPanel", {
        "regionBtns": [cref(lay, b, "RegionButton") for b in buttons],
        "defRegionBtns": [cref(lay, b, "RegionButton") for b in guards], "defGroup": ref(group),
        "defOriginPos": ref(origin), "adventureMap": ref(world), "guidePanel": ref(guide),
        "guideFace": cref(lay, face, "Image"), "guideT": cref(lay, hint, "Text")})
    return obj


def stage_button(lay, parent_id, pos):
    """The template stage button; the list copies it for every further stage."""
    x, y = pos
    obj = lay.add("stageBtn", parent_id, pos, (200, 200),
                  [("Image", {"color": list(CARD)}), ("Button", None), ("StageParam", None)])
    oid = obj["id"]
    bind(obj, obj, "CheckStage")
    name = lay.text("stageNameTxt", oid, (x, y), (180, 50), 32)
    cover = lay.text("stageCoverT", oid, (x, y - 60), (180, 36), 22)
    element = lay.image("elementImg", oid, (x - 70, y + 70), (44, 44))
    group = lay.add("starGroup", oid, (x, y + 110), (150, 40))
    for k in range(STARS):
        lay.image(f"star{k}", group["id"], (x - 45 + 45 * k, y + 110), (40, 40), (1, 0.85, 0.2, 1), active=False)
    new = lay.text("newT", oid, (x + 70, y + 70), (80, 36), 20)
    boss = lay.text("bossT", oid, (x, y - 100), (120, 36), 22)
    frame = lay.image("rewardFrame", oid, (x + 120, y), (90, 90), (0, 0, 0, 0.4), active=False)
    reward = lay.image("rewardBtn", frame["id"], (x + 120, y), (70, 70))
    lay.text("num", reward["id"], (x + 120, y - 40), (80, 30), 20)
    set_fields(obj, "StageParam", {
        "stageNameTxt": cref(lay, name, "Text"), "stageCoverT": cref(lay, cover, "Text"),
        "elementImg": cref(lay, element, "Image"), "starGroup": ref(group), "newT": cref(lay, new, "Text"),
        "baseImg": cref(lay, obj, "Image"), "bossT": cref(lay, boss, "Text"), "rewardBtn": cref(lay, reward, "Image")})
    return obj


def route(lay, parent_id, patterns):
    """The route drawer: a line piece template and one pattern per route number."""
    drawer = lay.add("drawLine", parent_id, (0, 0), (W, H), [("DrawUILine", None)])
    did = drawer["id"]
    piece = lay.add("linePiece", did, (0, 0), (10, 6),
                    [("Image", {"color": [0.9, 0.85, 0.6, 1], "raycastTarget": False}), ("LineBetweenObjects", None)],
                    active=False)
    pattern_ids = []
    for p in range(patterns):
        holder = lay.add(f"pattern{p}", did, (0, 0))
        for k in range(ROUTE_POINTS):
            swing = ((k + p) % 3 - 1) * 260
            lay.add(f"point{k}", holder["id"], (W / 2 + swing, 1500 - ROUTE_STEP * k))
        pattern_ids.append(ref(holder))
    set_fields(drawer, "DrawUILine", {"lineWidth": 6, "linePiece": ref(piece), "patterns": pattern_ids})
    return drawer


def stage_panel(lay, hub_id, patterns):
    obj = panel(lay, hub_id, "StagePanel")
    pid = obj["id"]
    group = lay.add("stageGroup", pid, (0, 0), (W, H))
    drawer = route(lay, group["id"], patterns)
    button = stage_button(lay, group["id"], (W / 2, 1500))
    title = lay.text("zoneNameT", pid, (W / 2, 1800), (800, 70), 40)
    lay.button("closeBtn", pid, (W - 160, 120), (260, 100), pid, "CancleStageSelect")
    lay.button("mapBtn", pid, (160, 120), (260, 100), pid, "RunChapterPanel")
    set_fields(obj, "StagePanel", {"stageGroup": ref(group), "zoneNameT": cref(lay, title, "Text"),
                                   "sParams": [cref(lay, button, "StageParam")],
                                   "drawLine": cref(lay, drawer, "DrawUILine")})
    return obj


def ready_dialog(lay, hub_id):
    obj = panel(lay, hub_id, "AdventureReadyPannel")
    pid = obj["id"]
    board = lay.image("readyBoard", pid, (W / 2, H / 2), (860, 700), CARD)
    bid = board["id"]
    subject = lay.text("subjectT", bid, (W / 2, 1220), (780, 60), 34)
    gold = lay.text("goldT", bid, (W / 2 - 180, 1080), (300, 50), 28)
    stone = lay.text("timeStoneT", bid, (W / 2 + 180, 1080), (300, 50), 28)
    lay.button("startBtn", bid, (W / 2 - 200, 760), (320, 110), pid, "StartBattlePlay")
    sweep = lay.button("autoClearBtn", bid, (W / 2 + 200, 760), (320, 110), pid, "StartAutoComplete")
    lay.button("closeBtn", bid, (W / 2 + 380, 1260), (80, 80), pid, "HidePannel", label=False)
    # The way to the battle deck panel (ready_layout.py): choose or edit the deck first.
    decks = next(o for o in lay.objects if o["name"] == "Inventory" and o.get("parent") == hub_id)
    deck = lay.button("deckBtn", bid, (W / 2, 930), (320, 90), pid, "HidePannel")
    component(deck, "Button")["fields"]["onClick"].append({"target": ref(decks), "method": "ShowControlPannel"})
    set_fields(obj, "AdventureReadyPannel", {
        "autoClearBtn": cref(lay, sweep, "Button"), "subjectT": cref(lay, subject, "Text"),
        "goldT": cref(lay, gold, "Text"), "timeStoneT": cref(lay, stone, "Text")})
    return obj


def stage_screens(lay, hub_id, fields, shortcuts_id):
    rows = chapter_rows()
    chapters = [z["id"] for z in rows]
    patterns = max([z["numAmp"] for z in rows if FIRST_ADVENTURE <= z["id"] <= LAST_ADVENTURE] + [0]) + 1
    maps = chapter_panel(lay, hub_id, chapters)
    stages = stage_panel(lay, hub_id, patterns)
    ready = ready_dialog(lay, hub_id)
    for name, method_arg in (("adventureMapBtn", False), ("defenseMapBtn", True)):
        button = shortcut(lay, name, shortcuts_id)
        bind(button, maps, "ShowChapterMap", bool=method_arg)
    fields["chapterPanel"] = cref(lay, maps, "ChapterPanel")
    fields["stagePanel"] = cref(lay, stages, "StagePanel")
    fields["adventurePannel"] = cref(lay, ready, "AdventureReadyPannel")
