"""The lobby's battle-ready screen, the weekly and defense stage list with its card, the
representative picker, the options board and the alarm board, under the hub. Each panel
is an object named after its class; objects its fields reference are named after the
fields. Labels are empty: the panels fill what they show from the text tables. Used by
ui_layouts.py."""
import upgrade_layout
import weekly_layout
from info_layout import bind, cref, ref, represent_button, set_fields, stars

W, H = 1080, 1920
PANEL_BACK = (0.1, 0.12, 0.1, 0.92)
CARD = (0.95, 0.93, 0.85, 1)
# The stamina a battle-ready start asks for.
READY_FUEL_COST = 5
# The weekly chapter the stage list shows.
WEEKLY_CHAPTER = 117


def panel(lay, hub_id, name, active=False):
    return lay.add(name, hub_id, (W / 2, H / 2), (W, H), [("Image", {"color": list(PANEL_BACK)}), (name, None)],
                   active=active)


def ready_button(lay, parent_id, pos):
    """One unit button: face, element, level frame, capacity frame and rank stars."""
    obj = lay.add("battleUnitBase", parent_id, pos, (170, 170), [("Image", {}), ("BattleReadyButton", None)])
    oid = obj["id"]
    x, y = pos
    element = lay.image("element", oid, (x - 60, y + 60), (44, 44))
    num_base = lay.image("numBase", oid, (x, y - 70), (150, 36), (0, 0, 0, 0.6))
    level = lay.text("lvTxt", num_base["id"], (x, y - 70), (140, 32), 22)
    cap_frame = lay.image("capFrame", oid, (x + 60, y + 60), (50, 40), (0.2, 0.2, 0.2, 0.8))
    cap = lay.text("capTxt", cap_frame["id"], (x + 60, y + 60), (46, 36), 22)
    marks = stars(lay, "stars", oid, x - 60, y + 100, step=30, size=26)
    set_fields(obj, "BattleReadyButton", {
        "face": cref(lay, obj, "Image"), "element": cref(lay, element, "Image"), "numBase": ref(num_base),
        "lvTxt": cref(lay, level, "Text"), "capTxt": cref(lay, cap, "Text"),
        "stars": [cref(lay, s, "Image") for s in marks]})
    return obj


def battle_ready_panel(lay, hub_id):
    obj = panel(lay, hub_id, "BattleReadyPanel")
    oid = obj["id"]
    base = ready_button(lay, oid, (W / 2, 1300))
    items = [lay.add(f"items{i}", oid, (340 + 200 * i, 900), (150, 150), [("Image", {}), ("ItemParams", None)])
             for i in range(3)]
    gem = lay.text("portalGem", oid, (W / 2, 560), (300, 50), 30)
    # The pass mark: coloured by whether the stage may be swept (the sweep itself is the
    # adventure ready dialog's).
    pass_btn = lay.image("battlePassBtn", oid, (240, 420), (300, 100))
    lay.button("startBtn", oid, (W / 2, 420), (300, 120), oid, "StartBattle")
    lay.button("supportBtn", oid, (840, 420), (240, 100), oid, "ShowSupportPanel")
    lay.button("stageBtn", oid, (240, 240), (240, 90), oid, "ShowStagePanel")
    lay.button("closeBtn", oid, (840, 240), (240, 90), oid, "HidePanel")
    set_fields(obj, "BattleReadyPanel", {
        "battleUnitBase": ref(base), "portalGem": cref(lay, gem, "Text"), "curFuelCost": READY_FUEL_COST,
        "battlePassBtn": cref(lay, pass_btn, "Image"), "items": [cref(lay, i, "ItemParams") for i in items]})
    return obj


def week_stage_card(lay, parent_id, pos):
    obj = lay.add("WeekStageParam", parent_id, pos, (900, 200),
                  [("Image", {"color": list(CARD)}), ("Button", None), ("WeekStageParam", None)])
    oid = obj["id"]
    x, y = pos
    name = lay.text("stageNameT", oid, (x - 100, y + 50), (560, 50), 28)
    new = lay.text("newT", oid, (x + 360, y + 70), (120, 40), 22)
    boss = lay.image("bossImg", oid, (x - 360, y), (150, 150))
    element = lay.image("elementImg", oid, (x - 300, y - 60), (44, 44))
    star_group = lay.add("starGroup", oid, (x - 100, y - 30), (300, 50))
    for k in range(3):
        lay.image(f"star{k}", star_group["id"], (x - 170 + 70 * k, y - 30), (56, 56), (1, 0.85, 0.2, 1))
    frame = lay.image("rewardView", oid, (x + 330, y - 20), (120, 120))
    reward = lay.add("rewardImg", frame["id"], (x + 330, y - 20), (100, 100),
                     [("Image", {}), ("Button", None), ("ResourceTip", None)])
    bind(reward, reward, "ShowTips")
    set_fields(obj, "WeekStageParam", {
        "stageNameT": cref(lay, name, "Text"), "newT": cref(lay, new, "Text"), "baseImg": cref(lay, obj, "Image"),
        "bossImg": cref(lay, boss, "Image"), "starGroup": ref(star_group), "elementImg": cref(lay, element, "Image"),
        "rewardImg": cref(lay, reward, "Image")})
    bind(obj, obj, "SelectStage")
    return obj


def week_stage_panel(lay, hub_id, ready):
    obj = panel(lay, hub_id, "WeekStagePanel")
    oid = obj["id"]
    group = lay.add("stageGroup", oid, (W / 2, H / 2), (W, H))
    card = week_stage_card(lay, group["id"], (W / 2, 1500))
    drop = lay.add("dropEl", oid, (980, 1800), (80, 80), [("Image", {}), ("Button", None), ("ResourceTip", None)])
    bind(drop, drop, "ShowTips")
    lay.button("closeBtn", oid, (W / 2, 160), (300, 100), oid, "HideWeekStagePanel")
    # Back to the map: the chapter map's layout adds the call that shows it again.
    lay.button("mapBtn", oid, (160, 160), (260, 100), oid, "ReturnChapterMap")
    set_fields(obj, "WeekStagePanel", {
        "stageGroup": ref(group), "originPos": [W / 2, H / 2, 0], "lastHeight": float(H),
        "dropEl": cref(lay, drop, "Image"), "targetChapterId": WEEKLY_CHAPTER,
        "wParams": [cref(lay, card, "WeekStageParam")], "readyPanel": cref(lay, ready, "BattleReadyPanel")})
    return obj


def represent_picker(lay, hub_id, fields, objects):
    """The picker over the player information panel, opened from its farm page."""
    obj = panel(lay, hub_id, "ChangeRepresentPanel")
    oid = obj["id"]
    subject = lay.text("subjectT", oid, (W / 2, 1720), (800, 60), 32)
    base = represent_button(lay, "baseButton", oid, (276, 1500))
    bind(base, base, "SetChangeRepresent")
    lay.button("closeBtn", oid, (W / 2, 240), (300, 100), oid, "ClosePanel")
    set_fields(obj, "ChangeRepresentPanel", {"baseButton": cref(lay, base, "ButtonRepresent"),
                                             "subjectT": cref(lay, subject, "Text")})
    fields["changeRepreset"] = cref(lay, obj, "ChangeRepresentPanel")
    info = next(o for o in objects if o["name"] == "PlayerInfoPanel")
    set_fields(info, "PlayerInfoPanel", {"changeRepreset": cref(lay, obj, "ChangeRepresentPanel")})
    farm_page = next(o for o in objects if o["name"] == "userAdd" and o["parent"] == info["id"])
    opener = lay.button("changeRepresentBtn", farm_page["id"], (230, 1340), (200, 70))
    bind(opener, obj, "ShowChangeRepresentPanel")
    return obj


def option_panel(lay, hub_id, fields):
    """The options button at the top, the board it opens and the credits board."""
    obj = lay.add("OptionPanel", hub_id, (1020, 1700), (100, 100), [("OptionPanel", None)])
    oid = obj["id"]
    opener = lay.button("optionBtn", oid, (1020, 1700), (90, 90), label=False)
    bind(opener, obj, "ShowOption", bool=True)
    nudge = lay.button("accountLinkBtn", oid, (920, 1700), (90, 90), label=False)
    bind(nudge, obj, "RunOptionMenu", int=5)
    board = lay.image("optionBoard", oid, (W / 2, H / 2), (900, 1300), CARD, active=False)
    bid = board["id"]
    menu = {}
    for i, (name, arg) in enumerate((("quitBtn", 1), ("damageBtn", 2), ("couponBtn", 3), ("linkBtn", 4))):
        menu[name] = lay.button(name, bid, (W / 2, 1400 - 150 * i), (500, 110))
        bind(menu[name], obj, "RunOptionMenu", int=arg)
    languages = []
    for i, name in enumerate(("englishBtn", "koreanBtn", "japaneseBtn")):
        button = lay.button(name, bid, (280 + 260 * i, 700), (220, 100))
        bind(button, obj, "ChangeLanguige", int=i)
        languages.append(button)
    thanks_open = lay.button("thanksOpenBtn", bid, (W / 2, 540), (400, 90))
    bind(thanks_open, obj, "ShowThanksBoard", bool=True)
    close = lay.button("closeBtn", bid, (W / 2, 400), (300, 100))
    bind(close, obj, "ShowOption", bool=False)
    thanks = lay.image("thanksBtn", oid, (W / 2, H / 2), (800, 600), CARD, active=False)
    texts = [lay.text(f"thanksT{i}", thanks["id"], (W / 2, 1080 - 120 * i), (700, 90), 28) for i in range(2)]
    thanks_close = lay.button("thanksCloseBtn", thanks["id"], (W / 2, 760), (260, 90))
    bind(thanks_close, obj, "ShowThanksBoard", bool=False)
    set_fields(obj, "OptionPanel", {
        "optionBoard": ref(board), "damageBtn": cref(lay, menu["damageBtn"], "Image"),
        "languageBtns": [cref(lay, b, "Image") for b in languages], "linkBtn": cref(lay, menu["linkBtn"], "Button"),
        "accountLinkBtn": ref(nudge), "thanksBtn": ref(thanks), "thanksT": [cref(lay, t, "Text") for t in texts]})
    fields["optionPanel"] = cref(lay, obj, "OptionPanel")
    return obj


def alarm_panel(lay, hub_id, fields):
    obj = panel(lay, hub_id, "AlarmPanel")
    oid = obj["id"]
    face = lay.image("face", oid, (W / 2, 1300), (200, 200))
    subject = lay.text("subJectT", oid, (W / 2, 1120), (800, 60), 32)
    comment = lay.text("commentT", oid, (W / 2, 960), (800, 200), 26)
    never = lay.button("neverBtn", oid, (340, 700), (300, 100), oid, "HideAlarm")
    confirm = lay.button("confirmBtn", oid, (740, 700), (300, 100), oid, "HideAlarm")
    set_fields(obj, "AlarmPanel", {
        "face": cref(lay, face, "Image"), "subJectT": cref(lay, subject, "Text"),
        "commentT": cref(lay, comment, "Text"), "neverBtn": cref(lay, never, "Button"),
        "confirmBtn": cref(lay, confirm, "Button")})
    fields["alarmPanel"] = cref(lay, obj, "AlarmPanel")
    return obj


def deck_panel(lay, hub_id, fields):
    """The lobby's battle deck panel: the decks as pages (a deck's avatars over its
    plants) with the chosen stage's enemies, the start, the deck editor and the way back
    to the stage map. The adventure ready dialog's deck button opens it (stage_layout.py)."""
    obj = panel(lay, hub_id, "Inventory")
    oid = obj["id"]
    enemies = weekly_layout.enemy_strip(lay, oid)
    group = lay.add("deckGroup", oid, (W / 2, 1000), (W, 600))
    base = upgrade_layout.lobby_card(lay, "unitSlot", group["id"], (W / 2, 1200), 170)
    back = lay.button("pageBackBtn", oid, (90, 1000), (120, 120), oid, "SetPageBack")
    nxt = lay.button("pageNextBtn", oid, (W - 90, 1000), (120, 120), oid, "SetPageNext")
    dots = lay.add("pageDots", oid, (W / 2, 700), (600, 40))
    dot = lay.image("dragPoint", dots["id"], (W / 2, 700), (30, 30), (0.6, 0.6, 0.6, 1))
    start = lay.button("startBtn", oid, (W / 2, 420), (300, 120), oid, "StartBattlePlay")
    lay.button("editDeckBtn", oid, (240, 420), (260, 100), oid, "ShowEditDeckPanel")
    lay.button("stageBtn", oid, (840, 420), (260, 100), oid, "ReturnSelectStage")
    label = next(o for o in lay.objects if o.get("parent") == start["id"])
    set_fields(obj, "Inventory", {"useType": 1, "baseUnit": ref(base), "readyBtnT": cref(lay, label, "Text"),
                                  "enemyInfo": cref(lay, enemies, "StageEnemyInfo")})
    obj["components"] += [
        {"type": "DragScreenControl", "id": lay.new_id(), "fields": {
            "uType": 4, "targetGroup": ref(group), "dragPoint": ref(dot), "activeColor": [1, 0.85, 0.2, 1],
            "backBtn": cref(lay, back, "Button"), "nextBtn": cref(lay, nxt, "Button")}}]
    fields["inven"] = cref(lay, obj, "Inventory")
    return obj


def ready_screens(lay, hub_id, fields, objects):
    """Every screen of this module and the hub fields that reach them."""
    ready = battle_ready_panel(lay, hub_id)
    deck_panel(lay, hub_id, fields)
    week_stage_panel(lay, hub_id, ready)
    represent_picker(lay, hub_id, fields, objects)
    option_panel(lay, hub_id, fields)
    alarm_panel(lay, hub_id, fields)
