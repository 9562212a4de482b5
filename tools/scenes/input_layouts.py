"""The popup's input and notice layouts, and the title scene's message box.

Called from ui_layouts.py: `popup_layouts` fills the popup's "nickBase" and
"noticeBase" wherever the popup is laid out; `rewrite_title` replaces the title
scene's message box. Texts stay empty: the classes fill them from the text tables.
"""
import os

from scene_tree import descendants, read_scene, scale_to_screen, write_scene

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
TITLE = os.path.join(ROOT, "resources", "scenes", "Title.json")
# The title scene's own objects stay below these ids.
TITLE_FIRST_ID = 2000
# The prologue's old nickname panel, which the popup's input replaced.
PROLOGUE_STAND_IN = "NickInput"
PROLOGUE_STAND_IN_FIELDS = ("nickInput", "nickField", "registerError")
# One sub-block per notice kind, by element: 0 the farm tutorial's end, 3 the account
# link, 4 the account conflict; 1 and 2 are kept empty so the kinds keep their places.
NOTICE_BLOCKS = 5


def nick_layout(lay, base_id, pid, centre, fields):
    """Guide, field and the two buttons; the buttons' places are set when it opens."""
    cx, cy = centre
    guide = lay.text("nickGuideT", base_id, (cx, cy + 160), (780, 120), 28)
    field = lay.add("nickField", base_id, (cx, cy + 20), (700, 90),
                    [("Image", {}), ("InputField", {"text": ""})])
    ok = lay.button("nickConfirm", base_id, (cx, cy - 200), (300, 100), pid, "RunConfirm")
    cancel = lay.button("nickCancle", base_id, (cx, cy - 200), (300, 100), pid, "RunCancle", active=False)
    fields.update({
        "nickGuideT": {"ref": lay.comp(guide, "Text")},
        "nickField": {"ref": lay.comp(field, "InputField")},
        "nickConfirm": {"ref": lay.comp(ok, "Button")},
        "nickCancle": {"ref": lay.comp(cancel, "Button")},
    })


def notice_layout(lay, base_id, pid, centre, fields):
    """Title, the sub-blocks (texts first, in the order the notice fills them) and the button."""
    cx, cy = centre
    title = lay.text("alarmT", base_id, (cx, cy + 250), (780, 60), 32)
    blocks = [lay.add(f"alarmSubTs{i}", base_id, (cx, cy), (800, 400), active=False) for i in range(NOTICE_BLOCKS)]
    for i, n in ((0, 2), (3, 1), (4, 3)):
        for k in range(n):
            lay.text(f"alarmText{k}", blocks[i]["id"], (cx, cy + 140 - 110 * k), (760, 100), 26)
    # The conflict's two choices, each under the text that describes it.
    conflict = blocks[4]["id"]
    lay.button("googleFirst", conflict, (cx - 200, cy + 60), (300, 60), pid, "AccountLinkGoogleFirst", label=False)
    lay.button("guestFirst", conflict, (cx + 200, cy - 50), (300, 60), pid, "AccountLinkGusetFirst", label=False)
    button = lay.button("noticeBtn", base_id, (cx, cy - 230), (300, 100), pid, "RunNotice")
    fields.update({
        "alarmT": {"ref": lay.comp(title, "Text")},
        "alarmSubTs": [{"ref": b["id"]} for b in blocks],
        "noticeBtn": {"ref": lay.comp(button, "Button")},
    })


def popup_layouts(lay, layouts, pid, centre, fields):
    nick_layout(lay, layouts["nickBase"]["id"], pid, centre, fields)
    notice_layout(lay, layouts["noticeBase"]["id"], pid, centre, fields)


def drop_prologue_stand_in(objects):
    """The prologue's objects without the old nickname panel, and its controller's fields without it."""
    old = descendants(objects, [o["id"] for o in objects if o["name"] == PROLOGUE_STAND_IN])
    kept = [o for o in objects if o["id"] not in old]
    for o in kept:
        for c in o.get("components", []):
            if c["type"] == "PrologueControl":
                for name in PROLOGUE_STAND_IN_FIELDS:
                    c.get("fields", {}).pop(name, None)
    return kept


def title_box(lay, canvas_id):
    """One button and three blocks, each the parent of its text."""
    cx, cy = 540, 960
    box = lay.add("TitleMessageBox", canvas_id, (cx, cy), (800, 420),
                  [("Image", {"color": [0.1, 0.1, 0.1, 0.9]}), ("TitleMessageBox", None)], active=False)
    bid = box["id"]
    texts = {}
    for block, text in (("construntMsg", "constructCommentT"), ("errorMsg", "errorCommentT"),
                        ("updateMsg", "updatedCommentT")):
        holder = lay.add(block, bid, (cx, cy + 50), (760, 240), active=False)
        texts[text] = {"ref": lay.comp(lay.text(text, holder["id"], (cx, cy + 50), (740, 220), 26), "Text")}
    ok = lay.button("confirmBtn", bid, (cx, cy - 140), (260, 90), bid, "RunConfirm", label=False)
    label = lay.text("btnT", ok["id"], (cx, cy - 140), (240, 80))
    texts["btnT"] = {"ref": lay.comp(label, "Text")}
    next(c for c in box["components"] if c["type"] == "TitleMessageBox")["fields"] = texts
    return lay.comp(box, "TitleMessageBox")


def rewrite_title(layout_class):
    objects, canvas = read_scene(TITLE)
    old = descendants(objects, [o["id"] for o in objects if o["name"] in ("MsgBox", "TitleMessageBox")])
    kept = [o for o in objects if o["id"] not in old]
    scale_to_screen(kept, TITLE_FIRST_ID)
    lay = layout_class()
    lay.next_id = TITLE_FIRST_ID
    box = title_box(lay, canvas["id"])
    for o in kept:
        for c in o.get("components", []):
            if c["type"] == "BundleAssetPatchDev":
                c["fields"].pop("titleMsgText", None)
                c["fields"]["titleMsgBox"] = {"ref": box}
    write_scene(TITLE, kept + lay.objects)
