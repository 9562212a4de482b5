"""The lobby's weekly dungeon screen under the hub: the dragged map with one region
button per weekly chapter row of the zone table, the region stage list (the route and
template stage button of the Adventure list) two levels under its root, and the ready
layer with the enemy strip, the 4 x 5 unit grid's template button, the pass and start
buttons and the stamina cost. The lobby's shortcut column gets the button that opens
it. No hub field holds it. Used by ui_layouts.py."""
import bag_layout
import stage_layout
from info_layout import CARD, H, W, bind, component, cref, panel, ref, set_fields, shortcut

FIRST_WEEKLY, LAST_WEEKLY = 117, 600
# The stamina a weekly start asks for.
WEEKLY_FUEL_COST = 5
ENEMY_FACES = 4


def weekly_map(lay, parent_id, chapters):
    group = lay.add("mapPanel", parent_id, (W / 2, H / 2), (W, H))
    world = lay.add("weeklyMap", group["id"], (W / 2, H / 2), (2 * W, H))
    buttons = [stage_layout.region_button(lay, world["id"], f"region{c}", (240 + 300 * (i % 3), 1400 - 320 * (i // 3)),
                                          c, 2)
               for i, c in enumerate(chapters)]
    return group, world, buttons


def open_region_calls(lay, buttons, panel_obj):
    """A region button records its chapter, then the screen opens the region's list."""
    for i, button in enumerate(buttons):
        block = next(o for o in lay.objects if o.get("parent") == button["id"] and o["name"] == "buttonBlock")
        calls = component(block, "Button")["fields"]["onClick"]
        calls.append({"target": ref(panel_obj), "method": "OpenRegion", "int": i})


def region_list(lay, parent_id, patterns):
    root = lay.add("regionRoot", parent_id, (W / 2, H / 2), (W, H), active=False)
    holder = lay.add("regionGroup", root["id"], (W / 2, H / 2), (W, H))
    obj = lay.add("RegionPanel", holder["id"], (0, 0), (W, H), [("RegionPanel", None)])
    drawer = stage_layout.route(lay, obj["id"], patterns)
    button = stage_layout.stage_button(lay, obj["id"], (W / 2, 1500))
    bind(button, button, "CheckRegionStage")
    set_fields(obj, "RegionPanel", {"stageParams": [cref(lay, button, "StageParam")],
                                    "drawLine": cref(lay, drawer, "DrawUILine")})
    return root, obj


def enemy_strip(lay, parent_id):
    obj = lay.add("enemyInfo", parent_id, (W / 2, 1650), (900, 200), [("StageEnemyInfo", None)])
    faces = [lay.image(f"face{k}", obj["id"], (240 + 200 * k, 1650), (150, 150)) for k in range(ENEMY_FACES)]
    elements = [lay.image(f"element{k}", obj["id"], (300 + 200 * k, 1590), (44, 44)) for k in range(ENEMY_FACES)]
    rnd = lay.text("rndTag", obj["id"], (W / 2, 1760), (300, 40), 22)
    set_fields(obj, "StageEnemyInfo", {"faces": [cref(lay, f, "Image") for f in faces],
                                       "elements": [cref(lay, e, "Image") for e in elements],
                                       "rndTag": ref(rnd), "oriSize": [150, 150]})
    return obj


def ready_layer(lay, parent_id, panel_obj):
    group = lay.image("readyPanel", parent_id, (W / 2, H / 2), (W, H), CARD, active=False)
    gid = group["id"]
    enemies = enemy_strip(lay, gid)
    grid = lay.add("unitGrid", gid, (W / 2, 900), (W, 1000))
    base = bag_layout.unit_button(lay, grid["id"], (216, 1350))
    cost = lay.text("portalCostT", gid, (W / 2, 420), (200, 50), 30)
    # The pass mark, coloured by whether the stage may be swept.
    pass_btn = lay.image("battlePassBtn", gid, (240, 300), (300, 100))
    start = lay.button("startBattleBtn", gid, (W / 2, 300), (300, 120), panel_obj["id"], "StartBattle")
    select_all = lay.button("allBtn", gid, (840, 420), (240, 90))
    bind(select_all, panel_obj, "SelectAllUnits", bool=True)
    lay.button("reselectBtn", gid, (840, 300), (240, 90), panel_obj["id"], "ReselectStage")
    return {"readyPanel": ref(group), "enemyInfo": cref(lay, enemies, "StageEnemyInfo"), "baseUnit": ref(base),
            "portalCostT": cref(lay, cost, "Text"), "battlePassBtn": cref(lay, pass_btn, "Image"),
            "startBattleBtn": cref(lay, start, "Button")}


def weekly_screen(lay, hub_id, shortcuts_id):
    rows = stage_layout.chapter_rows()
    chapters = [z["id"] for z in rows if FIRST_WEEKLY <= z["id"] <= LAST_WEEKLY]
    patterns = max([z["numAmp"] for z in rows if z["id"] in chapters] + [0]) + 1
    obj = panel(lay, hub_id, "WeeklyReadyPanel")
    oid = obj["id"]
    group, world, buttons = weekly_map(lay, oid, chapters)
    open_region_calls(lay, buttons, obj)
    root, first = region_list(lay, oid, patterns)
    fields = ready_layer(lay, oid, obj)
    lay.button("closeBtn", oid, (W / 2, 120), (300, 100), oid, "HideWeeklyPanel")
    fields.update({"mapPanel": ref(group), "weeklyMap": ref(world),
                   "regionBtns": [cref(lay, b, "RegionButton") for b in buttons],
                   "regions": [cref(lay, first, "RegionPanel")], "curFuelCost": WEEKLY_FUEL_COST})
    set_fields(obj, "WeeklyReadyPanel", fields)
    button = shortcut(lay, "weeklyMapBtn", shortcuts_id)
    bind(button, obj, "ShowWeeklyPanel")
    return obj
