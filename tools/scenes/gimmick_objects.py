"""Gimmick objects shared by the gimmick templates and the zone scenes.

Each builder takes an id source and returns the object list, its root first. A
gimmick carries its reaction template as an inactive child: the pieces it shatters
into (blown apart, then removed), or the changed copy that bursts after a moment.
"""

DESTRUCT, LUCKY_BOX, CHANGE, SPAWN_TRIGGER = 1, 2, 3, 4
EXPLODE, MOTION = 0, 1


def ref(obj):
    return {"ref": obj["id"]}


class Builder:
    def __init__(self, new_id):
        self.new_id = new_id
        self.objects = []

    def add(self, name, parent=None, pos=(0, 0, 0), components=(), tag=None, active=True):
        obj = {"id": self.new_id(), "name": name, "transform": {"position": list(pos)}, "components": []}
        if parent is not None:
            obj["parent"] = parent["id"]
        if tag:
            obj["tag"] = tag
        if not active:
            obj["active"] = False
        for ctype, fields in components:
            comp = {"type": ctype, "id": self.new_id()}
            if fields:
                comp["fields"] = fields
            obj["components"].append(comp)
        self.objects.append(obj)
        return obj


def shattered(b, parent, name):
    """Pieces blown apart by the reaction and removed 1.5 s later."""
    obj = b.add(name + "_shattered", parent, active=False,
                components=[("ExplodeShatter", {"rType": EXPLODE, "minForce": 2, "maxForce": 5, "radius": 2,
                                                "destroyDelay": 1.5})])
    for n, (x, z) in enumerate(((-0.3, -0.3), (0.3, -0.3), (0, 0.3))):
        b.add(f"piece{n}", obj, (x, 0.4, z), [("Rigidbody", {"mass": 0.5}), ("MeshRenderer", None)])
    return obj


def changed(b, parent, name):
    """The changed look, shown for a moment and then burst."""
    return b.add(name + "_changed", parent, active=False,
                 components=[("ExplodeShatter", {"rType": MOTION, "destroyDelay": 0.5}), ("MeshRenderer", None)])


def gimmick(new_id, name, atype, pos=(0, 0, 0), parent=None, g_index=0, g_step=0, trigger=None):
    """A gimmick; `trigger` (unit id, rank, count) makes it release that ally."""
    b = Builder(new_id)
    root = b.add(name, parent, pos, [("BoxCollider", {"center": [0, 0.6, 0], "size": [1.2, 1.2, 1.2]}),
                                     ("MeshRenderer", None)], tag="Gimmick")
    marker = b.add("marker", root, active=False, components=[("DecalProjector", {"material": "marker"})])
    fields = {"aType": atype, "gIndex": g_index, "gStep": g_step, "marker": ref(marker)}
    if atype in (DESTRUCT, SPAWN_TRIGGER):
        fields["actionObject"] = ref(shattered(b, root, name))
    elif atype == CHANGE:
        fields["actionObject"] = ref(changed(b, root, name))
    root["components"].append({"type": "GimmickControl", "id": new_id(), "fields": fields})
    if trigger:
        unit, rank, count = trigger
        point = b.add("spawnPos", root, (0, 0, 1.5))
        root["components"].append({"type": "SpawnTrigger", "id": new_id(),
                                   "fields": {"spawnId": unit, "spawnRank": rank, "spawnNum": count,
                                              "spawnPos": ref(point)}})
    return b.objects


def scenery(new_id, name, pos, parent=None):
    """A bush that shatters when a unit runs into it."""
    b = Builder(new_id)
    root = b.add(name, parent, pos, [("BoxCollider", {"isTrigger": True, "center": [0, 0.75, 0],
                                                      "size": [1.5, 1.5, 1.5]}), ("MeshRenderer", None)])
    pieces = shattered(b, root, name)
    root["components"].append({"type": "DecoMeshReaction", "id": new_id(), "fields": {"actionObject": ref(pieces)}})
    return b.objects
