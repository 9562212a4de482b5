"""The lobby's bag hub (the unit and avatar grids, the material tab and the sort
chooser), the unit card, the equipment editor, the friends and supporters lists, the
garden object menu and the fixed menu, under the hub. Objects fields reference are
named after the fields. Used by ui_layouts.py."""
import upgrade_layout
from info_layout import CARD, H, W, bar, bind, cref, equip_button, panel, ref, set_fields, skill_icon, stars

UNIT_SHEET = "UI/unitButton"
UNIT_SPRITES = ("star_on", "star_off", "empty_face")
# Tag colours of a plant in a deck, in the garden, and of an avatar.
USE_COLOURS = [[0.95, 0.45, 0.2, 1], [0.35, 0.7, 0.3, 1], [0.35, 0.5, 0.9, 1]]
# PlantControl tabs: the unit bag, the avatar bag, the material bag, the quick upgrade.
TABS = 4
SORT_TYPES = 8
# Text ids of the sort labels, by sort type (tools/tables/screen_texts.py).
SORT_LABEL = 1011300
STEP = W // 5


def sprite(name):
    return f"{UNIT_SHEET}:{name}"


def unit_button(lay, parent_id, pos):
    """The template unit button of a grid; the grid copies it."""
    size = STEP - 36
    root = lay.add("baseUnit", parent_id, pos, (size, size), [("BattleUnitButton", None)])
    rid = root["id"]
    x, y = pos
    face = lay.add("face", rid, pos, (size, size), [("Image", {"sprite": sprite("empty_face")}), ("Button", None)])
    bind(face, root, "SelectUnit")
    # The cover and the selection frame lie over the face and leave its taps to it.
    cover = lay.image("coverEff", rid, pos, (size, size), (0, 0, 0, 0))
    set_fields(cover, "Image", {"raycastTarget": False})
    level = lay.text("levT", rid, (x, y - size / 2 + 16), (size, 28), 20)
    group = lay.image("useTag", rid, (x, y - size / 2 + 16), (size, 30), (0, 0, 0, 0.6))
    party_level = lay.text("partyLvT", group["id"], (x - 30, y - size / 2 + 16), (size / 2, 28), 18)
    party = lay.text("partyT", group["id"], (x + 45, y - size / 2 + 16), (50, 28), 18)
    marks = stars(lay, "stars", rid, x - 60, y + size / 2 - 14, step=30, size=26)
    for s in marks:
        set_fields(s, "Image", {"sprite": sprite("star_on")})
    hold = lay.image("lockImg", rid, (x + size / 2 - 20, y + size / 2 - 20), (34, 34), (0.9, 0.3, 0.2, 1))
    lock = lay.image("lockMark", rid, pos, (60, 60), (0.2, 0.2, 0.2, 0.8), active=False)
    new = lay.image("newTag", rid, (x - size / 2 + 20, y + size / 2 - 20), (40, 30), (1, 0.3, 0.2, 1), active=False)
    frame = lay.image("frame", rid, pos, (size + 12, size + 12), (0.96, 0.87, 0.11, 0.86), active=False)
    set_fields(frame, "Image", {"raycastTarget": False})
    set_fields(root, "BattleUnitButton", {
        "starEmpty": sprite("star_off"), "emptyFace": sprite("empty_face"), "face": cref(lay, face, "Image"),
        "lockImg": cref(lay, hold, "Image"), "levT": cref(lay, level, "Text"),
        "partyLvT": cref(lay, party_level, "Text"), "partyT": cref(lay, party, "Text"), "lockMark": ref(lock),
        "coverEff": cref(lay, cover, "Image"), "stars": [cref(lay, s, "Image") for s in marks], "newTag": ref(new),
        "frame": ref(frame)})
    return root


def sort_chooser(lay, parent_id, grid):
    """The chooser object sits two levels above its buttons; the grid finds it from them.
    Each button is a sort toggle labelled with its sort, coloured when it is the choice."""
    chooser = lay.image("sortPanel", parent_id, (W / 2, H / 2), (W, H), (0, 0, 0, 0.5), active=False)
    board = lay.image("sortBoard", chooser["id"], (W / 2, 1000), (700, 900), CARD)
    buttons = []
    for k in range(SORT_TYPES):
        button = lay.button(f"sortBtn{k}", board["id"], (W / 2 - 170 + 340 * (k % 2), 1300 - 130 * (k // 2)),
                            (300, 100))
        button["components"].append({"type": "SortButton", "id": lay.new_id(), "fields": {
            "type": k, "txtId": SORT_LABEL + k,
            "sortT": cref(lay, next(o for o in lay.objects if o.get("parent") == button["id"]), "Text")}})
        bind(button, grid, "RunSortSeeds", int=k)
        buttons.append(button)
    lay.button("closeBtn", board["id"], (W / 2, 640), (300, 90), grid["id"], "HideSortPanel")
    return chooser, buttons


def unit_grid(lay, parent_id, name, use_type):
    """A paged grid: its container starts below the work screens (`originPos`) and
    moves up to the bag frame in the bag mode; rows per page follow from both."""
    grid = lay.add(name, parent_id, (W / 2, H / 2), (W, H), [("UnitPanel", None), ("DragScreenControl", None)],
                   active=False)
    gid = grid["id"]
    bag_frame = lay.add("bagTr", gid, (W / 2, 1500), (W, 10))
    container = lay.add("unitContainer", gid, (W / 2, 860), (W, 10))
    template = unit_button(lay, container["id"], (STEP / 2, 860 - STEP / 2))
    fields = {"uType": use_type, "baseUnit": cref(lay, template, "BattleUnitButton"), "useC": USE_COLOURS,
              "bagTr": ref(bag_frame), "unitContainer": ref(container)}
    chooser = None
    if use_type == 0:
        _, sorts = sort_chooser(lay, gid, grid)
        fields["allSorts"] = [cref(lay, b, "SortButton") for b in sorts]
    set_fields(grid, "UnitPanel", fields)
    set_fields(grid, "DragScreenControl", {"uType": 3, "targetGroup": ref(container)})
    return grid


def material_bag(lay, parent_id):
    obj = lay.add("BagPanel", parent_id, (W / 2, H / 2), (W, H), [("BagPanel", None), ("DragScreenControl", None)],
                  active=False)
    oid = obj["id"]
    totals = {n: lay.text(n, oid, (140 + 200 * i, 1500), (180, 50), 26)
              for i, n in enumerate(("gemT", "magicStone", "magicChip", "elementT", "timeStoneT"))}
    group = lay.add("slotGroup", oid, (W / 2, H / 2), (W, H))
    slot = equip_button(lay, "baseSlot", group["id"], (W / 2, 1350), slot_type=1, size=160, method=None)
    # The material slots are empty frames: nothing to tap.
    slot["components"] = [c for c in slot["components"] if c["type"] != "Button"]
    set_fields(obj, "BagPanel", dict({n: cref(lay, t, "Text") for n, t in totals.items()},
                                     baseSlot=cref(lay, slot, "EquipButton"), pageNum=2, rowNum=6, columnNum=5))
    set_fields(obj, "DragScreenControl", {"uType": 3, "targetGroup": ref(group)})
    return obj


def bag_hub(lay, hub_id, fields, bag_button):
    """PlantControl with its tabs, both grids and the material tab; the lobby's bag
    button opens the unit bag."""
    obj = panel(lay, hub_id, "PlantControl")
    oid = obj["id"]
    title = lay.image("title", oid, (W / 2, 1780), (W, 120), (0.2, 0.3, 0.2, 1))
    subject = lay.text("subjectT", title["id"], (W / 2, 1780), (600, 60), 34)
    tabs, marks = [], []
    for i in range(TABS):
        tab = lay.button(f"buttons{i}", oid, (150 + 260 * i, 1650), (240, 100))
        bind(tab, obj, "SelectBags", int=i)
        tabs.append(tab)
        if i < 3:
            marks.append(lay.image(f"newTags{i}", tab["id"], (240 + 260 * i, 1690), (40, 30), (1, 0.3, 0.2, 1),
                                   active=False))
    units = unit_grid(lay, oid, "unitPanel", 0)
    avatars = unit_grid(lay, oid, "avatarPanel", 1)
    bag = material_bag(lay, oid)
    sort_button = lay.button("unitSortBtn", oid, (900, 1540), (200, 80), units["id"], "StartSortUnits")
    lay.button("deckBtn", oid, (680, 1540), (200, 80), units["id"], "ShowEditDeckPanel")
    lay.button("closeBtn", oid, (W / 2, 160), (300, 90), oid, "HidePanel")
    # Back to the chosen chapter's stage list (an Adventure stage only).
    lay.button("stageBtn", oid, (170, 160), (240, 90), oid, "ReturnSelectStage")
    set_fields(obj, "PlantControl", {
        "title": ref(title), "buttons": [cref(lay, t, "Button") for t in tabs], "newTags": [ref(m) for m in marks],
        "bagPanel": cref(lay, bag, "BagPanel"), "unitPanel": cref(lay, units, "UnitPanel"),
        "avatarPanel": cref(lay, avatars, "UnitPanel"), "unitSortBtn": ref(sort_button),
        "subjectT": cref(lay, subject, "Text")})
    fields.update({"plantPanel": cref(lay, obj, "PlantControl"), "unitPanel": cref(lay, units, "UnitPanel"),
                   "avatarPanel": cref(lay, avatars, "UnitPanel")})
    bind(bag_button, obj, "SelectBags", int=0)
    return obj


def unit_card(lay, hub_id, fields):
    """The card's holder is the hub's change result; the card closes its holder."""
    holder = lay.image("changeResult", hub_id, (W / 2, H / 2), (W, H), (0, 0, 0, 0.6), active=False)
    card = lay.add("ChangeCard", holder["id"], (W / 2, 1000), (900, 1300), [("Image", {"color": list(CARD)}),
                                                                           ("ChangeCard", None)])
    cid = card["id"]
    light = lay.image("backLight", cid, (W / 2, 1450), (500, 500), (1, 1, 0.6, 0.4), active=False)
    face = lay.image("face", cid, (W / 2, 1450), (300, 300))
    element = lay.image("element", cid, (W / 2 + 130, 1580), (60, 60))
    name = lay.text("uNameT", cid, (W / 2, 1260), (700, 50), 30)
    ranks = stars(lay, "ranks", cid, W / 2 - 140, 1200)
    stat_block = lay.add("defaultSpecObj", cid, (W / 2, 1000), (800, 300))
    texts = {n: lay.text(n, stat_block["id"], (W / 2 - 200 + 400 * (i % 2), 1100 - 70 * (i // 2)), (360, 44), 26)
             for i, n in enumerate(("atkT", "hpT", "rangeT", "moveT", "atkSpeedT"))}
    source = lay.image("sourceObj", cid, (W / 2, 1000), (800, 300), (0.85, 0.8, 0.65, 1), active=False)
    skill_text = lay.text("skillT", cid, (W / 2, 780), (700, 50), 26)
    icon = skill_icon(lay, cid, (240, 820))
    new = lay.image("newTag", cid, (W / 2, 1640), (400, 70), (1, 0.4, 0.2, 1), active=False)
    lay.text("banner", new["id"], (W / 2, 1640), (380, 60), 30)
    info = lay.image("infoTag", cid, (W / 2 + 300, 1640), (120, 60), (0.3, 0.5, 0.8, 1))
    lay.button("closeBtn", cid, (W / 2, 420), (300, 90), cid, "HideCard")
    set_fields(card, "ChangeCard", dict(
        {n: cref(lay, t, "Text") for n, t in texts.items()}, defaultSpecObj=ref(stat_block), sourceObj=ref(source),
        face=cref(lay, face, "Image"), element=cref(lay, element, "Image"), uNameT=cref(lay, name, "Text"),
        skillT=cref(lay, skill_text, "Text"), ranks=[cref(lay, s, "Image") for s in ranks],
        tips=[cref(lay, icon, "SkillTip")], newTag=ref(new), infoTag=ref(info), backLight=ref(light)))
    fields["changeResult"] = ref(holder)
    return holder


def equip_editor(lay, hub_id, fields):
    obj = panel(lay, hub_id, "EquipPanel")
    oid = obj["id"]
    subject = lay.text("subjectT", oid, (W / 2, 1780), (600, 60), 34)
    group = lay.add("equipGroup", oid, (W / 2, 1560), (650, 160))
    slots = [equip_button(lay, f"equipButtons{k}", group["id"], (W / 2 + 130 * (k - 2), 1560),
                          method="ShowEquipMessage") for k in range(5)]
    # The bag scrolls from the middle of the screen up.
    swipe = lay.add("swipeGroup", oid, (W / 2, H / 2), (W, H))
    slot = equip_button(lay, "baseSlot", swipe["id"], (W / 2, 1300), slot_type=1, size=160,
                        method="ShowEquipMessage")
    lay.button("closeBtn", oid, (W / 2, 160), (300, 90), oid, "HideEquipPanel")
    set_fields(obj, "EquipPanel", {"swipeGroup": ref(swipe), "baseSlot": cref(lay, slot, "EquipButton"),
                                   "subjectT": cref(lay, subject, "Text"),
                                   "equipButtons": [cref(lay, b, "EquipButton") for b in slots]})
    fields["equipPanel"] = cref(lay, obj, "EquipPanel")
    return obj


def friend_row(lay, parent_id, y):
    row = lay.add("friendBtn", parent_id, (W / 2, y), (940, 150),
                  [("Image", {"color": [0.95, 0.93, 0.85, 1]}), ("Button", None), ("FriendParam", None)])
    bind(row, row, "ShowInformation")
    rid = row["id"]
    face = lay.image("face", rid, (150, y), (120, 120))
    element = lay.image("eleImg", rid, (220, y + 45), (40, 40))
    texts = {n: lay.text(n, rid, pos, size, 24) for n, pos, size in (
        ("friendTxt", (450, y + 40), (400, 40)), ("plantTxt", (450, y), (400, 36)),
        ("dateTxt", (450, y - 40), (400, 32)))}
    ranks = stars(lay, "ranks", rid, 700, y + 40, step=34, size=30)
    remain = lay.image("remainImg", rid, (150, y), (120, 120), (0, 0, 0, 0.6), active=False)
    remain_text = lay.text("remainT", rid, (150, y), (120, 36), 20)
    objects = {}
    for n, pos, colour in (("newFriendTag", (90, y + 55), (1, 0.3, 0.2, 1)), ("sleepTag", (210, y - 50), (0.4, 0.4, 0.8, 1)),
                           ("friendTag", (860, y - 40), (0.3, 0.6, 0.9, 1)), ("mentoTag", (860, y - 40), (0.3, 0.7, 0.2, 1))):
        tag = lay.image(n, rid, pos, (110, 34), colour)
        lay.text("label", tag["id"], pos, (100, 30), 18)
        objects[n] = tag
    # Adding, removing and rejecting friends have no source yet.
    for n, x in (("addBtn", 780), ("removeBtn", 780)):
        objects[n] = lay.button(n, rid, (x, y - 40), (140, 50), active=False)
    objects["rejectBtn"] = lay.button("rejectBtn", rid, (900, y + 20), (100, 50), rid, "RejectRequest", active=False)
    set_fields(row, "FriendParam", dict(
        {n: cref(lay, t, "Text") for n, t in texts.items()}, face=cref(lay, face, "Image"),
        eleImg=cref(lay, element, "Image"), remainT=cref(lay, remain_text, "Text"),
        ranks=[cref(lay, s, "Image") for s in ranks], remainImg=cref(lay, remain, "Image"),
        **{n: ref(o) for n, o in objects.items()}))
    return row


def support_list(lay, hub_id, name):
    obj = lay.add(name, hub_id, (W / 2, H / 2), (W, H), [("Image", {"color": [0.1, 0.12, 0.1, 0.92]}),
                                                         ("SupportPanel", None)], active=False)
    oid = obj["id"]
    upper = lay.image("upperBar", oid, (W / 2, 1640), (W, 120), (0.2, 0.3, 0.2, 1))
    tabs = []
    for i, method_arg in enumerate((True, False)):
        tab = lay.button(("neighborBtn", "requestBtn")[i], upper["id"], (300 + 480 * i, 1640), (400, 90))
        bind(tab, obj, "SelectListButton", bool=method_arg)
        tabs.append(tab)
    group = lay.add("supportGroup", oid, (W / 2, H / 2), (W, H))
    row = friend_row(lay, group["id"], 1480)
    empty = lay.text("emptyTxt", oid, (W / 2, H / 2), (800, 60), 28)
    lay.button("closeBtn", oid, (W / 2, 160), (300, 90), oid, "HidePanel")
    set_fields(obj, "SupportPanel", {"friendBtn": cref(lay, row, "FriendParam"), "supportGroup": ref(group),
                                     "upperBar": ref(upper), "emptyTxt": cref(lay, empty, "Text"),
                                     "neighborBtn": cref(lay, tabs[0], "Button"),
                                     "requestBtn": cref(lay, tabs[1], "Button")})
    return obj


def guide_tip_action(tip, fields):
    """A guide button shows its current guide tip in the hub's guide tooltip."""
    set_fields(tip, "GuideTips", {"guideTipBase": fields["guideTip"]})
    bind(tip, tip, "ShowGuideTipCurrentType")


def guide_tip(lay, parent_id, pos, fields):
    tip = lay.add("guideTip", parent_id, pos, (70, 70), [("Image", {}), ("Button", None), ("GuideTips", None)])
    guide_tip_action(tip, fields)
    return tip


def sub_menu(lay, hub_id, fields):
    """The garden object menu: the short board asks to take a plant back, the long one
    shows a structure's upgrade."""
    obj = lay.add("SubMenuPanel", hub_id, (W / 2, 700), (900, 500), [("SubMenuPanel", None)], active=False)
    oid = obj["id"]
    short = lay.image("shortMenu", oid, (W / 2, 700), (800, 300), CARD)
    short_text = lay.text("shortT", short["id"], (W / 2, 760), (700, 80), 28)
    lay.button("confirmBtn", short["id"], (W / 2 - 160, 620), (260, 90), oid, "RunShortAction")
    close = lay.button("closeBtn", short["id"], (W / 2 + 160, 620), (260, 90))
    bind(close, obj, "HideStructInfo", bool=True)
    short_tip = guide_tip(lay, short["id"], (W / 2 + 360, 820), fields)
    long_menu = lay.image("longMenu", oid, (W / 2, 700), (900, 480), CARD, active=False)
    lid = long_menu["id"]
    long_name = lay.text("longName", lid, (W / 2, 900), (700, 50), 30)
    long_text = lay.text("longT", lid, (W / 2, 840), (700, 50), 24)
    long_tip = guide_tip(lay, lid, (W / 2 + 400, 900), fields)
    front, over = bar(lay, "upgradeBar", "barFront", "barOverT", lid, (W / 2, 760), (700, 36))
    upgrade = lay.add("upgradeGroup", lid, (W / 2, 640), (800, 120))
    notice = lay.text("upNoticeT", upgrade["id"], (W / 2 - 150, 640), (460, 50), 24)
    up = lay.button("upButton", upgrade["id"], (W / 2 + 250, 640), (260, 90), oid, "UpgradeStruct")
    up_text = next(o for o in lay.objects if o.get("parent") == up["id"] and o["name"] == "label")
    max_comment = lay.text("maxComment", lid, (W / 2, 640), (700, 50), 24)
    # The finish-now price: the upgrade's clock shows it; nothing ends an upgrade early.
    finish = lay.button("finButton", lid, (W / 2, 540), (300, 80), label=False)
    set_fields(finish, "Button", {"interactable": False})
    gems = lay.text("finGemT", finish["id"], (W / 2, 540), (280, 60), 26)
    close_long = lay.button("closeLongBtn", lid, (W / 2 + 400, 520), (80, 80), label=False)
    bind(close_long, obj, "HideStructInfo", bool=True)
    set_fields(obj, "SubMenuPanel", {
        "shortT": cref(lay, short_text, "Text"), "shortTip": cref(lay, short_tip, "GuideTips"),
        "longName": cref(lay, long_name, "Text"), "longT": cref(lay, long_text, "Text"), "longMenu": ref(long_menu),
        "longTip": cref(lay, long_tip, "GuideTips"), "upgradeGroup": ref(upgrade),
        "upNoticeT": cref(lay, notice, "Text"), "upButton": cref(lay, up, "Button"), "maxComment": ref(max_comment),
        "upBtnT": cref(lay, up_text, "Text"), "barOverT": cref(lay, over, "Text"),
        "barFront": cref(lay, front, "Image"), "finGemT": cref(lay, gems, "Text"), "finButton": ref(finish)})
    fields["subMenu"] = cref(lay, obj, "SubMenuPanel")
    return obj


def static_menu(lay, hub_id, fields):
    """The weekly packages (shop rows 10001 and 30001) and the way home."""
    obj = lay.add("StaticMenuPanel", hub_id, (100, 770), (160, 420), [("StaticMenuPanel", None)])
    oid = obj["id"]
    for i, shop in enumerate((10001, 30001)):
        button = lay.button(f"weeklyBtn{i}", oid, (100, 900 - 130 * i), (140, 110), label=False)
        bind(button, obj, "RunWeeklyReward", int=shop)
    lay.button("homeBtn", oid, (100, 640), (140, 110), oid, "ReturnHome", label=False)
    fields["baseMenu"] = cref(lay, obj, "StaticMenuPanel")
    return obj


def mini_tip(lay, hub_id, fields):
    """The shared tooltip the skill icons and equipment slots open."""
    tip = lay.add("miniTip", hub_id, (W / 2, H / 2), (420, 200), [("MiniTip", None)])
    screen = lay.image("tipScreen", tip["id"], (W / 2, H / 2), (420, 200), (0, 0, 0, 0.85), active=False)
    comment = lay.text("comment", screen["id"], (W / 2, H / 2), (400, 180), 22)
    set_fields(tip, "MiniTip", {"tipType": 2, "comment": cref(lay, comment, "Text"), "tipScreen": ref(screen)})
    fields["miniTip"] = cref(lay, tip, "MiniTip")
    return tip


def bag_screens(lay, hub_id, fields, objects):
    """Every screen of this module and the hub fields that reach them."""
    bag_button = next(o for o in objects if o["name"] == "bagButton")
    bag = bag_hub(lay, hub_id, fields, bag_button)
    upgrade_layout.work_screens(lay, bag["id"], fields, unit_button)
    unit_card(lay, hub_id, fields)
    equip_editor(lay, hub_id, fields)
    for field, name in (("supportPanel", "SupportPanel"), ("friendPanel", "FriendPanel")):
        fields[field] = cref(lay, support_list(lay, hub_id, name), "SupportPanel")
    sub_menu(lay, hub_id, fields)
    # Last, so that it lies above the panels that open it.
    mini_tip(lay, hub_id, fields)
