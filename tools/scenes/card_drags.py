"""Drag handlers of the hub's cards and buttons: the garden bag's plant buttons (the
lobby) and the battle deck bar's unit cards (the battle scene), each set sharing one
drag image. Used by ui_layouts.py."""


def pointer_events(drag_id):
    """Press, move and release of the object call its drag handler."""
    return {event: [{"target": {"ref": drag_id}, "method": method}]
            for event, method in (("onDown", "Down"), ("onDrag", "Drag"), ("onUp", "Up"), ("onDragEnd", "DragEnd"))}


def add_drag(lay, obj, drag_type, image):
    drag_id = lay.new_id()
    obj["components"].append({"type": "ItemDrag", "id": drag_id,
                              "fields": {"dragType": drag_type, "img": {"ref": image["id"]}}})
    obj["components"].append({"type": "PointerHandlers", "id": lay.new_id(), "fields": pointer_events(drag_id)})


def plant_drag(lay, editor_id):
    """The bag's template button drags onto the garden's cells; its copies keep that."""
    panel = next(o for o in lay.objects if any(c["id"] == editor_id for c in o.get("components", [])))
    parents = {o["id"]: o.get("parent") for o in lay.objects}

    def under_panel(oid):
        while oid is not None and oid != panel["id"]:
            oid = parents.get(oid)
        return oid == panel["id"]

    base = next(o for o in lay.objects if o["name"] == "baseButton" and under_panel(o["id"]))
    image = lay.add("dragImg", panel["id"], (0, 0), (120, 120), [("Image", {"raycastTarget": False})], active=False)
    add_drag(lay, base, 2, image)


def card_template(lay, parent_id, image):
    """The deck bar's card: face, texts, count badge, cover, stars and selection frame,
    with its record, pumps, spawner and drag handler. The deck panel copies it."""
    card = lay.add("unitSlot", parent_id, (132, 300), (200, 200), [("Image", {})])
    cid = card["id"]
    face = lay.image("faceImg", cid, (132, 310), (160, 160))
    face["components"][-1]["fields"]["raycastTarget"] = False
    level = lay.text("unitLevel", cid, (132, 220), (180, 36), 22)
    badge = lay.image("capBadge", cid, (200, 370), (56, 40), (0, 0, 0, 0.6))
    count = lay.text("unitCap", badge["id"], (200, 370), (56, 40), 22)
    group = lay.text("groupNumT", cid, (70, 370), (60, 36), 22)
    cover = lay.image("coolImg", cid, (132, 300), (200, 200), (0, 0, 0, 0.6), active=True)
    cover["components"][-1]["fields"].update({"raycastTarget": False, "fillAmount": 0})
    spark = lay.image("spark", cid, (132, 300), (200, 200), (1, 0.9, 0.4, 0.6))
    select = lay.add("selectBase", cid, (132, 300), (210, 210),
                     [("Image", {"raycastTarget": False}), ("FractureControl", {"loopAction": 2, "rPole": 2})],
                     active=False)
    stars = [lay.image(f"ratings{i}", cid, (92 + 20 * i, 395), (18, 18)) for i in range(5)]

    def ref(obj, ctype):
        return {"ref": lay.comp(obj, ctype)}

    param_id, slot_id = lay.new_id(), lay.new_id()
    face_ref = ref(face, "Image")
    card["components"] += [
        {"type": "SlotParam", "id": param_id},
        {"type": "Slot", "id": slot_id, "fields": {
            "uType": 0, "slotParam": {"ref": param_id}, "faceImg": face_ref, "unitLevel": ref(level, "Text"),
            "unitCap": ref(count, "Text"), "groupNumT": ref(group, "Text"), "coolImg": ref(cover, "Image"),
            "spark": ref(spark, "Image"), "selectBase": {"ref": select["id"]},
            "ratings": [ref(s, "Image") for s in stars]}},
        {"type": "UIEffect", "id": lay.new_id(), "fields": {"targetIcon": face_ref}},
        {"type": "UIDeco", "id": lay.new_id(), "fields": {"currentType": 3, "targetIcon": face_ref}},
        {"type": "CompanionSpawner", "id": lay.new_id()},
    ]
    add_drag(lay, card, 0, image)
    return card


def deck_bar(lay, hub_id, fields):
    """The battle's deck panel along the bottom of the screen; the hub lays it out and
    fills it when the battle scene starts."""
    bar = lay.add("Inventory", hub_id, (540, 250), (1080, 500), active=False)
    image = lay.add("dragImg", hub_id, (0, 0), (160, 160), [("Image", {"raycastTarget": False})], active=False)
    card = card_template(lay, bar["id"], image)
    inventory_id = lay.new_id()
    bar["components"].append({"type": "Inventory", "id": inventory_id,
                              "fields": {"useType": 0, "baseUnit": {"ref": card["id"]}}})
    fields["inven"] = {"ref": inventory_id}
    deck_pages(lay, hub_id, bar)


def deck_pages(lay, hub_id, bar):
    """The deck bar's pages, one deck each, lie a screen width apart: the bar itself is
    paged by the back and next buttons above it, under a row of page dots; the page shown
    when the countdown ends is the deck that fights. The buttons stay off the bar so
    they do not move with it; the control shows them when the bar is laid out."""
    # At the screen's edges, clear of the pre-battle board's start buttons in the middle;
    # the dots take no presses.
    pages = lay.add("deckPages", hub_id, (540, 440), (1080, 60))
    pid = pages["id"]
    row = lay.add("pageDots", pid, (540, 440), (200, 40))
    dot = lay.image("pageDot", row["id"], (540, 440), (30, 30), (0.6, 0.6, 0.6, 1))
    dot["components"][-1]["fields"]["raycastTarget"] = False
    control_id = lay.new_id()
    calls = {}
    for name, x, method in (("backBtn", 60, "SetPageBack"), ("nextBtn", 1020, "SetPageNext")):
        button = lay.add(name, pid, (x, 440), (100, 60),
                         [("Image", {}), ("Button", {"onClick": [{"target": {"ref": control_id}, "method": method}]})],
                         active=False)
        lay.add("label", button["id"], (x, 440), (80, 50),
                [("Text", {"text": "<" if method == "SetPageBack" else ">", "fontSize": 36, "raycastTarget": False})])
        calls[name] = {"ref": lay.comp(button, "Button")}
    bar["components"].append({"type": "DragScreenControl", "id": control_id, "fields": {
        "uType": 4, "targetGroup": {"ref": bar["id"]}, "dragPoint": {"ref": dot["id"]},
        "activeColor": [1, 0.85, 0.3, 1], **calls}})
