#!/usr/bin/env python3
"""Writes the UI hub and its popup into the lobby and battle scenes.

The hub is the object "UIManager" under the scene's "Canvas"; every object a field
references is named after that field, so scripts reach any control by path
("Canvas/UIManager/MessagePanel/messageBase/confirmBtn"). The hub's subtree is
rebuilt from here on every run (ids from 1000 up); the rest of each scene file is
kept as it is. Labels and texts are empty: the popup fills them from the text
tables when it opens.

Run from the repository root: python3 tools/scenes/ui_layouts.py
"""
import os
import sys

import bag_layout
import card_drags
import garden_layout
import info_layout
import item_bar
import input_layouts
import ready_layout
import result_layout
import scan_board
import shop_layout
import stage_layout
import weekly_layout
import tuto_layout
import upgrade_layout
import workshop_layout
from battle_hud import battle_hud, return_button
from lobby_panels import reward_screens
from scene_tree import descendants, read_scene, scale_to_screen, write_scene

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCENES = os.path.join(ROOT, "resources", "scenes")
FIRST_ID = 1000
W, H = 1080, 1920
# World roots the layouts write beside the hub.
# The cut scenes' pictures, by their "back" number.
CUT_PICTURES = ["UI/cutBacks:back1", "UI/cutBacks:back2"]
WORLD_ROOTS = ("GardenGrid", "scanRockTemplate", "scanRockContainer")


class Layout:
    """The layouts give each object's point on the 1080 x 1920 layout; a scene file holds
    positions local to the parent, so each is written less its parent's point. A parent
    the layout did not make (the scene's canvas) stands at the origin."""

    def __init__(self):
        self.objects = []
        self.next_id = FIRST_ID
        self.points = {}

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def point(self, oid):
        return self.points.get(oid, (0, 0))

    def add(self, name, parent, pos=None, size=None, components=(), active=True):
        oid = self.new_id()
        obj = {"id": oid, "name": name, "parent": parent}
        if not active:
            obj["active"] = False
        base = self.point(parent)
        # An object without a position stands where its parent does.
        self.points[oid] = (pos[0], pos[1]) if pos is not None else base
        if pos is not None:
            obj["transform"] = {"position": [pos[0] - base[0], pos[1] - base[1], 0]}
        comps = []
        if size is not None:
            comps.append({"type": "RectTransform", "id": self.new_id(), "fields": {"size": list(size)}})
        for ctype, fields in components:
            entry = {"type": ctype, "id": self.new_id()}
            if fields:
                entry["fields"] = fields
            comps.append(entry)
        if comps:
            obj["components"] = comps
        self.objects.append(obj)
        return obj

    @staticmethod
    def comp(obj, ctype):
        return next(c["id"] for c in obj["components"] if c["type"] == ctype)

    def text(self, name, parent, pos, size, font=24):
        return self.add(name, parent, pos, size, [("Text", {"text": "", "fontSize": font, "raycastTarget": False})])

    def image(self, name, parent, pos, size, color=(1, 1, 1, 1), active=True):
        return self.add(name, parent, pos, size, [("Image", {"color": list(color)})], active)

    def button(self, name, parent, pos, size, target=None, method=None, active=True, label=True):
        # A button whose screen is not built yet has no call.
        calls = [{"target": {"ref": target}, "method": method}] if method else []
        obj = self.add(name, parent, pos, size, [("Image", {}), ("Button", {"onClick": calls})], active)
        if label:
            self.text("label", obj["id"], pos, (size[0] - 20, size[1] - 10))
        return obj


def popup(lay, parent):
    """The single modal popup: four layouts, the message layout's controls."""
    panel = lay.add("MessagePanel", parent, (W / 2, H / 2), (W, H),
                    [("Image", {"color": [0, 0, 0, 0.5]}), ("MessagePanel", None)], active=False)
    pid = panel["id"]
    cx, cy = W / 2, H / 2
    base = lay.image("messageBase", pid, (cx, cy), (860, 640), (0.95, 0.93, 0.85, 1))
    bid = base["id"]
    notice = lay.text("notice", bid, (cx, cy + 100), (780, 300), 30)
    ok = lay.button("confirmBtn", bid, (cx - 200, cy - 220), (300, 100), pid, "RunConfirm")
    cancel = lay.button("cancleBtn", bid, (cx + 200, cy - 220), (300, 100), pid, "RunCancle")
    close = lay.button("closeBtn", bid, (cx, cy - 220), (300, 100), pid, "HideMessagePanel")
    nxt = lay.button("nextBtn", bid, (cx + 330, cy - 220), (120, 100), pid, "RunNext", active=False)
    face = lay.add("requestFace", bid, (cx, cy + 240), (160, 160), [("Image", {})], active=False)
    caption = lay.text("requestLvT", face["id"], (cx, cy + 140), (300, 40))
    stars = [lay.image(f"stars{i}", face["id"], (cx - 100 + 50 * i, cy + 330), (40, 40)) for i in range(5)]
    tip = lay.image("curTip", bid, (cx + 380, cy + 270), (60, 60), active=False)
    layouts = {n: lay.image(n, pid, (cx, cy), (860, 640), (0.95, 0.93, 0.85, 1), active=False)
               for n in ("dialogBase", "nickBase", "noticeBase")}
    did = layouts["dialogBase"]["id"]
    speaker = lay.image("infoDialog", did, (cx - 300, cy + 150), (180, 180))
    speaker_name = lay.text("dialogName", did, (cx + 80, cy + 220), (560, 50), 28)
    line = lay.text("dialogComment", did, (cx, cy), (780, 240), 30)
    change = lay.button("changeDialog", did, (cx - 200, cy - 220), (300, 100), active=False)
    close_dialog = lay.button("closeDialog", did, (cx + 200, cy - 220), (300, 100), pid, "HideMessagePanel")
    fields = {
        "messageBase": {"ref": bid},
        "dialogBase": {"ref": layouts["dialogBase"]["id"]},
        "nickBase": {"ref": layouts["nickBase"]["id"]},
        "noticeBase": {"ref": layouts["noticeBase"]["id"]},
        "notice": {"ref": lay.comp(notice, "Text")},
        "confirmBtn": {"ref": lay.comp(ok, "Button")},
        "cancleBtn": {"ref": lay.comp(cancel, "Button")},
        "closeBtn": {"ref": lay.comp(close, "Button")},
        "nextBtn": {"ref": lay.comp(nxt, "Button")},
        "requestFace": {"ref": lay.comp(face, "Image")},
        "requestLvT": {"ref": lay.comp(caption, "Text")},
        "stars": [{"ref": lay.comp(s, "Image")} for s in stars],
        "curTip": {"ref": tip["id"]},
        "infoDialog": {"ref": lay.comp(speaker, "Image")},
        "dialogName": {"ref": lay.comp(speaker_name, "Text")},
        "dialogComment": {"ref": lay.comp(line, "Text")},
        "changeDialog": {"ref": lay.comp(change, "Button")},
        "closeDialog": {"ref": lay.comp(close_dialog, "Button")},
    }
    input_layouts.popup_layouts(lay, layouts, pid, (cx, cy), fields)
    next(c for c in panel["components"] if c["type"] == "MessagePanel")["fields"] = fields
    return panel


RANK_COLOURS = [[0.55, 0.8, 0.35, 1], [0.65, 0.45, 0.25, 1], [0.8, 0.5, 0.3, 1], [0.75, 0.78, 0.82, 1],
                [0.95, 0.8, 0.25, 1]]


def top_bar(lay, hub_id, fields, lobby):
    """Gold and stamina in both roles; face, name, league and exp in the lobby. Each
    text sits in its own block, which the battle's tutorial hides."""
    def block(name, pos, size, text_name):
        holder = lay.image(name, hub_id, pos, size, (0, 0, 0, 0.4))
        obj = lay.text(text_name, holder["id"], pos, (size[0] - 60, size[1] - 10))
        fields[text_name] = {"ref": lay.comp(obj, "Text")}
        return holder
    block("goldBlock", (620, 1860), (240, 60), "playerGold")
    block("staminaBlock", (900, 1860), (300, 60), "steminaT")
    if not lobby:
        return
    block("gemBlock", (620, 1790), (240, 60), "playerGem")
    back = lay.image("faceBack", hub_id, (80, 1830), (130, 130))
    face = lay.image("playerFace", back["id"], (80, 1830), (110, 110))
    name = lay.text("userNameT", hub_id, (300, 1860), (300, 40))
    skill = lay.text("playerFarmSkill", hub_id, (300, 1820), (300, 36), 20)
    league_back = lay.image("battleRankBack", hub_id, (200, 1740), (90, 90))
    league = lay.image("battleRankIcon", league_back["id"], (200, 1740), (70, 70))
    points = lay.text("playerBattlePoint", league["id"], (280, 1740), (120, 36), 22)
    exp_block = lay.image("expBlock", hub_id, (400, 1780), (300, 24), (0, 0, 0, 0.5))
    exp_bar = lay.image("playerExpBar", exp_block["id"], (400, 1780), (300, 24), (0.3, 0.8, 0.3, 1))
    lay.text("expText", exp_block["id"], (400, 1780), (300, 24), 18)
    fields.update({
        "faceBack": {"ref": lay.comp(back, "Image")}, "playerFace": {"ref": lay.comp(face, "Image")},
        "userNameT": {"ref": lay.comp(name, "Text")}, "playerFarmSkill": {"ref": lay.comp(skill, "Text")},
        "battleRankBack": {"ref": lay.comp(league_back, "Image")},
        "playerBattlePoint": {"ref": lay.comp(points, "Text")},
        "playerExpBar": {"ref": lay.comp(exp_bar, "Image")}, "rankC": RANK_COLOURS})


def fly_icons(lay, hub_id, fields):
    """The icon layer (the parent of the first finder) and the two icon templates."""
    layer = lay.add("iconLayer", hub_id, (W / 2, H / 2), (W, H))
    finder = lay.add("finders0", layer["id"], (0, 0), (10, 10))
    fields["finders"] = [{"ref": finder["id"]}]
    for name in ("seedItem", "seedGold"):
        templ = lay.add(name, hub_id, (0, 0), (64, 64), [("Image", {"raycastTarget": False}), ("PotSeedItem", None)],
                        active=False)
        fields[name] = {"ref": templ["id"]}


def lobby_chrome(lay, hub, fields):
    hid = hub["id"]
    home = lay.image("homeInfo", hid, (W / 2, 1560), (1000, 160), (0.2, 0.3, 0.2, 0.8))
    shortcuts = lay.image("shortCutGroup", hid, *info_layout.shortcut_column(), (0.2, 0.2, 0.2, 0.6))
    harvest = lay.image("harvestTag", hid, (540, 1400), (120, 60), active=False)
    new_seed = lay.image("newSeed", hid, (320, 200), (40, 40), active=False)
    ad = lay.button("adBtn", hid, (100, 1100), (140, 140), hid, "RunLobbyAds", active=False, label=False)
    bottom = lay.image("lobbyBottom", hid, (W / 2, 100), (W, 200), (0.15, 0.15, 0.15, 0.9))
    bag = lay.button("bagButton", bottom["id"], (270, 100), (200, 160), label=False)
    post = lay.button("postBtn", bottom["id"], (540, 100), (200, 160), label=False)
    lay.button("plotStormBtn", bottom["id"], (810, 100), (200, 160), hid, "StartPlotStorm", label=False)
    lay.button("gardenBtn", bottom["id"], (980, 100), (160, 160), hid, "ShowEditGridPanel", label=False)
    ranking = info_layout.shortcut(lay, "rankingBtn", shortcuts["id"])
    for name, obj in (("homeInfo", home), ("shortCutGroup", shortcuts), ("harvestTag", harvest),
                      ("newSeed", new_seed), ("adBtn", ad), ("lobbyBottom", bottom), ("bagButton", bag),
                      ("postBtn", post)):
        fields[name] = {"ref": obj["id"]}
    return {"postBtn": post, "rankingBtn": ranking}


# Screens that open over other screens (a plant's details over the bag, a result over the
# workshop, the battle deck over the stage list, the tip over any): drawn after them, they
# take the taps.
OPENED_OVER_SCREENS = ("InformationPanel", "Inventory", "ClearPanel", "miniTip")


def raise_screens(lay, hub_id, names):
    """Moves the named screens of the hub, with all below them, after the others."""
    roots = [o["id"] for o in lay.objects if o.get("parent") == hub_id and o["name"] in names]
    moved = descendants(lay.objects, roots)
    lay.objects[:] = [o for o in lay.objects if o["id"] not in moved] + [o for o in lay.objects if o["id"] in moved]


def hub(lay, canvas_id, lobby):
    obj = lay.add("UIManager", canvas_id, (W / 2, H / 2), (W, H), [("UIManager", None)])
    fields = {"uType": 1 if lobby else 0}
    top_bar(lay, obj["id"], fields, lobby)
    fly_icons(lay, obj["id"], fields)
    if lobby:
        buttons = lobby_chrome(lay, obj, fields)
        # The lobby's fixed menu lies under the screens, which cover it while they are open.
        bag_layout.static_menu(lay, obj["id"], fields)
        fields["gridPanel"] = {"ref": garden_layout.panel(lay, obj["id"], garden_layout.board(lay))}
        card_drags.plant_drag(lay, fields["gridPanel"]["ref"])
        info_layout.info_panels(lay, obj["id"], fields, lay.objects)
        reward_screens(lay, obj["id"], fields, buttons)
        shop_layout.shop_screens(lay, obj["id"], fields)
        ready_layout.ready_screens(lay, obj["id"], fields, lay.objects)
        result_layout.result_screens(lay, obj, fields, lobby)
        bag_layout.bag_screens(lay, obj["id"], fields, lay.objects)
        stage_layout.stage_screens(lay, obj["id"], fields, fields["shortCutGroup"]["ref"])
        upgrade_layout.upgrade_button(lay, lay.objects)
        workshop_layout.workshop_screens(lay, obj["id"], fields, lay.objects)
        raise_screens(lay, obj["id"], OPENED_OVER_SCREENS)
        tuto_layout.lobby(lay, obj["id"], fields, CUT_PICTURES)
        weekly_layout.weekly_screen(lay, obj["id"], fields["shortCutGroup"]["ref"])
    else:
        line = lay.add("bMessage", obj["id"], (W / 2, 1200), (900, 60),
                       [("Text", {"text": "", "fontSize": 30, "raycastTarget": False, "color": [1, 0.9, 0.3, 1]}),
                        ("BattleMessage", None)])
        fields["bMessage"] = {"ref": Layout.comp(line, "BattleMessage")}
        battle_hud(lay, obj["id"], fields)
        fields["scanManager"] = {"ref": scan_board.board(lay, obj["id"])}
        card_drags.deck_bar(lay, obj["id"], fields)
        return_button(lay, obj["id"], fields)
        tuto_layout.battle(lay, obj["id"], fields)
        result_layout.result_screens(lay, obj, fields, lobby)
        item_bar.item_bar(lay, obj["id"], next(o for o in lay.objects if o["name"] == "BattleBuffPanel"))
    for name in ("debugMenu", "debugConsole"):
        fields[name] = {"ref": lay.image(name, obj["id"], (W / 2, 300), (600, 80), active=False)["id"]}
    panel = popup(lay, obj["id"])
    fields["msgPanel"] = {"ref": Layout.comp(panel, "MessagePanel")}
    obj["components"][-1]["fields"] = fields
    if not lobby:
        result_layout.count_up(lay, obj, fields)


def rewrite(scene, lobby):
    path = os.path.join(SCENES, scene + ".json")
    objects, canvas = read_scene(path)
    owned = [o["id"] for o in objects if o["name"] == "UIManager" or (o["name"] in WORLD_ROOTS and not o.get("parent"))]
    old = descendants(objects, owned)
    kept = [o for o in objects if o["id"] not in old]
    used = {o["id"] for o in kept} | {c["id"] for o in kept for c in o.get("components", [])}
    if any(i >= FIRST_ID for i in used):
        sys.exit(f"{scene}: ids from {FIRST_ID} are the hub's")
    scale_to_screen(kept, FIRST_ID)
    lay = Layout()
    hub(lay, canvas["id"], lobby)
    # Back where the old one stood, so the objects other generators write keep their order.
    first = next((i for i, o in enumerate(objects) if o["id"] in old), len(objects))
    at = sum(1 for o in objects[:first] if o["id"] not in old)
    write_scene(path, kept[:at] + lay.objects + kept[at:])


def rewrite_prologue():
    """The prologue holds its own popup under its canvas, referenced by its controller, and
    the control that starts the tutorial battle (the way on where no popup opens, offline)."""
    path = os.path.join(SCENES, "Prologue.json")
    objects, canvas = read_scene(path)
    old = descendants(objects, [o["id"] for o in objects
                                if o["name"] in ("MessagePanel", "TutoGuide", "startTutoBtn")])
    kept = input_layouts.drop_prologue_stand_in([o for o in objects if o["id"] not in old])
    scale_to_screen(kept, FIRST_ID)
    lay = Layout()
    control = next(o for o in kept if any(c["type"] == "PrologueControl" for c in o.get("components", [])))
    lay.button("startTutoBtn", canvas["id"], (W / 2, 240), (420, 120), control["id"], "StartTuto", label=False)
    panel = popup(lay, canvas["id"])
    for o in kept:
        for c in o.get("components", []):
            if c["type"] == "PrologueControl":
                fields = c.setdefault("fields", {})
                fields.pop("tutoGuide", None)
                fields["msgPanel"] = {"ref": Layout.comp(panel, "MessagePanel")}
    write_scene(path, kept + lay.objects)


if __name__ == "__main__":
    rewrite("Lobby", True)
    rewrite("Main", False)
    rewrite_prologue()
    input_layouts.rewrite_title(Layout)
