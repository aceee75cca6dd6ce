"""The tap and timing levels that tools/levels/make-levels.py writes: find the ball, rhythm, timed
tap, cut the beard and flip the bottle, with their animations and controllers (TAP_ANIMATIONS,
TAP_CONTROLLERS). A child that an animation moves or scales holds its picture on a child "Sprite",
so that the animation's keys are the child's own values and not the picture's size.

Built with the frame's own helpers, which make-levels.py hands over with use() before it builds.
"""

# The helpers of make-levels.py these levels build with.
HELPERS = ("obj", "comp", "button", "look", "manager", "picture", "reactions", "spot", "tapped", "when", "clip",
           "camera")


def use(frame):
    """Takes the frame's helpers from the make-levels module."""
    globals().update({name: getattr(frame, name) for name in HELPERS})


def sprite(name, role, position=(0, 0), size=1.0, order=10, alpha=1.0, tint=None, active=None):
    """An object showing the picture of a role at a relative size (the scale is its own)."""
    path, color, scale = look(role, size)
    color = list(tint if tint is not None else color)
    made = {"name": name, "transform": {"position": list(position), "scale": [scale, scale]},
            "components": [comp("SpriteRenderer", sprite=path, color=color[:3] + [color[3] * alpha],
                                sortingOrder=order)]}
    if active is not None:
        made["active"] = active
    return made


def holder(name, position, role, size=1.0, order=10, alpha=1.0, rotation=None):
    """An object an animation moves, turns or scales, with its picture on the child "Sprite"."""
    made = obj(name, position, children=[sprite("Sprite", role, size=size, order=order, alpha=alpha)])
    if rotation is not None:
        made["transform"]["rotation"] = rotation
    return made


def sound(name, clip):
    return obj(name, components=[comp("AudioSource", clip=clip)])


def track(target, prop, keys):
    return {"target": target, "property": prop, "keys": keys}


def call(time, method, target=None):
    made = {"time": time, "method": method}
    if target is not None:
        made["target"] = target
    return made


def anim(length, tracks, events=(), loop=False):
    made = {"length": length, "loop": loop, "tracks": tracks}
    if events:
        made["events"] = list(events)
    return made


def when_set(trigger):
    return {"parameter": trigger, "mode": "TriggerSet"}


def from_any(to, trigger, to_self=False):
    made = {"from": "any", "to": to, "conditions": [when_set(trigger)]}
    if to_self:
        made["toSelf"] = True
    return made


def at_end(source, to, *conditions):
    made = {"from": source, "to": to, "exitTime": 1}
    if conditions:
        made["conditions"] = list(conditions)
    return made


# What each thing of the tap and timing levels looks like, as make-levels.py's LOOKS: (picture,
# tint, scale) with the demo shapes, and the picture of the art kit.
TAP_LOOKS = {
    "cup": (("square", [0.91, 0.3, 0.28, 1], 1.6), ("art/props/cup.png", 1.0)),
    "small ball": (("circle", [0.31, 0.52, 0.86, 1], 0.45), ("art/props/ball.png", 0.45)),
    "table": (("card", [0.62, 0.42, 0.26, 1], 0.9), ("art/props/table.png", 1.0)),
    "drum": (("circle", [0.91, 0.3, 0.28, 1], 1.9), ("art/props/drum.png", 1.0)),
    "bell": (("circle", [1.0, 0.83, 0.3, 1], 1.6), ("art/props/bell.png", 1.0)),
    "beat ring": (("circle", [0.96, 0.59, 0.23, 0.5], 1.9), ("art/props/beat_ring.png", 1.0)),
    "mole": (("circle", [0.55, 0.42, 0.35, 1], 1.2), ("art/objects/mole.png", 1.0)),
    "mound back": (("circle", [0.69, 0.48, 0.32, 1], 2.2), ("art/props/mound_back.png", 1.0)),
    "mound front": (("circle", [0.69, 0.48, 0.32, 1], 2.2), ("art/props/mound_front.png", 1.0)),
    "camera button": (("circle", [0.31, 0.52, 0.86, 1], 1.2), ("art/props/camera_button.png", 1.0)),
    "viewfinder": (("square", [1, 1, 1, 0.6], 6.0), ("art/props/viewfinder.png", 1.0)),
    "traffic light": (("card", [0.29, 0.31, 0.36, 1], 0.5), ("art/props/traffic_light.png", 1.0)),
    "red lamp": (("circle", [0.94, 0.36, 0.34, 1], 0.55), ("art/shapes/circle_red.png", 0.55)),
    "yellow lamp": (("circle", [1.0, 0.79, 0.25, 1], 0.55), ("art/shapes/circle_yellow.png", 0.55)),
    "green lamp": (("circle", [0.42, 0.75, 0.37, 1], 0.55), ("art/shapes/circle_green.png", 0.55)),
    "push button": (("circle", [0.94, 0.36, 0.34, 1], 1.4), ("art/props/push_button.png", 1.0)),
    "face": (("circle", [0.95, 0.76, 0.56, 1], 1.9), ("art/objects/face.png", 1.0)),
    "beard tuft": (("cloud", [0.54, 0.35, 0.24, 1], 0.6), ("art/props/beard_tuft.png", 1.0)),
    "scissors": (("star", [0.64, 0.67, 0.71, 1], 0.9), ("art/props/scissors.png", 1.0)),
    "sheep": (("circle", [0.96, 0.78, 0.78, 1], 1.8), ("art/objects/sheep.png", 1.0)),
    "wool": (("cloud", [1, 1, 1, 1], 0.55), ("art/props/wool.png", 1.0)),
    "bottle": (("pill", [0.75, 0.89, 0.97, 1], 0.35), ("art/props/bottle.png", 1.0)),
    "glow": (("circle", [1, 1, 1, 0.8], 1.0), ("art/props/glow.png", 1.0)),
}


TAP_ANIMATIONS = {}
TAP_CONTROLLERS = {}

# Reactions of a tapped thing's "Picture": a happy bounce with its "Flash" glowing, and a sad grey
# droop. The quick pop and the shake of the answers serve for a hit and a miss.
TAP_ANIMATIONS["Cheer.anim.json"] = anim(0.8, [
    track("Picture", "Scale", [[0, [1, 1]], [0.15, [1.2, 1.2]], [0.3, [0.95, 0.95]], [0.45, [1.1, 1.1]], [0.8, [1, 1]]]),
    track("Flash", "Opacity", [[0, 0], [0.15, 0.9], [0.8, 0.35]])])
TAP_ANIMATIONS["Sad.anim.json"] = anim(0.6, [
    track("Picture", "Rotation", [[0, 0], [0.1, 10], [0.2, -10], [0.3, 6], [0.6, -4]]),
    track("Picture/Sprite", "Color", [[0, [1, 1, 1]], [0.6, [0.62, 0.64, 0.7]]])])


# ---- find the ball ----

# The cups lift at the start, long enough to see where the ball is, and come down before the
# shuffle; "uncover" lifts one for good. The lift is heard.
CUP_LIFT = 0.85
CUP_Y = -0.7
TAP_ANIMATIONS["CupPeek.anim.json"] = anim(1.3, [
    track("Lid", "Position", [[0, [0, 0]], [0.2, [0, CUP_LIFT]], [1.0, [0, CUP_LIFT]], [1.3, [0, 0]]])],
    [call(0, "Play", "Lift Sound")])
TAP_ANIMATIONS["CupLift.anim.json"] = anim(0.25, [track("Lid", "Position", [[0, [0, 0]], [0.25, [0, CUP_LIFT]]])],
                                           [call(0, "Play", "Lift Sound")])
TAP_CONTROLLERS["Cup.controller.json"] = {
    "parameters": [{"name": "uncover", "type": "Trigger"}],
    "states": [{"name": "Peek", "clip": "animations/CupPeek.anim.json"}, {"name": "Down"},
               {"name": "Lifted", "clip": "animations/CupLift.anim.json"}],
    "defaultState": "Peek",
    "transitions": [from_any("Lifted", "uncover"), at_end("Peek", "Down")],
}


def cup(name, x, size, ball):
    """A cup: the object the shuffle moves carries the collider and the animator; its child "Lid"
    (the cup itself) lifts off the ball, which it hides when it has one."""
    children = [obj("Lid", children=[sprite("Sprite", "cup", size=size, order=12)]),
                sound("Lift Sound", "sounds/cup_lift.wav")]
    if ball:
        children.insert(0, sprite("Ball", "small ball", (0, -0.5 * size), size=size, order=10))
    return obj(name, [x, CUP_Y], [comp("BoxCollider", size=[1.25 * size, 1.6 * size]),
                                 comp("FindTheBallCup", cupAnimator=name),
                                 comp("Animator", controller="animations/Cup.controller.json")], children)


def find_the_ball(xs, size, balls, **timing):
    """The cups at `xs` on a table, a ball under those numbered in `balls`. A lost level lifts the
    cups that hid a ball, so that the player sees where it was."""
    names = ["Cup %d" % (index + 1) for index in range(len(xs))]
    right = [names[index] for index in balls]
    wrong = [name for name in names if name not in right]
    reveal = [{"target": name, "component": "Animator", "method": "SetTrigger", "argument": "uncover"}
              for name in right]
    return [
        obj("Game", components=[comp("FindTheBallManager", wrongCups=wrong, rightCups=right, **timing),
                                comp("LevelManagerEventListener", OnLevelFailed=reveal)]),
        sprite("Table", "table", (0, CUP_Y - 0.8 * size - 0.25), size=1.1, order=5),
    ] + [cup(name, x, size, index in balls) for index, (name, x) in enumerate(zip(names, xs))]


def level_find_the_ball_three():
    """One ball under three cups, the shuffle's defaults."""
    return find_the_ball([-1.7, 0, 1.7], 0.9, [1])


def level_find_the_ball_two_balls():
    """Two balls under five cups: more and quicker swaps, two at a time."""
    return find_the_ball([-2.2, -1.1, 0, 1.1, 2.2], 0.72, [1, 3], numberOfSwitches=6, switchDuration=0.6,
                         minSimultaneous=2, maxSimultaneous=2)


def level_find_the_ball_fast():
    """One ball under four cups and many fast swaps."""
    return find_the_ball([-1.95, -0.65, 0.65, 1.95], 0.8, [0], numberOfSwitches=8, switchDuration=0.45)


# ---- rhythm ----

RING_FROM = 3.2  # the beat ring's scale when it appears; it closes in to RING_TO on the beat
RING_TO = 1.25
BEAT_WINDOW = 0.44  # seconds round each beat in which a press counts


def beat_keys(beat, fade=0.28):
    """The ring's scale and opacity keys closing in on one beat and fading `fade` s after it."""
    after = round(beat + fade, 3)
    scale = [[beat - 0.7, [RING_FROM, RING_FROM]], [beat, [RING_TO, RING_TO]], [after, [1.0, 1.0]]]
    opacity = [[beat - 0.7, 0], [beat - 0.45, 1], [beat, 1], [after, 0]]
    return scale, opacity


def beat_calls(beat):
    return [call(beat - BEAT_WINDOW / 2, "StartExpecting"), call(beat, "Play", "Beat Sound"),
            call(beat + BEAT_WINDOW / 2, "StopExpecting")]


def beat_song(first, period, beats):
    """A song of `beats` beats that then stops the object and loses the level."""
    scale, opacity, events = [], [], []
    for index in range(beats):
        beat = round(first + index * period, 3)
        more_scale, more_opacity = beat_keys(beat)
        scale += more_scale
        opacity += more_opacity
        events += beat_calls(beat)
    end = round(first + (beats - 1) * period + 0.6, 3)
    events += [call(end, "Stop"), call(end + 0.1, "Lose")]
    return anim(end + 0.2, [track("Ring", "Scale", scale), track("Ring", "Opacity", opacity)], events)


def beat_loop(period):
    """One beat that loops until the presses are done."""
    beat = round(period * 0.7, 3)
    scale, opacity = beat_keys(beat, min(0.28, period - beat - 0.02))
    scale = [[0, [RING_FROM, RING_FROM]]] + scale[1:]
    opacity = [[0, 0]] + opacity[1:]
    return anim(period, [track("Ring", "Scale", scale), track("Ring", "Opacity", opacity)], beat_calls(beat),
                loop=True)


TAP_ANIMATIONS["DrumSong.anim.json"] = beat_song(1.5, 1.0, 6)
TAP_ANIMATIONS["BellBeat.anim.json"] = beat_loop(0.9)
TAP_ANIMATIONS["BeatDone.anim.json"] = anim(0.2, [track("Ring", "Opacity", [[0, 0]])])


def beat_controller(clip):
    """The beat's own animator: it plays until the level is decided (the level's success or fail)."""
    return {"parameters": [{"name": "success", "type": "Trigger"}, {"name": "fail", "type": "Trigger"}],
            "states": [{"name": "Beat", "clip": clip}, {"name": "Done", "clip": "animations/BeatDone.anim.json"}],
            "transitions": [from_any("Done", "success"), from_any("Done", "fail")]}


TAP_CONTROLLERS["DrumSong.controller.json"] = beat_controller("animations/DrumSong.anim.json")
TAP_CONTROLLERS["BellBeat.controller.json"] = beat_controller("animations/BellBeat.anim.json")


def rhythm_reactions(misses_lose):
    """The instrument's reactions to each counted press, each miss, the win and the loss. Where a
    miss does not lose, the miss's shake ends back at rest and takes the "lose" the miss set."""
    states = [{"name": "Idle"}, {"name": "Hit", "clip": "animations/AnswerRight.anim.json"},
              {"name": "Missed", "clip": "animations/AnswerWrong.anim.json"},
              {"name": "Win", "clip": "animations/Cheer.anim.json"}]
    transitions = [from_any("Hit", "progress", True), from_any("Missed", "missed", True), from_any("Win", "win"),
                   at_end("Hit", "Idle")]
    if misses_lose:
        states.append({"name": "Sad", "clip": "animations/Sad.anim.json"})
        transitions += [from_any("Sad", "lose"), at_end("Missed", "Idle")]
    else:
        transitions.append(at_end("Missed", "Idle", when_set("lose")))
    return {"parameters": [{"name": name, "type": "Trigger"} for name in ("progress", "missed", "win", "lose")],
            "states": states, "transitions": transitions}


TAP_CONTROLLERS["DrumReaction.controller.json"] = rhythm_reactions(True)
TAP_CONTROLLERS["BellReaction.controller.json"] = rhythm_reactions(False)


def rhythm(role, size, beat, reactions, beat_sound, taps, can_die, can_fail):
    """The instrument the player presses, the beat ring that closes in on it, the beat's sound.
    The beat's animator sits with the manager and the rhythm object, so that its events reach
    them (the windows, and the song's end)."""
    return [obj("Game", components=[
        comp("RythmGameManager", rythmObject="Game", canDie=can_die),
        comp("RythmObject", rythmAnimator="Game/Instrument", numberOfTaps=taps, tappableObject="Game/Instrument",
             canFail=can_fail),
        comp("Animator", controller=beat),
        comp("LevelEventsAnimator", animator="Game")], children=[
        obj("Instrument", [0, -1.2], [comp("CircleCollider", radius=1.25), comp("TappableObject"),
                                       comp("Animator", controller=reactions)],
            [obj("Picture", children=[sprite("Sprite", role, size=size, order=10)]),
             sprite("Flash", "glow", size=2.6, order=9, alpha=0)]),
        sprite("Ring", "beat ring", (0, -1.2), size=RING_TO, order=14, alpha=0),
        sound("Beat Sound", beat_sound)])]


def level_rhythm_drum():
    """A song of six beats on a drum: four must be hit, and one press off the beat loses."""
    return rhythm("drum", 1.3, "animations/DrumSong.controller.json", "animations/DrumReaction.controller.json",
                  "sounds/beat_drum.wav", 4, True, True)


def level_rhythm_bell():
    """A bell that rings on and on: six hits win, and presses off the beat only cost a wrong sound."""
    return rhythm("bell", 1.35, "animations/BellBeat.controller.json", "animations/BellReaction.controller.json",
                  "sounds/beat_bell.wav", 6, False, False)


# ---- timed tap ----

def catch_controller(name, success_clip, fail_clip, again):
    """A catchable object's animator: its loop marks the catchable moments; "success" ends it, and
    "fail" plays a miss that, `again`, goes back to the loop."""
    transitions = [from_any("Caught", "success"), from_any("Missed", "fail", True)]
    if again:
        transitions.append(at_end("Missed", "Loop"))
    return {"parameters": [{"name": "success", "type": "Trigger"}, {"name": "fail", "type": "Trigger"}],
            "states": [{"name": "Loop", "clip": "animations/%sLoop.anim.json" % name},
                       {"name": "Caught", "clip": success_clip}, {"name": "Missed", "clip": fail_clip}],
            "transitions": transitions}


MOLE_DOWN = [0, -0.4]  # in the hole, below the front of the mound
MOLE_UP = [0, 0.95]
TAP_ANIMATIONS["MoleLoop.anim.json"] = anim(2.4, [
    track("Mole", "Position", [[0, MOLE_DOWN], [0.9, MOLE_DOWN], [1.05, MOLE_UP], [1.85, MOLE_UP], [2.0, MOLE_DOWN]])],
    [call(0, "SetCatchUnready"), call(1.0, "SetCatchReady"), call(1.9, "SetCatchUnready")], loop=True)
TAP_ANIMATIONS["MoleBonked.anim.json"] = anim(0.6, [
    track("Mole", "Position", [[0, MOLE_UP]]),
    track("Mole/Picture", "Scale", [[0, [1, 1]], [0.1, [1.2, 0.6]], [0.4, [1.05, 0.85]]]),
    track("Stars", "Opacity", [[0, 0], [0.1, 1], [0.6, 0.6]])],
    [call(0, "Play", "Bonk Sound")])
# Too early or too late: the mole ducks and the mound shakes, then it tries again.
TAP_ANIMATIONS["MoleMissed.anim.json"] = anim(0.5, [
    track("Mole", "Position", [[0, MOLE_DOWN]]),
    track("Mound", "Rotation", [[0, 0], [0.1, 4], [0.2, -4], [0.3, 2], [0.4, 0]])],
    [call(0, "SetCatchUnready")])
TAP_CONTROLLERS["Mole.controller.json"] = catch_controller("Mole", "animations/MoleBonked.anim.json",
                                                           "animations/MoleMissed.anim.json", True)


def catchable(name, position, collider, controller, children):
    return obj(name, position, [collider, comp("TimedTapObject", catchAnimator=name),
                                comp("Animator", controller=controller)], children)


def level_timed_mole():
    """A mole peeks out of its hole now and then: bonk it while it is out; a miss only costs a
    wrong sound."""
    return [
        manager("TimedTapManager", tapObject="Mole Hole", canLose=False),
        catchable("Mole Hole", [0, -1.5], comp("BoxCollider", size=[2.2, 2.6], offset=[0, 0.25]),
                  "animations/Mole.controller.json", [
                      sprite("Back", "mound back", size=0.85, order=5),
                      obj("Mole", MOLE_DOWN, children=[holder("Picture", [0, 0], "mole", 0.85, 6)]),
                      holder("Mound", [0, 0], "mound front", 0.85, 7),
                      sprite("Stars", "glow", (0, 1.7), size=1.8, order=8, alpha=0, tint=[1.0, 0.85, 0.3, 1]),
                      sound("Bonk Sound", "sounds/bonk.wav")]),
    ]


FRAME_Y = 3.4  # the viewfinder above the camera button
BIRD_PERIOD = 3.2


def bird_at(t):
    """The bird's place: across the screen in one period, bobbing."""
    return [round(-4.5 + 9.0 * t / BIRD_PERIOD, 3), FRAME_Y + (0.25 if round(t / 0.8) % 2 else 0.0)]


TAP_ANIMATIONS["PhotoLoop.anim.json"] = anim(BIRD_PERIOD, [
    track("Bird", "Position", [[t, bird_at(t)] for t in (0, 0.8, 1.6, 2.4, 3.2)])],
    [call(0, "SetCatchUnready"), call(1.44, "SetCatchReady"), call(1.76, "SetCatchUnready")], loop=True)


def photo_clip(frame_tint):
    return anim(0.6, [track("Flash", "Opacity", [[0, 0], [0.05, 1], [0.6, 0]]),
                      track("Frame", "Color", [[0, [1, 1, 1]], [0.1, frame_tint]]),
                      track("Picture", "Scale", [[0, [1, 1]], [0.08, [0.85, 0.85]], [0.25, [1, 1]]])],
                [call(0, "SetCatchUnready"), call(0, "Play", "Shutter Sound")])


TAP_ANIMATIONS["PhotoTaken.anim.json"] = photo_clip([0.55, 1, 0.6])
TAP_ANIMATIONS["PhotoMissed.anim.json"] = photo_clip([1, 0.5, 0.5])
TAP_CONTROLLERS["Photo.controller.json"] = catch_controller("Photo", "animations/PhotoTaken.anim.json",
                                                            "animations/PhotoMissed.anim.json", False)


def level_timed_photo():
    """A bird flies past the camera's frame: press the camera while it is inside (a third of a
    second); a photo without the bird loses."""
    return [
        manager("TimedTapManager", tapObject="Camera", canLose=True),
        catchable("Camera", [0, -2.9], comp("CircleCollider", radius=0.75), "animations/Photo.controller.json", [
            holder("Picture", [0, 0], "camera button", 1.2, 10),
            sprite("Frame", "viewfinder", (0, FRAME_Y), size=0.85, order=15),
            obj("Bird", bird_at(0), children=[sprite("Sprite", "bird", size=0.75, order=12)]),
            sprite("Flash", "glow", (0, FRAME_Y), size=3.0, order=16, alpha=0),
            sound("Shutter Sound", "sounds/shutter.wav")]),
    ]


LAMPS = {"Red": 0.92, "Yellow": 0.0, "Green": -0.92}  # above and below the light's middle
LIGHT_Y = 3.55
DIM = 0.15


def lamp_keys(on, length):
    """Opacity keys of a lamp that is lit during the spans `on`."""
    keys = [[0, 1 if any(start == 0 for start, _ in on) else DIM]]
    for start, end in on:
        if start > 0:
            keys += [[round(start - 0.01, 3), DIM], [start, 1]]
        if end < length:
            keys += [[round(end - 0.01, 3), 1], [end, DIM]]
    return keys


TAP_ANIMATIONS["TrafficLightLoop.anim.json"] = anim(3.0, [
    track("Red", "Opacity", lamp_keys([(0, 1.6), (2.8, 3.0)], 3.0)),
    track("Yellow", "Opacity", lamp_keys([(1.6, 2.2)], 3.0)),
    track("Green", "Opacity", lamp_keys([(2.2, 2.8)], 3.0))],
    [call(0, "SetCatchUnready"), call(2.2, "SetCatchReady"), call(2.8, "SetCatchUnready")], loop=True)


def light_clip(lit, blink, sound_target=None):
    tracks = [track(name, "Opacity", [[0, 1 if name == lit else DIM]]) for name in LAMPS if name != lit]
    tracks += [track(lit, "Opacity", blink),
               track("Picture", "Scale", [[0, [1, 1]], [0.08, [1.05, 0.8]], [0.25, [1, 1]]])]
    events = [call(0, "SetCatchUnready")] + ([call(0, "Play", sound_target)] if sound_target else [])
    return anim(0.9, tracks, events)


TAP_ANIMATIONS["TrafficLightGo.anim.json"] = light_clip(
    "Green", [[0, 1], [0.15, 0.4], [0.3, 1], [0.45, 0.4], [0.6, 1]], "Ding Sound")
TAP_ANIMATIONS["TrafficLightStop.anim.json"] = light_clip("Red", [[0, 1], [0.2, 0.5], [0.4, 1]])
TAP_CONTROLLERS["TrafficLight.controller.json"] = catch_controller(
    "TrafficLight", "animations/TrafficLightGo.anim.json", "animations/TrafficLightStop.anim.json", False)


def level_timed_traffic_light():
    """A traffic light goes red, yellow, green: press the big button on green; on red or yellow
    the level is lost."""
    return [
        manager("TimedTapManager", tapObject="Button", canLose=True),
        catchable("Button", [0, -2.9], comp("BoxCollider", size=[1.9, 1.3]), "animations/TrafficLight.controller.json",
                  [holder("Picture", [0, 0], "push button", 1.0, 10),
                   sprite("Light", "traffic light", (0, LIGHT_Y), size=1.05, order=12)] +
                  [sprite(name, name.lower() + " lamp", (0, LIGHT_Y + dy), size=1.17, order=13,
                          alpha=1 if name == "Red" else DIM) for name, dy in LAMPS.items()] +
                  [sound("Ding Sound", "sounds/beat_bell.wav")]),
    ]


# ---- cut the beard ----

def stage_animations(prefix, pieces, homes, scissors_spots, stages_with_snips):
    """The clips and the controller of a beard cut in len(pieces) stages, the first piece first:
    each stage's clip drops the piece just cut (it falls, shrinks and goes) and snips the scissors
    at the next piece; with `stages_with_snips` every tap before a stage is complete snips too.
    The last stage gives way to the cheer once "win" is set."""
    count = len(pieces)

    def look_at(stage, falling):
        tracks = []
        for index, piece in enumerate(pieces):
            home = homes[index]
            if index < stage - 1 or (index == stage - 1 and not falling):
                tracks.append(track(piece, "Active", [[0, False]]))
            elif index == stage - 1:
                tracks += [track(piece, "Position", [[0, home], [0.5, [home[0] + 0.3, home[1] - 1.6]]]),
                           track(piece, "Scale", [[0, [1, 1]], [0.5, [0.6, 0.6]]]),
                           track(piece, "Active", [[0, True], [0.5, False]])]
            else:
                tracks += [track(piece, "Active", [[0, True]]), track(piece, "Position", [[0, home]]),
                           track(piece, "Scale", [[0, [1, 1]]])]
        spot = scissors_spots[min(stage, count - 1)]
        tracks += [track("Scissors", "Position", [[0, spot]]),
                   track("Scissors", "Active", [[0, stage < count]]),
                   track("Scissors/Sprite", "Rotation", [[0, 0], [0.08, -28], [0.18, 0]] if falling or stage == 0
                         else [[0, 0]])]
        return tracks

    clips = {}
    for stage in range(count + 1):
        snip = [call(0, "Play", "Snip Sound")] if stage > 0 else []
        clips["%sStage%d.anim.json" % (prefix, stage)] = anim(0.5, look_at(stage, stage > 0), snip)
        if stages_with_snips and stage < count:
            tracks = [t for t in look_at(stage, False) if t["target"] != "Scissors/Sprite"]
            tracks.append(track("Scissors/Sprite", "Rotation", [[0, 0], [0.08, -28], [0.18, 0]]))
            clips["%sSnip%d.anim.json" % (prefix, stage)] = anim(0.3, tracks, [call(0, "Play", "Snip Sound")])
    clips["%sDone.anim.json" % prefix] = anim(0.8, [
        track("Shine", "Opacity", [[0, 0], [0.2, 0.9], [0.8, 0.5]]),
        track("Picture", "Scale", [[0, [1, 1]], [0.2, [1.08, 1.08]], [0.4, [0.97, 0.97]], [0.8, [1, 1]]])])

    states = [{"name": "Stage%d" % stage, "clip": "animations/%sStage%d.anim.json" % (prefix, stage)}
              for stage in range(count + 1)]
    transitions = []
    for stage in range(count):
        advance = [{"parameter": "stage", "mode": "Equal", "value": stage + 1}, when_set("tap")]
        sources = ["Stage%d" % stage] + (["Snip%d" % stage] if stages_with_snips else [])
        for source in sources:
            transitions.append({"from": source, "to": "Stage%d" % (stage + 1), "conditions": advance})
        if stages_with_snips:
            states.append({"name": "Snip%d" % stage, "clip": "animations/%sSnip%d.anim.json" % (prefix, stage)})
            for source in sources:
                transitions.append({"from": source, "to": "Snip%d" % stage, "conditions": [when_set("tap")]})
    states.append({"name": "Done", "clip": "animations/%sDone.anim.json" % prefix})
    transitions.append({"from": "Stage%d" % count, "to": "Done",
                        "conditions": [{"parameter": "win", "mode": "BoolIs", "value": True}]})
    controller = {"parameters": [{"name": "stage", "type": "Int", "default": 0},
                                 {"name": "win", "type": "Bool", "default": False},
                                 {"name": "tap", "type": "Trigger"}],
                  "states": states, "defaultState": "Stage0", "transitions": transitions}
    return clips, controller


BEARD_TUFTS = ["Tuft 4", "Tuft 3", "Tuft 2", "Tuft 1"]  # cut from the bottom up
BEARD_HOMES = [[0, -1.4], [0, -0.85], [0, -0.3], [0, 0.25]]
_clips, _controller = stage_animations("Beard", BEARD_TUFTS, BEARD_HOMES,
                                       [[1.05, y] for _, y in BEARD_HOMES], False)
TAP_ANIMATIONS.update(_clips)
TAP_CONTROLLERS["Beard.controller.json"] = _controller

SHEEP_WOOL = ["Wool Left", "Wool Right"]
SHEEP_HOMES = [[-0.05, -0.05], [0.75, -0.05]]
_clips, _controller = stage_animations("Sheep", SHEEP_WOOL, SHEEP_HOMES, [[-0.05, 1.1], [0.75, 1.1]], True)
TAP_ANIMATIONS.update(_clips)
TAP_CONTROLLERS["Sheep.controller.json"] = _controller


def beard(name, position, collider, controller, target, taps, pictures, scissors_turn):
    """The object the player taps quickly: the beard (or wool) in pieces, the scissors that snip
    (turned so that their blades point at the pieces), their sound and the shine of the end."""
    return obj(name, position, [collider,
                                comp("BeardObject", stagesAnimator=name, targetStage=target, tapsToProgress=taps),
                                comp("Animator", controller=controller)],
               pictures + [holder("Scissors", [0, 0], "scissors", 0.8, 18, rotation=scissors_turn),
                           sprite("Shine", "glow", (0, 0.6), size=3.2, order=8, alpha=0, tint=[1, 0.95, 0.7, 1]),
                           sound("Snip Sound", "sounds/snip.wav")])


def level_cut_the_beard():
    """A long beard of four tufts: one quick tap cuts each."""
    tufts = [obj(tuft, home, children=[sprite("Sprite", "beard tuft", size=1.1, order=15 - index)])
             for index, (tuft, home) in enumerate(zip(reversed(BEARD_TUFTS), reversed(BEARD_HOMES)))]
    return [
        manager("CutTheBeardManager", beard="Beard"),
        beard("Beard", [0, -0.3], comp("BoxCollider", size=[1.9, 2.5], offset=[0, -0.6]),
              "animations/Beard.controller.json", 4, 1,
              [holder("Picture", [0, 1.35], "face", 1.0, 16)] + tufts, 180),
    ]


def level_shear_the_sheep():
    """A woolly sheep: three quick taps shear each side."""
    def wool(name, home, puffs):
        return obj(name, home, children=[sprite("Puff %d" % (index + 1), "wool", spot, size=0.7, order=12 + index)
                                         for index, spot in enumerate(puffs)])
    return [
        manager("CutTheBeardManager", beard="Sheep"),
        beard("Sheep", [0, -1.1], comp("BoxCollider", size=[3.4, 2.6], offset=[0.1, 0.1]),
              "animations/Sheep.controller.json", 2, 3,
              [holder("Picture", [0, 0], "sheep", 1.5, 10),
               wool("Wool Left", SHEEP_HOMES[0], [[0.05, 0.25], [0.25, -0.2], [-0.05, -0.25]]),
               wool("Wool Right", SHEEP_HOMES[1], [[0.0, 0.25], [0.3, -0.15], [-0.1, -0.3]])], -75),
    ]


# ---- flip the bottle ----

TAP_ANIMATIONS["BottleWin.anim.json"] = anim(0.8, [
    track("Shine", "Opacity", [[0, 0], [0.2, 0.9], [0.8, 0.5]]),
    track("Picture", "Scale", [[0, [1, 1]], [0.15, [1.12, 0.9]], [0.35, [0.95, 1.06]], [0.6, [1, 1]]])])
TAP_CONTROLLERS["Bottle.controller.json"] = {
    "parameters": [{"name": "win", "type": "Bool", "default": False}],
    "states": [{"name": "Idle"}, {"name": "Win", "clip": "animations/BottleWin.anim.json"}],
    "transitions": [{"from": "Idle", "to": "Win", "conditions": [{"parameter": "win", "mode": "BoolIs", "value": True}]}],
}
GRIP = "levels/BottleGrip.json"


def bottle(position, spin, gravity):
    """The bottle: a dynamic body spinning at `spin` degrees a second and falling at `gravity`
    times the world's gravity. Its bottom detector is narrower than its body's, which reaches
    nearly as low: the bottom touches first only when the bottle lands within about 30° of upright."""
    return obj("Bottle", position, [
        comp("Body2D", mass=2.5, gravityScale=gravity, angularDrag=0),
        comp("BottleObject", winArea="Bottle/Bottom", loseArea="Bottle/Body", touchManager="Control",
             rotationAngle=spin),
        comp("Animator", controller="animations/Bottle.controller.json")], [
        holder("Picture", [0, 0], "bottle", 1.0, 12),
        obj("Bottom", [0, -0.86], [comp("BoxCollider", size=[0.3, 0.1], sharedMaterial=GRIP),
                                   comp("CollisionDetection")]),
        obj("Body", [0, 0.0], [comp("BoxCollider", size=[0.5, 1.7], sharedMaterial=GRIP),
                               comp("CollisionDetection")]),
        sprite("Shine", "glow", size=2.4, order=11, alpha=0, tint=[1, 0.95, 0.7, 1])])


def floor(name, position, size):
    """A table tagged "Floor" (the bottle's landings count on it), its top 0.36 × size above its middle."""
    top = 0.36 * size
    return obj(name, position, [comp("BoxCollider", size=[5.0 * size, 0.3], offset=[0, top - 0.15],
                                     sharedMaterial=GRIP)],
               [sprite("Sprite", "table", size=size, order=5)], tag="Floor")


def level_flip_bottle_table():
    """The bottle tumbles slowly down onto a wide table: one tap at the right moment lands it
    standing."""
    return [
        manager("FlipBottleManager", bottle="Bottle"),
        obj("Control", components=[comp("TouchToJump", rb="Bottle")]),
        floor("Table", [0, -3.6], 1.1),
        bottle([0, 1.5], 150, 0.35),
    ]


def level_flip_bottle_stool():
    """A quicker spin and a faster fall onto a small stool (the floor below counts too)."""
    return [
        manager("FlipBottleManager", bottle="Bottle"),
        obj("Control", components=[comp("TouchToJump", rb="Bottle")]),
        floor("Ground", [0, -4.6], 1.1),
        floor("Stool", [0, -2.4], 0.45),
        bottle([0, 1.6], 180, 0.4),
    ]
