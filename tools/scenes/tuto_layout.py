"""The tutorial's objects under the hub: the speech tip, the tutorial director with its
guide arrow and frame templates, and (in the lobby) the dialogue cut-scene player and
the main buttons the director presents one at a time. Used by ui_layouts.py."""

W, H = 1080, 1920
# The director's main buttons by index; a name the lobby lacks leaves its place empty.
# 6, 3 and 7 are presented first, each screen's close moving on: the garden editor,
# the craft workshop and the bag with its deck editor; 1 the stage (chapter map),
# 4 the unit upgrade panel, whose first close ends the guide after a lost battle.
MAIN_BUTTONS = ["faceBack", "adventureMapBtn", "rankingBtn", "craftBtn", "upgradeBtn", "postBtn", "gardenBtn",
                "bagButton"]
TEMPLATE_X, TEMPLATE_Y = 300, 1500
BLOCK_W, BLOCK_H = 520, 180
FACE = 140


def ref(obj):
    return {"ref": obj["id"]}


def cref(lay, obj, ctype):
    return {"ref": lay.comp(obj, ctype)}


def quiet_image(lay, name, parent, pos, size, color=(1, 1, 1, 1), active=True):
    return lay.add(name, parent, pos, size, [("Image", {"color": list(color), "raycastTarget": False})], active)


def quiet_text(lay, name, parent, pos, size, font=26):
    return lay.add(name, parent, pos, size, [("Text", {"text": "", "fontSize": font, "raycastTarget": False,
                                                       "color": [0.1, 0.1, 0.1, 1]})])


def tip(lay, hub_id, fields):
    obj = lay.add("TutorialTip", hub_id, (W / 2, 1320), (900, 200),
                  [("Image", {"color": [0.98, 0.96, 0.88, 0.95], "raycastTarget": False}), ("TutorialTip", None)],
                  active=False)
    face = quiet_image(lay, "face", obj["id"], (W / 2 - 360, 1320), (FACE, FACE))
    line = quiet_text(lay, "comment", obj["id"], (W / 2 + 70, 1320), (700, 170), 28)
    obj["components"][-1]["fields"] = {"comment": cref(lay, line, "Text"), "face": cref(lay, face, "Image")}
    fields["tutoTip"] = cref(lay, obj, "TutorialTip")


def guide_templates(lay, hub_id):
    """The arrow and the highlight frame, copied at their first use."""
    pulse = {"loopAction": 2, "rPole": 1, "updownSpeed": 40}
    arrow = lay.add("uiArrow", hub_id, (0, 0), (90, 120),
                    [("Image", {"color": [1, 0.85, 0.2, 1], "raycastTarget": False}), ("FractureControl", pulse)],
                    active=False)
    quad = lay.add("uiQuad", hub_id, (0, 0), (240, 200),
                   [("Image", {"color": [1, 0.9, 0.3, 0.35], "raycastTarget": False}), ("FractureControl", None)],
                   active=False)
    return arrow, quad


def director(lay, hub_id, lobby, buttons=()):
    arrow, quad = guide_templates(lay, hub_id)
    fields = {"uType": 1 if lobby else 0, "uiArrow": ref(arrow), "uiQuad": ref(quad)}
    if buttons:
        fields["mainButtons"] = [ref(b) if b else None for b in buttons]
    lay.add("TutoManager", hub_id, (0, 0), None, [("TutoManager", fields)])


def main_buttons(lay, hub_id):
    """The lobby's main buttons in the director's order; each blinks when presented."""
    by_name = {}
    for o in lay.objects:
        if o["name"] in MAIN_BUTTONS and o["name"] not in by_name:
            by_name[o["name"]] = o
    for o in by_name.values():
        if not any(c["type"] == "SimpleBlink" for c in o.get("components", [])):
            o.setdefault("components", []).append({"type": "SimpleBlink", "id": lay.new_id(), "fields": {"bType": 1}})
    return [by_name.get(n) for n in MAIN_BUTTONS]


def talk_block(lay, parent):
    block = lay.add("allBlocks0", parent, (TEMPLATE_X, TEMPLATE_Y), (BLOCK_W, BLOCK_H), [("TalkParam", None)],
                    active=False)
    bid = block["id"]
    face = quiet_image(lay, "face", bid, (TEMPLATE_X - 180, TEMPLATE_Y), (FACE, FACE))
    photo = quiet_image(lay, "photo", bid, (TEMPLATE_X, TEMPLATE_Y), (400, 300), active=False)
    left = quiet_image(lay, "bubbleL", bid, (TEMPLATE_X + 60, TEMPLATE_Y), (400, 160))
    left_text = quiet_text(lay, "commentL", left["id"], (TEMPLATE_X + 60, TEMPLATE_Y), (380, 140))
    left_tip = quiet_image(lay, "leftTip", bid, (TEMPLATE_X - 150, TEMPLATE_Y), (30, 30))
    right = quiet_image(lay, "bubbleR", bid, (TEMPLATE_X - 60, TEMPLATE_Y), (400, 160))
    right_text = quiet_text(lay, "commentR", right["id"], (TEMPLATE_X - 60, TEMPLATE_Y), (380, 140))
    right_tip = quiet_image(lay, "rightTip", bid, (TEMPLATE_X + 150, TEMPLATE_Y), (30, 30))
    block["components"][-1]["fields"] = {
        "face": cref(lay, face, "Image"), "photo": cref(lay, photo, "Image"),
        "commentL": cref(lay, left_text, "Text"), "commentR": cref(lay, right_text, "Text"),
        "leftTip": ref(left_tip), "rightTip": ref(right_tip)}
    return block


def cut_scene(lay, hub_id, fields, pictures):
    """Full screen; a tap anywhere shows the next line. The cover, drawn last, takes
    the taps while it fades."""
    obj = lay.add("CutSceneControl", hub_id, (W / 2, H / 2), (W, H),
                  [("Image", {"color": [0, 0, 0, 0.6]}), ("Button", None), ("CutSceneControl", None)], active=False)
    pid = obj["id"]
    next(c for c in obj["components"] if c["type"] == "Button")["fields"] = {
        "onClick": [{"target": ref(obj), "method": "SetNext"}]}
    bottom = quiet_image(lay, "bottomImg", pid, (W / 2, 150), (W, 300), (0.1, 0.1, 0.1, 0.9))
    group = lay.add("blockGroup", pid, (0, 0), (W, H))
    block = talk_block(lay, group["id"])
    menu = lay.add("staticMenu", pid, (W / 2, 150), (W, 200))
    replay = lay.button("replayBtn", menu["id"], (W - 140, 150), (200, 100), pid, "RepeatCutScene")
    cover = lay.add("cover", pid, (W / 2, H / 2), (W, H), [("Image", {"color": [0, 0, 0, 1]})], active=False)
    block["components"][-1]["fields"]["myControl"] = cref(lay, obj, "CutSceneControl")
    obj["components"][-1]["fields"] = {
        "allBlocks": [cref(lay, block, "TalkParam")], "blockGroup": ref(group), "backCuts": pictures,
        "staticMenu": ref(menu), "cover": cref(lay, cover, "Image"), "coverC": [0, 0, 0, 1],
        "bottomImg": cref(lay, bottom, "Image"), "speed": 2.0}
    fields["cutScenePanel"] = cref(lay, obj, "CutSceneControl")
    return replay


def lobby(lay, hub_id, fields, pictures):
    buttons = main_buttons(lay, hub_id)
    tip(lay, hub_id, fields)
    cut_scene(lay, hub_id, fields, pictures)
    director(lay, hub_id, True, buttons)


def battle(lay, hub_id, fields):
    tip(lay, hub_id, fields)
    director(lay, hub_id, False)
