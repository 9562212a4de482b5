"""The lobby's reward screens under the hub: mailbox, gift calendar, ranking board and
lucky roulette. Each panel is an object named after its class, hidden until opened;
objects its fields reference are named after the fields. Used by ui_layouts.py."""
import math

W, H = 1080, 1920
PANEL_BACK = (0.1, 0.12, 0.1, 0.92)


def ref(obj):
    return {"ref": obj["id"]}


def cref(lay, obj, ctype):
    return {"ref": lay.comp(obj, ctype)}


def component(obj, ctype):
    return next(c for c in obj["components"] if c["type"] == ctype)


def bind(button, target, method, **arg):
    """The button's one call: a method of the target object, with a constant argument
    given as bool=..., int=... when the method takes one."""
    call = {"target": ref(target), "method": method}
    call.update(arg)
    component(button, "Button").setdefault("fields", {})["onClick"] = [call]


def panel(lay, hub_id, name):
    obj = lay.add(name, hub_id, (W / 2, H / 2), (W, H), [("Image", {"color": list(PANEL_BACK)}), (name, None)],
                  active=False)
    return obj, obj["components"][-1]


def post_panel(lay, hub_id):
    obj, comp = panel(lay, hub_id, "PostPanel")
    pid = obj["id"]
    group = lay.add("supportGroup", pid, (W / 2, H / 2), (W, H))
    card = lay.add("basePost", group["id"], (W / 2, 1500), (900, 200),
                   [("Image", {"color": [0.95, 0.93, 0.85, 1]}), ("PostCard", None)])
    face = lay.image("postFace", card["id"], (180, 1500), (150, 150))
    name = lay.text("postNameT", card["id"], (450, 1560), (360, 40), 26)
    message = lay.text("postMessage", card["id"], (450, 1480), (360, 90), 22)
    slots = []
    for i in range(3):
        slot = lay.image(f"rItems{i}", card["id"], (680 + 90 * i, 1520), (80, 80))
        lay.text("num", slot["id"], (680 + 90 * i, 1465), (80, 30), 20)
        slots.append(slot)
    lay.button("claimBtn", card["id"], (760, 1440), (240, 60), card["id"], "CheckPostItem")
    card["components"][-1]["fields"] = {
        "postFace": cref(lay, face, "Image"), "postNameT": cref(lay, name, "Text"),
        "postMessage": cref(lay, message, "Text"), "rItems": [cref(lay, s, "Image") for s in slots]}
    empty = lay.text("emptyTxt", pid, (W / 2, H / 2), (800, 60), 28)
    lay.button("closeBtn", pid, (W / 2, 160), (300, 100), pid, "ClosePostPanel")
    comp["fields"] = {"basePost": cref(lay, card, "PostCard"), "emptyTxt": ref(empty), "supportGroup": ref(group)}
    return obj


def calendar_panel(lay, hub_id):
    obj, comp = panel(lay, hub_id, "CalendarPanel")
    pid = obj["id"]
    notice = lay.text("giftNoticeTxt", pid, (W / 2, 1600), (900, 60), 28)
    # The blocks are laid out from the group's origin; the template is moved out of sight.
    group = lay.add("blockGroup", pid, (0, 1200), (W, 800))
    block = lay.add("baseBlock", group["id"], (W / 2, 1340), (140, 140),
                    [("Image", {}), ("Button", None), ("GiftParam", None)])
    bid = block["id"]
    bind(block, block, "GetItem")
    num = lay.text("numTxt", bid, (W / 2, 1290), (130, 30), 20)
    item = lay.image("itemImg", bid, (W / 2, 1350), (90, 90))
    new_tag = lay.image("newTag", bid, (W / 2 + 50, 1400), (40, 40), (1, 0.3, 0.2, 1), active=False)
    # The anchor of the hub's tooltip a locked day opens, on the item image.
    tip = lay.add("tip", bid, (W / 2, 1350), (90, 90), [("ResourceTip", None)])
    block["components"][-1]["fields"] = {
        "numTxt": cref(lay, num, "Text"), "itemImg": cref(lay, item, "Image"), "newTag": ref(new_tag),
        "tip": ref(tip)}
    bind(lay.button("closeBtn", pid, (W / 2, 160), (300, 100)), obj, "ShowCalendarPanel", bool=False)
    comp["fields"] = {"baseBlock": cref(lay, block, "GiftParam"), "giftNoticeTxt": cref(lay, notice, "Text")}
    return obj


def ranking_panel(lay, hub_id):
    obj, comp = panel(lay, hub_id, "RankingPanel")
    pid = obj["id"]
    tabs = []
    for i, top in enumerate((True, False)):
        tab = lay.button(f"buttons{i}", pid, (W / 2 - 220 + 440 * i, 1760), (400, 100))
        bind(tab, obj, "SelectRange", bool=top)
        tabs.append(tab)
    group = lay.add("list", pid, (W / 2, H / 2), (W, H))
    row = lay.add("baseBlock", group["id"], (W / 2, 1600), (900, 120),
                  [("Image", {"color": [0.9, 0.9, 0.9, 1]}), ("RankingButton", None)])
    rid = row["id"]
    frame = lay.image("gradeFrame", rid, (170, 1600), (90, 90))
    grade = lay.text("gradeT", frame["id"], (170, 1600), (80, 50), 30)
    medal = lay.text("gradeTagT", rid, (170, 1640), (80, 30), 18)
    my_tag = lay.image("myTag", rid, (110, 1640), (50, 30), (0.35, 0.65, 0.6, 1), active=False)
    face = lay.image("face", rid, (290, 1600), (100, 100))
    name = lay.text("lvNameT", rid, (520, 1600), (320, 40), 26)
    back = lay.image("battleBack", rid, (830, 1600), (180, 60), (0, 0, 0, 0.4))
    icon = lay.image("battleIcon", back["id"], (770, 1600), (50, 50))
    points = lay.text("farmPointT", icon["id"], (860, 1600), (110, 40), 24)
    row["components"][-1]["fields"] = {
        "gradeT": cref(lay, grade, "Text"), "gradeTagT": cref(lay, medal, "Text"), "myTag": ref(my_tag),
        "face": cref(lay, face, "Image"), "lvNameT": cref(lay, name, "Text"), "farmPointT": cref(lay, points, "Text"),
        "battleBack": cref(lay, back, "Image")}
    empty = lay.text("emptyTag", pid, (W / 2, H / 2), (800, 60), 28)
    lay.button("closeBtn", pid, (W / 2, 160), (300, 100), pid, "HideRankingPanel")
    comp["fields"] = {"baseBlock": cref(lay, row, "RankingButton"), "emptyTag": ref(empty),
                      "buttons": [cref(lay, t, "Button") for t in tabs]}
    obj["components"].append({"type": "DragScreenControl", "id": lay.new_id(),
                              "fields": {"uType": 0, "targetGroup": ref(group)}})
    return obj


ROULETTE_SLOT_ANGLES = (0, 60, 120, 180, -120, -60)


def roulette_panel(lay, hub_id):
    obj, comp = panel(lay, hub_id, "RoulettePanel")
    pid = obj["id"]
    cx, cy = W / 2, 1100
    friend = lay.text("friendP", pid, (cx, 1560), (900, 60), 28)
    board = lay.image("board", pid, (cx, cy), (800, 800), (0.95, 0.85, 0.5, 1))
    for i, angle in enumerate(ROULETTE_SLOT_ANGLES):
        # Slot i sits where the pointer at the top points when the wheel is turned by its angle.
        rad = math.radians(90 - angle)
        x, y = cx + 260 * math.cos(rad), cy + 260 * math.sin(rad)
        slot = lay.add(f"slot{i}", board["id"], (round(x), round(y)), (120, 120),
                       [("Image", {}), ("Button", None), ("ResourceTip", None)])
        bind(slot, slot, "ShowTips")
        lay.text("blockNum", slot["id"], (round(x), round(y) - 70), (140, 40), 24)
    lay.image("pointer", pid, (cx, cy + 430), (60, 60), (0.8, 0.2, 0.2, 1))
    # The set buttons belong to the friend-point roulette; the lobby's never shows them.
    default = lay.button("farmDefaultBtn", pid, (cx - 220, 560), (400, 100), active=False)
    double = lay.button("farmDoubleBtn", pid, (cx + 220, 560), (400, 100), active=False)
    bind(default, obj, "SelectFarmRouletteType", bool=False)
    bind(double, obj, "SelectFarmRouletteType", bool=True)
    notice = lay.text("farmNoticeT", pid, (cx, 460), (900, 50), 24)
    spin = lay.button("rouletteBtn", pid, (cx, 340), (360, 110), pid, "RunRotation")
    stop = lay.button("stopBtn", pid, (cx, 340), (360, 110), pid, "SetStop", active=False)
    lay.button("closeBtn", pid, (cx, 160), (300, 100), pid, "HideRoulette")
    comp["fields"] = {
        "board": ref(board), "farmDefaultBtn": cref(lay, default, "Button"),
        "farmDoubleBtn": cref(lay, double, "Button"), "farmNoticeT": cref(lay, notice, "Text"),
        "friendP": cref(lay, friend, "Text"), "rouletteBtn": cref(lay, spin, "Button"),
        "stopBtn": cref(lay, stop, "Button")}
    return obj


def reward_screens(lay, hub_id, fields, buttons):
    """The four screens, the hub fields that reach them, and the lobby buttons that
    open them (by name among `buttons`)."""
    made = {"PostPanel": post_panel(lay, hub_id), "CalendarPanel": calendar_panel(lay, hub_id),
            "RankingPanel": ranking_panel(lay, hub_id), "RoulettePanel": roulette_panel(lay, hub_id)}
    for field, name in (("postPanel", "PostPanel"), ("giftPanel", "CalendarPanel"),
                        ("rankingPanel", "RankingPanel"), ("adLuckyPanel", "RoulettePanel")):
        fields[field] = cref(lay, made[name], name)
    bind(buttons["postBtn"], made["PostPanel"], "ShowPostPanel")
    bind(buttons["rankingBtn"], made["RankingPanel"], "ShowRankingBoard")
