#!/usr/bin/env python3
"""Writes the shared effect templates into resources/Effect/.

The water-step effects of the zones (one per ground kind, "Effect/floor/<name>"), the
trace a unit leaves where it teleported from ("Effect/action/teleportRemain"), the skill
and basic-attack effects ("Effect/skill/<name>") and the traps ("Effect/trap/<name>").
A skill effect is a launcher with its actor template as an inactive child; the actor's
sphere gives a row's spacing and a trap's area. Run it after editing.
"""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "Effect")

# name: (material, start colour); a step effect plays while the unit walks.
FLOOR = {
    "footStep": ("dust", [0.75, 0.68, 0.55, 0.8]),
    "waterStep": ("splash", [0.7, 0.85, 1.0, 0.8]),
    "sandStep": ("dust", [0.93, 0.8, 0.55, 0.8]),
    "leafStep": ("leaf", [0.45, 0.8, 0.3, 0.9]),
    "blindStep": ("mist", [0.95, 0.92, 0.7, 0.6]),
    "swampStep": ("mud", [0.4, 0.35, 0.25, 0.9]),
}


def particle_template(name, material, colour, duration, loop, play_on_awake):
    return {"objects": [{
        "id": 1, "name": name,
        "components": [{"type": "ParticleSystem", "id": 2, "fields": {
            "duration": duration, "loop": loop, "playOnAwake": play_on_awake,
            "startColor": colour, "material": material}}],
    }]}


# Launch pattern and actor motion values (SkillAction::ActorType, BulletAction::MoveType).
SIMPLE, DIFFUSION, MULTY_STRAIT, CHAIN, ARC, DIFFUSION_ARC = 101, 102, 103, 104, 201, 203
LOCATION, FORWARD_LINE, SELF_NOVA, CHAIN_RAY = 301, 303, 304, 401
MULTY_DIFFUSION, ROLLING_TARGET, SPAWN_BULLET, SELF_LAUNCHER, MULTY_RAY = 105, 202, 302, 305, 402
SHOOTING, HOWITZER, SPAWN, BEAM, TRAP = 10, 30, 50, 90, 100
SELF_STRAIT, SKYFALL, ROLLING, JUMPING, FORWARD, BOOMERANG, PULL_UP = 11, 20, 40, 60, 70, 80, 91
# Motions whose actors hit by touching a unit: a trigger sphere on a kinematic body.
CONTACT = (SHOOTING, HOWITZER, SELF_STRAIT, SKYFALL, ROLLING, JUMPING, FORWARD, BOOMERANG)
# Motions that draw a bolt between two units and land their hits along it.
RAYS = (BEAM, PULL_UP)

# name: (pattern, actors, seconds between actors, motion, chase, sphere radius, colour)
SKILLS = {
    "skill_fire": (SIMPLE, 1, 0.0, SHOOTING, True, 0.3, [1.0, 0.45, 0.1, 1.0]),
    "skill_dark": (CHAIN_RAY, 3, 0.1, BEAM, False, 0.2, [0.45, 0.2, 0.6, 1.0]),
    "skill_heal": (SELF_NOVA, 1, 0.0, SPAWN, False, 1.0, [0.4, 1.0, 0.5, 1.0]),
    "buff_aura": (SELF_NOVA, 1, 0.0, SPAWN, False, 1.0, [1.0, 0.9, 0.4, 1.0]),
    "relic_fx": (LOCATION, 1, 0.0, SPAWN, False, 0.5, [0.9, 0.8, 1.0, 1.0]),
    "skill_cactus": (MULTY_STRAIT, 3, 0.0, FORWARD, False, 0.25, [0.5, 0.8, 0.3, 1.0]),
    "skill_sunflower": (FORWARD_LINE, 1, 0.05, SPAWN, False, 0.5, [1.0, 0.85, 0.2, 1.0]),
    "skill_tulip": (DIFFUSION_ARC, 3, 0.1, HOWITZER, False, 0.4, [1.0, 0.5, 0.8, 1.0]),
}
# The attacks of the launch plants and monsters: (pattern, actors, seconds between actors,
# motion, chase, sphere radius, colour, launcher fields, actor fields). A shot that leaves
# a unit standing on the ground touches the ground at once: all but the homing shots (which
# ignore it for their first 2 s) and the fall pass over it.
OVER_GROUND = {"isStraitGround": False}
LAUNCHES = {
    # Three homing ice shards fanned out backward, then curling in on the target.
    "skill_ice": (DIFFUSION, 3, 0.1, SHOOTING, True, 0.3, [0.6, 0.85, 1.0, 1.0], {}, {"moveSpeed": 6}),
    # A thorn that leaps on to two more enemies near the first.
    "skill_rose": (CHAIN, 1, 0.0, SHOOTING, True, 0.3, [1.0, 0.3, 0.4, 1.0], {"maxChainHit": 3}, {"moveSpeed": 6}),
    # A spore ball lobbed at the target's feet.
    "skill_mushroom": (ARC, 1, 0.0, HOWITZER, False, 0.4, [0.8, 0.5, 0.7, 1.0], {}, OVER_GROUND),
    # A volley of three level needles that pierce everything in their line.
    "skill_needles": (SIMPLE, 3, 0.15, SELF_STRAIT, False, 0.3, [0.9, 0.9, 0.5, 1.0], {"usePiericing": True},
                      {"moveSpeed": 6, "limitRange": 8, **OVER_GROUND}),
    # Thorns fanned out backward that curl in on the target and on up to two enemies near it.
    "skill_thorns": (MULTY_DIFFUSION, 3, 0.1, SHOOTING, True, 0.3, [0.7, 0.8, 0.4, 1.0], {}, {"moveSpeed": 6}),
    # A seed pod that bounces on three times through whatever stands in its way.
    "skill_boulder": (ROLLING_TARGET, 1, 0.0, ROLLING, False, 0.5, [0.6, 0.45, 0.3, 1.0],
                      {"maxChainHit": 3, "usePiericing": True, "arcAngle": 45}, {"camDither": 0.1, **OVER_GROUND}),
    # A seedling that hops to the target (a hop lands on it within 3 m) and bursts there.
    "skill_hopper": (SPAWN_BULLET, 1, 0.0, JUMPING, False, 0.4, [0.5, 0.9, 0.6, 1.0], {"arcAngle": 50},
                     {"maxHitNum": 3, "camDither": 0.05, **OVER_GROUND}),
    # A petal boomerang that cuts through the target on the way out and back.
    "skill_boomerang": (SELF_LAUNCHER, 1, 0.0, BOOMERANG, False, 0.4, [1.0, 0.55, 0.3, 1.0], {"usePiericing": True},
                        {"moveSpeed": 4, **OVER_GROUND}),
    # Vines from the plant to two enemies that drag them in over one and a half seconds.
    "skill_vine": (MULTY_RAY, 2, 0.1, PULL_UP, False, 0.2, [0.35, 0.7, 0.3, 1.0], {"customLoopDelay": 1.5}, {}),
    # A row of three spines shot straight ahead.
    "skill_spines": (MULTY_STRAIT, 3, 0.0, FORWARD, False, 0.25, [0.5, 0.7, 0.9, 1.0], {}, OVER_GROUND),
    # Spores lobbed at the target and at points scattered around it.
    "skill_spores": (DIFFUSION_ARC, 3, 0.1, HOWITZER, False, 0.4, [0.7, 0.6, 0.4, 1.0], {"arcAngle": 45},
                     OVER_GROUND),
    # A quake that bursts under the target's feet.
    "skill_quake": (SELF_NOVA, 1, 0.0, SPAWN, False, 1.0, [0.6, 0.5, 0.35, 1.0], {}, {}),
    # A burning seed that falls from the sky on the target.
    "skill_meteor": (LOCATION, 1, 0.0, SKYFALL, False, 0.5, [1.0, 0.5, 0.2, 1.0], {},
                     {"moveSpeed": 14, "rotWeight": 0.5, "camDither": 0.2}),
}
# Basic attacks of the unit tables: one homing shot in the unit's colour.
SHOTS = {
    "mon_0": [0.6, 0.9, 0.4, 1.0], "mon_2": [0.5, 0.7, 1.0, 1.0], "mon_4": [0.9, 0.6, 0.3, 1.0],
    "mon_6": [0.7, 0.4, 0.9, 1.0], "mon_8": [1.0, 0.4, 0.3, 1.0], "mon_10": [0.4, 0.4, 0.5, 1.0],
    "bullet_cactus": [0.5, 0.8, 0.3, 1.0], "bullet_mushroom": [0.8, 0.5, 0.7, 1.0],
    "bullet_rose": [1.0, 0.3, 0.4, 1.0], "bullet_sunflower": [1.0, 0.85, 0.2, 1.0],
    "bullet_tulip": [1.0, 0.5, 0.8, 1.0],
}
# The clips of a hopping body: a hop (the "run" of its flight) and the pause between hops.
HOP_CLIPS = [{"name": "idle", "length": 1.0, "loop": True, "value": 0, "events": []},
             {"name": "run", "length": 0.5, "loop": True, "value": 1, "events": []}]
# Trap kinds 1 to 7, in order: (name, area radius, colour).
TRAPS = [
    ("trapFireA", 1.2, [1.0, 0.4, 0.1, 1.0]), ("trapIceA", 1.2, [0.6, 0.85, 1.0, 1.0]),
    ("trapSpikeA", 1.0, [0.7, 0.7, 0.7, 1.0]), ("trapPoisonA", 1.4, [0.5, 0.9, 0.3, 1.0]),
    ("trapSlowA", 1.6, [0.4, 0.6, 0.9, 1.0]), ("trapBlindA", 1.4, [0.95, 0.92, 0.7, 1.0]),
    ("trapCurseA", 1.2, [0.5, 0.2, 0.6, 1.0]),
]


def launcher_template(name, pattern, actors, delay, motion, chase, radius, colour, duration=0.6, launcher_fields=None,
                      actor_fields=None):
    """A launcher with its actor: the flight effect, the explosion it ends with, and by
    motion kind a kinematic body (flying shots hit by contact), a trigger volume (none for
    blasts and beams, whose hits are their own) and the bolt of a beam."""
    launcher = {"actorType": pattern, "actorCount": actors, "delayTime": delay, "useChase": chase,
                "actorObj": {"ref": 10}}
    if motion == HOWITZER:
        launcher["arcAngle"] = 45  # the throw's launch angle; without one an arc lands where it starts
    launcher.update(launcher_fields or {})
    bullet = {"moveType": motion, "duTime": duration, "bulletEff": {"ref": 13}, "explosionEff": {"ref": 15},
              "camDither": 0.1 if motion == HOWITZER else 0.0}
    if motion == TRAP:
        # A trap lies on the ground: touching it is no landing, which would lay a trap
        # again where a trap layer's shots land.
        bullet["isStraitGround"] = False
    bullet.update(actor_fields or {})
    actor = [{"type": "BulletAction", "id": 11, "fields": bullet}]
    if motion not in (SPAWN,) + RAYS:
        actor.append({"type": "SphereCollider", "id": 12, "fields": {"isTrigger": True, "radius": radius}})
    if motion in CONTACT:
        actor.append({"type": "Rigidbody", "id": 17, "fields": {"useGravity": False, "isKinematic": True}})
    objects = [
        {"id": 1, "name": name, "components": [{"type": "SkillAction", "id": 2, "fields": launcher}]},
        {"id": 10, "name": "actor", "parent": 1, "active": False, "components": actor},
        {"id": 13, "name": "bulletEff", "parent": 10, "components": [
            {"type": "ParticleSystem", "id": 14, "fields": {
                "duration": duration, "loop": False, "playOnAwake": False, "startColor": colour,
                "material": name}}]},
        {"id": 15, "name": "explosionEff", "parent": 10, "components": [
            {"type": "ParticleSystem", "id": 16, "fields": {
                "duration": 0.5, "loop": False, "playOnAwake": False, "startColor": colour,
                "material": name + "_hit"}}]},
    ]
    if motion in RAYS:
        bullet["bulletObj"] = {"ref": 18}
        objects.append({"id": 18, "name": "bulletObj", "parent": 10, "components": [
            {"type": "LineEffect", "id": 19}]})
    if motion == JUMPING:
        # The hopper's body: it runs through each hop and stands between them.
        bullet["bulletObj"] = {"ref": 18}
        objects.append({"id": 18, "name": "bulletObj", "parent": 10, "components": [
            {"type": "Animation", "id": 19, "fields": {"clips": HOP_CLIPS, "clip": "idle"}}]})
    return {"objects": objects}


def write(path, document):
    full = os.path.join(OUT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(document, f, indent=2)
        f.write("\n")


def main():
    for name, (material, colour) in FLOOR.items():
        write("floor/" + name, particle_template(name, material, colour, 1.0, True, False))
    write("action/teleportRemain",
          particle_template("teleportRemain", "teleportTrace", [0.6, 0.9, 1.0, 1.0], 1.5, False, True))
    for name, (pattern, actors, delay, motion, chase, radius, colour) in SKILLS.items():
        write("skill/" + name, launcher_template(name, pattern, actors, delay, motion, chase, radius, colour))
    for name, (pattern, actors, delay, motion, chase, radius, colour, launcher, actor) in LAUNCHES.items():
        write("skill/" + name, launcher_template(name, pattern, actors, delay, motion, chase, radius, colour,
                                                 launcher_fields=launcher, actor_fields=actor))
    for name, colour in SHOTS.items():
        write("skill/" + name, launcher_template(name, SIMPLE, 1, 0.0, SHOOTING, True, 0.3, colour))
    for name, radius, colour in TRAPS:
        write("trap/" + name, launcher_template(name, SELF_NOVA, 1, 0.0, TRAP, False, radius, colour, 5.0))


if __name__ == "__main__":
    main()
