"""The lobby's unit and player information panels under the hub. Each panel is an
object named after its class, hidden until opened; objects its fields reference are
named after the fields. Used by ui_layouts.py."""

W, H = 1080, 1920
PANEL_BACK = (0.1, 0.12, 0.1, 0.92)
CARD = (0.95, 0.93, 0.85, 1)
# Sprites of the hold lock button: as loaded, and while the plant is held.
LOCK_SHEET = "UI/infoPanel"
LOCK_SPRITES = ("lock", "unlock")
# The avatars of the unit table.
AVATAR_IDS = (1, 2, 3)


# The lobby's shortcut column, top to bottom, one button's height and a gap apart so
# that every button's face takes its own taps.
SHORTCUTS = ("rankingBtn", "shopBtn", "adventureMapBtn", "defenseMapBtn", "upgradeBtn", "seedBtn", "craftBtn",
             "weeklyMapBtn")
SHORTCUT_X, SHORTCUT_TOP, SHORTCUT_STEP, SHORTCUT_SIZE = 980, 1400, 145, 140


def shortcut_column():
    """The centre and size of the column's backing."""
    bottom = SHORTCUT_TOP - SHORTCUT_STEP * (len(SHORTCUTS) - 1)
    return (SHORTCUT_X, (SHORTCUT_TOP + bottom) / 2), (SHORTCUT_SIZE + 20, SHORTCUT_TOP - bottom + SHORTCUT_SIZE + 20)


def shortcut(lay, name, group_id):
    """A button of the lobby's shortcut column, in its slot."""
    y = SHORTCUT_TOP - SHORTCUT_STEP * SHORTCUTS.index(name)
    return lay.button(name, group_id, (SHORTCUT_X, y), (SHORTCUT_SIZE, SHORTCUT_SIZE), label=False)


def ref(obj):
    return {"ref": obj["id"]}


def cref(lay, obj, ctype):
    return {"ref": lay.comp(obj, ctype)}


def component(obj, ctype):
    return next(c for c in obj["components"] if c["type"] == ctype)


def set_fields(obj, ctype, fields):
    component(obj, ctype).setdefault("fields", {}).update(fields)


def bind(button, target, method, **arg):
    """The button's one call: a method of the target object, with a constant argument
    given as bool=..., int=... when the method takes one."""
    call = {"target": ref(target), "method": method}
    call.update(arg)
    set_fields(button, "Button", {"onClick": [call]})


def panel(lay, hub_id, name):
    obj = lay.add(name, hub_id, (W / 2, H / 2), (W, H), [("Image", {"color": list(PANEL_BACK)}), (name, None)],
                  active=False)
    return obj


def stars(lay, name, parent_id, x0, y, step=70, size=56):
    return [lay.image(f"{name}{k}", parent_id, (x0 + step * k, y), (size, size), (1, 0.85, 0.2, 1)) for k in range(5)]


def bar(lay, holder_name, bar_name, text_name, parent_id, pos, size):
    """A bar's holder with the bar image first and its number text, the first text
    under the holder."""
    holder = lay.image(holder_name, parent_id, pos, size, (0, 0, 0, 0.5))
    fill = lay.image(bar_name, holder["id"], pos, size, (0.3, 0.8, 0.3, 1))
    text = lay.text(text_name, holder["id"], pos, size, 20)
    return fill, text


def skill_icon(lay, parent_id, pos):
    """The template skill icon; the panel copies it into two rows of 7."""
    icon = lay.add("tips", parent_id, pos, (100, 100), [("Image", {}), ("Button", None), ("SkillTip", None)])
    iid = icon["id"]
    level = lay.text("skillLvT", iid, (pos[0], pos[1] - 40), (90, 26), 18)
    action = lay.image("actionTag", iid, (pos[0] + 35, pos[1] + 35), (30, 30), (1, 0.6, 0.2, 1))
    light = lay.image("backLight", iid, pos, (120, 120), (1, 1, 0.6, 0.5), active=False)
    set_fields(icon, "SkillTip", {"skillIcon": cref(lay, icon, "Image"), "skillLvT": cref(lay, level, "Text"),
                                  "actionTag": cref(lay, action, "Image"), "backLight": ref(light)})
    bind(icon, icon, "ShowTips")
    return icon


def equip_button(lay, name, parent_id, pos, slot_type=0, size=110, method="ShowEquipTips"):
    """One equipment slot: the base image, the item, its level and the selection frame."""
    button = lay.add(name, parent_id, pos, (size, size), [("Image", {}), ("Button", None), ("EquipButton", None)])
    bid = button["id"]
    item = lay.image("itemImg", bid, pos, (size - 20, size - 20))
    level = lay.text("lvT", bid, (pos[0] + size / 4, pos[1] - size / 3), (size / 2, 28), 20)
    frame = lay.image("selectFrame", bid, pos, (size + 10, size + 10), (1, 0.9, 0.3, 0.8), active=False)
    set_fields(button, "EquipButton", {"type": slot_type, "lvT": cref(lay, level, "Text"),
                                       "itemImg": cref(lay, item, "Image"), "selectFrame": ref(frame),
                                       "baseImg": cref(lay, button, "Image")})
    if method:
        bind(button, button, method)
    return button


def equip_row(lay, parent_id, y, method="ShowEquipTips"):
    """Five slot buttons 130 apart, centred, under their group."""
    group = lay.add("equipGroup", parent_id, (W / 2, y), (650, 130))
    return [equip_button(lay, f"equipBtns{k}", group["id"], (W / 2 + 130 * (k - 2), y), method=method)
            for k in range(5)]


def spec_texts(lay, parent_id, names, x, y0, step=56):
    return {n: lay.text(n, parent_id, (x, y0 - step * i), (380, 44), 26) for i, n in enumerate(names)}


def info_panel(lay, hub_id):
    """The unit information panel of the bag."""
    obj = panel(lay, hub_id, "InformationPanel")
    pid = obj["id"]
    # The card behind the controls, which sit on the panel itself.
    lay.image("infoBase", pid, (W / 2, 1000), (980, 1500), CARD)
    cid = pid
    title = lay.text("subjectionT", cid, (W / 2, 1690), (600, 60), 34)
    face = lay.image("face", cid, (230, 1480), (220, 220))
    element = lay.image("element", cid, (340, 1570), (60, 60))
    name = lay.text("nameLv", cid, (680, 1540), (560, 50), 28)
    rank = lay.text("rank", cid, (680, 1480), (560, 44), 24)
    exp, _ = bar(lay, "bar", "barUnit", "barUnitT", cid, (680, 1420), (500, 30))
    ratings = stars(lay, "ratings", cid, 540, 1360)
    lock_tag = lay.image("lockTag", cid, (120, 1600), (50, 50), (0.9, 0.3, 0.2, 1), active=False)
    lock = lay.add("lockImg", cid, (900, 1640), (90, 90),
                   [("Image", {"sprite": f"{LOCK_SHEET}:{LOCK_SPRITES[0]}"}), ("Button", None)])
    bind(lock, obj, "HoldUnit")
    stat_block = lay.add("defaultSpecObj", cid, (W / 2, 1100), (900, 420))
    sid = stat_block["id"]
    texts = spec_texts(lay, sid, ("ability", "resistance", "range", "movement", "atkSpeedT"), 300, 1260)
    # The harvest block is the parent of the parent of the gold text.
    harvest = lay.add("harvest", sid, (760, 1180), (400, 200))
    gold_line = lay.add("goldLine", harvest["id"], (760, 1260), (400, 50))
    element_line = lay.add("elementLine", harvest["id"], (760, 1200), (400, 50))
    gold = lay.text("goldT", gold_line["id"], (760, 1260), (380, 44), 26)
    element_t = lay.text("elementT", element_line["id"], (760, 1200), (380, 44), 26)
    count = lay.text("count", harvest["id"], (760, 1140), (380, 44), 26)
    source = lay.image("sourceObj", cid, (W / 2, 1100), (900, 420), (0.85, 0.8, 0.65, 1), active=False)
    skills = lay.text("skills", cid, (W / 2, 800), (800, 50), 26)
    icon = skill_icon(lay, cid, (190, 860))
    equips = equip_row(lay, cid, 560)
    lay.button("equipEditBtn", cid, (W / 2, 420), (300, 90), pid, "ShowEquipPanel")
    lay.button("closeBtn", cid, (W / 2, 320), (300, 90), pid, "HideInfoPanel")
    fields = {"face": cref(lay, face, "Image"), "element": cref(lay, element, "Image"),
              "nameLv": cref(lay, name, "Text"), "subjectionT": cref(lay, title, "Text"),
              "barUnit": cref(lay, exp, "Image"), "defaultSpecObj": ref(stat_block), "sourceObj": ref(source),
              "equipBtns": [cref(lay, b, "EquipButton") for b in equips], "rank": cref(lay, rank, "Text"),
              "lockTag": ref(lock_tag), "lockImg": cref(lay, lock, "Image"),
              "unLockSpr": f"{LOCK_SHEET}:{LOCK_SPRITES[1]}", "goldT": cref(lay, gold, "Text"),
              "elementT": cref(lay, element_t, "Text"), "count": cref(lay, count, "Text"),
              "ratings": [cref(lay, s, "Image") for s in ratings], "skills": cref(lay, skills, "Text"),
              "tips": [cref(lay, icon, "SkillTip")]}
    fields.update({n: cref(lay, t, "Text") for n, t in texts.items()})
    set_fields(obj, "InformationPanel", fields)
    return obj


def represent_button(lay, name, parent_id, pos):
    face = lay.add(name, parent_id, pos, (160, 160), [("Image", {}), ("Button", None), ("ButtonRepresent", None)])
    level = lay.text("levT", face["id"], (pos[0], pos[1] - 100), (160, 36), 22)
    marks = stars(lay, "stars", face["id"], pos[0] - 60, pos[1] + 95, step=30, size=26)
    set_fields(face, "ButtonRepresent", {"levT": cref(lay, level, "Text"),
                                         "stars": [cref(lay, s, "Image") for s in marks]})
    return face


def farm_page(lay, obj, cid):
    page = lay.add("userAdd", cid, (W / 2, 1000), (980, 1500))
    uid = page["id"]
    texts = {n: lay.text(n, uid, pos, (560, 48), 28) for n, pos in (
        ("farmLvT", (680, 1600)), ("farmNameT", (680, 1540)), ("privateTagT", (680, 1480)),
        ("farmSkill", (680, 1300)), ("farmRestore", (680, 1240)), ("portalT", (680, 1180)),
        ("accountCode", (680, 1120)))}
    texts.update({n: lay.text(n, uid, (W / 2, y), (900, 80), 22)
                  for n, y in (("restoreBuffA", 1000), ("restoreBuffB", 900))})
    leader = represent_button(lay, "rAvata", uid, (230, 1540))
    # The farm page's representative opens its avatar page.
    bind(leader, obj, "ShowLeaderPanel")
    user_bar, _ = bar(lay, "userBar", "barUser", "barUserT", uid, (680, 1400), (500, 30))
    lay.button("nickBtn", uid, (W / 2, 700), (360, 90), obj["id"], "ShowChangeNickPanel")
    # One face per avatar of the unit table: each opens that avatar's page (an avatar the
    # player does not own opens nothing).
    for i, avatar in enumerate(AVATAR_IDS):
        face = lay.add(f"avatarBtn{avatar}", uid, (W / 2 + 160 * (i - 1), 800), (120, 120),
                       [("Image", {"sprite": f"Icons/unitIcons:{avatar}"}), ("Button", None)])
        bind(face, obj, "ShowNpcInfoPanel", int=avatar)
    fields = {n: cref(lay, t, "Text") for n, t in texts.items()}
    fields.update({"userAdd": ref(page), "rAvata": cref(lay, leader, "ButtonRepresent"),
                   "barUser": cref(lay, user_bar, "Image")})
    return fields


def avatar_page(lay, obj, cid):
    page = lay.add("avataAdd", cid, (W / 2, 1000), (980, 1500), active=False)
    aid = page["id"]
    pid = obj["id"]
    character = lay.image("character", aid, (230, 1480), (220, 220))
    element = lay.image("element", aid, (340, 1570), (60, 60))
    tag = lay.image("representTag", aid, (120, 1600), (80, 40), (0.3, 0.7, 0.3, 1))
    represent = lay.button("representBtn", aid, (880, 1640), (200, 70), pid, "ChangeMainAvatar")
    texts = {n: lay.text(n, aid, pos, (560, 48), 26) for n, pos in (
        ("nameT", (680, 1540)), ("levelT", (680, 1480)), ("avataComment", (W / 2, 1300)))}
    avatar_bar, _ = bar(lay, "avatarBar", "barAvata", "barAvataT", aid, (680, 1420), (500, 30))
    marks = stars(lay, "stars", aid, 540, 1360)
    texts.update(spec_texts(lay, aid, ("ability", "resistance", "range", "movement", "atkSpeedT"), 300, 1220))
    skills = lay.text("skills", aid, (W / 2, 800), (800, 50), 26)
    icon = skill_icon(lay, aid, (190, 860))
    equips = equip_row(lay, aid, 560)
    # The level-up screen that these open is not laid out yet.
    grow = lay.button("btnGrowCap", aid, (760, 1220), (260, 80), active=False)
    rank_up = lay.button("btnRankUp", aid, (760, 1120), (260, 80), active=False)
    lay.button("equipEditBtn", aid, (W / 2, 420), (300, 90), pid, "ShowEquipPanel")
    lay.button("backBtn", aid, (240, 320), (260, 90), pid, "ShowPlayerInfoPanel")
    fields = {n: cref(lay, t, "Text") for n, t in texts.items()}
    fields.update({"avataAdd": ref(page), "character": cref(lay, character, "Image"),
                   "element": cref(lay, element, "Image"), "representTag": cref(lay, tag, "Image"),
                   "barAvata": cref(lay, avatar_bar, "Image"), "representBtn": ref(represent),
                   "stars": [cref(lay, s, "Image") for s in marks],
                   "equipBtns": [cref(lay, b, "EquipButton") for b in equips], "skills": cref(lay, skills, "Text"),
                   "tips": [cref(lay, icon, "SkillTip")], "btnGrowCap": ref(grow), "btnRankUp": ref(rank_up)})
    return fields


def player_info_panel(lay, hub_id):
    """The player information panel: the farm page and the avatar page in one object."""
    obj = panel(lay, hub_id, "PlayerInfoPanel")
    lay.image("infoBase", obj["id"], (W / 2, 1000), (980, 1500), CARD)
    fields = farm_page(lay, obj, obj["id"])
    fields.update(avatar_page(lay, obj, obj["id"]))
    lay.button("closeBtn", obj["id"], (W / 2, 320), (300, 90), obj["id"], "HideInfoPanel")
    set_fields(obj, "PlayerInfoPanel", fields)
    return obj


def info_panels(lay, hub_id, fields, objects):
    """Both panels, the hub field of the unit panel, and the top bar's face opening the
    player panel (`objects` holds the layout's objects so far)."""
    unit = info_panel(lay, hub_id)
    player = player_info_panel(lay, hub_id)
    fields["infoPanel"] = cref(lay, unit, "InformationPanel")
    face = next(o for o in objects if o["name"] == "faceBack" and o["parent"] == hub_id)
    face["components"].append({"type": "Button", "id": lay.new_id(), "fields": {}})
    bind(face, player, "ShowPlayerInfoPanel")
    return {"InformationPanel": unit, "PlayerInfoPanel": player}
