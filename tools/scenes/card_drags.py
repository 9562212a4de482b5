"""Drag handlers of the hub's cards and buttons: the garden bag's plant buttons (the
lobby), with one drag image each layout shares. Used by ui_layouts.py."""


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
    base = next(o for o in lay.objects if o["name"] == "baseButton" and o.get("parent") is not None
                and any(p["id"] == o["parent"] and p["parent"] == panel["id"] for p in lay.objects))
    image = lay.add("dragImg", panel["id"], (0, 0), (120, 120), [("Image", {"raycastTarget": False})], active=False)
    add_drag(lay, base, 2, image)
