"""The lobby's seed house and craft workshop under the hub, and the shortcut buttons
that open them. Each panel is an object named after its class, hidden until opened;
objects its fields reference are named after the fields. Used by ui_layouts.py."""
import bag_layout
from info_layout import CARD, H, W, bind, cref, panel, ref, set_fields, shortcut

SEED_SHEET = "UI/unitButton"
SORT_TYPES = 8
# A rank-up cost held, and one that is not.
CONFIRM_COLOUR = [1, 1, 1, 1]
REJECT_COLOUR = [1, 0.2, 0.2, 1]


def seed_button(lay, name, parent_id, pos, house, size=160):
    """A seed button: face (tapped), element, hold mark, level, stars, frame and tags."""
    root = lay.add(name, parent_id, pos, (size, size), [("SeedSelectButton", None)])
    rid = root["id"]
    x, y = pos
    face = lay.add("face", rid, pos, (size, size), [("Image", {}), ("Button", None)])
    bind(face, root, "SelectButton")
    element = lay.image("element", rid, (x + size / 2 - 22, y + size / 2 - 22), (36, 36))
    hold = lay.image("holdImg", rid, (x - size / 2 + 22, y + size / 2 - 22), (34, 34), (0.9, 0.3, 0.2, 1))
    level = lay.text("levT", rid, (x, y - size / 2 + 16), (size, 28), 20)
    ranks = [lay.image(f"ranks{k}", rid, (x - 48 + 24 * k, y + size / 2 - 8), (22, 22), (1, 0.85, 0.2, 1))
             for k in range(5)]
    frame = lay.image("frame", rid, pos, (size + 12, size + 12), (0.96, 0.87, 0.11, 0.86), active=False)
    tags = {n: lay.image(n, rid, (x, y + off), (size - 40, 28), colour, active=False)
            for n, off, colour in (("representTag", -30, (0.35, 0.5, 0.9, 1)), ("newTag", 30, (1, 0.3, 0.2, 1)),
                                   ("rankUpTag", 30, (0.3, 0.8, 0.3, 1)))}
    set_fields(root, "SeedSelectButton", dict(
        {n: ref(t) for n, t in tags.items()}, face=cref(lay, face, "Image"), element=cref(lay, element, "Image"),
        holdImg=cref(lay, hold, "Image"), levT=cref(lay, level, "Text"), ranks=[cref(lay, s, "Image") for s in ranks],
        star=f"{SEED_SHEET}:star_on", starEmpty=f"{SEED_SHEET}:star_off", emptyImg=f"{SEED_SHEET}:empty_face",
        frame=cref(lay, frame, "Image"), panel=cref(lay, house, "SeedPanel")))
    return root


def seed_sorts(lay, house):
    """The chooser sits two levels above its buttons; the house finds it from them."""
    chooser = lay.image("sortPanel", house["id"], (W / 2, H / 2), (W, H), (0, 0, 0, 0.5), active=False)
    board = lay.image("sortBoard", chooser["id"], (W / 2, 1000), (700, 900), CARD)
    sorts = []
    for k in range(SORT_TYPES):
        button = lay.add(f"sortBtn{k}", board["id"], (W / 2 - 170 + 340 * (k % 2), 1300 - 130 * (k // 2)), (300, 100),
                         [("Image", {}), ("Button", None), ("SortButton", {"type": k})])
        bind(button, house, "RunSortSeeds", int=k)
        sorts.append(button)
    return sorts


def seed_house(lay, hub_id):
    obj = panel(lay, hub_id, "SeedPanel")
    oid = obj["id"]
    upper = lay.image("upperBar", oid, (W / 2, 1780), (W, 120), (0.2, 0.3, 0.2, 1))
    subject = lay.text("subjectT", upper["id"], (W / 2, 1780), (600, 60), 34)
    container = lay.add("seedContainer", oid, (W / 2, 1000), (W, 10))
    template = seed_button(lay, "baseUnit", container["id"], (W / 10, 1560), obj)
    change = lay.image("changeBase", oid, (W / 2, 1300), (900, 400), CARD, active=False)
    change_units = [seed_button(lay, f"changeUnits{k}", change["id"], (W / 2 - 200 + 400 * k, 1330), obj)
                    for k in range(2)]
    change_btn = lay.button("changeBtn", change["id"], (W / 2, 1160), (300, 90), oid, "SetChangeSeed")
    upgrade = lay.image("upgradeBase", oid, (W / 2, 1300), (1000, 480), CARD, active=False)
    uid = upgrade["id"]
    upgrade_unit = seed_button(lay, "upgradeBaseUnit", uid, (180, 1400), obj)
    source = seed_button(lay, "sourceSeeds", uid, (360, 1400), obj, size=120)
    stones = lay.text("curMStoneT", uid, (800, 1500), (200, 44), 26)
    cost = lay.text("growMStoneT", uid, (800, 1440), (200, 44), 26)
    note = lay.text("growSeedNoteT", uid, (W / 2, 1220), (800, 44), 24)
    upgrade_btn = lay.button("upgradeBtn", uid, (800, 1140), (300, 90), oid, "SetUpgradeSeed")
    guide = lay.add("upgradeGuide", uid, (960, 1500), (70, 70), [("Image", {}), ("Button", None), ("GuideTips", None)])
    lay.button("sortBtn", oid, (900, 1660), (200, 80), oid, "StartSortSeeds")
    sorts = seed_sorts(lay, obj)
    lay.button("closeBtn", oid, (W / 2, 160), (300, 90), oid, "HidePanel")
    set_fields(obj, "SeedPanel", {
        "subjectT": cref(lay, subject, "Text"), "baseUnit": ref(template), "changeBase": ref(change),
        "changeUnits": [ref(u) for u in change_units], "changeBtn": cref(lay, change_btn, "Button"),
        "upgradeBase": ref(upgrade), "upgradeBaseUnit": ref(upgrade_unit),
        "upgradeBtn": cref(lay, upgrade_btn, "Button"), "sourceSeeds": [ref(source)],
        "curMStoneT": cref(lay, stones, "Text"), "growMStoneT": cref(lay, cost, "Text"),
        "growSeedNoteT": cref(lay, note, "Text"), "confirmC": CONFIRM_COLOUR, "rejectC": REJECT_COLOUR,
        "upgradeGuide": cref(lay, guide, "GuideTips"), "seedContainer": ref(container), "upperBar": ref(upper),
        "allSorts": [cref(lay, s, "SortButton") for s in sorts]})
    return obj


def cost_line(lay, name, parent_id, pos):
    """A cost: its icon, with the cost text under it."""
    icon = lay.image(f"{name}Icon", parent_id, pos, (60, 60))
    return lay.text(name, icon["id"], (pos[0] + 90, pos[1]), (120, 44), 26)


def craft_card(lay, parent_id):
    base = lay.add("cardBase", parent_id, (W / 2, 1000), (900, 900))
    card = lay.add("makeCard", base["id"], (W / 2, 1000), (860, 860),
                   [("Image", {"color": list(CARD)}), ("CraftCard", None)], active=False)
    cid = card["id"]
    face = lay.image("faceImg", cid, (W / 2, 1280), (200, 200))
    texts = {n: lay.text(n, cid, pos, size, font) for n, pos, size, font in (
        ("subjectT", (W / 2, 1400), (700, 50), 30), ("prodNumT", (W / 2, 1150), (300, 50), 30),
        ("criticalT", (W / 2, 1090), (700, 40), 24), ("infoT", (W / 2, 700), (760, 80), 22))}
    source_a = cost_line(lay, "sourceAT", cid, (W / 2 - 200, 980))
    source_b = cost_line(lay, "sourceBT", cid, (W / 2 + 100, 980))
    make = lay.button("makeBtn", cid, (W / 2, 840), (300, 90), cid, "MakeProduct", label=False)
    make_text = lay.text("makeBtnT", make["id"], (W / 2, 840), (280, 80), 26)
    add = lay.button("addBtn", cid, (W / 2 + 220, 1150), (90, 90), cid, "AddProduct")
    minus = lay.button("minusBtn", cid, (W / 2 - 220, 1150), (90, 90), cid, "RemoveProduct")
    lay.button("closeBtn", cid, (W / 2 + 380, 1380), (80, 80), cid, "HideCard", label=False)
    set_fields(card, "CraftCard", dict(
        {n: cref(lay, t, "Text") for n, t in texts.items()}, faceImg=cref(lay, face, "Image"),
        sourceAT=cref(lay, source_a, "Text"), sourceBT=cref(lay, source_b, "Text"),
        makeBtn=cref(lay, make, "Button"), makeBtnT=cref(lay, make_text, "Text"), addBtn=cref(lay, add, "Button"),
        minusBtn=cref(lay, minus, "Button")))
    return card


def craft_workshop(lay, hub_id, fields):
    obj = panel(lay, hub_id, "CraftPanel")
    oid = obj["id"]
    totals = {n: lay.text(n, oid, (150 + 260 * i, 1860), (220, 50), 26)
              for i, n in enumerate(("curGemT", "curElT", "curChipT", "curGoldT"))}
    subject = lay.text("subjectT", oid, (W / 2, 1760), (600, 60), 34)
    for recipe in range(1, 4):
        button = lay.button(f"recipes{recipe - 1}", oid, (W / 2 - 340 + 340 * (recipe - 1), 1560), (300, 200))
        bind(button, obj, "SelectProduct", int=recipe)
    card = craft_card(lay, oid)
    close = lay.button("cancelBtn", oid, (W / 2, 160), (300, 90), oid, "HidePannel")
    close["components"].append({"type": "SimpleBlink", "id": lay.new_id(), "fields": {"bType": 1}})
    set_fields(obj, "CraftPanel", dict({n: cref(lay, t, "Text") for n, t in totals.items()},
                                       subjectT=cref(lay, subject, "Text"), cancelBtn=ref(close),
                                       makeCard=cref(lay, card, "CraftCard")))
    fields["craftPanel"] = cref(lay, obj, "CraftPanel")
    return obj


def workshop_screens(lay, hub_id, fields, objects):
    """Both screens, and their shortcuts beside the other lobby shortcuts."""
    house = seed_house(lay, hub_id)
    bag_layout.guide_tip_action(next(o for o in lay.objects if o["name"] == "upgradeGuide"), fields)
    workshop = craft_workshop(lay, hub_id, fields)
    group = next(o for o in objects if o["name"] == "shortCutGroup")
    seeds = shortcut(lay, "seedBtn", group["id"])
    bind(seeds, house, "ShowSeedPanel", int=0)
    crafts = shortcut(lay, "craftBtn", group["id"])
    bind(crafts, workshop, "ShowCraftPannel")
