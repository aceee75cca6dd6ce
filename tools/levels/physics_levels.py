"""The physics levels that tools/levels/make-levels.py writes: the sling at a target, basketball, the
cannon and the popcorn pot filling zones, the contagion spreading through a pile, and the runner in the
garden. Each family's scenes are named after it (SlingTarget1, Basketball1, ...).

Built with the frame's own helpers, which make-levels.py hands over with use() before it builds.

Layout: the camera's half height is 5 and the playfield about 5.6 wide; the HUD covers y above about
2.4 and the foot buttons the corners below y -4.1, so every control sits between them.
"""

import math

# The helpers of make-levels.py these levels build with.
HELPERS = ("obj", "comp", "picture", "manager", "look", "PIECE_LAYER", "LOOKS", "ART")


def use(frame):
    """Takes the frame's helpers from the make-levels module and adds the pictures of these levels."""
    globals().update({name: getattr(frame, name) for name in HELPERS})
    LOOKS.update(PHYSICS_LOOKS)


# (demo picture, tint, scale) and (art kit picture, scale), as in make-levels.py's LOOKS.
PHYSICS_LOOKS = {
    "sling fork": (("card", [0.55, 0.36, 0.2, 1], 0.3), ("art/props/sling_fork.png", 0.6)),
    "stone": (("circle", [0.55, 0.56, 0.6, 1], 0.5), ("art/props/stone.png", 0.8)),
    "target": (("circle", [0.91, 0.3, 0.28, 1], 1.0), ("art/props/target.png", 0.8)),
    "dot": (("circle", [1, 1, 1, 1], 0.25), ("art/props/dot.png", 1.0)),
    "brick wall": (("square", [0.75, 0.35, 0.25, 1], 2.0), ("art/props/brick_wall.png", 0.6)),
    "ground": (("square", [0.45, 0.7, 0.35, 1], 4.0), ("art/props/ground.png", 1.2)),
    "basketball": (("circle", [0.95, 0.5, 0.2, 1], 0.6), ("art/props/basketball.png", 0.5)),
    "hoop": (("square", [0.95, 0.95, 0.95, 1], 1.6), ("art/props/hoop.png", 0.7)),
    "hoop net": (("card", [1, 1, 1, 0.8], 0.3), ("art/props/hoop_net.png", 0.7)),
    "launcher cup": (("pill", [0.36, 0.42, 0.56, 1], 0.6), ("art/props/launcher_cup.png", 0.8)),
    "catch net": (("pill", [0.2, 0.65, 0.65, 1], 2.0), ("art/props/catch_net.png", 1.1)),
    "popcorn pot": (("square", [0.9, 0.3, 0.3, 1], 2.0), ("art/props/popcorn_pot.png", 0.8)),
    "popcorn": (("cloud", [1, 0.97, 0.85, 1], 0.2), ("art/props/popcorn_1.png", 0.6)),
    "bowl": (("pill", [0.31, 0.52, 0.86, 1], 1.2), ("art/props/bowl.png", 0.9)),
    "cannon": (("square", [0.3, 0.32, 0.4, 1], 2.0), ("art/props/cannon.png", 0.7)),
    "cannon ball": (("circle", [0.25, 0.27, 0.35, 1], 0.35), ("art/props/cannon_ball.png", 0.6)),
    "tall jar": (("square", [0.7, 0.85, 0.95, 0.8], 3.0), ("art/props/jar.png", 0.7)),
    "tray": (("pill", [0.95, 0.75, 0.2, 1], 1.5), ("art/props/tray.png", 0.6)),
    "germ": (("circle", [1, 1, 1, 1], 0.4), ("art/props/germ.png", 0.7)),
    "tube": (("square", [0.7, 0.85, 0.95, 0.6], 3.0), ("art/props/tube.png", 1.0)),
    "ladybug": (("circle", [0.91, 0.3, 0.28, 1], 0.7), ("art/objects/ladybug.png", 0.6)),
    "flower": (("star", [0.95, 0.5, 0.68, 1], 0.8), ("art/objects/flower.png", 0.7)),
    "puddle": (("circle", [0.45, 0.7, 0.95, 1], 0.9), ("art/props/puddle.png", 0.9)),
    "hedge": (("square", [0.3, 0.6, 0.3, 1], 1.0), ("art/props/hedge.png", 0.8)),
    "gate": (("square", [0.62, 0.42, 0.26, 1], 1.0), ("art/props/gate.png", 0.8)),
    "flag": (("star", [1.0, 0.83, 0.3, 1], 0.8), ("art/props/flag.png", 0.7)),
    "arrow pad": (("circle", [0.31, 0.52, 0.86, 1], 0.9), ("art/ui/arrow_pad.png", 0.8)),
}

# Physics layers: the thrown, fired and running things that the answers count are on the piece layer;
# the contagion's healthy and infected balls have layers of their own.
HEALTHY_LAYER = 6
INFECTED_LAYER = 7
BAND = [0.45, 0.27, 0.15, 1]
INFECTED = [0.42, 0.8, 0.36, 1]
SOUND = {"pop": "sounds/popcorn_pop.wav", "boom": "sounds/cannon_boom.wav", "swish": "sounds/net_swish.wav"}


def bit(layer):
    return 1 << layer


def call(target, method, argument=None, component=None):
    made = {"target": target, "method": method}
    if component is not None:
        made["component"] = component
    if argument is not None:
        made["argument"] = argument
    return made


def body(kind="Dynamic", **fields):
    return comp("Body2D", bodyType=kind, **fields)


def sprite(role, size=1.0, order=10, **more):
    """A sprite on the object itself (no Picture child), for objects copied in numbers."""
    path, tint, scale = look(role, size)
    return scale, comp("SpriteRenderer", sprite=path, color=tint, sortingOrder=order, **more)


def decoration(name, position, role, size=1.0, order=5, scale=None, flip=False):
    """A picture alone; `scale` stretches it to (x, y) times its usual size."""
    path, tint, base = look(role, size)
    stretch = scale or (1, 1)
    fields = {"sprite": path, "color": tint, "sortingOrder": order}
    if flip:
        fields["flipX"] = True
    return {"name": name, "transform": {"position": position, "scale": [base * stretch[0], base * stretch[1]]},
            "components": [comp("SpriteRenderer", **fields)]}


def wall(name, position, size, role=None, order=4):
    """A static solid box, drawn with `role`'s picture stretched over it when given."""
    made = obj(name, position, [comp("BoxCollider", size=list(size))])
    if role is not None:
        path, tint, _ = look(role)
        picture_size = PICTURE_SIZES.get(role, (1, 1)) if ART else (1, 1)
        made["children"] = [{"name": "Picture",
                             "transform": {"scale": [size[0] / picture_size[0], size[1] / picture_size[1]]},
                             "components": [comp("SpriteRenderer", sprite=path, color=tint, sortingOrder=order)]}]
    return made


# World size of the art kit's pictures at scale 1 (100 pixels a unit), for stretching walls.
PICTURE_SIZES = {"brick wall": (1.28, 3.84), "ground": (5.12, 1.28), "hedge": (1.28, 1.28), "tray": (3.84, 0.96)}


def zone(name, position, size, components=(), layer=None):
    """A trigger area reporting what enters and stays in it."""
    made = obj(name, position, [comp("BoxCollider", size=list(size), isTrigger=True), comp("TriggerDetector")] +
               list(components))
    if layer is not None:
        made["layer"] = layer
    return made


def screen_walls():
    """Invisible walls just outside the letterboxed view, so that nothing leaves the playfield."""
    return obj("Screen Walls", components=[comp("CreateScreenColliders", colThickness=2, topPadding=1)])


def miss_answer(name, position, size):
    """An area whose every arrival of `watched` is a wrong answer: a miss, which loses the level."""
    return zone(name, position, size, [comp("CollisionPuzzleAnswer", detector=name, validTargets=[],
                                            detectionLayer=bit(PIECE_LAYER))])


def hit_answer(name, position, size, target, extra=(), children=(), radius=None):
    """The area the thrown or running thing must reach, with the answer animations on its picture."""
    collider = (comp("CircleCollider", radius=radius, isTrigger=True) if radius is not None else
                comp("BoxCollider", size=list(size), isTrigger=True))
    # The answer animations pop and shake the picture, so only an area with one has them.
    answer = {"detector": name, "validTargets": [target], "detectionLayer": bit(PIECE_LAYER)}
    reactions = []
    if children:
        answer["answerAnimator"] = name
        reactions = [comp("Animator", controller="animations/Answer.controller.json")]
    return obj(name, position, [collider, comp("TriggerDetector"), comp("CollisionPuzzleAnswer", **answer)] +
               reactions + list(extra), list(children))


def shots_label(position=(0, 900)):
    """The shots left, on a canvas of the level's own (the HUD is the shared frame's)."""
    return obj("Shots", components=[comp("Canvas", referenceResolution=[1080, 1920])], children=[
        obj("Shots Text", components=[
            comp("UiElement", anchorMin=[0.5, 0], anchorMax=[0.5, 0], anchoredPosition=list(position),
                 sizeDelta=[300, 90]),
            comp("TextLabel", text="0", fontSize=64, color=[0.17, 0.19, 0.29, 1], alignment="MiddleCenter",
                 pointerTarget=False)])])


# ---------------------------------------------------------------------------------------------
# Sling and basketball


def sling_rig(name, rest, projectile, power=2.5, reach=2.5, fork=True, ball_role="stone", ball_radius=0.22):
    """A sling whose pouch rests at `rest`: the fork (or nothing), two bands (drawn only with the fork),
    the aim marker, the pouch the finger drags and the projectile sitting in it (a kinematic body on
    the piece layer until thrown)."""
    rx, ry = rest
    base = name + "/"
    children = []
    if fork:
        children.append(decoration("Fork", [rx, ry - 0.55], "sling fork", order=6))
    band = BAND if fork else [1, 1, 1, 0]
    for side, dx, order in (("Left", -0.31, 8), ("Right", 0.31, 26)):
        children.append(obj(side + " Anchor", [rx + dx, ry], [
            comp("LineRenderer", points=[[rx + dx, ry, 0], [rx, ry, 0]], useWorldSpace=True, startWidth=0.15,
                 endWidth=0.05, startColor=band, endColor=band, sortingOrder=order)]))
    children += [obj("Release Point", [rx, ry]), obj("Spawn", [rx, ry]), obj("Aimer", [rx + 1, ry + 1])]
    ball_scale, ball_sprite = sprite(ball_role, order=20)
    ball = {"name": projectile, "transform": {"position": [0, 0, 0.5]}, "layer": PIECE_LAYER,
            "components": [body("Kinematic"), comp("CircleCollider", radius=ball_radius)],
            "children": [{"name": "Picture", "transform": {"scale": [ball_scale, ball_scale]},
                          "components": [ball_sprite]}]}
    children.append(obj("Pouch", [rx, ry], [comp("CircleCollider", radius=0.5, isTrigger=True),
                                            comp("TouchSelectable"), comp("TouchDrag")], [ball]))
    rig = obj(name, components=[comp("SlingShot", HandlesLineRenderers=[base + "Left Anchor", base + "Right Anchor"],
                                     HandleAnchorTrnsforms=[base + "Left Anchor", base + "Right Anchor"],
                                     DragHandle=base + "Pouch", ReleasePointTransform=base + "Release Point",
                                     ProjectileSpawnTransform=base + "Spawn", AimerTransform=base + "Aimer",
                                     ProjectileObject=base + "Pouch/" + projectile, Power=power,
                                     maxDistance=reach)], children=children)
    return rig


def dotted_arc(sling, rest, count=12):
    """The dotted arc of the throw: dots copied from an inactive template at the release point."""
    scale, dot = sprite("dot", order=30)
    return obj("Arc", list(rest), [comp("ProjectileTrajectory", Slingshot=sling, PointTemplate="Arc/Dot",
                                        PointNumber=count, InitialPointSize=0.8)],
               [{"name": "Dot", "active": False, "transform": {"scale": [scale, scale]}, "components": [dot]}])


def preview_dots(name, kind, sling, count, list_field, extra=None, at=None, order=30):
    """Dots that one of the previews places: `count` sprites listed in `list_field`, waiting at `at`."""
    dots = []
    for i in range(count):
        scale, dot = sprite("dot", 1.0 - 0.4 * i / count, order=order)
        dots.append({"name": "Dot %d" % (i + 1), "transform": {"scale": [scale, scale]}, "components": [dot]})
    fields = {"sling": sling, list_field: ["%s/Dot %d" % (name, i + 1) for i in range(count)]}
    fields.update(extra or {})
    return obj(name, None if at is None else list(at), [comp(kind, **fields)], dots)


def ground(y=-3.9):
    return wall("Ground", [0, y], [6.4, 0.6], "ground")


def sling_level(rest, target, radius, size, obstacles=(), arc=True):
    """A sling at `rest`, a target at `target` and what stands between them; a stone on the ground or
    past the right edge is a miss, which loses. The dotted arc or the sling dots show the throw."""
    # The sling dots stay where the last aim left them, so before the first they wait behind the stone.
    preview = (dotted_arc("Sling", rest) if arc else
               preview_dots("Sling Dots", "SlingLine", "Sling", 10, "spt", at=rest, order=18))
    return [
        manager("SequencePuzzleManager", sequencedAnswers=["Target"], wrongAnswers=["Miss", "Miss Right"],
                canLose=True),
        ground()] + list(obstacles) + [
        hit_answer("Target", list(target), None, "Sling/Pouch/Stone", radius=radius,
                   children=[picture("target", size)]),
        miss_answer("Miss", [0, -3.55], [7.0, 0.1]),
        miss_answer("Miss Right", [3.3, 0], [0.4, 12]),
        sling_rig("Sling", rest, "Stone", reach=3.0),
        preview,
    ]


def level_sling_near():
    """A sling and a target a short throw away; the dotted arc shows the shot."""
    return sling_level((-0.7, 0.0), (2.05, -2.6), 0.45, 0.9)


def level_sling_wall():
    """The target hides behind a brick wall: lob the stone over it; the sling dots show the throw."""
    return sling_level((-0.6, 0.3), (2.1, -2.9), 0.4, 0.8, [wall("Wall", [1.2, -2.8], [0.4, 1.6], "brick wall")],
                       arc=False)


def level_sling_high():
    """A target on a post: a steep throw with the dotted arc."""
    return sling_level((-1.0, 0.6), (2.0, -1.6), 0.4, 0.8, [wall("Post", [2.0, -2.85], [0.4, 1.5], "brick wall")])


def hoop(name, position, facing_left=True, scale=0.7):
    """The backboard and rim (their colliders on one object the net switches off while aiming), the
    swaying net under the rim and the scoring area just below it."""
    x, y = position
    side = 1 if facing_left else -1
    rim_y = y - 0.62 * scale
    half = 0.74 * scale
    colliders = obj("Hoop Collider", children=[
        obj("Board", [x + side * 0.58 * scale, y + 0.12 * scale], [comp("BoxCollider", size=[0.2, 1.5 * scale])]),
        obj("Rim Front", [x - side * half, rim_y], [comp("CircleCollider", radius=0.06)]),
        obj("Rim Back", [x + side * (half - 0.05), rim_y], [comp("CircleCollider", radius=0.06)]),
    ])
    net = {"name": "Hoop Net", "transform": {"position": [x, rim_y]},
           "components": [comp("Animator", controller="animations/Sway.controller.json")],
           "children": [decoration("Picture", [0, -0.45 * scale], "hoop net", order=22)]}
    board = decoration("Hoop Picture", [x, y], "hoop", order=6, flip=not facing_left)
    score = hit_answer("Hoop Score", [x, rim_y - 0.35], [0.5 * scale * 2 - 0.3, 0.25], "Launcher/Pouch/Ball",
                       extra=[comp("AudioSource", clip=SOUND["swish"], category="SoundEffect")])
    score["components"][2]["fields"]["onCorrectActions"] = [call("Hoop Score", "Play", component="AudioSource")]
    return [board, colliders, net, score]


def launcher(rest, facing=1):
    """The basketball launcher: a sling without a fork whose cup shows while the ball rests, the net
    band stretching while aiming, the aiming dots, and the catching net along the floor."""
    rx, ry = rest
    rig = sling_rig("Launcher", rest, "Ball", power=5.0, reach=2.4, fork=False, ball_role="basketball",
                    ball_radius=0.3)
    rig["components"].append(comp("BasketballNet", netLine="Launcher/Net Band", sling="Launcher",
                                  hoopCollider="Hoop Collider", hookpVisualSprite="Launcher/Cup",
                                  inNetDetector="Catch Net"))
    rig["children"] += [
        decoration("Cup", [rx, ry - 0.2], "launcher cup", order=7),
        obj("Net Band", [rx, ry], [comp("LineRenderer", points=[[rx, ry, 0], [rx, ry, 0]], useWorldSpace=True,
                                        startWidth=0.12, endWidth=0.3, startColor=[1, 1, 1, 0.9],
                                        endColor=[0.85, 0.9, 0.95, 0.9], sortingOrder=9)]),
    ]
    return [rig, preview_dots("Aim Dots", "TrajectoryBasketball", "Launcher", 9, "dots", {"separation": 0.06}),
            obj("Catch Net", [0, -3.7], [comp("BoxCollider", size=[7.0, 0.5], isTrigger=True),
                                         comp("TriggerDetector")],
                [decoration("Picture", [0, 0.15], "catch net", order=4)]),
            wall("Floor", [0, -4.4], [7.0, 0.6])]


def level_basketball_right():
    """Basketball: the hoop up on the right. Missed balls fall into the net and come back to the
    launcher for another shot, so the level cannot be lost."""
    return ([manager("SequencePuzzleManager", sequencedAnswers=["Hoop Score"], canLose=False), screen_walls()] +
            hoop("Hoop", (1.6, 0.9)) + launcher((-1.0, -1.3)))


def level_basketball_left():
    """Basketball: the hoop high on the left, the launcher on the right."""
    return ([manager("SequencePuzzleManager", sequencedAnswers=["Hoop Score"], canLose=False), screen_walls()] +
            hoop("Hoop", (-1.6, 1.3), facing_left=False) + launcher((1.0, -1.3)))


# ---------------------------------------------------------------------------------------------
# Cannon and popcorn


def fire_control(name, position, radius, spawner, children, more=(), sound=None):
    """The object the finger holds to fire: its press starts the spawner, its release stops it.
    Its components list the cannon manager before the spawner, so the manager hears the first count."""
    press = [call(spawner, "Tap")]
    if sound is not None:
        press.append(call(name, "Play", component="AudioSource"))
    components = [comp("CircleCollider", radius=radius, isTrigger=True)] + list(more)
    components.append(comp("PressActions", onPressBegin=press, onPressEnd=[call(spawner, "EndTap")]))
    if sound is not None:
        components.append(comp("AudioSource", clip=sound, category="SoundEffect"))
    return obj(name, list(position), components, children)


def popcorn_template():
    scale, look_sprite = sprite("popcorn", order=15)
    kernels = ["art/props/popcorn_%d.png" % i for i in (1, 2, 3)] if ART else []
    return {"name": "Kernel", "layer": PIECE_LAYER, "transform": {"scale": [scale, scale]},
            "components": [body(mass=0.6), comp("CircleCollider", radius=0.17 / scale), look_sprite,
                           comp("PopCornObject", sprites=kernels, useRandomSprite=bool(kernels)),
                           comp("AudioSource", clip=SOUND["pop"], category="SoundEffect", playOnStart=True, volume=0.5)]}


def bowl(name, x, y=-3.3):
    """A bowl on the floor: its rim and bottom are solid, its inside a zone."""
    return [decoration(name + " Picture", [x, y], "bowl", order=12),
            wall(name + " Left", [x - 0.78, y + 0.1], [0.12, 0.5]),
            wall(name + " Right", [x + 0.78, y + 0.1], [0.12, 0.5]),
            wall(name + " Bottom", [x, y - 0.42], [1.3, 0.12]),
            zone(name, [x, y - 0.1], [1.3, 0.5])]


def level_popcorn_bowls():
    """Hold the popcorn pot: kernels pop out every way; stop once both bowls have some. The shots
    label counts down; out of kernels with a bowl still empty loses."""
    pot = fire_control("Pot", (0, -2.2), 0.8, "Pot", [picture("popcorn pot")],
                       more=[comp("CannonManger", textBullets="Shots/Shots Text", fillAnswer="Bowls"),
                             comp("Spawner", template="Pot/Kernel", countCopies=40, delayBetwenSpawn=0.12,
                                  initForce=[0, 3], useRandomInitForce=True)],
                       sound=SOUND["boom"])
    pot["children"].append(popcorn_template())
    return ([manager("SequencePuzzleManager", sequencedAnswers=["Bowls"], canLose=True), screen_walls(),
             wall("Floor", [0, -3.9], [7.0, 0.4], "ground"),
             obj("Bowls", components=[comp("FillAnswer", detectors=["Left Bowl", "Right Bowl"],
                                           detectionLayer=bit(PIECE_LAYER), limitTimeColliding=2)])] +
            bowl("Left Bowl", -1.9) + bowl("Right Bowl", 1.9) + [pot, shots_label()])


def cannon(name, mouth, spawner_fields, template, more=(), scale=0.7):
    """A cannon whose object sits at its mouth (the spawner fires from there); the picture lies behind."""
    art = decoration("Picture", [-0.54 * scale, -0.4 * scale], "cannon", order=12)
    made = fire_control(name, mouth, 0.75, name, [art, template],
                        more=list(more) + [comp("Spawner", template=name + "/" + template["name"],
                                                **spawner_fields)], sound=SOUND["boom"])
    made["components"][0]["fields"]["offset"] = [-0.54 * scale, -0.4 * scale]
    return made


def cannon_ball(name="Ball", layer=None, role="cannon ball", radius=0.2, more=()):
    scale, ball = sprite(role, order=15)
    return {"name": name, "layer": PIECE_LAYER if layer is None else layer, "transform": {"scale": [scale, scale]},
            "components": [body(), comp("CircleCollider", radius=radius / scale), ball] + list(more)}


def level_cannon_jar():
    """Hold the cannon to lob balls into the jar until they reach its line; balls spilling into the tray
    count, and three there lose."""
    jar_x, floor = 1.2, -3.6
    return [
        manager("SequencePuzzleManager", sequencedAnswers=["Jar Full"], canLose=True), screen_walls(),
        wall("Floor", [0, floor - 0.2], [7.0, 0.4], "ground"),
        decoration("Jar Picture", [jar_x, floor + 0.9], "tall jar", order=18),
        wall("Jar Left", [jar_x - 0.56, floor + 0.8], [0.1, 1.6]),
        wall("Jar Right", [jar_x + 0.56, floor + 0.8], [0.1, 1.6]),
        obj("Jar Full", [jar_x, floor + 1.3], [comp("FillAnswer", detectors=["Jar Line"],
                                                    detectionLayer=bit(PIECE_LAYER), limitTimeColliding=2)]),
        zone("Jar Line", [jar_x, floor + 1.2], [0.9, 0.3]),
        decoration("Tray Picture", [2.35, floor + 0.1], "tray", order=3, scale=(0.45, 1)),
        zone("Tray", [2.35, floor + 0.2], [0.9, 0.4],
             [comp("CountCollisions", limitCollision=3, detector="Tray", answer="Jar Full",
                   detectionLayer=bit(PIECE_LAYER))]),
        cannon("Cannon", (-1.6, -2.4), {"countCopies": 24, "delayBetwenSpawn": 0.25, "initForce": [2.55, 5.6]},
               cannon_ball(), more=[comp("CannonManger", textBullets="Shots/Shots Text", fillAnswer="Jar Full")]),
        shots_label(),
    ]


def level_popcorn_jar():
    """The popcorn pot beside one tall bowl on the left: a gentle pot that pops to the left."""
    pot = fire_control("Pot", (1.4, -2.3), 0.8, "Pot", [picture("popcorn pot")],
                       more=[comp("CannonManger", textBullets="Shots/Shots Text", fillAnswer="Bowls"),
                             comp("Spawner", template="Pot/Kernel", countCopies=30, delayBetwenSpawn=0.15,
                                  initForce=[-2.2, 3.6])],
                       sound=SOUND["boom"])
    pot["children"].append(popcorn_template())
    return ([manager("SequencePuzzleManager", sequencedAnswers=["Bowls"], canLose=True), screen_walls(),
             wall("Floor", [0, -3.9], [7.0, 0.4], "ground"),
             obj("Bowls", components=[comp("FillAnswer", detectors=["Bowl"], detectionLayer=bit(PIECE_LAYER),
                                           limitTimeColliding=2)])] +
            bowl("Bowl", -1.0) + [pot, shots_label()])


# ---------------------------------------------------------------------------------------------
# Contagion


def germ(name, position, infected=False):
    """A ball of the contagion: it switches to its target layer on touching another ball and, once
    infected, hands its layer, its infection and its colour to every ball it touches."""
    scale, look_sprite = sprite("germ", order=15)
    color = INFECTED if infected else [1, 1, 1, 1]
    look_sprite["fields"]["color"] = color
    layer = INFECTED_LAYER if infected else HEALTHY_LAYER
    return {"name": name, "layer": layer, "transform": {"position": list(position), "scale": [scale, scale]},
            "components": [body(), comp("CircleCollider", radius=0.2 / scale), look_sprite,
                           comp("CannonBulletObject", detectionLayer=bit(HEALTHY_LAYER) | bit(INFECTED_LAYER),
                                layerOnCollisionIndex=layer, timeDelay=0.1),
                           comp("Infection", infected=infected, colorInfection=INFECTED),
                           comp("ChangeColorCollision", colorOnEnter=INFECTED)]}


def pile(prefix, left, bottom, columns, rows):
    """Balls in a packed pile, every other row shifted by a radius."""
    made = []
    for row in range(rows):
        shift = 0.0 if row % 2 == 0 else 0.2
        for column in range(columns - (row % 2)):
            made.append(germ("%s %d-%d" % (prefix, row + 1, column + 1),
                             [round(left + 0.2 + column * 0.4 + shift, 3), round(bottom + 0.2 + row * 0.35, 3)]))
    return made


def carrier_cannon(mouth, force, fill):
    carrier = germ("Carrier", [0, 0], infected=True)
    return cannon("Cannon", mouth, {"countCopies": 1, "delayBetwenSpawn": 0.2, "initForce": force}, carrier,
                  more=[comp("CannonManger", textBullets="Shots/Shots Text", fillAnswer=fill)])


def level_contagion_tray():
    """One infected ball fired into a pile in a box: the green spreads ball by ball; the level is won
    when infected balls reach both far corners."""
    left, right, floor = -0.6, 2.6, -3.6
    return ([manager("SequencePuzzleManager", sequencedAnswers=["Corners"], canLose=True), screen_walls(),
             wall("Floor", [0, floor - 0.2], [7.0, 0.4], "ground"),
             wall("Box Left", [left - 0.05, floor + 0.6], [0.1, 1.2], "hedge"),
             wall("Box Right", [right + 0.05, floor + 0.6], [0.1, 1.2], "hedge"),
             obj("Corners", components=[comp("FillAnswer", detectors=["Far Corner", "Back Corner"],
                                             detectionLayer=bit(INFECTED_LAYER), limitTimeColliding=2.5)]),
             zone("Far Corner", [right - 0.35, floor + 0.3], [0.5, 0.5]),
             zone("Back Corner", [left + 0.35, floor + 0.3], [0.5, 0.5])] +
            pile("Ball", left, floor, 8, 3) +
            [carrier_cannon((-1.9, -2.2), [2.6, 2.6], "Corners"), shots_label()])


def level_contagion_tube():
    """A carrier dropped into a tall tube of balls; the infection climbs to the top zone, which counts
    only infected balls."""
    cx, floor = 1.0, -3.6
    return ([manager("SequencePuzzleManager", sequencedAnswers=["Top"], canLose=True), screen_walls(),
             wall("Floor", [0, floor - 0.2], [7.0, 0.4], "ground"),
             decoration("Tube Picture", [cx, floor + 1.9], "tube", order=20, scale=(1.3, 1)),
             wall("Tube Left", [cx - 0.65, floor + 1.5], [0.1, 3.0]),
             wall("Tube Right", [cx + 0.65, floor + 1.5], [0.1, 3.0]),
             obj("Top", components=[comp("FillAnswer", detectors=["Tube Top", "Tube Bottom"],
                                         detectionLayer=bit(INFECTED_LAYER), limitTimeColliding=2.5)]),
             zone("Tube Bottom", [cx, floor + 0.3], [1.0, 0.4]),
             zone("Tube Top", [cx, floor + 1.95], [1.0, 0.4])] +
            pile("Ball", cx - 0.6, floor, 3, 6) +
            [carrier_cannon((-1.6, -2.6), [2.7, 6.8], "Top"), shots_label()])


# ---------------------------------------------------------------------------------------------
# Runner in the garden


def arrow(name, position, method, rotation):
    """A direction control: pressing it sends the runner one stretch that way."""
    path, tint, scale = look("arrow pad")
    return obj(name, list(position), [comp("CircleCollider", radius=0.42, isTrigger=True),
                                      comp("PressActions", onPressBegin=[call("Runner", method)])],
               [{"name": "Picture", "transform": {"scale": [scale, scale], "rotation": rotation},
                 "components": [comp("SpriteRenderer", sprite=path, color=tint, sortingOrder=40)]}])


def pad(y=-3.3):
    return [arrow("Up", [0, y + 0.5], "MoveUp", 0), arrow("Down", [0, y - 0.5], "MoveDown", 180),
            arrow("Left", [-0.95, y], "MoveLeft", 90), arrow("Right", [0.95, y], "MoveRight", -90)]


def runner(start):
    scale, look_sprite = sprite("ladybug", order=25)
    return [obj("Runner", components=[comp("RunnerObjectController", speed=1.5, movementDuration=0.6,
                                           targetBody="Ladybug", currentDirection="none")]),
            {"name": "Ladybug", "layer": PIECE_LAYER, "transform": {"position": list(start)},
             "components": [body(gravityScale=0, fixedRotation=True), comp("CircleCollider", radius=0.25)],
             "children": [{"name": "Picture", "transform": {"scale": [scale, scale]}, "components": [look_sprite]}]}]


def hedge(name, position, size):
    return wall(name, position, size, "hedge")


def level_garden_path():
    """Steer the ladybug to the flower round a hedge with the arrows. The puddle sends it back to the
    start; a yellow beetle flies from wall to wall, set off by its start velocity."""
    beetle_scale, beetle = sprite("ladybug", 0.6, order=24)
    beetle["fields"]["color"] = [1.0, 0.85, 0.3, 1]
    return ([manager("SequencePuzzleManager", sequencedAnswers=["Flower"], canLose=False), screen_walls(),
             obj("Start", [-1.8, -1.9])] + runner([-1.8, -1.9]) + [
        hedge("Hedge", [-1.15, -0.55], [3.32, 0.2]),
        hit_answer("Flower", [-1.8, 1.7], None, "Ladybug", radius=0.4, children=[picture("flower")]),
        obj("Puddle", [0.0, 0.8], [comp("CircleCollider", radius=0.4, isTrigger=True), comp("TriggerDetector"),
                                   comp("CheckPointManager", triggerDetector="Puddle", objectReturn="Ladybug",
                                        placeToReturn="Start")], [picture("puddle")]),
        {"name": "Beetle", "transform": {"position": [0.5, 2.3]},
         "components": [body(gravityScale=0, fixedRotation=True, linearDrag=0),
                        comp("CircleCollider", radius=0.2, sharedMaterial="physics/Bounce.json"),
                        comp("SetSpeedOnEnable", enableVelocity=[1.2, 0])],
         "children": [{"name": "Picture", "transform": {"scale": [beetle_scale, beetle_scale]}, "components": [beetle]}]},
    ] + pad())


def sunflower():
    """The flower's picture in yellow, so that it does not pass for the goal."""
    made = picture("flower", 0.9)
    made["children"][0]["components"][0]["fields"]["color"] = [1.0, 0.85, 0.25, 1]
    return made


def level_garden_gate():
    """The gate is shut until the ladybug fetches the key flag; then it is lifted away (a position
    setter) and the flower behind it can be reached. The yellow sunflower turns when dragged."""
    return ([manager("SequencePuzzleManager", sequencedAnswers=["Key Flag", "Flower"], canLose=False),
             screen_walls()] + runner([-1.8, -2.0]) + [
        hedge("Hedge Left", [-1.63, 0.25], [2.36, 0.2]),
        hedge("Hedge Right", [1.63, 0.25], [2.36, 0.2]),
        obj("Gate", [0, 0.25], [comp("BoxCollider", size=[0.9, 0.2]), comp("TranslateObjectUtil",
                                                                         targetPos=[0, 12, 0])],
            [decoration("Picture", [0, 0], "gate", order=6, scale=(0.75, 0.3))]),
        hit_answer("Key Flag", [1.8, -1.1], None, "Ladybug", radius=0.4, children=[picture("flag")]),
        hit_answer("Flower", [-1.8, 1.6], None, "Ladybug", radius=0.4, children=[picture("flower")]),
        obj("Sunflower", [1.8, 1.6], [body("Kinematic"), comp("CircleCollider", radius=0.45, isTrigger=True),
                                      comp("TouchSelectable"), comp("RotateObject", selectableObj="Sunflower",
                                                                    rotationForce=6)],
            [sunflower()]),
    ] + pad())


def open_gate(level):
    """The key flag's right answer slides the gate out of the way."""
    for made in level:
        if made["name"] == "Key Flag":
            made["components"][2]["fields"]["onCorrectActions"] = [call("Gate", "TranslateToTargetPos")]
    return level


# Level id, scene name, builder, in the order the families were built (the play order is the
# configuration's).
LEVELS = [
    ("SlingTarget1", "SlingTarget1", level_sling_near),
    ("SlingTarget2", "SlingTarget2", level_sling_wall),
    ("SlingTarget3", "SlingTarget3", level_sling_high),
    ("Basketball1", "Basketball1", level_basketball_right),
    ("Basketball2", "Basketball2", level_basketball_left),
    ("CannonFill1", "CannonFill1", level_popcorn_bowls),
    ("CannonFill2", "CannonFill2", level_cannon_jar),
    ("CannonFill3", "CannonFill3", level_popcorn_jar),
    ("Contagion1", "Contagion1", level_contagion_tray),
    ("Contagion2", "Contagion2", level_contagion_tube),
    ("GardenRun1", "GardenRun1", level_garden_path),
    ("GardenRun2", "GardenRun2", lambda: open_gate(level_garden_gate())),
]


# The net's sway: a slow swing about its top edge, for ever.
ANIMATIONS = {
    "NetSway.anim.json": {"length": 2.4, "loop": True, "tracks": [
        {"target": "Picture", "property": "Rotation", "keys": [[0, 0], [0.6, 5], [1.8, -5], [2.4, 0]]}]},
}
CONTROLLERS = {
    "Sway.controller.json": {"parameters": [], "states": [{"name": "Sway", "clip": "animations/NetSway.anim.json"}],
                             "defaultState": "Sway", "transitions": []},
}
# Other assets of these levels, by content path.
ASSETS = {
    "physics/Bounce.json": {"type": "PhysicsMaterial", "fields": {"friction": 0, "bounciness": 1}},
}
