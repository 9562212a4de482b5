"""The bag hub's two work screens above the unit grid: the level-up and rank-up panel
and the deck editor, under the hub's PlantControl, and the lobby button that opens the
upgrade. Objects fields reference are named after the fields. Used by bag_layout.py
(the screens) and ui_layouts.py (the lobby button)."""
from info_layout import CARD, W, bar, bind, cref, ref, set_fields, shortcut

# Both screens fill the upper screen; the unit grid's work position starts below them.
TOP = (W / 2, 1400)
TOP_SIZE = (W, 1040)
BACK = (0.1, 0.12, 0.1, 0.95)
STEP = W // 5
CARD_SIZE = STEP - 36


def lobby_card(lay, name, parent_id, pos, size=CARD_SIZE):
    """A lobby unit card (`Slot` of use Lobby): face, level, count badge, group size,
    cover and five rank stars over its record."""
    card = lay.add(name, parent_id, pos, (size, size), [("Image", {"color": list(CARD)})])
    cid = card["id"]
    x, y = pos
    face = lay.image("faceImg", cid, pos, (size - 20, size - 20))
    set_fields(face, "Image", {"raycastTarget": False})
    level = lay.text("unitLevel", cid, (x, y - size / 2 + 18), (size, 30), 20)
    badge = lay.image("capBadge", cid, (x + size / 2 - 24, y + size / 2 - 20), (48, 34), (0, 0, 0, 0.6))
    count = lay.text("unitCap", badge["id"], (x + size / 2 - 24, y + size / 2 - 20), (48, 34), 20)
    group = lay.text("groupNumT", cid, (x - size / 2 + 28, y + size / 2 - 20), (56, 30), 20)
    cover = lay.image("coolImg", cid, pos, (size, size), (0, 0, 0, 0.6))
    set_fields(cover, "Image", {"raycastTarget": False, "fillAmount": 0})
    stars = [lay.image(f"ratings{i}", cid, (x - 40 + 20 * i, y + size / 2 - 6), (18, 18), (1, 0.85, 0.2, 1))
             for i in range(5)]
    param_id = lay.new_id()
    card["components"] += [
        {"type": "SlotParam", "id": param_id},
        {"type": "Slot", "id": lay.new_id(), "fields": {
            "uType": 1, "slotParam": {"ref": param_id}, "faceImg": cref(lay, face, "Image"),
            "unitLevel": cref(lay, level, "Text"), "unitCap": cref(lay, count, "Text"),
            "groupNumT": cref(lay, group, "Text"), "coolImg": cref(lay, cover, "Image"),
            "ratings": [cref(lay, s, "Image") for s in stars]}},
    ]
    return card


def close_button(lay, parent_id, target, method):
    """Over the hub's own close button, which would leave the work screen open; it
    blinks at the first visit."""
    button = lay.button("cancelBtn", parent_id, (W / 2, 160), (300, 90), target["id"], method)
    button["components"].append({"type": "SimpleBlink", "id": lay.new_id(), "enabled": False,
                                 "fields": {"bType": 1, "isAuto": True}})
    return button


def work_panel(lay, parent_id, name):
    return lay.add(name, parent_id, TOP, TOP_SIZE, [("Image", {"color": list(BACK)}), (name, None)], active=False)


def upgrade_panel(lay, parent_id, fields, unit_button):
    obj = work_panel(lay, parent_id, "UnitUpgradePannel")
    oid = obj["id"]
    gold = lay.text("haveGoldT", oid, (300, 1860), (300, 50), 28)
    stone = lay.text("haveStoneT", oid, (780, 1860), (300, 50), 28)
    card = lobby_card(lay, "baseUnit", oid, (200, 1640), 200)
    # The empty card's cover while no unit is chosen (the grid below chooses one).
    empty = lay.image("emptyBtn", oid, (200, 1640), (200, 200), (0, 0, 0, 0.3))
    name = lay.text("nameLvT", oid, (680, 1720), (620, 50), 30)
    fill, bar_text = bar(lay, "expBar", "barUnit", "barUnitT", oid, (680, 1640), (620, 40))
    level_up = lay.button("levelUpBtn", oid, (800, 1480), (340, 100), oid, "SetLevelUpUnit", active=False)
    rank_up = lay.button("rankUpBtn", oid, (800, 1480), (340, 100), oid, "SetRankUpUnit", active=False,
                         label=False)
    price_gold = lay.text("curGoldT", rank_up["id"], (730, 1480), (180, 40), 24)
    price_stone = lay.text("curMStoneT", rank_up["id"], (900, 1480), (120, 40), 24)
    top = lay.button("maxLvBtn", oid, (800, 1480), (340, 100), active=False)
    unselect = lay.button("unselectBtn", oid, (300, 1480), (300, 100), oid, "SetEmptyUpgradeParam", active=False)
    avatar = unit_button(lay, oid, (STEP / 2, 1120))
    avatar["name"] = "baseAvatarUnit"
    close = close_button(lay, oid, obj, "HidePannel")
    set_fields(obj, "UnitUpgradePannel", {
        "baseUnit": cref(lay, card, "Slot"), "baseAvatarUnit": cref(lay, avatar, "BattleUnitButton"),
        "haveGoldT": cref(lay, gold, "Text"), "haveStoneT": cref(lay, stone, "Text"),
        "curGoldT": cref(lay, price_gold, "Text"), "curMStoneT": cref(lay, price_stone, "Text"),
        "nameLvT": cref(lay, name, "Text"), "barUnit": cref(lay, fill, "Image"), "barUnitT": cref(lay, bar_text, "Text"),
        "levelUpBtn": ref(level_up), "rankUpBtn": ref(rank_up), "maxLvBtn": ref(top), "emptyBtn": ref(empty),
        "unselectBtn": ref(unselect), "cancelBtn": ref(close)})
    fields["unitUpgradePannel"] = cref(lay, obj, "UnitUpgradePannel")
    return obj


def deck_panel(lay, parent_id, fields):
    obj = work_panel(lay, parent_id, "DeckEditPannel")
    oid = obj["id"]
    page = lay.text("pageT", oid, (W / 2, 1820), (300, 60), 30)
    back = lay.button("backBtn", oid, (150, 1820), (200, 90), oid, "SetBack")
    forward = lay.button("nextBtn", oid, (930, 1820), (200, 90), oid, "SetNext")
    places = []
    for k in range(10):
        pos = (STEP / 2 + STEP * (k % 5), 1600 if k < 5 else 1280)
        place = lobby_card(lay, f"allButtons{k}", oid, pos)
        if k >= 5:
            # A filled plant place takes its plant out of the deck.
            place["components"].append({"type": "Button", "id": lay.new_id()})
            bind(place, place, "RemoveOnTheDeck")
        places.append(place)
    close = close_button(lay, oid, obj, "ReturnToBackStep")
    set_fields(obj, "DeckEditPannel", {
        "pageT": cref(lay, page, "Text"), "nextBtn": cref(lay, forward, "Button"), "backBtn": cref(lay, back, "Button"),
        "cancelBtn": ref(close), "allButtons": [ref(p) for p in places]})
    fields["deckEditPannel"] = cref(lay, obj, "DeckEditPannel")
    return obj


def work_screens(lay, bag_id, fields, unit_button):
    """Both screens, after the grids so that they lie above them."""
    upgrade_panel(lay, bag_id, fields, unit_button)
    deck_panel(lay, bag_id, fields)


def upgrade_button(lay, objects):
    """The lobby's shortcut into the upgrade panel with no target chosen."""
    group = next(o for o in objects if o["name"] == "shortCutGroup")
    upgrade = next(o for o in objects if o["name"] == "UnitUpgradePannel")
    button = shortcut(lay, "upgradeBtn", group["id"])
    bind(button, upgrade, "ShowEasyUpgradePannel")
    return button
